// Changes to the rows of a data file's tables by their key columns (ﾀｲﾄﾙ,
// SeqNo, データラベル): how the lifecycle commands delete, renumber and
// relabel simulations and years without reading whole data sets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/database.h"
#include "store/schema.h"

namespace qn::store {

// A row's key as the decisions see it.
struct RowKey {
  std::string title;
  std::int64_t seqNo = 0;
  std::string label;
};

// What becomes of a row.
struct RowAction {
  enum Kind { Keep, Delete, SetTitle, SetLabel } kind = Keep;
  std::string text;  // the new title or label
};

using RowDecision = std::function<RowAction(const RowKey&)>;

// Decides per row of a table and then applies the decisions (so deleting
// and renumbering in one pass never sees its own changes). With firstOnly
// only the first row that is not kept changes. A file without the table
// has nothing to change. False when a change failed; the caller's
// transaction then leaves the file as it was.
Result<void> changeRows(Database& db, std::string_view tableName, const RowDecision& decide,
                        bool firstOnly = false);

// The steps of a simulation's deletion, each the tables the schema gives
// that step. "samary" goes with the tax tables: its rows are keyed like the
// others and would otherwise be left to a renumbered neighbour.
std::vector<std::vector<const TableDef*>> simulationDeleteSteps();

// Whether the open file holds a fiscal year: a row of "企業情報" whose title
// names real data.
bool holdsFiscalYear(Database& db);

}  // namespace qn::store
