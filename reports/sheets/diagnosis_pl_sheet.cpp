#include "reports/sheets/diagnosis_pl_sheet.h"

#include <cmath>
#include <numbers>

#include "reports/sheets/diagnosis_drawing.h"
#include "session/period_statements.h"

namespace qn::reports {

namespace {

constexpr int kCalloutSize = 14;

// An arc from a block's lower edge to a call-out: a quarter of an ellipse
// that leaves the block downwards and meets the call-out sideways, drawn as
// short lines.
void drawArc(SheetCanvas& c, double x0, double y0, double x1, double y1) {
  constexpr int kSegments = 8;
  const int pen = diagnosisPen(c);
  double px = x0, py = y0;
  for (int k = 1; k <= kSegments; ++k) {
    const double t = std::numbers::pi / 2 * k / kSegments;
    const double x = x0 + (x1 - x0) * (1 - std::cos(t));
    const double y = y0 - (y0 - y1) * std::sin(t);
    c.rule(px, py, x, y, pen);
    px = x;
    py = y;
  }
}

std::string percentText(double part, double whole) {
  std::string s = percentCut(part, whole);
  s.push_back('%');
  return s;
}

std::string previousPercentText(double part, double whole) {
  std::string s = "(";
  s.append(percentCut(part, whole)).append("%)");
  return s;
}

// A framed call-out of three lines: the name, the base period's level and
// the previous period's in parentheses, hanging by an arc from the block's
// lower edge at (fromX, fromY); its frame's top meets the arc at (x, top).
void drawCallout(SheetCanvas& c, std::string_view name, double part, double whole,
                 double previousPart, double previousWhole, double fromX, double fromY, double x,
                 double top) {
  drawArc(c, fromX, fromY, x, top);
  std::string text(name);
  text.push_back('\r');
  text.append(percentText(part, whole)).push_back('\r');
  text.append(previousPercentText(previousPart, previousWhole));
  // Three lines of size 14 are about 1700 high, the frame 100 round them.
  c.textCentred(text, x, top - 940, kCalloutSize, Face::Gothic, kFlatFrame);
}

// Blocks of the diagram, 1600 high: S over CS and GP, GP over SAE and OI.
void drawDiagram(const DiagnosisPlSheetInputs& in, SheetCanvas& c) {
  const DiagnosisPeriod& b = in.periods.base;
  const DiagnosisPeriod& p = in.periods.previous;
  c.textCentred("<分析用 P/L>", 10000, 23300, 15, Face::Gothic);
  const auto block = [&c](double x1, double bottom, const CompositionBlock& k) {
    drawCompositionBlock(c, x1, bottom, x1 + 5000, bottom + 1600, k, BlockText::SideBySide);
  };
  block(1500, 20400, {"S", "100%", b.売上高計, p.売上高計});
  block(1500, 17400, {"CS", "80%", b.売上原価計, p.売上原価計});
  block(7500, 17400, {"GP", "20%", b.売上総利益, p.売上総利益});
  block(7500, 14400, {"SAE", "15%", b.販管費, p.販管費});
  block(13500, 14400, {"OI", "5%", b.営業利益, p.営業利益});
}

// Under the cost level: 労務費 and 外注費 in millions, their sum and the
// sum's share of the sales against the previous period's.
void drawLabourTable(const DiagnosisPlSheetInputs& in, SheetCanvas& c) {
  const DiagnosisPeriod& b = in.periods.base;
  const DiagnosisPeriod& p = in.periods.previous;
  const int pen = diagnosisPen(c);
  c.frame(1000, 11000, 8000, 13400, pen);
  c.rule(1000, 11800, 8000, 11800, pen);
  const double sum = b.労務費 + b.外注費;
  const struct {
    std::string_view label;
    double amount;
    double y;
  } rows[] = {{"労務費", b.労務費, 13000}, {"外注費", b.外注費, 12200}, {"    計", sum, 11400}};
  // The amounts end at 4600 after labels of three characters, the shares
  // at 6000 and 7800; each keeps 100 or more from what stands before it.
  for (const auto& r : rows) {
    c.textBlock({std::string(r.label)}, 1200, r.y, kCalloutSize, Face::Gothic, Align::Left);
    c.textFitRight(millions(r.amount), 4600, r.y, kCalloutSize, Face::Gothic, 1700);
  }
  c.textFitRight(percentText(sum, b.売上高計), 6000, 11400, kCalloutSize, Face::Gothic, 1300);
  c.textFitRight(previousPercentText(p.労務費 + p.外注費, p.売上高計), 7800, 11400, kCalloutSize,
                 Face::Gothic, 1700);
}

void drawCallouts(const DiagnosisPlSheetInputs& in, SheetCanvas& c) {
  const DiagnosisPeriod& b = in.periods.base;
  const DiagnosisPeriod& p = in.periods.previous;
  drawCallout(c, "原価水準", b.売上原価計, b.売上高計, p.売上原価計, p.売上高計, 4000, 17400, 2800,
              15600);
  drawLabourTable(in, c);
  drawCallout(c, "経費水準", b.販管費, b.売上高計, p.販管費, p.売上高計, 10000, 14400, 9000, 12600);
  drawCallout(c, "営業利益水準", b.営業利益, b.売上高計, p.営業利益, p.売上高計, 16000, 14400,
              15000, 12600);
}

// "異常増減": a box and an empty ruled table of seven rows of 1500, the
// first one its head, for the reader to fill in by hand. The table ends at
// y 1300, above the data set's title at the foot.
void drawUnusualChanges(SheetCanvas& c) {
  const int pen = diagnosisPen(c);
  constexpr double kTop = 11800, kRow = 1500;
  constexpr int kRows = 7;
  constexpr double kBottom = kTop - kRow * kRows;
  c.frame(21000, kTop - kRow, 26000, kTop, pen);
  c.textCentred("異常増減", 23500, kTop - kRow / 2, 15, Face::Gothic);

  c.frame(28000, kBottom, 35000, kTop, pen);
  for (int k = 1; k < kRows; ++k) c.rule(28000, kTop - kRow * k, 35000, kTop - kRow * k, pen);
  c.rule(31000, kBottom, 31000, kTop, pen);
  c.rule(33000, kBottom, 33000, kTop, pen);
  const double head = kTop - kRow / 2;
  c.textMiddle("科　目", 29500, head, kCalloutSize);
  c.textMiddle("当期", 32000, head, kCalloutSize);
  c.textMiddle("前期", 34000, head, kCalloutSize);
}

void drawComments(const DiagnosisPlSheetInputs& in, SheetCanvas& c) {
  const DiagnosisPeriod& b = in.periods.base;
  drawCommentBox(c, 28000, 23200, 35000, 12000,
                 {{"(1)売上水準", {"総資本回転率"}, commentRatio(b.売上高計, b.資産合計, 1, "回")},
                  {"(2)利益水準", {"売上高利益率"}, percentText(b.当期利益, b.売上高計)}});
}

}  // namespace

DiagnosisPlSheetInputs diagnosisPlSheetInputsOf(const finance::PeriodPair& data, const SheetHeading& heading,
                                                bool extendedItems) {
  return {heading, diagnosisPeriodsOf(data, extendedItems)};
}

DiagnosisPlSheetInputs diagnosisPlSheetInputsOf(SheetSources& sources) {
  session::Session& s = sources.session;
  return diagnosisPlSheetInputsOf(session::periodPairOf(s.statements()), headingOf(s.dataSet()),
                                  sources.extendedItems);
}

bool drawDiagnosisPlSheet(const DiagnosisPlSheetInputs& in, SheetCanvas& c) {
  if (!drawDiagnosisHead(c, "ケルダ式診断表(P/L)", in.heading)) return false;
  drawDiagram(in, c);
  drawCallouts(in, c);
  drawUnusualChanges(c);
  drawComments(in, c);
  return true;
}

}  // namespace qn::reports
