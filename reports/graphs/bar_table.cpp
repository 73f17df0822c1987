/*
 * Draws the table beside a radar. The head holds the column titles, the bar captions and the scale
 * marks; below it come dotted quarter lines, then one row per BarRow with its name, its figure and
 * a bar in its group's colour, then the frame and column rules. The table's height comes from
 * rowHeight and the row count, and it is centred on the radar's centre, so extra rows grow it both
 * upward and downward. Names run from kBarTableLeft to kNameRight, figures from there to
 * kValueRight, and bars start at kBarLeft and run kBarLength.
 */
#include "reports/graphs/bar_table.h"

#include <algorithm>

#include "reports/graphs/radar.h"

namespace qn::reports {

namespace {

constexpr double kNameRight = 23300;
constexpr double kValueRight = 25700;
constexpr double kHeadHeight = 1200;
constexpr double kBarThickness = 500;

const Colour kGrid = Colour::palette(8);

void gridLine(SheetCanvas& c, double x, double top, double bottom, PenStyle style,
              const Colour& colour) {
  c.line(x, top, x, bottom, style, 1, colour, LineKind::Line);
}

}  // namespace

void drawBarTable(SheetCanvas& c, const std::vector<BarRow>& rows, const BarTableStyle& style) {
  const double height = kHeadHeight + style.rowHeight * double(rows.size());
  // For example, 12 rows of 1000 give a height of 13200, so the table runs from 19450 down to
  // 6250.
  const double top = kRadarCentreY + height / 2;
  const double headBottom = top - kHeadHeight;
  const double bottom = top - height;
  const double barRight = kBarLeft + kBarLength;
  const double centre = kBarLeft + kBarLength / 2;

  // Head.
  const double headMiddle = top - kHeadHeight / 2;
  c.textCentred("項　　　目", (kBarTableLeft + kNameRight) / 2, headMiddle, 10, Face::Gothic);
  c.textCentred(style.valueHead, (kNameRight + kValueRight) / 2, headMiddle, 10, Face::Gothic);
  const double upper = top - kHeadHeight / 4, lower = top - kHeadHeight * 3 / 4;
  for (std::size_t i = 0; i < style.captions.size(); ++i) {
    // Each caption sits at the middle of an equal share of the bar column. One caption lands at
    // 30000; two land at 28000 and 32000.
    const double x =
        kBarLeft + kBarLength * (2 * double(i) + 1) / (2 * double(style.captions.size()));
    c.textCentred(style.captions[i], x, upper, 9, Face::Gothic);
  }
  // The end marks stand inside the bar column, flush with its ends.
  if (!style.lowMark.empty())
    c.textBlock({style.lowMark}, kBarLeft, lower, 8, Face::Gothic, Align::Left);
  if (!style.middleMark.empty()) c.textMiddle(style.middleMark, centre, lower, 8);
  if (!style.highMark.empty())
    c.textBlock({style.highMark}, barRight, lower, 8, Face::Gothic, Align::Right);

  // Scale lines under the bars: quarters dotted, and for a centred table
  // the centre line solid.
  for (int q = 1; q <= 3; ++q) {
    const double x = kBarLeft + kBarLength * q / 4;
    // A centred table skips the dotted middle line because a solid centre line is drawn after the
    // bars.
    if (style.centred && q == 2) continue;
    gridLine(c, x, headBottom, bottom, PenStyle::Dot, kGrid);
  }

  // Rows.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BarRow& row = rows[i];
    const double rowTop = headBottom - style.rowHeight * double(i);
    const double middle = rowTop - style.rowHeight / 2;
    // A heavier rule where a new group begins.
    const bool newGroup = i > 0 && rows[i - 1].group != row.group;
    if (i > 0)
      c.line(kBarTableLeft, rowTop, kBarTableRight, rowTop, PenStyle::Solid, newGroup ? 2 : 1,
             newGroup ? Colour::palette(0) : kGrid, LineKind::Line);
    c.textBlock({row.name}, kBarTableLeft + 200, middle, 10, Face::Gothic, Align::Left);
    c.textBlock({row.valueText}, kValueRight - 200, middle, 10, Face::Gothic, Align::Right);
    const double from = style.centred ? centre : kBarLeft;
    // A centred bar takes row.bar, held to −1 … 1, times half the bar length. For example, −0.5
    // runs from 30000 back to 28000. Otherwise row.bar is held to 0 … 1 of the full length.
    const double length = style.centred ? std::clamp(row.bar, -1.0, 1.0) * kBarLength / 2
                                        : std::clamp(row.bar, 0.0, 1.0) * kBarLength;
    // A zero-length bar is skipped; its name and figure are already written.
    if (length == 0) continue;
    const Rgb rgb = groupColour(row.group);
    // Ordering the two ends lets a negative length still give a proper rectangle.
    const double x1 = std::min(from, from + length), x2 = std::max(from, from + length);
    c.fillRect(x1, middle - kBarThickness / 2, x2, middle + kBarThickness / 2,
               Colour::of(rgb.r, rgb.g, rgb.b));
    c.frame(x1, middle - kBarThickness / 2, x2, middle + kBarThickness / 2);
  }

  // The solid centre line is drawn after the bars so it stays over them.
  if (style.centred) gridLine(c, centre, headBottom, bottom, PenStyle::Solid, Colour::palette(0));
  // Frame and column rules.
  c.frame(kBarTableLeft, top, kBarTableRight, bottom, 2);
  c.rule(kBarTableLeft, headBottom, kBarTableRight, headBottom, 2);
  c.rule(kNameRight, top, kNameRight, bottom);
  c.rule(kValueRight, top, kValueRight, bottom);
}

}  // namespace qn::reports
