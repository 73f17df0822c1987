// What an imported score table must satisfy so that every lookup finds a
// row: the searches scan in stored order and trust it.
#include <algorithm>
#include <cmath>

#include "keishin/score_table_files.h"

namespace qn::keishin {

namespace {

using Problem = std::optional<TableReadError>;

std::string num(double v) {
  return store::asText(v);
}

Problem at(std::size_t row, std::string message) {
  return TableReadError{row, std::move(message)};
}

struct BandRules {
  std::optional<double> top;     // fixed start of the open top band
  std::optional<double> bottom;  // fixed end of the bottom band
  std::size_t exactRows = 0;     // 0: any count from 2
  bool scoresRise = true;        // a higher band never scores lower
};

Problem checkBands(const std::vector<ScoreRange>& t, const BandRules& rules) {
  if (rules.exactRows && t.size() != rules.exactRows)
    return at(0, std::to_string(t.size()) + " rows; the table needs exactly " +
                     std::to_string(rules.exactRows));
  if (t.size() < 2) return at(0, "needs at least two bands");
  if (rules.top && t.front().lower != *rules.top)
    return at(1, "the top band starts at " + num(t.front().lower) + "; the program's top band is " +
                     num(*rules.top) + "以上");
  for (std::size_t r = 0; r < t.size(); ++r) {
    if (!(t[r].lower < t[r].upper))
      return at(r + 1,
                "min（以上） " + num(t[r].lower) + " is not below max（未満） " + num(t[r].upper));
    if (r == 0) continue;
    if (t[r].upper != t[r - 1].lower)
      return at(r + 1, "max（未満） " + num(t[r].upper) + " is not the min（以上） " +
                           num(t[r - 1].lower) +
                           " of the row above (bands go highest first, without gaps)");
    if (rules.scoresRise && t[r].score > t[r - 1].score)
      return at(r + 1, "点数 " + num(t[r].score) + " is above the " + num(t[r - 1].score) +
                           " of the higher band above");
  }
  if (rules.bottom && t.back().upper != *rules.bottom)
    return at(t.size(), "the bottom band ends at " + num(t.back().upper) +
                            "; the program's bottom band is " + num(*rules.bottom) + "未満");
  return std::nullopt;
}

Problem checkKeys(const std::vector<ScoreKey>& t, std::string_view keyName) {
  if (t.empty()) return at(0, "no rows");
  for (std::size_t r = 0; r < t.size(); ++r) {
    const std::string key(keyName);
    if (std::floor(t[r].key) != t[r].key)
      return at(r + 1, key + " " + num(t[r].key) + " is not a whole number");
    if (r == 0) continue;
    if (t[r].key != t[r - 1].key - 1)
      return at(r + 1, key + " " + num(t[r].key) + " does not follow " + num(t[r - 1].key) +
                           " (one row per whole sum, the largest first, none left out)");
    if (t[r].score > t[r - 1].score)
      return at(r + 1, "点数 " + num(t[r].score) + " is above the " + num(t[r - 1].score) +
                           " of the larger sum above");
  }
  return std::nullopt;
}

Problem checkW1(const std::vector<std::string>& fields, const std::vector<store::Row>& rows) {
  const auto column = static_cast<std::size_t>(std::find(fields.begin(), fields.end(), "審査項目") -
                                               fields.begin());
  for (std::string_view item : kW1ItemTexts) {
    std::size_t found = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (column >= rows[r].size() || store::asText(rows[r][column]) != item) continue;
      if (found) return at(r + 1, "a second row for \"" + std::string(item) + "\"");
      found = r + 1;
    }
    if (!found) return at(0, "no row for \"" + std::string(item) + "\"");
  }
  return std::nullopt;
}

// The completed-works rows: largest first, each ending where the row above
// begins.
Problem checkSalesRows(const std::vector<SalesBandRow>& t) {
  if (t.empty()) return at(0, "no rows");
  for (std::size_t r = 0; r < t.size(); ++r) {
    if (!(t[r].salesFrom < t[r].salesBelow))
      return at(r + 1, "完工高（以上） " + num(t[r].salesFrom) + " is not below 完工高（未満） " +
                           num(t[r].salesBelow));
    if (r > 0 && t[r].salesBelow != t[r - 1].salesFrom)
      return at(r + 1, "完工高（未満） " + num(t[r].salesBelow) + " is not the 完工高（以上） " +
                           num(t[r - 1].salesFrom) + " of the row above");
  }
  return std::nullopt;
}

std::string bandName(int score, const char* end) {
  return std::to_string(score) + end;
}

// "W2": an index above 0 must meet a band; band t begins where band t − 1
// ends. The last band is open above: only its start is read.
Problem checkW2(const std::vector<SalesBandRow>& t) {
  if (auto p = checkSalesRows(t)) return p;
  const int scores[] = {30, 25, 20, 15, 10, 5, 0};
  for (std::size_t r = 0; r < t.size(); ++r) {
    const auto& b = t[r].bands;
    if (b[1].lower > 0)
      return at(r + 1, "\"25(min)\" is " + num(b[1].lower) +
                           "; it must be 0 so that every index above 0 has a band");
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (i > 0 && b[i].lower != b[i - 1].upper)
        return at(r + 1, "\"" + bandName(scores[i], "(min)") + "\" " + num(b[i].lower) +
                             " is not the \"" + bandName(scores[i - 1], "(max)") + "\" " +
                             num(b[i - 1].upper));
      if (i + 1 < b.size() && b[i].lower > b[i].upper)
        return at(r + 1, "\"" + bandName(scores[i], "(min)") + "\" is above \"" +
                             bandName(scores[i], "(max)") + "\"");
    }
  }
  return std::nullopt;
}

// "W4": six rows, the last two carrying the fixed rules of the smallest
// firms. A score a row does not give is an empty band (both cells empty);
// the other bands must touch each other down to a count of 0.
Problem checkW4(const std::vector<SalesBandRow>& t) {
  if (t.size() != 6) return at(0, std::to_string(t.size()) + " rows; the table needs exactly 6");
  if (auto p = checkSalesRows(t)) return p;
  const int scores[] = {10, 8, 6, 4, 2, 0};
  for (std::size_t r = 0; r < t.size(); ++r) {
    const auto& b = t[r].bands;
    std::optional<std::size_t> above;
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (b[i].lower > b[i].upper)
        return at(r + 1, "\"" + bandName(scores[i], "(min)") + "\" is above \"" +
                             bandName(scores[i], "(max)") + "\"");
      if (b[i].lower == b[i].upper) continue;
      if (above && b[i].upper != b[*above].lower)
        return at(r + 1, "\"" + bandName(scores[i], "(max)") + "\" " + num(b[i].upper) +
                             " is not the \"" + bandName(scores[*above], "(min)") + "\" " +
                             num(b[*above].lower));
      above = i;
    }
    if (!above) return at(r + 1, "no band");
    if (b[*above].lower > 0)
      return at(r + 1,
                "the lowest band starts at " + num(b[*above].lower) + "; it must start at 0");
  }
  return std::nullopt;
}

Problem checkW3(const std::vector<ScoreRange>& t) {
  if (t.empty()) return at(0, "no rows");
  for (std::size_t r = 0; r < t.size(); ++r) {
    if (std::floor(t[r].upper) != t[r].upper)
      return at(r + 1, "max（未満） " + num(t[r].upper) + " is not a whole number of years");
    if (r == 0) continue;
    if (t[r].upper != t[r - 1].upper + 1)
      return at(r + 1, "max（未満） " + num(t[r].upper) + " does not follow " +
                           num(t[r - 1].upper) + " (one row per year, the most years last)");
    if (t[r].score < t[r - 1].score)
      return at(r + 1, "点数 " + num(t[r].score) + " is below the " + num(t[r - 1].score) +
                           " of fewer years");
  }
  return std::nullopt;
}

// The lookups score X1 by one of two fixed scales, chosen per company by its
// review base date, and never read the stored 点数; a column that is neither
// scale would be imported without any effect, so it is refused.
Problem checkX1Scores(const std::vector<ScoreRange>& t) {
  constexpr std::string_view kUnused =
      "。X1 の点数は審査基準日で選ぶ新基準・旧基準の二つの表に決まっていて、"
      "取り込んだ値は使われません";
  auto column = [](std::size_t row, double v) {
    return "列「点数」" + std::to_string(row) + " 行目の " + num(v);
  };
  if (t.empty()) return std::nullopt;
  const auto& raised = Class経審Tables_Serach::x1Scale(true);
  const auto& former = Class経審Tables_Serach::x1Scale(false);
  const bool isRaised = t.front().score == raised.front();
  if (!isRaised && t.front().score != former.front())
    return at(1, column(1, t.front().score) + " は新基準の " + num(raised.front()) +
                     " とも旧基準の " + num(former.front()) + " とも違います" +
                     std::string(kUnused));
  const auto& scale = isRaised ? raised : former;
  for (std::size_t r = 0; r < t.size() && r < scale.size(); ++r)
    if (t[r].score != scale[r])
      return at(r + 1, column(r + 1, t[r].score) + " は" + (isRaised ? "新基準" : "旧基準") +
                           "の表の " + num(scale[r]) + " と違います" + std::string(kUnused));
  return std::nullopt;
}

}  // namespace

std::optional<TableReadError> checkScoreTableLayout(std::string_view table,
                                                    const ScoreTableSet& tables,
                                                    const std::vector<std::string>& fields,
                                                    const std::vector<store::Row>& rows) {
  // The fixed figures are those the searches and band texts use.
  if (table == "X1") {
    if (auto p = checkBands(tables.x1, {2000, std::nullopt, 45, false})) return p;
    return checkX1Scores(tables.x1);
  }
  if (table == "X2-1") return checkBands(tables.x21, {324, 15, 0, true});
  if (table == "X2-2") return checkBands(tables.x22, {570, 76, 0, true});
  if (table == "Z") return checkBands(tables.z, {15500, std::nullopt, 0, true});
  if (table == "X2") return checkKeys(tables.x2, "X2");
  if (table == "W") return checkKeys(tables.w, "W0");
  if (table == "W1") return checkW1(fields, rows);
  if (table == "W2") return checkW2(tables.w2);
  if (table == "W3") return checkW3(tables.w3);
  if (table == "W4") return checkW4(tables.w4);
  return at(0, "not a score table");
}

}  // namespace qn::keishin
