/*
 * Checks the per-data-set rows a data file is to hold, then the fiscal years of a written file.
 * checkDataSetRows takes each table's rows as column/value lists and stops at the first breach, in
 * a fixed order: first a missing required table; then, table by table, each row's key columns and
 * field ranges, followed by that table's duplicate keys; and last the orphan rows. Every failure
 * is Reason::Invalid with a Japanese message placed by rowPlace. checkFiscalYears runs later, on
 * the database itself, and loads each real-data year through validateAndCache.
 */
#include "store/data_file_rules.h"

#include <map>
#include <optional>
#include <set>

#include "store/dataset.h"
#include "store/dataset_rows.h"
#include "store/orphan_rows.h"

namespace qn::store {

namespace {

// Every row must give these three, non-null. checkNoDuplicates reads ﾀｲﾄﾙ and SeqNo without a null
// check. That holds only because checkDataSetRows runs checkRow over all rows of a table first.
constexpr std::string_view kKeyColumns[] = {"ﾀｲﾄﾙ", "事業年度", "SeqNo"};

// Tables of journal lines: many rows per data set.
bool isJournal(const TableDef& t) {
  // These tables hold many rows per (SeqNo, ﾀｲﾄﾙ), so checkNoDuplicates skips them.
  return t.name == "仕訳_2" || t.name == "仕訳入力";
}

// An inclusive range of whole numbers an input field allows.
struct Range {
  std::int64_t lo, hi;
};

// Fiscal years count from 0 (SeqNo) and the selection holds them in 16 bits;
// the period number field takes at most 1000.
constexpr Range kFiscalYearSeqNo{0, 32767};
constexpr Range kBusinessYear{0, 1000};
constexpr Range kMonth{0, 12};  // 0: not entered
constexpr Range kDay{0, 31};
constexpr Range kCount{0, 32767};
constexpr Range kStaffCount{0, 9999};
constexpr Range kPermitKind{0, 2};  // none, 般, 特

// The range of a column of a row, when its input field has one.
std::optional<Range> rangeOf(const TableDef& table, std::string_view column, bool realData) {
  // Consulted only for rows of 企業情報. A column that is not listed here has no range.
  static const std::map<std::string_view, Range> company = {
      {"SeqNo", kFiscalYearSeqNo},
      {"事業年度", kBusinessYear},
      {"期初月", kMonth},
      {"期末月", kMonth},
      {"審査基準月", kMonth},
      {"審査基準日", kDay},
      {"決算月数", kMonth},
      {"技術職員数", kCount},
      {"建設業に従事する職員の数A", kCount},
      {"建設業に従事する職員の数B", kCount},
      {"営業年度", kCount}};
  if (table.name == "企業情報") {
    auto it = company.find(column);
    if (it != company.end()) return it->second;
  } else if (table.name == "完工高") {
    // In real data the column holds the months of the period (0 for 12).
    if (realData && column == "LockFlag") return kMonth;
  } else if (table.name == "申請許可") {
    // Every column of 申請許可 whose name ends in 許可 takes 0, 1 or 2.
    if (column.ends_with("許可")) return kPermitKind;
  } else if (table.name == "技術職員") {
    // Any SMALLINT column of 技術職員 other than these two is a staff count. indexOf gives -1 for a
    // column the table does not define, and such a column gets no range.
    const int at = table.indexOf(column);
    if (at >= 0 && table.columns[static_cast<std::size_t>(at)].type == ColType::I2 &&
        column != "事業年度" && column != "LockFlag")
      return kStaffCount;
  } else if (table.name == "社会性等") {
    // No upper bound: rangeText words the INT64_MAX bound as "at least 0".
    if (column.ends_with("建設業経理事務士の数")) return Range{0, INT64_MAX};
  }
  return std::nullopt;
}

std::string rangeText(const Range& r) {
  if (r.hi == INT64_MAX) return "0 以上でなければなりません";
  // For kMonth this gives "0 から 12 まででなければなりません".
  return std::to_string(r.lo) + " から " + std::to_string(r.hi) + " まででなければなりません";
}

using Fields = std::vector<std::pair<std::string, Value>>;

// Linear search in which the first entry for the column wins. nullptr means the row does not give
// that column at all.
const Value* field(const Fields& row, std::string_view column) {
  for (const auto& [c, v] : row)
    if (c == column) return &v;
  return nullptr;
}

// Whole numbers are printed exactly; any other value is shown as asText gives it.
std::string valueText(const Value& v) {
  if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  return asText(v);
}

Failure invalidRow(std::string message) { return Failure{Reason::Invalid, std::move(message)}; }

Result<void> checkRow(const TableDef& t, std::size_t n, const Fields& row) {
  for (std::string_view key : kKeyColumns) {
    const Value* v = field(row, key);
    if (!v || isNull(*v)) return invalidRow(rowPlace(t.name, n, key) + ": 値がありません");
  }
  // The dereference cannot fail, since the loop above already returned for a missing ﾀｲﾄﾙ. The
  // title only decides the range of 完工高's LockFlag.
  const bool realData = *field(row, "ﾀｲﾄﾙ") == Value(std::string(kRealDataTitle));
  for (const auto& [column, v] : row) {
    if (isNull(v)) continue;
    std::optional<Range> range = rangeOf(t, column, realData);
    if (!range) continue;
    // Values are compared as doubles. For example, 13 in 期末月 of the third 企業情報 row gives "企業情報 の 3
    // 行目 期末月: 0 から 12 まででなければなりません (13)".
    const double x = asDouble(v);
    if (x < static_cast<double>(range->lo) || x > static_cast<double>(range->hi))
      return invalidRow(rowPlace(t.name, n, column) + ": " + rangeText(*range) + " (" +
                        valueText(v) + ")");
  }
  return {};
}

// One row per key: a second row of a key is never read, and a second
// real-data year of one number hides the first.
Result<void> checkNoDuplicates(const TableDef& t, const std::vector<Fields>& rows) {
  if (isJournal(t)) return {};
  // Each (SeqNo, ﾀｲﾄﾙ) and each 事業年度 maps to the 1-based row that first used it, so the message
  // names both rows. For example, rows 2 and 5 with SeqNo 3 and title 実データ fail at row 5, pointing
  // back to row 2.
  std::map<std::pair<std::int64_t, std::string>, std::size_t> keys;
  std::map<std::int64_t, std::size_t> years;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string title = asText(*field(rows[i], "ﾀｲﾄﾙ"));
    const std::int64_t seq = asInteger(*field(rows[i], "SeqNo"));
    auto [at, fresh] = keys.emplace(std::make_pair(seq, title), i + 1);
    if (!fresh)
      return invalidRow(rowPlace(t.name, i + 1) + ": SeqNo " + std::to_string(seq) + "、ﾀｲﾄﾙ「" +
                        title + "」の行が " + std::to_string(at->second) + " 行目と重複しています");
    // Only the real-data rows of 企業情報 must also differ in 事業年度.
    if (t.name != "企業情報" || title != kRealDataTitle) continue;
    const std::int64_t year = asInteger(*field(rows[i], "事業年度"));
    auto [y, first] = years.emplace(year, i + 1);
    if (!first)
      return invalidRow(rowPlace(t.name, i + 1, "事業年度") + ": 第" + std::to_string(year) +
                        "期の実データが " + std::to_string(y->second) + " 行目と重複しています");
  }
  return {};
}

}  // namespace

std::string rowPlace(std::string_view table, std::size_t row, std::string_view column) {
  std::string s = std::string(table) + " の " + std::to_string(row) + " 行目";
  if (!column.empty()) s += " " + std::string(column);
  return s;
}

std::vector<const TableDef*> requiredDataSetTables() {
  return dataSetTables();
}

Result<void> checkDataSetRows(const std::vector<TableRows>& tables) {
  // Tables are matched by TableDef pointer. A table counts only when its def is the very
  // definition dataSetTables gives.
  for (const TableDef* required : requiredDataSetTables()) {
    bool present = false;
    for (const TableRows& t : tables) present = present || t.def == required;
    if (!present) return Failure{Reason::Invalid, required->name + ": テーブルがありません"};
  }
  for (const TableRows& t : tables) {
    // Row numbers start at 1. Every row of a table passes checkRow before that table's duplicates
    // are looked for.
    for (std::size_t i = 0; i < t.rows.size(); ++i)
      if (auto row = checkRow(*t.def, i + 1, t.rows[i]); !row) return row;
    if (auto unique = checkNoDuplicates(*t.def, t.rows); !unique) return unique;
  }
  // Orphans are looked for only once every table's rows are well formed.
  if (std::string orphans = orphanRowsMessage(findOrphanRows(tables)); !orphans.empty())
    return Failure{Reason::Invalid, orphans};
  return {};
}

Result<void> checkFiscalYears(Database& db) {
  // Read once and shared by every year's history window.
  const std::vector<PeriodMonths> periods = readPeriods(db);
  for (const CompanyRecord& c : readRecords(db, companySchema())) {
    if (c.key.title != kRealDataTitle) continue;
    // A fresh cache for each year, dropped once that year validates.
    DataSetCache cache;
    if (auto r = validateAndCache(db, c.key.SeqNo, historyWindowFor(periods, c.key.SeqNo), cache);
        !r)
      return Failure{Reason::Invalid, "第" + std::to_string(c.key.事業年度) + "期 (SeqNo " + std::to_string(c.key.SeqNo) +
             ") が読み込めません: " + r.failure().message};
  }
  return {};
}

}  // namespace qn::store
