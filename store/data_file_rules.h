// The rules the per-data-set rows of a data file keep: what a file must hold
// for its fiscal years to load, and the ranges the input fields allow. The
// JSON import checks a document by them before it writes a file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/result.h"
#include "store/schema.h"
#include "store/value.h"

namespace qn::store {

class Database;

// Every per-data-set table but "仕訳入力", which is only ever read (to move
// old slips) and which newer files do without.
std::vector<const TableDef*> requiredDataSetTables();

// The rows of one table, each as the columns it gives (column, value).
struct TableRows {
  const TableDef* def = nullptr;
  std::vector<std::vector<std::pair<std::string, Value>>> rows;
};

// The first breach in the rows of a file's per-data-set tables, naming the
// table, row (from 1) and column; "" when there is none:
// - every required table is there;
// - every row gives ﾀｲﾄﾙ, 事業年度 and SeqNo (a null would read as 0);
// - one row per (SeqNo, ﾀｲﾄﾙ) in every table but the journal's, and one
//   real-data "企業情報" row per 事業年度;
// - the values keep the ranges of their input fields;
// - no rows of a year or simulation that is not there (orphan_rows.h).
Result<void> checkDataSetRows(const std::vector<TableRows>& tables);

// After the rows are in a file: each fiscal year (real-data "企業情報" row)
// passes the validation a load runs; the first that does not is named.
Result<void> checkFiscalYears(Database& db);

// "損益計算書 の 2 行目 完成工事高"
std::string rowPlace(std::string_view table, std::size_t row, std::string_view column = {});

}  // namespace qn::store
