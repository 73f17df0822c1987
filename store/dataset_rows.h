// Reading records from a table and writing one record by its key.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/database.h"
#include "store/dataset.h"
#include "store/record_io.h"

namespace qn::store {

// Every row of the table as a record, in stored order. An unreadable table
// reads as no rows.
template <class R>
std::vector<R> readRecords(Database& db, const RecordSchema<R>& schema) {
  std::vector<R> out;
  Recordset rs = db.openTable(schema.def.name);
  out.reserve(rs.recordCount());
  for (const Row& row : rs.rows()) out.push_back(recordFromRow(schema, rs.fieldNames(), row));
  return out;
}

// The key of a record; a period's work-type records go by their completed works.
template <class R>
const DataSetKey& keyOf(const R& r) {
  return r.key;
}
inline const DataSetKey& keyOf(const WorkTypeRecord& w) { return w.works.key; }

// The first record of the key among records read before, or nothing.
template <class R>
std::optional<R> findRecord(const std::vector<R>& records, std::string_view title,
                            std::int32_t seqNo) {
  for (const R& r : records)
    if (keyOf(r).SeqNo == seqNo && keyOf(r).title == title) return r;
  return std::nullopt;
}

template <class R>
Result<RowResult> writeRow(Database& db, const RecordSchema<R>& schema, const R& record, SaveMode mode) {
  const std::string& table = schema.def.name;
  const std::vector<std::pair<std::string, Value>> key = {
      {"SeqNo", Value(std::int64_t{record.key.SeqNo})}, {"ﾀｲﾄﾙ", Value(record.key.title)}};
  if (mode == SaveMode::Insert) {
    // A new row carries every column the program holds; only Kept columns
    // stay null.
    std::vector<std::pair<std::string, Value>> values;
    for (const auto& b : schema.bindings)
      if (b.get) values.emplace_back(b.column.name, b.get(record));
    if (auto id = db.insertRow(table, values); !id) return id.failure();
    return RowResult::Inserted;
  }
  auto ids = db.findRows(table, key);
  if (mode == SaveMode::Delete) {
    if (ids.empty()) return RowResult::NotFound;
    if (auto deleted = db.deleteRow(table, ids.front()); !deleted) return deleted.failure();
    return RowResult::Updated;
  }
  if (ids.empty()) return writeRow(db, schema, record, SaveMode::Insert);
  if (asInteger(db.fieldOf(table, ids.front(), "LockFlag")) == 1) return RowResult::Locked;
  if (auto updated = db.updateRow(table, ids.front(), writableValues(schema, record)); !updated)
    return updated.failure();
  return RowResult::Updated;
}

}  // namespace qn::store
