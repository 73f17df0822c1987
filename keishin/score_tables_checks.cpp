// What an imported score table must satisfy so that every lookup finds a
// row: the searches scan in stored order and trust it.
#include <algorithm>
#include <cmath>

#include "keishin/score_table_files.h"

namespace qn::keishin {

namespace {

using Problem = Result<void>;

std::string num(double v) {
  return store::asText(v);
}

Problem at(std::size_t row, std::string message) {
  return Failure{Reason::Invalid, std::move(message), {}, 0, row};
}

struct BandRules {
  std::optional<double> top;     // fixed start of the open top band
  std::optional<double> bottom;  // fixed end of the bottom band
  std::size_t exactRows = 0;     // 0: any count from 2
  bool scoresRise = true;        // a higher band never scores lower
};

Problem checkBands(const std::vector<ScoreRange>& t, const BandRules& rules) {
  if (rules.exactRows && t.size() != rules.exactRows)
    return at(0, "行数が " + std::to_string(t.size()) + " です。この表は " +
                     std::to_string(rules.exactRows) + " 行でなければなりません");
  if (t.size() < 2) return at(0, "帯が 2 行以上必要です");
  if (rules.top && t.front().lower != *rules.top)
    return at(1, "最上位の帯が " + num(t.front().lower) + " から始まっています。最上位の帯は " +
                     num(*rules.top) + "以上 です");
  for (std::size_t r = 0; r < t.size(); ++r) {
    if (!(t[r].lower < t[r].upper))
      return at(r + 1, "min（以上） " + num(t[r].lower) + " が max（未満） " + num(t[r].upper) +
                           " より小さくありません");
    if (r == 0) continue;
    if (t[r].upper != t[r - 1].lower)
      return at(r + 1, "max（未満） " + num(t[r].upper) + " が上の行の min（以上） " +
                           num(t[r - 1].lower) +
                           " と違います (帯は上位から順に、すき間なく並べて下さい)");
    if (rules.scoresRise && t[r].score > t[r - 1].score)
      return at(r + 1, "点数 " + num(t[r].score) + " が上位の帯の " + num(t[r - 1].score) +
                           " より高くなっています");
  }
  if (rules.bottom && t.back().upper != *rules.bottom)
    return at(t.size(), "最下位の帯が " + num(t.back().upper) + " で終わっています。最下位の帯は " +
                            num(*rules.bottom) + "未満 です");
  return {};
}

Problem checkKeys(const std::vector<ScoreKey>& t, std::string_view keyName) {
  if (t.empty()) return at(0, "行がありません");
  for (std::size_t r = 0; r < t.size(); ++r) {
    const std::string key(keyName);
    if (std::floor(t[r].key) != t[r].key)
      return at(r + 1, key + " " + num(t[r].key) + " が整数ではありません");
    if (r == 0) continue;
    if (t[r].key != t[r - 1].key - 1)
      return at(r + 1, key + " " + num(t[r].key) + " が " + num(t[r - 1].key) +
                           " の次になっていません (合計 1 つごとに 1 行、大きい順に、抜けなく)");
    if (t[r].score > t[r - 1].score)
      return at(r + 1, "点数 " + num(t[r].score) + " が上の大きい合計の " + num(t[r - 1].score) +
                           " より高くなっています");
  }
  return {};
}

Problem checkW1(const std::vector<std::string>& fields, const std::vector<store::Row>& rows) {
  const auto column = static_cast<std::size_t>(std::find(fields.begin(), fields.end(), "審査項目") -
                                               fields.begin());
  for (std::string_view item : kW1ItemTexts) {
    std::size_t found = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (column >= rows[r].size() || store::asText(rows[r][column]) != item) continue;
      if (found) return at(r + 1, "「" + std::string(item) + "」の行が 2 つあります");
      found = r + 1;
    }
    if (!found) return at(0, "「" + std::string(item) + "」の行がありません");
  }
  return {};
}

// The completed-works rows: largest first, each ending where the row above
// begins.
Problem checkSalesRows(const std::vector<SalesBandRow>& t) {
  if (t.empty()) return at(0, "行がありません");
  for (std::size_t r = 0; r < t.size(); ++r) {
    if (!(t[r].salesFrom < t[r].salesBelow))
      return at(r + 1, "完工高（以上） " + num(t[r].salesFrom) + " が 完工高（未満） " +
                           num(t[r].salesBelow) + " より小さくありません");
    if (r > 0 && t[r].salesBelow != t[r - 1].salesFrom)
      return at(r + 1, "完工高（未満） " + num(t[r].salesBelow) + " が上の行の 完工高（以上） " +
                           num(t[r - 1].salesFrom) + " と違います");
  }
  return {};
}

std::string bandName(int score, const char* end) {
  return std::to_string(score) + end;
}

// "W2": an index above 0 must meet a band; band t begins where band t − 1
// ends. The last band is open above: only its start is read.
Problem checkW2(const std::vector<SalesBandRow>& t) {
  if (auto p = checkSalesRows(t); !p) return p;
  const int scores[] = {30, 25, 20, 15, 10, 5, 0};
  for (std::size_t r = 0; r < t.size(); ++r) {
    const auto& b = t[r].bands;
    if (b[1].lower > 0)
      return at(r + 1, "「25(min)」が " + num(b[1].lower) +
                           " です。0 より大きい指数がどれも帯に入るよう 0 にして下さい");
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (i > 0 && b[i].lower != b[i - 1].upper)
        return at(r + 1, "「" + bandName(scores[i], "(min)") + "」" + num(b[i].lower) + " が「" +
                             bandName(scores[i - 1], "(max)") + "」" + num(b[i - 1].upper) +
                             " と違います");
      if (i + 1 < b.size() && b[i].lower > b[i].upper)
        return at(r + 1, "「" + bandName(scores[i], "(min)") + "」が「" +
                             bandName(scores[i], "(max)") + "」より大きくなっています");
    }
  }
  return {};
}

// "W4": six rows, the last two carrying the fixed rules of the smallest
// firms. A score a row does not give is an empty band (both cells empty);
// the other bands must touch each other down to a count of 0.
Problem checkW4(const std::vector<SalesBandRow>& t) {
  if (t.size() != 6)
    return at(0, "行数が " + std::to_string(t.size()) + " です。この表は 6 行でなければなりません");
  if (auto p = checkSalesRows(t); !p) return p;
  const int scores[] = {10, 8, 6, 4, 2, 0};
  for (std::size_t r = 0; r < t.size(); ++r) {
    const auto& b = t[r].bands;
    std::optional<std::size_t> above;
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (b[i].lower > b[i].upper)
        return at(r + 1, "「" + bandName(scores[i], "(min)") + "」が「" +
                             bandName(scores[i], "(max)") + "」より大きくなっています");
      if (b[i].lower == b[i].upper) continue;
      if (above && b[i].upper != b[*above].lower)
        return at(r + 1, "「" + bandName(scores[i], "(max)") + "」" + num(b[i].upper) + " が「" +
                             bandName(scores[*above], "(min)") + "」" + num(b[*above].lower) +
                             " と違います");
      above = i;
    }
    if (!above) return at(r + 1, "帯がありません");
    if (b[*above].lower > 0)
      return at(r + 1,
                "最も低い帯が " + num(b[*above].lower) + " から始まっています。0 から始めて下さい");
  }
  return {};
}

Problem checkW3(const std::vector<ScoreRange>& t) {
  if (t.empty()) return at(0, "行がありません");
  for (std::size_t r = 0; r < t.size(); ++r) {
    if (std::floor(t[r].upper) != t[r].upper)
      return at(r + 1, "max（未満） " + num(t[r].upper) + " が整数の年数ではありません");
    if (r == 0) continue;
    if (t[r].upper != t[r - 1].upper + 1)
      return at(r + 1, "max（未満） " + num(t[r].upper) + " が " + num(t[r - 1].upper) +
                           " の次になっていません (1 年ごとに 1 行、年数の多いものを最後に)");
    if (t[r].score < t[r - 1].score)
      return at(r + 1, "点数 " + num(t[r].score) + " が少ない年数の " + num(t[r - 1].score) +
                           " より低くなっています");
  }
  return {};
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
  if (t.empty()) return {};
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
  return {};
}

}  // namespace

Result<void> checkScoreTableLayout(std::string_view table, const ScoreTableSet& tables,
                                   const std::vector<std::string>& fields,
                                   const std::vector<store::Row>& rows) {
  // The fixed figures are those the searches and band texts use.
  if (table == "X1") {
    if (auto p = checkBands(tables.x1, {2000, std::nullopt, 45, false}); !p) return p;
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
  return at(0, "評点の表ではありません");
}

}  // namespace qn::keishin
