#include "reports/graphs/radar.h"

#include <cmath>

namespace qn::reports {

namespace {

// A circle is drawn as this many chords (each under a tenth of a
// millimetre off the arc at full scale).
constexpr int kCircleChords = 48;

const Colour kGrid = Colour::palette(8);

// Between the circle and a caption label's nearest point.
constexpr double kCaptionGap = 500;

void circle(SheetCanvas& c, double position, PenStyle style, const Colour& colour) {
  PagePoint from = radarPoint(0, position);
  for (int i = 1; i <= kCircleChords; ++i) {
    const PagePoint to = radarPoint(2 * kRadarPi * i / kCircleChords, position);
    c.line(from.x, from.y, to.x, to.y, style, 1, colour, LineKind::Line);
    from = to;
  }
}

// The closed outline through the points: in polygon mode each line adds its
// start point, so the same calls serve the fill and the outline.
void outline(SheetCanvas& c, const std::vector<PagePoint>& p, int penWidth) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const PagePoint& to = p[(i + 1) % p.size()];
    c.line(p[i].x, p[i].y, to.x, to.y, PenStyle::Solid, penWidth, Colour::palette(0),
           LineKind::Line);
  }
}

}  // namespace

std::vector<double> twelveAxisAngles() {
  std::vector<double> a;
  for (int k = 1; k < 24; k += 2) a.push_back(k * kRadarPi / 12);
  return a;
}

std::vector<double> fourAxisAngles() {
  return {0, kRadarPi / 2, kRadarPi, 3 * kRadarPi / 2};
}

PagePoint radarPoint(double angle, double position) {
  const double r = position * kRadarRadius;
  return {kRadarCentreX + r * std::cos(angle), kRadarCentreY + r * std::sin(angle)};
}

void drawRadar(SheetCanvas& c, const std::vector<RadarAxis>& axes, const RadarStyle& style) {
  const std::size_t n = std::min(axes.size(), style.angles.size());
  std::vector<PagePoint> points;
  for (std::size_t i = 0; i < n; ++i)
    points.push_back(radarPoint(style.angles[i], axes[i].position));

  // The fill goes first so the rings and axes stay visible over it.
  if (!c.onPaper() && points.size() >= 2) {
    c.beginPolygon();
    outline(c, points, 2);
    c.endPolygon(Fill::PaleCyan);
  }

  for (const RadarRing& ring : style.rings)
    circle(c, ring.position, ring.emphasised ? PenStyle::Dash : PenStyle::Dot,
           ring.emphasised ? Colour::palette(0) : kGrid);
  circle(c, 1, PenStyle::Solid, Colour::palette(0));
  for (std::size_t i = 0; i < n; ++i) {
    const PagePoint end = radarPoint(style.angles[i], 1);
    c.line(kRadarCentreX, kRadarCentreY, end.x, end.y, PenStyle::Solid, 1, kGrid, LineKind::Line);
  }

  if (points.size() >= 2) outline(c, points, 2);
  for (const PagePoint& p : points)
    c.fillRect(p.x - 80, p.y - 80, p.x + 80, p.y + 80, Colour::palette(1));

  for (const RadarRing& ring : style.rings) {
    if (ring.label.empty()) continue;
    const PagePoint p = radarPoint(style.ringLabelAngle, ring.position);
    c.textBlock({ring.label}, p.x + 100, p.y, 7, Face::Gothic, Align::Left);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const double angle = style.angles[i];
    double radius = kRadarLabelRadius;
    if (style.captionLabels)
      radius = kRadarRadius + kCaptionGap +
               std::abs(std::cos(angle)) * c.textWidth(axes[i].label, 10, Face::Gothic) / 2;
    const PagePoint label = radarPoint(angle, radius / kRadarRadius);
    c.textCentred(axes[i].label, label.x, label.y, 10, Face::Gothic);
    if (axes[i].groupMark.empty()) continue;
    const PagePoint mark = radarPoint(angle, kRadarMarkRadius / kRadarRadius);
    c.textCentred(axes[i].groupMark, mark.x, mark.y, 11, Face::Mincho);
  }
}

}  // namespace qn::reports
