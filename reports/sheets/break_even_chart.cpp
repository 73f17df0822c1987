#include "reports/sheets/break_even_chart.h"

#include <string>

#include "app/number_formats.h"

namespace qn::reports {

namespace {

// The plot: both axes from (3000, 4000), 18700 long.
constexpr double kLeft = 3000, kBottom = 4000;
constexpr double kRight = 21700, kTop = 22700;
constexpr double kLabelX = 23200;  // the labels right of the plot
constexpr int kLabelSize = 10;
constexpr double kToHundredMillions = 0.00001;  // thousands of yen → 億円

std::string tickLabel(double value, int decimals) {
  std::string mask = "#0";
  if (decimals > 0) mask.append(".").append(std::size_t(decimals), '0');
  return fmtMask(value, mask.c_str());
}

void drawAxes(const finance::BreakEvenScale& s, SheetCanvas& c, int pen) {
  c.rule(kLeft, kBottom, kLeft, kTop, pen);
  c.rule(kLeft, kBottom, kRight, kBottom, pen);
  for (int i = 1; i <= 8; ++i) {
    const double at = i * s.step * s.unit;
    const std::string label = tickLabel(i * s.step, s.decimals);
    c.rule(kLeft + at, kBottom, kLeft + at, kBottom - 150, pen);
    c.textCentred(label, kLeft + at, kBottom - 500, kLabelSize, Face::Gothic);
    c.rule(kLeft - 150, kBottom + at, kLeft, kBottom + at, pen);
    c.textRight(label, kLeft - 250, kBottom + at, kLabelSize);
  }
}

}  // namespace

void drawBreakEvenChart(const finance::BreakEvenResult& r, SheetCanvas& c) {
  const int pen = c.onPaper() ? 10 : 1;
  const finance::BreakEvenScale s = finance::breakEvenScale(r.value(finance::BreakEvenFigure::売上高));
  // Page units of an amount in thousands of yen along either axis.
  const auto length = [&s](double thousands) { return thousands * kToHundredMillions * s.unit; };

  c.textCentred("損益分岐点分析", 12850, 24700, 14, Face::Gothic);
  c.textVertical("売上高・費用・損益", 1000, 20700, 12, Face::Gothic);
  c.textCentred("売上高", 12850, 2500, 12, Face::Gothic);
  c.textCentred("(単位:億円)", 25700, 2500, 12, Face::Gothic);

  const double fixedY = kBottom + length(r.value(finance::BreakEvenFigure::固定費));
  // The total cost at the right end of the plot, where the sales are the
  // axis maximum: the fixed cost and the variable share of those sales.
  const double totalY = fixedY + s.max * r.value(finance::BreakEvenFigure::変動費率) * 0.01 * s.unit;
  const double breakEven = length(r.value(finance::BreakEvenFigure::損益分岐点));
  // A break-even point is only marked inside the plot: with no point (0) or
  // one beyond the axis there is no profit zone to show.
  const bool marked = breakEven > 0 && breakEven <= kRight - kLeft;

  // The profit zone first, so that the lines stay on top of it.
  if (marked) {
    c.beginPolygon();
    c.line(kLeft + breakEven, kBottom + breakEven, kRight, totalY, PenStyle::Solid, pen,
           Colour::palette(0), LineKind::Line);
    c.line(kRight, totalY, kRight, kTop, PenStyle::Solid, pen, Colour::palette(0), LineKind::Line);
    c.line(kRight, kTop, kLeft + breakEven, kBottom + breakEven, PenStyle::Solid, pen,
           Colour::palette(0), LineKind::Line);
    c.endPolygon(Fill::PaleGreen);
  }

  drawAxes(s, c, pen);
  c.rule(kLeft, kBottom, kRight, kTop, pen);
  c.textCentred("売上高\r推移", kLabelX, kTop, kLabelSize, Face::Gothic);

  const double salesX = kLeft + length(r.value(finance::BreakEvenFigure::売上高));
  c.rule(salesX, kBottom, salesX, 21565, pen);
  c.textCentred("当期\r売上高", salesX, 21565 + 500, kLabelSize, Face::Gothic);

  // Costs beyond the axis maximum leave the plot at its top: a fixed cost
  // above it is not drawn, the total cost line ends where it crosses it.
  if (fixedY <= kTop) {
    c.rule(kLeft, fixedY, kRight, fixedY, pen);
    c.textCentred("固定費", kLabelX, fixedY, kLabelSize, Face::Gothic);
    if (totalY <= kTop) {
      c.rule(kLeft, fixedY, kRight, totalY, pen);
      c.textCentred("変動費", kRight + 1500, totalY, kLabelSize, Face::Gothic);
    } else {
      const double x = kLeft + (kTop - fixedY) / (totalY - fixedY) * (kRight - kLeft);
      c.rule(kLeft, fixedY, x, kTop, pen);
      c.textCentred("変動費", x, kTop + 400, kLabelSize, Face::Gothic);
    }
  }

  if (marked) {
    const double top = kBottom + 1.2 * breakEven;
    c.rule(kLeft + breakEven, kBottom, kLeft + breakEven, top, pen);
    c.textCentred("損益\r分岐点", kLeft + breakEven, top + 500, kLabelSize, Face::Gothic);
  }
}

}  // namespace qn::reports
