/*
 * Builds and draws sheet 10. diagnosisBsSheetInputsOf gathers both periods' analysis figures and
 * the base B/S items of the side columns. drawDiagnosisBsSheet then draws the head, the side
 * columns, the block diagram and the comment box. The head must come first: when the header fails,
 * the sheet ends with false before anything else is drawn. All amounts stay in thousands of yen
 * until the drawing helpers turn them into millions.
 */
#include "reports/sheets/diagnosis_bs_sheet.h"

#include "reports/sheets/diagnosis_drawing.h"
#include "session/period_statements.h"

namespace qn::reports {

namespace {

// The diagram "<分析用 B/S>": assets in x 8000–13000, liabilities and
// capital in x 13000–18000, from y 23700 down to 6000. The heights are
// fixed, not the amounts': each column is cut 40 : 30 : 30 from the top;
// on the assets side the code-only DA strip opens the middle band.
constexpr double kDiagramTop = 23700, kDiagramBottom = 6000;
constexpr double kDiagramHeight = kDiagramTop - kDiagramBottom;
// The diagram is 17700 high, so band 1 ends at 23700 − 7080 = 16620 and band 2 at 16620 − 5310 =
// 11310, which leaves 5310 for the bottom band.
constexpr double kBand1 = kDiagramTop - kDiagramHeight * 0.4;
constexpr double kBand2 = kBand1 - kDiagramHeight * 0.3;
// The DA strip takes the top 1000 of the asset side's middle band, from 16620 to 15620, so FA gets
// only 15620 to 11310.
constexpr double kDeferredStrip = 1000;

void drawDiagram(const DiagnosisBsSheetInputs& in, SheetCanvas& c) {
  const DiagnosisPeriod& b = in.periods.base;
  const DiagnosisPeriod& p = in.periods.previous;
  c.textCentred("<分析用 B/S>", 13000, 24200, 15, Face::Gothic);

  // Each block is 5000 wide; the lambda takes a band's top and bottom and passes the bottom as y1.
  const auto block = [&c](double x1, double top, double bottom, const CompositionBlock& k) {
    drawCompositionBlock(c, x1, bottom, x1 + 5000, top, k, BlockText::Stacked);
  };
  block(8000, kDiagramTop, kBand1, {"TA", "100%", b.資産合計, p.資産合計});
  // With an empty share, drawCompositionBlock shows the code alone, so the zero amounts are never
  // printed.
  block(8000, kBand1, kBand1 - kDeferredStrip, {"DA", "", 0, 0});
  // FA's amounts include the deferred assets, which the DA strip above does not show.
  block(8000, kBand1 - kDeferredStrip, kBand2,
        {"FA", "40%", b.固定資産合計 + b.繰延資産合計, p.固定資産合計 + p.繰延資産合計});
  block(8000, kBand2, kDiagramBottom, {"CA", "60%", b.流動資産合計, p.流動資産合計});
  block(13000, kDiagramTop, kBand1, {"CL", "40%", b.流動負債合計, p.流動負債合計});
  block(13000, kBand1, kBand2, {"FL", "30%", b.固定負債合計, p.固定負債合計});
  block(13000, kBand2, kDiagramBottom, {"OC", "30%", b.資本合計, p.資本合計});

  const int pen = diagnosisPen(c);
  // A double rule 100 apart closes the diagram at its bottom edge.
  c.rule(8000, 6000, 18000, 6000, pen);
  c.rule(8000, 5900, 18000, 5900, pen);
}

void drawSideColumns(const DiagnosisBsSheetInputs& in, SheetCanvas& c) {
  // Left: from y 22700 down, 1000 between the boxes.
  drawColumnBox(c, 1000, 22700, 6500, 2000, 5500, {{"現金預金", in.現金預金}});
  // Three labels at a pitch of 2000 fill this 6000-high box; the longest label is drawn at size 13
  // instead of 15.
  drawColumnBox(c, 1000, 19700, 6500, 6000, 5500,
                {{"受取手形", in.受取手形},
                 {"完成工事未収入金", in.完成工事未収入金, 13},
                 {"未成工事支出金", in.未成工事支出金}});
  drawColumnBox(c, 1000, 12700, 6500, 4000, 5500, {{"土地", in.土地}, {"建物", in.建物}});
  drawColumnBox(c, 1000, 7700, 6500, 4000, 5500,
                {{"長期貸付金", in.長期貸付金}, {"保険積立金", in.保険積立金}});
  // Right: from y 21700 down, 3000 between the boxes.
  drawColumnBox(c, 19500, 21700, 25000, 4000, 24000,
                {{"短期借入金", in.短期借入金}, {"未成工事受入金", in.未成工事受入金}});
  drawColumnBox(c, 19500, 14700, 25000, 2000, 24000, {{"長期借入金", in.長期借入金}});
  drawColumnBox(c, 19500, 9700, 25000, 2000, 24000, {{"資本金", in.資本金}});
}

void drawComments(const DiagnosisBsSheetInputs& in, SheetCanvas& c) {
  const DiagnosisPeriod& b = in.periods.base;
  // The box runs from y 23700 down to 2000, and each ratio uses the base period only. For example,
  // for (4), 有利子負債 60,000 over 売上高計 240,000 ÷ 12 = 20,000 gives "3.0ヶ月".
  drawCommentBox(
      c, 26000, 23700, 34000, 2000,
      {{"(1)支払能力", {"流動比率"}, commentRatio(b.流動資産合計, b.流動負債合計, 100, "%")},
       {"(2)投資水準",
        {"固定資産比率"},
        commentRatio(b.固定資産合計 + b.繰延資産合計, b.資産合計, 100, "%")},
       {"(3)企業体質", {"自己資本比率"}, commentRatio(b.資本合計, b.資産合計, 100, "%")},
       // Interest-bearing debt in months of sales.
       {"(4)借入金依存度",
        {"有利子負債", "月商倍率"},
        commentRatio(b.有利子負債, b.売上高計 / 12, 1, "ヶ月")}});
}

}  // namespace

DiagnosisBsSheetInputs diagnosisBsSheetInputsOf(const finance::PeriodPair& data, const SheetHeading& heading,
                                                bool extendedItems) {
  DiagnosisBsSheetInputs in;
  in.heading = heading;
  in.periods = diagnosisPeriodsOf(data, extendedItems);
  const finance::貸借対照表& bs = data.bs;
  // The side items come from the base B/S only; the previous period appears only in the diagram.
  in.現金預金 = bs.p現預金();
  in.受取手形 = bs.p受取手形();
  in.完成工事未収入金 = bs.p完成工事未収入金();
  in.未成工事支出金 = bs.p未成工事支出金();
  in.土地 = bs.p土地();
  in.建物 = bs.p有形固定資産() - bs.p土地();  // 有形固定資産 contains the land
  in.長期貸付金 = bs.p長期貸付金();
  in.保険積立金 = bs.p保険積立金();
  in.短期借入金 = bs.p短期借入金();
  in.未成工事受入金 = bs.p未成工事受入金();
  in.長期借入金 = bs.p長期借入金();
  in.資本金 = bs.p資本金();
  return in;
}

DiagnosisBsSheetInputs diagnosisBsSheetInputsOf(SheetSources& sources) {
  session::Session& s = sources.session;
  // sources.extendedItems is passed through unchanged to the analysis records of both periods.
  return diagnosisBsSheetInputsOf(session::periodPairOf(s.statements()), headingOf(s.dataSet()),
                                  sources.extendedItems);
}

bool drawDiagnosisBsSheet(const DiagnosisBsSheetInputs& in, SheetCanvas& c) {
  if (!drawDiagnosisHead(c, "ケルダ式診断表(B/S)", in.heading)) return false;
  // After the head, the parts stand in separate x ranges (1000–6500, 8000–18000, 19500–25000,
  // 26000–34000), so their order does not change the sheet.
  drawSideColumns(in, c);
  drawDiagram(in, c);
  drawComments(in, c);
  return true;
}

}  // namespace qn::reports
