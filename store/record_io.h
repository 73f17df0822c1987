// Mapping between stored rows and records, by column name, so a file whose
// columns are in another order or that has extra columns still maps.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "store/schema.h"

namespace qn::store {

// Builds a record from a stored row with the given field names. Columns the
// row lacks leave the member at its default; Kept columns are skipped.
template <class R>
R recordFromRow(const RecordSchema<R>& schema, const std::vector<std::string>& fieldNames,
                const Row& row) {
  R r{};
  for (const auto& b : schema.bindings) {
    if (!b.set) continue;
    for (std::size_t i = 0; i < fieldNames.size() && i < row.size(); ++i) {
      if (fieldNames[i] == b.column.name) {
        b.set(r, row[i]);
        break;
      }
    }
  }
  return r;
}

// The (column, value) pairs a save writes: ReadWrite columns only.
template <class R>
std::vector<std::pair<std::string, Value>> writableValues(const RecordSchema<R>& schema,
                                                          const R& r) {
  std::vector<std::pair<std::string, Value>> out;
  out.reserve(schema.bindings.size());
  for (const auto& b : schema.bindings)
    if (b.column.use == ColumnUse::ReadWrite) out.emplace_back(b.column.name, b.get(r));
  return out;
}

// A full row in table order for a new row: ReadWrite and ReadOnly columns
// from the record, Kept columns null.
template <class R>
Row rowFromRecord(const RecordSchema<R>& schema, const R& r) {
  Row row;
  row.reserve(schema.bindings.size());
  for (const auto& b : schema.bindings) row.push_back(b.get ? b.get(r) : Value{});
  return row;
}

}  // namespace qn::store
