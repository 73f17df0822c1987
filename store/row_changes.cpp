/*
 * Changes a data file's table rows by their key columns, lays out the steps of a simulation's
 * deletion and tells whether a file holds a fiscal year. changeRows works in two passes: it asks
 * the decision for every row and records the rowid and action of each row that changes, then it
 * applies those actions. Because of this, a deletion or rename can never alter a key that a later
 * decision reads.
 */
#include "store/row_changes.h"

#include <utility>

#include "store/data_set_title.h"
#include "store/dataset_rows.h"

namespace qn::store {

Result<void> changeRows(Database& db, std::string_view tableName, const RowDecision& decide,
                        bool firstOnly) {
  auto table = db.findTable(tableName);
  // A file without the table succeeds with nothing changed.
  if (!table) return {};
  Recordset rs = db.openTable(*table);
  std::vector<std::pair<std::int64_t, RowAction>> todo;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    RowKey key{rs.text("ﾀｲﾄﾙ"), asInteger(rs.value("SeqNo")), rs.text("データラベル")};
    RowAction a = decide(key);
    if (a.kind == RowAction::Keep) continue;
    todo.emplace_back(rs.rowid(), std::move(a));
    // With firstOnly the scan stops at the first row not kept, so at most one action is queued.
    if (firstOnly) break;
  }
  for (auto& [rowid, a] : todo) {
    Result<void> done = a.kind == RowAction::Delete ? db.deleteRow(*table, rowid)
                        : a.kind == RowAction::SetTitle
                            ? db.updateRow(*table, rowid, {{"ﾀｲﾄﾙ", Value(a.text)}})
                            : db.updateRow(*table, rowid, {{"データラベル", Value(a.text)}});
    // The first failed write ends the loop, and the actions after it are not applied.
    if (!done) return done;
  }
  return {};
}

std::vector<std::vector<const TableDef*>> simulationDeleteSteps() {
  std::vector<std::vector<const TableDef*>> steps;
  for (const TableDef* def : dataSetTables()) {
    // deletionStep counts from 1 and the vector grows to the largest step seen; tables with steps
    // 2, 1, 2 give steps[0] = {second} and steps[1] = {first, third}, and a skipped step number
    // leaves an empty list.
    const auto step = static_cast<std::size_t>(def->rows.deletionStep);
    if (steps.size() < step) steps.resize(step);
    steps[step - 1].push_back(def);
  }
  return steps;
}

bool holdsFiscalYear(Database& db) {
  auto table = db.findTable("企業情報");
  if (!table) return false;
  Recordset rs = db.openTable(*table);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (DataSetTitle::mentionsRealData(rs.text("ﾀｲﾄﾙ"))) return true;
  return false;
}

}  // namespace qn::store
