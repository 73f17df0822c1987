// The table beside a radar: one row per indicator or element with its name,
// its figure and a bar in its group's colour. A bar of the full length
// (8000) is the best end of the scale; the contribution table grows its bars
// both ways from a centre line instead.
#pragma once

#include <string>
#include <vector>

#include "reports/canvas/sheet_canvas.h"
#include "reports/graph_series.h"

namespace qn::reports {

inline constexpr double kBarTableLeft = 17300;
inline constexpr double kBarTableRight = 34300;
inline constexpr double kBarLeft = 26000;
inline constexpr double kBarLength = 8000;

struct BarTableStyle {
  std::string valueHead;  // "比　　　率" or "評　　　点"
  // Bars from a centre line (−1 … 1 of half the length) rather than from
  // the left edge (0 … 1).
  bool centred = false;
  // The head over the bars: a caption line, then the scale marks at the
  // left end, the middle and the right end (an empty mark is left out).
  std::vector<std::string> captions;  // spread evenly over the bar column
  std::string lowMark, middleMark, highMark;
  double rowHeight = 1000;
};

// The table centred vertically on the radar's centre.
void drawBarTable(SheetCanvas& c, const std::vector<BarRow>& rows, const BarTableStyle& style);

}  // namespace qn::reports
