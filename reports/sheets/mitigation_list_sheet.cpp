/*
 * Draws the mitigation list sheet: a ruled grid with the eight averaging combinations as column
 * groups, one row per work type showing P, X1 and Z for each combination, three X2 rows, and the Y
 * and W score blocks below. mitigationListInputsOf copies each combination's result from the
 * session in order. drawMitigationListSheet then draws the header, rules, heads, rows and blocks
 * in turn, in canvas units where y decreases down the page. Every table row is 400 high, so row
 * j's top is kTop − 400·j and rowCentre gives its middle. bestCombinations compares P as displayed
 * to mark each work type's best combinations.
 */
#include "reports/sheets/mitigation_list_sheet.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/rounding.h"
#include "keishin/mitigation.h"
#include "keishin/work_types.h"
#include "app/number_formats.h"

namespace qn::reports {

namespace {

// The grid always reserves eight column groups, even when fewer results arrive; the unused groups
// stay blank.
constexpr int kCombinations = 8;
constexpr int kSize = 8;
constexpr double kLabelLeft = 1800;
constexpr double kFirstCombination = 5400;
constexpr double kCombinationWidth = 3600;
// Each combination splits into three sub-columns for P, X1 and Z (3 × 1200 = 3600).
constexpr double kSubColumn = 1200;
constexpr double kRight = kFirstCombination + kCombinations * kCombinationWidth;  // 34200
constexpr double kTop = 23200;
constexpr int kHeadRows = 4;
constexpr double kRowsTop = kTop - 400.0 * kHeadRows;  // 21600
constexpr int kWorkTypeRows = keishin::kWorkTypeCount;
// One 400 row per work type under the four heading rows; the X2 rows start where these end.
constexpr double kX2Top = kRowsTop - 400.0 * kWorkTypeRows;  // 8800
constexpr int kX2Rows = 3;
constexpr double kBottom = kX2Top - 400.0 * kX2Rows;  // 7600
// The Y and W blocks sit below kBottom: their titles at 7200, their ruled rows from 6800 down.
constexpr double kBlockTitle = 7200;
constexpr double kBlockTop = 6800;

// Middle of a 0-based row of 400-high rows starting at top; e.g. rowCentre(kTop, 0) = 23000 and
// rowCentre(kTop, 3) = 21800.
double rowCentre(double top, int row) {
  return top - 200 - 400.0 * row;
}

double combinationLeft(int k) {
  return kFirstCombination + kCombinationWidth * k;
}

// Right-aligns text so it ends at x; empty text draws nothing, which is how missing values leave a
// cell blank.
void right(SheetCanvas& c, const std::string& text, double x, double y) {
  if (!text.empty()) c.textRight(text, x, y, kSize);
}

void left(SheetCanvas& c, std::string_view text, double x, double y) {
  c.textBlock({std::string(text)}, x, y, kSize, Face::Gothic, Align::Left);
}

std::string whole(double v) {
  return fmtMask(v, "##0");
}

// Linear search for the work type with this index in one combination's result; null when that
// combination has no score for it, and the caller then leaves its cells blank.
const keishin::WorkTypeScore* scoreOf(const keishin::KeishinResult& r, int index) {
  for (const auto& w : r.workTypes)
    if (w.index == index) return &w;
  return nullptr;
}

void drawRules(SheetCanvas& c) {
  // A rule at every row boundary from kTop down to kBottom inclusive, hence <=.
  for (int j = 0; j <= kHeadRows + kWorkTypeRows + kX2Rows; ++j)
    c.rule(kLabelLeft, kTop - 400.0 * j, kRight, kTop - 400.0 * j);
  // "平均完工高" divides the combinations in halves, "技術職員数" in pairs,
  // "自己資本額" one by one, "評点" into P, X1 and Z.
  c.rule(kLabelLeft, kTop, kLabelLeft, kBottom);
  for (int k = 0; k <= kCombinations; ++k) {
    const double x = combinationLeft(k);
    // The heading row a boundary starts in: k = 0, 4, 8 reach the top row, k = 2, 6 start under
    // it, odd k under the second row; e.g. k = 3 starts at 22400.
    const double top = k % 4 == 0 ? kTop : k % 2 == 0 ? kTop - 400 : kTop - 800;
    c.rule(x, top, x, kBottom);
  }
  for (int k = 0; k < kCombinations; ++k)
    for (int s = 1; s <= 2; ++s) {
      // Sub-column rules start under the third heading row and stop at the X2 rows, where one
      // value fills each combination.
      const double x = combinationLeft(k) + kSubColumn * s;
      c.rule(x, kTop - 1200, x, kX2Top);
    }
}

void drawHeads(SheetCanvas& c) {
  // Centre of the label column, (1800 + 5400) / 2 = 3600.
  const double labelX = (kLabelLeft + kFirstCombination) / 2;
  const std::array<const char*, kHeadRows> labels = {"平均完工高", "技術職員数", "自己資本額",
                                                     "評点"};
  for (int r = 0; r < kHeadRows; ++r) c.textMiddle(labels[r], labelX, rowCentre(kTop, r), kSize);
  // combinationLeft(2) = 12600 is the centre of combinations 0–3, and combinationLeft(6) the
  // centre of 4–7, matching the half rules.
  for (int half = 0; half < 2; ++half)
    c.textMiddle(half == 0 ? "２年平均" : "３年平均", combinationLeft(4 * half + 2),
                 rowCentre(kTop, 0), kSize);
  // combinationLeft(2·pair + 1) is the boundary shared by combinations 2·pair and 2·pair + 1, so
  // it is the centre of each pair.
  for (int pair = 0; pair < 4; ++pair)
    c.textMiddle(pair % 2 == 0 ? "審査基準日" : "２期平均", combinationLeft(2 * pair + 1),
                 rowCentre(kTop, 1), kSize);
  // Even combinations are 審査基準日 and odd ones ２期平均, so own capital alternates per column while
  // staff alternates per pair.
  for (int k = 0; k < kCombinations; ++k) {
    const double x = combinationLeft(k);
    c.textMiddle(k % 2 == 0 ? "審査基準日" : "２期平均", x + kCombinationWidth / 2,
                 rowCentre(kTop, 2), kSize);
    const std::array<const char*, 3> sub = {"Ｐ", "Ｘ１", "Ｚ"};
    for (int s = 0; s < 3; ++s)
      c.textMiddle(sub[s], x + kSubColumn * (s + 0.5), rowCentre(kTop, 3), kSize);
  }
}

void drawWorkTypeRows(const MitigationListInputs& in, SheetCanvas& c) {
  // Capped at the eight drawn groups even if more results arrive.
  const int n = std::min<int>(kCombinations, int(in.results.size()));
  for (int i = 0; i < kWorkTypeRows; ++i) {
    const double y = rowCentre(kRowsTop, i);
    left(c, keishin::workTypeShortName(i), kLabelLeft + 200, y);
    std::vector<const keishin::WorkTypeScore*> scores;
    std::vector<std::optional<double>> p;
    for (int k = 0; k < n; ++k) {
      scores.push_back(scoreOf(in.results[std::size_t(k)], i));
      // P of each combination, or none where the work type is absent, so absent combinations are
      // neither compared nor marked.
      p.push_back(scores.back() ? std::optional<double>(scores.back()->P) : std::nullopt);
    }
    const std::vector<bool> best = bestCombinations(p);
    for (int k = 0; k < n; ++k) {
      const keishin::WorkTypeScore* w = scores[std::size_t(k)];
      if (!w) continue;
      const double x = combinationLeft(k);
      std::string pText = whole(w->P);
      if (best[std::size_t(k)]) pText.append("◎");
      // Values end 100 short of each sub-column's right rule; ◎ is appended after formatting, so
      // it follows the digits.
      right(c, pText, x + kSubColumn - 100, y);
      right(c, whole(w->X1), x + 2 * kSubColumn - 100, y);
      right(c, whole(w->Z), x + 3 * kSubColumn - 100, y);
    }
  }
}

void drawX2Rows(const MitigationListInputs& in, SheetCanvas& c) {
  const std::array<const char*, kX2Rows> labels = {"自己資本額", "建設業従事職員数", "評点Ｘ２"};
  for (int r = 0; r < kX2Rows; ++r) left(c, labels[r], kLabelLeft + 200, rowCentre(kX2Top, r));
  const int n = std::min<int>(kCombinations, int(in.results.size()));
  for (int k = 0; k < n; ++k) {
    const keishin::KeishinResult& res = in.results[std::size_t(k)];
    // X2 values span the whole combination, so they end 100 short of the next combination's left
    // rule.
    const double x = combinationLeft(k + 1) - 100;
    right(c, fmtAmount(res.ownCapital), x, rowCentre(kX2Top, 0));
    right(c, fmtAmount(res.staffCount), x, rowCentre(kX2Top, 1));
    right(c, whole(res.X2), x, rowCentre(kX2Top, 2));
  }
}

// A block of label and value rows below the table, ruled every 400.
struct BlockRow {
  const char* label;
  std::string value;
};

// Draws n + 1 horizontal rules 400 apart from kBlockTop and three verticals (left edge,
// label/value divider, right edge). Labels start 200 in and values end 100 short of x2. An empty
// value leaves its cell ruled but blank.
void drawBlockColumn(SheetCanvas& c, const std::vector<BlockRow>& rows, double x1, double xValue,
                     double x2) {
  const int n = int(rows.size());
  for (int j = 0; j <= n; ++j) c.rule(x1, kBlockTop - 400.0 * j, x2, kBlockTop - 400.0 * j);
  for (double x : {x1, xValue, x2}) c.rule(x, kBlockTop, x, kBlockTop - 400.0 * n);
  for (int j = 0; j < n; ++j) {
    const double y = rowCentre(kBlockTop, j);
    left(c, rows[std::size_t(j)].label, x1 + 200, y);
    right(c, rows[std::size_t(j)].value, x2 - 100, y);
  }
}

// Each ratio is shown with three decimals, unlike Y itself, which uses fmtAmount.
std::string indicator(const keishin::YIndicator& v) {
  return fmtFixed(v.value, 3);
}

void drawYBlock(const keishin::KeishinResult& r, SheetCanvas& c) {
  // Two columns sit under one title. The left column holds 8 rows and stops at 3600. The right
  // column holds 9 rows (the extra row is Y) and reaches 3200.
  c.textAt("経営状況分析：Ｙ点", kLabelLeft, kBlockTitle, 9, Face::Mincho);
  const keishin::YResult& y = r.y;
  drawBlockColumn(c,
                  {{"売上高営業利益率", indicator(y.X1)},
                   {"総資本経常利益率", indicator(y.X2)},
                   {"ｷｬｯｼｭ･ﾌﾛｰ対売上高比率", indicator(y.X3)},
                   {"(収益性点数)", indicator(y.収益性)},
                   {"必要運転資金月商倍率", indicator(y.X4)},
                   {"立替工事高比率", indicator(y.X5)},
                   {"受取勘定月商倍率", indicator(y.X6)},
                   {"(流動性点数)", indicator(y.流動性)}},
                  kLabelLeft, 6400, 8600);
  drawBlockColumn(c,
                  {{"自己資本比率", indicator(y.X7)},
                   {"有利子負債月商倍率", indicator(y.X8)},
                   {"純支払利息比率", indicator(y.X9)},
                   {"(安定性点数)", indicator(y.安定性)},
                   {"自己資本対固定資産比率", indicator(y.X10)},
                   {"長期固定適合比率", indicator(y.X11)},
                   {"付加価値対固定資産比率", indicator(y.X12)},
                   {"(健全性点数)", indicator(y.健全性)},
                   {"評点(Y)", fmtAmount(y.Y.value)}},
                  9000, 13600, 15800);
}

// The W items that do not depend on the averaging are those of combination
// 1; the accounting staff score and the average completed works are shown
// for both averages (combinations 1 and 5).
void drawWBlock(const MitigationListInputs& in, SheetCanvas& c) {
  constexpr double x1 = 18600;
  c.textAt("その他の審査項目(社会性)：Ｗ点", x1, kBlockTitle, 9, Face::Mincho);
  // Callers draw this only with at least one result. Combination 5 is index 4 and exists only with
  // five or more results; otherwise its two cells are blank.
  const keishin::KeishinResult& two = in.results[0];
  const keishin::KeishinResult* three = in.results.size() > 4 ? &in.results[4] : nullptr;
  auto ofThree = [three](auto f) { return three ? f(*three) : std::string(); };
  drawBlockColumn(c,
                  {{"労働福祉の状況", whole(two.W1)},
                   {"工事安全成績", whole(two.W2)},
                   {"営業年数", whole(two.W3)},
                   {"建設業経理事務士等数(平均完工高２年平均)", whole(two.W4)},
                   {"建設業経理事務士等数(平均完工高３年平均)",
                    ofThree([](const keishin::KeishinResult& r) { return whole(r.W4); })},
                   {"平均完工高２年平均", fmtAmount(two.averageCompletedWorks)},
                   {"平均完工高３年平均", ofThree([](const keishin::KeishinResult& r) {
                      return fmtAmount(r.averageCompletedWorks);
                    })},
                   {"評点 W ", whole(two.W)}},
                  x1, 30600, kRight);
}

}  // namespace

// Rounds each P with maskRound before comparing, so values shown as the same whole number tie;
// e.g. {none, 700, 700, 650} gives {false, true, true, false}. With no scores, best stays empty
// and every mark is false. There is one mark per input.
std::vector<bool> bestCombinations(const std::vector<std::optional<double>>& scores) {
  std::optional<double> best;
  for (const auto& s : scores)
    if (s && (!best || maskRound(*s) > *best)) best = maskRound(*s);
  std::vector<bool> marks;
  for (const auto& s : scores) marks.push_back(s && best && maskRound(*s) == *best);
  return marks;
}

MitigationListInputs mitigationListInputsOf(SheetSources& sources) {
  MitigationListInputs in;
  in.heading = headingOf(sources.session.dataSet());
  // One result per mitigation entry, in the session's order, which the layout reads as
  // combinations 1–8.
  for (const auto& m : sources.session.mitigation(sources.tables)) in.results.push_back(m.result);
  return in;
}

bool drawMitigationListSheet(const MitigationListInputs& in, SheetCanvas& canvas) {
  if (!drawHeaderB(canvas, in.heading, kMitigationListHeading)) return false;
  drawRules(canvas);
  drawHeads(canvas);
  drawWorkTypeRows(in, canvas);
  drawX2Rows(in, canvas);
  // The grid and heads are drawn even without results; the Y and W blocks read results[0], so they
  // need at least one.
  if (!in.results.empty()) {
    drawYBlock(in.results[0], canvas);
    drawWBlock(in, canvas);
  }
  return true;
}

}  // namespace qn::reports
