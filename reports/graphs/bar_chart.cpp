/*
 * Draws a BarChart on a canvas. chartAxisOf finds a round-stepped value axis that covers every
 * finite bar value and base value. drawBarChart maps values onto the plot area through that axis
 * and draws the grid and tick labels. It gives each group an equal-width column with its bars
 * centred in it, then adds the caption rows, dashed base lines with their legend, and the notes at
 * the bottom. The caption rows are shared by all groups, so every group's captions, scores and
 * group caption line up on the same heights.
 */
#include "reports/graphs/bar_chart.h"

#include <algorithm>
#include <cmath>

#include "app/number_formats.h"

namespace qn::reports {

namespace {

const Colour kGrid = Colour::palette(8);
const Colour kBaseLine = Colour::palette(12);

// Bars never grow wider than this, however few there are.
constexpr double kWidestBar = 3000;
constexpr double kCaptionLine = 450;

// Rounds a raw step up to 1, 2, 5 or 10 times its power of ten: 37 gives power 10 and f 3.7, so
// the step is 50. A zero, negative, NaN or infinite raw step gives 1, so a chart of only zeros
// still gets a usable step.
double roundStep(double raw) {
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / power;
  return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

// Tick labels keep the decimals a step below one needs.
std::string tickText(double v, double step) {
  if (step >= 1) return fmtGrouped(v);
  if (step >= 0.1) return fmtMask(v, "#,##0.0");
  return fmtMask(v, "#,##0.00");
}

}  // namespace

// low and high start at 0, so zero is always on the axis. Bars with non-finite values are skipped.
// For example, bars of 120 and −30 give a raw step of 150 ÷ 5 = 30, which rounds to 50; the axis
// then runs from −50 to 150.
ChartAxis chartAxisOf(const BarChart& chart) {
  double low = 0, high = 0;
  for (const ChartGroup& g : chart.groups) {
    for (const ChartBar& b : g.bars) {
      if (!std::isfinite(b.value)) continue;
      low = std::min(low, b.value);
      high = std::max(high, b.value);
    }
    if (g.hasBase && std::isfinite(g.base)) {
      low = std::min(low, g.base);
      high = std::max(high, g.base);
    }
  }
  ChartAxis a;
  a.step = roundStep((high - low) / 5);
  a.low = std::floor(low / a.step) * a.step;
  a.high = std::ceil(high / a.step) * a.step;
  // When every value is zero, low and high both round to 0. This keeps a one-step axis so that yOf
  // never divides by a zero span.
  if (a.high <= a.low) a.high = a.low + a.step;
  return a;
}

void drawBarChart(SheetCanvas& c, const BarChart& chart, const ChartArea& area) {
  const ChartAxis axis = chartAxisOf(chart);
  const double span = area.top - area.bottom;
  // Maps a value linearly from axis.low … axis.high onto area.bottom … area.top, holding it to the
  // axis ends.
  const auto yOf = [&](double v) {
    const double t =
        safeDivide(std::clamp(v, axis.low, axis.high) - axis.low, axis.high - axis.low);
    return area.bottom + t * span;
  };

  // Value axis: grid lines at every step, the zero line solid.
  const int steps = int(std::lround((axis.high - axis.low) / axis.step));
  for (int i = 0; i <= steps; ++i) {
    const double v = axis.low + axis.step * i;
    const double y = yOf(v);
    // The zero test allows for rounding error in low + step × i. The zero line gets no dotted grid
    // line because a solid rule is drawn over it after the bars.
    const bool zero = std::abs(v) < axis.step / 2;
    if (!zero) c.line(area.left, y, area.right, y, PenStyle::Dot, 1, kGrid, LineKind::Line);
    c.textBlock({tickText(v, axis.step)}, area.left - 200, y, 8, Face::Gothic, Align::Right);
  }
  c.textBlock({chart.unit}, area.left - 200, area.top + 600, 9, Face::Gothic, Align::Right);
  c.rule(area.left, area.bottom, area.left, area.top);

  // At least 1, so a chart with no groups does not divide the width by zero.
  const std::size_t n = std::max<std::size_t>(chart.groups.size(), 1);
  const double groupWidth = (area.right - area.left) / double(n);
  // Caption rows under the plot: the bars' caption lines, then a row for
  // the scores when any bar has one, then the group's caption.
  std::size_t captionLines = chart.captionHeads.size();
  // captionLines starts from the number of caption heads, so every head has a row even when all
  // bar captions are shorter.
  bool scores = false, bases = false;
  for (const ChartGroup& g : chart.groups) {
    bases = bases || g.hasBase;
    for (const ChartBar& b : g.bars) {
      captionLines = std::max(captionLines, b.caption.size());
      scores = scores || !b.scoreText.empty();
    }
  }
  const auto captionY = [&](std::size_t line) {
    return area.bottom - 350 - kCaptionLine * double(line);
  };
  // The number of rows under the plot, counting the score row. The group captions and the notes
  // are placed below all of these rows.
  const std::size_t rows = captionLines + (scores ? 1 : 0);

  for (std::size_t gi = 0; gi < chart.groups.size(); ++gi) {
    const ChartGroup& g = chart.groups[gi];
    const double groupLeft = area.left + groupWidth * double(gi);
    if (gi > 0)
      c.line(groupLeft, area.bottom, groupLeft, area.top, PenStyle::Solid, 1, kGrid,
             LineKind::Line);
    const std::size_t m = std::max<std::size_t>(g.bars.size(), 1);
    // Each bar gets 80% of the group's width divided by its bar count, and the bar fills 70% of
    // its slot (half = 0.35). The cap keeps a bar no wider than kWidestBar. For example, a group
    // 5660 wide with 2 bars gives slots of 2264 and bars about 1585 wide.
    const double slot = std::min(groupWidth * 0.8 / double(m), kWidestBar / 0.7);
    const double barsLeft = groupLeft + (groupWidth - slot * double(m)) / 2;
    for (std::size_t bi = 0; bi < g.bars.size(); ++bi) {
      const ChartBar& b = g.bars[bi];
      const double x = barsLeft + slot * (double(bi) + 0.5);
      const double half = slot * 0.35;
      // Bars grow from the height of zero, so negative values hang downward. A zero value draws no
      // rectangle, but its figure and captions are still written.
      const double y0 = yOf(0), y1 = yOf(b.value);
      const double low = std::min(y0, y1), high = std::max(y0, y1);
      if (high > low) {
        c.fillRect(x - half, low, x + half, high, Colour::of(b.colour.r, b.colour.g, b.colour.b));
        c.frame(x - half, low, x + half, high);
      }
      // The figure just beyond the bar's end: above it, or below a negative one.
      c.textFitCentred(b.valueText, x, b.value < 0 ? low - 250 : high + 250, 8, Face::Gothic, false,
                       slot);
      for (std::size_t li = 0; li < b.caption.size(); ++li)
        c.textFitCentred(b.caption[li], x, captionY(li), 8, Face::Gothic, false, slot);
      if (!b.scoreText.empty())
        c.textFitCentred(b.scoreText, x, captionY(captionLines), 8, Face::Gothic, true, slot);
    }
    if (g.hasBase) {
      const double y = yOf(g.base);
      // The base line spans all of the group's slots and overhangs by a tenth of a slot at each
      // end.
      c.line(barsLeft - slot * 0.1, y, barsLeft + slot * (double(m) + 0.1), y, PenStyle::Dash, 1,
             kBaseLine, LineKind::Line);
    }
    if (!g.caption.empty())
      c.textFitCentred(g.caption, groupLeft + groupWidth / 2, captionY(rows) - 150, 10,
                       Face::Gothic, false, groupWidth * 0.9);
  }
  for (std::size_t li = 0; li < chart.captionHeads.size(); ++li)
    c.textBlock({chart.captionHeads[li]}, area.left - 200, captionY(li), 8, Face::Gothic,
                Align::Right);
  if (scores)
    c.textBlock({"評点"}, area.left - 200, captionY(captionLines), 8, Face::Gothic, Align::Right);
  // The zero rule is drawn last so it stays visible over the bars and the grid.
  c.rule(area.left, yOf(0), area.right, yOf(0));

  // The legend of the base line, over the plot's right end.
  if (bases) {
    const double y = area.top + 600;
    c.line(area.right - 2400, y, area.right - 1400, y, PenStyle::Dash, 1, kBaseLine,
           LineKind::Line);
    c.textBlock({"基準値"}, area.right - 1200, y, 8, Face::Gothic, Align::Left);
  }

  // Notes start 900 below the last caption row and are spaced 500 apart.
  const double notesTop = captionY(rows) - 900;
  for (std::size_t i = 0; i < chart.notes.size(); ++i)
    c.textAt(chart.notes[i], area.left, notesTop - 500 * double(i), 9, Face::Gothic);
}

}  // namespace qn::reports
