// The radar chart of the business-condition graphs: a full-scale circle of
// radius 5000 round (9075, 12850), one axis per indicator or element with
// its label beyond the circle, reference rings, and the closed polygon
// through the points, filled on screen and only outlined on paper.
#pragma once

#include <string>
#include <vector>

#include "reports/canvas/sheet_canvas.h"
#include "reports/graph_series.h"

namespace qn::reports {

inline constexpr double kRadarCentreX = 9075;
inline constexpr double kRadarCentreY = 12850;
inline constexpr double kRadarRadius = 5000;
inline constexpr double kRadarLabelRadius = 6000 - 200;  // the codes
inline constexpr double kRadarMarkRadius = 7000 - 200;   // the group characters
// π as the graphs take it.
inline constexpr double kRadarPi = 3.1415;

// A ring inside the full-scale circle: its place on the scale and the label
// written where it crosses the label angle; an emphasised ring is drawn
// dashed in black (the contribution graph's zero), the others dotted grey.
struct RadarRing {
  double position = 0;
  std::string label;
  bool emphasised = false;
};

struct RadarStyle {
  std::vector<double> angles;  // one per axis, radians anticlockwise from the right
  std::vector<RadarRing> rings;
  double ringLabelAngle = kRadarPi / 2;
  // Long captions (the elements') stand just beyond the circle, pushed
  // out along their axis by half their width, instead of centred at the
  // codes' radius.
  bool captionLabels = false;
};

// Twelve axes at 15°, 45°, … 345°: k × π ÷ 12 for odd k.
std::vector<double> twelveAxisAngles();
// Four axes at 0, π/2, π and 3π/2.
std::vector<double> fourAxisAngles();

// The point of an axis at a place on the scale, in page units.
struct PagePoint {
  double x = 0, y = 0;
};
PagePoint radarPoint(double angle, double position);

void drawRadar(SheetCanvas& c, const std::vector<RadarAxis>& axes, const RadarStyle& style);

}  // namespace qn::reports
