// Stored rows of a score table → its in-memory form. Shared by the start-up
// load and the check of imported files, so both accept the same tables.
#include <algorithm>
#include <limits>

#include "keishin/score_tables.h"

namespace qn::keishin {

namespace {

// Stands for the upper bound of an open top band, so every value at or above that band's lower
// bound falls inside it.
constexpr double kOpen = std::numeric_limits<double>::infinity();

// Tells number() what a null cell means: only Fails turns it into an error, while Zero and Open
// give it a value and let reading go on.
enum class NullRule {
  Fails,  // a number is needed
  Zero,   // "W4": an empty cell is 0
  Open,   // row 1 of a banded table: an empty upper bound is an open band
};

// Every reader returns false on its first bad column or cell, and each caller stops there, so
// `error` always holds that first fault.
class RowReader {
 public:
  RowReader(const std::vector<std::string>& fields, const std::vector<store::Row>& rows)
      : fields_(fields), rows_(rows) {}

  // Positions of the columns; false (and the error) when one is missing.
  bool columns(std::initializer_list<std::string_view> names, std::vector<std::size_t>& out) {
    // Positions are appended to `out` in the order of `names` without clearing it, so a caller can
    // build one position list over several calls.
    for (std::string_view name : names) {
      auto it = std::find(fields_.begin(), fields_.end(), name);
      if (it == fields_.end()) {
        error = Failure{Reason::Invalid, "列「" + std::string(name) + "」がありません"};
        return false;
      }
      out.push_back(static_cast<std::size_t>(it - fields_.begin()));
    }
    return true;
  }

  // The number in a cell of data row r (from 0); false when it is not one.
  bool number(std::size_t r, std::size_t column, NullRule rule, double& out) {
    const store::Row& row = rows_[r];
    const store::Value empty;
    // A row shorter than the header reads its missing cell as a default value and is judged like
    // any other cell.
    const store::Value& v = column < row.size() ? row[column] : empty;
    if (auto d = std::get_if<double>(&v)) {
      out = *d;
      return true;
    }
    // Integer cells are widened to double, so a stored 45 and a stored 45.0 read the same.
    if (auto i = std::get_if<std::int64_t>(&v)) {
      out = static_cast<double>(*i);
      return true;
    }
    // `column` comes from columns(), so it always indexes `fields_`.
    const std::string& name = fields_[column];
    if (store::isNull(v)) {
      if (rule == NullRule::Zero)
        out = 0;
      else if (rule == NullRule::Open)
        out = kOpen;
      else
        error = Failure{Reason::Invalid, "列「" + name + "」が空です", {}, 0, r + 1};
      return rule != NullRule::Fails;
    }
    // Any other kind of value, such as text, fails and quotes itself; the row counts data rows
    // from 1, matching the header's rule.
    error = Failure{Reason::Invalid,
                    "列「" + name + "」の「" + store::asText(v) + "」は数値ではありません", {}, 0,
                    r + 1};
    return false;
  }

  std::size_t size() const { return rows_.size(); }
  std::string text(std::size_t r, std::size_t column) const {
    const store::Row& row = rows_[r];
    return column < row.size() ? store::asText(row[column]) : std::string();
  }

  // The first cell or column at fault.
  Result<void> error;

 private:
  const std::vector<std::string>& fields_;
  const std::vector<store::Row>& rows_;
};

// The cells are read in the order score, upper, lower, so a row with several bad cells reports
// them in that order; only row 1 of an open-topped table may leave its upper bound empty (then
// +infinity).
bool readRanges(RowReader& in, bool openTop, std::vector<ScoreRange>& out) {
  std::vector<std::size_t> c;
  if (!in.columns({"点数", "min（以上）", "max（未満）"}, c)) return false;
  // On failure `out` keeps the rows read so far; ClsInitalize reads into a separate set, so its
  // live tables stay intact.
  out.assign(in.size(), ScoreRange{});
  for (std::size_t r = 0; r < in.size(); ++r) {
    NullRule upperRule = openTop && r == 0 ? NullRule::Open : NullRule::Fails;
    if (!in.number(r, c[0], NullRule::Fails, out[r].score) ||
        !in.number(r, c[2], upperRule, out[r].upper) ||
        !in.number(r, c[1], NullRule::Fails, out[r].lower))
      return false;
  }
  return true;
}

bool readKeys(RowReader& in, std::string_view keyColumn, std::vector<ScoreKey>& out) {
  std::vector<std::size_t> c;
  if (!in.columns({"点数", keyColumn}, c)) return false;
  out.assign(in.size(), ScoreKey{});
  for (std::size_t r = 0; r < in.size(); ++r)
    if (!in.number(r, c[0], NullRule::Fails, out[r].score) ||
        !in.number(r, c[1], NullRule::Fails, out[r].key))
      return false;
  return true;
}

bool readSalesBands(RowReader& in, std::initializer_list<int> scores, NullRule nulls,
                    std::vector<SalesBandRow>& out) {
  // Columns run sales-from, sales-below, then each score's min and max; band b therefore sits at
  // c[2 + 2b] and c[3 + 2b] (b = 1, score 25: c[4] and c[5]).
  std::vector<std::string> names = {"完工高（以上）", "完工高（未満）"};
  for (int s : scores) {
    names.push_back(std::to_string(s) + "(min)");
    names.push_back(std::to_string(s) + "(max)");
  }
  std::vector<std::size_t> c;
  // Each name goes through columns() on its own, which appends, so `c` ends in the order of
  // `names`.
  for (const std::string& n : names)
    if (!in.columns({n}, c)) return false;
  out.assign(in.size(), SalesBandRow{});
  for (std::size_t r = 0; r < in.size(); ++r) {
    SalesBandRow& row = out[r];
    if (!in.number(r, c[0], nulls, row.salesFrom) || !in.number(r, c[1], nulls, row.salesBelow))
      return false;
    row.bands.assign(scores.size(), CountBand{});
    for (std::size_t b = 0; b < scores.size(); ++b)
      if (!in.number(r, c[2 + 2 * b], nulls, row.bands[b].lower) ||
          !in.number(r, c[3 + 2 * b], nulls, row.bands[b].upper))
        return false;
  }
  return true;
}

// Rows whose 審査項目 is not one of the seven texts are not read at all.
bool readW1(RowReader& in, std::array<W1Pair, kW1ItemCount>& out) {
  std::vector<std::size_t> c;
  if (!in.columns({"審査項目", "有", "無"}, c)) return false;
  // Every pair is reset to 0 / 0 first, so an item without a row reads 0 / 0, and a second row
  // with the same text overwrites the first.
  out = {};
  for (std::size_t r = 0; r < in.size(); ++r) {
    auto it = std::find(kW1ItemTexts.begin(), kW1ItemTexts.end(), in.text(r, c[0]));
    if (it == kW1ItemTexts.end()) continue;
    W1Pair& pair = out[static_cast<std::size_t>(it - kW1ItemTexts.begin())];
    if (!in.number(r, c[1], NullRule::Fails, pair.有) ||
        !in.number(r, c[2], NullRule::Fails, pair.無))
      return false;
  }
  return true;
}

}  // namespace

// The table name picks the reader and the field of `into`; any other name fails with no row.
Result<void> readScoreTable(std::string_view table, const std::vector<std::string>& fields,
                            const std::vector<store::Row>& rows, ScoreTableSet& into) {
  RowReader in(fields, rows);
  bool ok = false;
  if (table == "X1")
    ok = readRanges(in, true, into.x1);
  else if (table == "X2-1")
    ok = readRanges(in, true, into.x21);
  else if (table == "X2-2")
    ok = readRanges(in, true, into.x22);
  else if (table == "Z")
    ok = readRanges(in, true, into.z);
  else if (table == "W3")
    ok = readRanges(in, false, into.w3);
  else if (table == "X2")
    ok = readKeys(in, "X2", into.x2);
  else if (table == "W")
    ok = readKeys(in, "W0", into.w);
  else if (table == "W1")
    ok = readW1(in, into.w1);
  else if (table == "W2")
    ok = readSalesBands(in, {30, 25, 20, 15, 10, 5, 0}, NullRule::Fails, into.w2);
  else if (table == "W4")
    ok = readSalesBands(in, {10, 8, 6, 4, 2, 0}, NullRule::Zero, into.w4);
  else
    return Failure{Reason::Invalid, "評点の表ではありません"};
  // `in.error` is set only when a reader returned false.
  if (ok) return {};
  return in.error;
}

}  // namespace qn::keishin
