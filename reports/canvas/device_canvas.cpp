/*
 * Turns the sheet canvas's page-unit calls into device-pixel drawing. Every position goes through
 * the page mapping (at) and every size through the target's font rule. Text is measured with the
 * back end's measure and lineHeight before drawText places it, and the fitting calls lower the
 * font one pixel at a time until the text is narrower than a width mapped into pixels. Line calls
 * between beginPolygon and endPolygon only collect points, which endPolygon closes and fills. The
 * colour last given to setFillColour is kept in lastFill_ and used for Fill::Last, including the
 * front face of box3d.
 */
#include "reports/canvas/device_canvas.h"

#include <algorithm>
#include <cmath>

namespace qn::reports {

namespace {
// The angle at which the top and right faces of a 3-D box recede.
constexpr double kBoxAngle = 0.5253980159759521;
}  // namespace

// Fill::Last answers whatever setFillColour stored last, white until the first call; DarkGrey is
// palette entry 8.
Rgb DeviceCanvas::fillColour(Fill fill) const {
  switch (fill) {
    case Fill::ButtonText:
      return {0, 0, 0};
    case Fill::PaleCyan:
      return {192, 255, 255};
    case Fill::Red:
      return {255, 0, 0};
    case Fill::Grey:
      return {128, 128, 128};
    case Fill::Last:
      return lastFill_;
    case Fill::PaleGreen:
      return {182, 227, 182};
    case Fill::DarkGrey:
      return rgbOf(Colour::palette(8));
  }
  // Reached only for a value outside the listed kinds; it answers black.
  return {0, 0, 0};
}

void DeviceCanvas::textAt(std::string_view text, double x, double y, int size, Face face) {
  const auto p = at(x, y);
  drawText(text, p.x, p.y, font(size, face));
}

// Always Gothic and not bold; the angle, in tenths of a degree, turns the text about its mapped
// top-left corner.
void DeviceCanvas::textRotated(std::string_view text, double x, double y, int size, int angle) {
  const auto p = at(x, y);
  drawText(text, p.x, p.y, font(size, Face::Gothic, false, angle));
}

// Centres the block on (x, y): the heights of all fonts are summed and the first line starts half
// of that above the point. For example, line heights 20 and 16 give a first top at y−18 and a
// second at y+2. Each line is centred on x by its own width, and fonts must have an entry for
// every line.
void DeviceCanvas::centredLines(const std::vector<std::string>& lines, double x, double y,
                                const std::vector<DeviceFont>& fonts) {
  double total = 0;
  for (const auto& f : fonts) total += lineHeight(f);
  const auto c = at(x, y);
  double top = c.y - total / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    drawText(lines[i], c.x - measure(lines[i], fonts[i]) / 2, top, fonts[i]);
    top += lineHeight(fonts[i]);
  }
}

void DeviceCanvas::textCentred(std::string_view text, double x, double y, int size, Face face,
                               int boxDepth) {
  const auto lines = splitLines(text);
  const std::vector<DeviceFont> fonts(lines.size(), font(size, face));
  // The box size divides pixels by k, so no box is drawn unless k is positive.
  if (boxDepth != 0 && mapping_.k > 0) {
    double widest = 0;
    for (const auto& l : lines) widest = std::max(widest, measure(l, fonts[0]));
    // Converts the widest line back to page units and adds a 200-unit margin. For example, k 0.1
    // and 300 px give 3200.
    const double w = widest / mapping_.k + 200;
    const double h = lineHeight(fonts[0]) * double(lines.size()) / mapping_.k + 200;
    if (boxDepth == kFlatFrame) {
      frame(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    } else {
      // The box is drawn before the text so the text lies on top of it; its depth is boxDepth
      // hundreds of page units.
      box3d(x - w / 2, y - h / 2, w, h, boxDepth * 100.0, 0);
    }
  }
  centredLines(lines, x, y, fonts);
}

// All lines share one font and the block is centred vertically on y; Left keeps x as the left
// edge, Centre subtracts half the line width, Right subtracts all of it.
void DeviceCanvas::textBlock(const std::vector<std::string>& lines, double x, double y, int size,
                             Face face, Align align) {
  const auto f = font(size, face);
  const double lh = lineHeight(f);
  const auto p = at(x, y);
  double top = p.y - lh * double(lines.size()) / 2;
  for (const auto& l : lines) {
    double left = p.x;
    if (align == Align::Centre) left -= measure(l, f) / 2;
    if (align == Align::Right) left -= measure(l, f);
    drawText(l, left, top, f);
    top += lh;
  }
}

// Characters go downward from y, each centred on x and one line height below the previous; the
// column is not centred vertically.
void DeviceCanvas::textVertical(std::string_view text, double x, double y, int size, Face face) {
  const auto f = font(size, face);
  const double lh = lineHeight(f);
  const auto p = at(x, y);
  double top = p.y;
  for (const auto& ch : characters(text)) {
    drawText(ch, p.x - measure(ch, f) / 2, top, f);
    top += lh;
  }
}

DeviceFont DeviceCanvas::fitted(std::string_view text, DeviceFont f, double width) {
  while (f.pixelHeight > 1 && measure(text, f) >= width) --f.pixelHeight;
  return f;
}

void DeviceCanvas::textFit(std::string_view text, double x, double y, int size, Face face,
                           bool bold, double width) {
  const auto p = at(x, y);
  drawText(text, p.x, p.y, fitted(text, font(size, face, bold), mapping_.length(width)));
}

// Each line is fitted separately, so lines can end up with different heights, which centredLines
// adds up.
void DeviceCanvas::textFitCentred(std::string_view text, double x, double y, int size, Face face,
                                  bool bold, double width) {
  const auto lines = splitLines(text);
  std::vector<DeviceFont> fonts;
  for (const auto& l : lines)
    fonts.push_back(fitted(l, font(size, face, bold), mapping_.length(width)));
  centredLines(lines, x, y, fonts);
}

// Here x is the right edge and y the vertical middle of the text.
void DeviceCanvas::textFitRight(std::string_view text, double x, double y, int size, Face face,
                                double width) {
  const auto f = fitted(text, font(size, face), mapping_.length(width));
  const auto p = at(x, y);
  drawText(text, p.x - measure(text, f), p.y - lineHeight(f) / 2, f);
}

// Shrinks the font until the characters' total width is below the width, then spreads the leftover
// as equal gaps so the last character ends at the right edge. For example, a width of 100 and
// three characters of 70 give two gaps of 15. A single character gets no gap, and empty text draws
// nothing.
void DeviceCanvas::textSpread(std::string_view text, double x, double y, int size, Face face,
                              bool bold, double width) {
  const auto chars = characters(text);
  if (chars.empty()) return;
  const double w = mapping_.length(width);
  auto f = font(size, face, bold);
  auto sum = [&] {
    double s = 0;
    for (const auto& c : chars) s += measure(c, f);
    return s;
  };
  while (f.pixelHeight > 1 && sum() >= w) --f.pixelHeight;
  const auto p = at(x, y);
  const double gap = chars.size() > 1 ? (w - sum()) / double(chars.size() - 1) : 0;
  double left = p.x;
  for (const auto& c : chars) {
    drawText(c, left, p.y, f);
    left += measure(c, f) + gap;
  }
}

void DeviceCanvas::line(double x1, double y1, double x2, double y2, PenStyle style, int penWidth,
                        const Colour& colour, LineKind kind) {
  const auto a = at(x1, y1), b = at(x2, y2);
  // In polygon mode nothing is drawn and the style and colour are ignored: only each segment's
  // start is kept, plus the latest end, so chained segments A→B, B→C give points A, B and C.
  if (polygonMode_) {
    polygon_.push_back(a);
    polygonEnd_ = b;
    return;
  }
  const Rgb rgb = rgbOf(colour);
  switch (kind) {
    case LineKind::Line:
      drawLine(a, b, style, penWidth, rgb);
      break;
    case LineKind::Frame:
      drawRect(a, b, style, penWidth, rgb, false);
      break;
    case LineKind::Filled:
      drawRect(a, b, style, penWidth, rgb, true);
      break;
  }
}

// Any points left from an unfinished polygon are dropped.
void DeviceCanvas::beginPolygon() {
  polygonMode_ = true;
  polygon_.clear();
}

// Polygon mode ends even when no line came; the last segment's end closes the point list before it
// is filled and outlined.
void DeviceCanvas::endPolygon(Fill fill) {
  polygonMode_ = false;
  if (polygon_.empty()) return;
  polygon_.push_back(polygonEnd_);
  if (polygon_.size() >= 2) drawPolygon(polygon_, fillColour(fill), true);
  polygon_.clear();
}

// The top and right faces lean back by depth along kBoxAngle, in radians; page y grows upward, so
// top + dy lies higher. Both faces are drawn before the front rectangle, which then covers their
// overlap in the last fill colour, and the outline is palette 8 for kBoxGreyOutline and the
// default Rgb otherwise.
void DeviceCanvas::box3d(double x, double y, double width, double height, double depth, int style) {
  const double dx = depth * std::cos(kBoxAngle), dy = depth * std::sin(kBoxAngle);
  const double top = y + height, right = x + width;
  drawPolygon({at(x, top), at(right, top), at(right + dx, top + dy), at(x + dx, top + dy)},
              fillColour(Fill::PaleGreen), true);
  drawPolygon({at(right, y), at(right + dx, y + dy), at(right + dx, top + dy), at(right, top)},
              fillColour(Fill::PaleGreen), true);
  drawRect(at(x, y), at(right, top), PenStyle::Solid, 1, fillColour(Fill::Last), true);
  drawRect(at(x, y), at(right, top), PenStyle::Solid, 1,
           style == kBoxGreyOutline ? rgbOf(Colour::palette(8)) : Rgb{}, false);
}

// x is the horizontal centre and y the top; the answer is the back end's, false when the copy
// failed.
bool DeviceCanvas::logo(double x, double y, double width, double height) {
  const double w = mapping_.length(width), h = mapping_.length(height);
  const auto p = at(x, y);
  return drawLogo({p.x - w / 2, p.y}, w, h);
}

double DeviceCanvas::textWidth(std::string_view text, int size, Face face, bool bold) {
  // Answers page units, so a mapping without a positive scale gives 0 instead of a division by
  // zero.
  if (mapping_.k <= 0) return 0;
  return measure(text, font(size, face, bold)) / mapping_.k;
}

}  // namespace qn::reports
