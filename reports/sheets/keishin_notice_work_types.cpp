// The work-type table of the notice: the left half of the page, one row per
// entry of the work-type list and the total row.
#include <array>
#include <optional>

#include "app/rounding.h"
#include "keishin/work_types.h"
#include "app/number_formats.h"
#include "reports/sheets/keishin_notice_panels.h"

namespace qn::reports::notice {

namespace {

constexpr double kLeft = 2000, kRight = 23200, kTop = 18800, kBottom = 3200;
// The group heads "完成工事高" and "技術職員数" sit above this line.
constexpr double kGroupLine = 18200;
constexpr double kRowsTop = 17200;
constexpr double kTotalTop = kRowsTop - 400.0 * keishin::kWorkTypeCount;
constexpr double kTotalY = 4050;
constexpr double kSubEntryLineStart = 3300;
constexpr int kCellSize = 8;

// Column rules: those of the mark and name columns end above the total
// row, whose label spans them.
constexpr std::array<double, 3> kLeftRules = {2500, 3000, 6000};
constexpr std::array<double, 2> kFullRules = {7800, 16800};
constexpr std::array<double, 6> kGroupRules = {10400, 12800, 15500, 18400, 20000, 21600};

// Right edges of the cells, and the widths their values keep to (100 from
// the cell's left rule).
constexpr double kP = 7600, kPrior = 10100, kBase = 12600, kAverage = 15100, kX1 = 16600;
constexpr std::array<double, 3> kStaff = {18100, 19700, 21300};
constexpr double kZ = 22900;
constexpr double kPWidth = kP - 6100;
constexpr double kPriorWidth = kPrior - 7900, kBaseWidth = kBase - 10500;
constexpr double kAverageWidth = kAverage - 12900, kX1Width = kX1 - 15600;
// The staff cells and Z are 1600 wide, their values ending 300 before the next rule.
constexpr double kStaffWidth = 1200;

const keishin::WorkTypeScore* scoreOf(const keishin::KeishinResult& r, int index) {
  for (const auto& w : r.workTypes)
    if (w.index == index) return &w;
  return nullptr;
}

void amount(SheetCanvas& c, const std::optional<double>& v, double x, double y, double width) {
  if (v) valueRight(c, fmtAmount(*v), x, y, kCellSize, width);
}

void mark(SheetCanvas& c, std::string_view text, double x, double y) {
  if (!text.empty()) c.textMiddle(text, x, y, kCellSize);
}

void drawRules(SheetCanvas& c) {
  c.frame(kLeft, kTop, kRight, kBottom);
  c.rule(kFullRules[0], kGroupLine, kRight, kGroupLine);
  c.rule(kLeft, kRowsTop, kRight, kRowsTop);
  for (int i = 1; i < keishin::kWorkTypeCount; ++i) {
    const double y = kRowsTop - 400.0 * i;
    c.rule(keishin::isSubEntry(i) ? kSubEntryLineStart : kLeft, y, kRight, y);
  }
  c.rule(kLeft, kTotalTop, kRight, kTotalTop);
  for (double x : kLeftRules) c.rule(x, kTop, x, kTotalTop);
  for (double x : kFullRules) c.rule(x, kTop, x, kBottom);
  for (double x : kGroupRules) c.rule(x, kGroupLine, x, kBottom);
}

void drawHeads(const KeishinNoticeInputs& in, SheetCanvas& c) {
  const Face f = Face::Mincho;
  // The two marks' heads stand down from inside the table's top rule.
  c.textVertical("申請区分", 2250, 18600, 7, f);
  c.textVertical("許可区分", 2750, 18600, 7, f);
  c.textCentred("建設工事の種類", 4500, 18300, 7, f);
  c.textCentred("総合評点", 6900, 18500, 7, f);
  c.textCentred("（P)", 6900, 18100, 7, f);
  c.textCentred("完成工事高", 12450, 18500, 7, f);
  c.textCentred("基準決算以前の決算", 9100, 17700, 6, f);
  c.textCentred("基準決算", 11600, 17700, 7, f);
  std::string average = in.choices.m1 == 1 ? "3 " : "2 ";
  average.append("年平均");
  c.textCentred(average, 14150, 17700, 7, f);
  // Centred in its cell (15500 … 16800).
  c.textFitCentred("評点(Ｘ1)", 16150, 17700, 7, f, false, 1200);
  c.textCentred("技術職員数", 20100, 18500, 7, f);
  c.textCentred("１級", 17600, 17800, 7, f);
  c.textCentred("２級", 19200, 17800, 7, f);
  c.textCentred("その他", 20800, 17800, 7, f);
  // The staff mark "*2" goes under "評点(Ｚ)", which rises to make room.
  const bool staffAveraged = in.choices.m3 == 1;
  c.textCentred("評点(Ｚ)", 22500, staffAveraged ? 17900 : 17800, 7, f);
  if (staffAveraged) c.textCentred("*2", 22300, 17450, 7, f);
}

// Completed works of a scored work type: the venture shows only its
// average, a firm the periods of the result.
ShownWorks worksOf(const KeishinNoticeInputs& in, const keishin::WorkTypeScore& w) {
  if (in.jointVenture) return {std::nullopt, std::nullopt, w.year1};
  return shownCompletedWorks(w.amounts, in.choices.m1 == 1, true);
}

// The total row adds the rows' cells: as shown (whole numbers) for the work
// types, whose cells are read back, and exact for "その他".
struct Totals {
  std::optional<double> prior, base;
  void add(const ShownWorks& w, bool readBack) {
    auto shown = [readBack](double v) { return readBack ? maskRound(v) : v; };
    if (w.prior) prior = prior.value_or(0) + shown(*w.prior);
    if (w.base) base = base.value_or(0) + shown(*w.base);
  }
};

void drawWorks(SheetCanvas& c, const ShownWorks& w, double y) {
  amount(c, w.prior, kPrior, y, kPriorWidth);
  amount(c, w.base, kBase, y, kBaseWidth);
  amount(c, w.average, kAverage, y, kAverageWidth);
}

void drawScoredRow(const KeishinNoticeInputs& in, SheetCanvas& c, const keishin::WorkTypeScore& w,
                   double y) {
  // With the 3-year average a P ending exactly in .5 is shown rounded up.
  const double p = in.choices.m1 == 1 ? w.P + 0.001 : w.P;
  valueRight(c, fmtAmount(p), kP, y, kCellSize, kPWidth);
  valueRight(c, fmtAmount(w.X1), kX1, y, kCellSize, kX1Width);
  if (!keishin::isSubEntry(w.index))
    for (std::size_t k = 0; k < kStaff.size(); ++k)
      valueRight(c, fmtAmount(w.staff[k]), kStaff[k], y, kCellSize, kStaffWidth);
  valueRight(c, fmtAmount(w.Z), kZ, y, kCellSize, kStaffWidth);
}

}  // namespace

void drawWorkTypeTable(const KeishinNoticeInputs& in, SheetCanvas& c) {
  drawRules(c);
  drawHeads(in, c);
  const bool threeYear = in.choices.m1 == 1;
  Totals totals;
  for (int i = 0; i < keishin::kWorkTypeCount; ++i) {
    const double y = rowCentre(kRowsTop, i);
    mark(c, keishin::appliedMarkOf(in.permits, i), 2250, y);
    mark(c, keishin::permitTextOf(in.permits, i), 2750, y);
    labelLeft(c, keishin::workTypeShortName(i), keishin::isSubEntry(i) ? 3400 : 3100, y, kCellSize);
    ShownWorks works;
    if (i == keishin::kOtherWorkType) {
      // "その他" shows only the completed works recorded under it, averaged
      // from the exact amounts.
      if (!in.jointVenture) works = shownCompletedWorks(in.otherWorks, threeYear, false);
    } else if (const keishin::WorkTypeScore* w = scoreOf(in.result, i)) {
      works = worksOf(in, *w);
      drawScoredRow(in, c, *w, y);
    }
    drawWorks(c, works, y);
    if (!keishin::isSubEntry(i)) totals.add(works, i != keishin::kOtherWorkType);
  }

  c.textCentred("完成工事高合計", 5500, kTotalY, 8, Face::Gothic);
  c.textCentred("技術", 16050, 4050, 8, Face::Gothic);
  c.textCentred("職員数", 16050, 3750, 8, Face::Gothic);
  c.textCentred("合計", 16050, 3450, 8, Face::Gothic);
  if (in.jointVenture) {
    amount(c, in.result.averageCompletedWorks, kAverage, kTotalY, kAverageWidth);
    return;
  }
  amount(c, totals.prior, kPrior, kTotalY, kPriorWidth);
  amount(c, totals.base, kBase, kTotalY, kBaseWidth);
  if (totals.prior && totals.base)
    amount(c, shownWorksAverage(*totals.prior, *totals.base, threeYear, true), kAverage, kTotalY,
           kAverageWidth);
}

}  // namespace qn::reports::notice
