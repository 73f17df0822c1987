/*
 * Records the canvas calls as text instead of drawing them. Each override writes one line: the
 * call's name through begin, then its arguments in a fixed order, with numbers through
 * recordedNumber and texts through quoted. Optional parts appear only when they differ from their
 * default, and text() answers everything written so far. textWidth uses the fixed metric, so a
 * layout that measures text gets the same numbers on every machine.
 */
#include "reports/canvas/recording_canvas.h"

#include <cmath>
#include <cstdio>

namespace qn::reports {

namespace {

// A text quoted on one line: the line breaks of a multi-line text show as \r and \n.
std::string quoted(std::string_view text) {
  std::string s = "\"";
  // Carriage returns, line feeds and double quotes become two-character escapes, so a multi-line
  // text stays on one recorded line.
  for (char c : text) {
    if (c == '\r') {
      s.append("\\r");
    } else if (c == '\n') {
      s.append("\\n");
    } else if (c == '"') {
      s.append("\\\"");
    } else {
      s.push_back(c);
    }
  }
  s.push_back('"');
  return s;
}

const char* alignName(Align a) {
  switch (a) {
    case Align::Left:
      return "left";
    case Align::Centre:
      return "centre";
    case Align::Right:
      return "right";
  }
  // Only a value outside the three alignments gets "?".
  return "?";
}

std::string colourText(const Colour& c) {
  // A palette colour is written by its number, as c5, and only an explicit colour as rgb(r,g,b).
  if (c.number != Colour::kExplicit) return "c" + std::to_string(c.number);
  char buf[32];
  std::snprintf(buf, sizeof buf, "rgb(%d,%d,%d)", c.rgb.r, c.rgb.g, c.rgb.b);
  return buf;
}

bool halfWidth(const std::string& ch) {
  // A one-byte UTF-8 character counts as half width, as does the three-byte katakana range below;
  // any other character counts as full width.
  if (ch.size() == 1) return true;
  // U+FF61 … U+FF9F, half-width katakana: EF BD A1 … EF BE 9F.
  const auto* u = reinterpret_cast<const unsigned char*>(ch.data());
  return ch.size() == 3 && u[0] == 0xEF &&
         ((u[1] == 0xBD && u[2] >= 0xA1) || (u[1] == 0xBE && u[2] <= 0x9F));
}

}  // namespace

// Rounds to hundredths first. A whole result is written bare, with negative zero as "0", and
// otherwise trailing zeros are cut: 12.5 gives "12.50", then "12.5", and 3.999 rounds to "4". A
// non-finite value is marked, not formatted.
std::string recordedNumber(double v) {
  if (!std::isfinite(v)) return "!nonfinite";
  const double r = std::round(v * 100) / 100;
  char buf[48];
  if (r == std::floor(r)) {
    std::snprintf(buf, sizeof buf, "%.0f", r == 0 ? 0.0 : r);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", r);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    return s;
  }
  return buf;
}

double RecordingCanvas::width(std::string_view text, int size) {
  double w = 0;
  // At size 10 an ASCII letter adds 200 and a full-width character 400.
  for (const auto& ch : characters(text)) w += halfWidth(ch) ? size * 20.0 : size * 40.0;
  return w;
}

// Writes only the name; each caller appends its arguments and the closing line feed to the stream
// it returns.
std::ostringstream& RecordingCanvas::begin(std::string_view name) {
  out_ << name;
  return out_;
}

void RecordingCanvas::textAt(std::string_view text, double x, double y, int size, Face face) {
  begin("textAt") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << " s" << size << " f"
                  << int(face) << ' ' << quoted(text) << '\n';
}

void RecordingCanvas::textRotated(std::string_view text, double x, double y, int size, int angle) {
  begin("textRotated") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << " s" << size
                       << " a" << angle << ' ' << quoted(text) << '\n';
}

void RecordingCanvas::textCentred(std::string_view text, double x, double y, int size, Face face,
                                  int boxDepth) {
  begin("textCentred") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << " s" << size
                       << " f" << int(face);
  // A box depth is written only when nonzero, the default.
  if (boxDepth != 0) out_ << " box" << boxDepth;
  out_ << ' ' << quoted(text) << '\n';
}

void RecordingCanvas::textBlock(const std::vector<std::string>& lines, double x, double y, int size,
                                Face face, Align align) {
  begin("textBlock") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << " s" << size << " f"
                     << int(face) << ' ' << alignName(align);
  for (const auto& l : lines) out_ << ' ' << quoted(l);
  out_ << '\n';
}

void RecordingCanvas::textVertical(std::string_view text, double x, double y, int size, Face face) {
  begin("textVertical") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << " s" << size
                        << " f" << int(face) << ' ' << quoted(text) << '\n';
}

void RecordingCanvas::textFit(std::string_view text, double x, double y, int size, Face face,
                              bool bold, double width) {
  begin("textFit") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << " s" << size << " f"
                   << int(face) << (bold ? " bold" : "") << " w" << recordedNumber(width) << ' '
                   << quoted(text) << '\n';
}

void RecordingCanvas::textFitCentred(std::string_view text, double x, double y, int size, Face face,
                                     bool bold, double width) {
  begin("textFitCentred") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << " s" << size
                          << " f" << int(face) << (bold ? " bold" : "") << " w"
                          << recordedNumber(width) << ' ' << quoted(text) << '\n';
}

void RecordingCanvas::textFitRight(std::string_view text, double x, double y, int size, Face face,
                                   double width) {
  begin("textFitRight") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << " s" << size
                        << " f" << int(face) << " w" << recordedNumber(width) << ' ' << quoted(text)
                        << '\n';
}

void RecordingCanvas::textSpread(std::string_view text, double x, double y, int size, Face face,
                                 bool bold, double width) {
  begin("textSpread") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << " s" << size
                      << " f" << int(face) << (bold ? " bold" : "") << " w" << recordedNumber(width)
                      << ' ' << quoted(text) << '\n';
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, PenStyle style, int penWidth,
                           const Colour& colour, LineKind kind) {
  // Any kind other than Line and Frame is recorded as fill.
  const char* name = kind == LineKind::Line ? "line" : kind == LineKind::Frame ? "frame" : "fill";
  begin(name) << ' ' << recordedNumber(x1) << ' ' << recordedNumber(y1) << ' ' << recordedNumber(x2)
              << ' ' << recordedNumber(y2);
  // Solid style, pen width 1 and palette colour 0 are left out, so ordinary lines stay short.
  if (style != PenStyle::Solid) out_ << " style" << int(style);
  if (penWidth != 1) out_ << " pen" << penWidth;
  if (colour != Colour::palette(0)) out_ << ' ' << colourText(colour);
  out_ << '\n';
}

void RecordingCanvas::beginPolygon() {
  begin("beginPolygon") << '\n';
}

void RecordingCanvas::endPolygon(Fill fill) {
  begin("endPolygon") << " fill" << int(fill) << '\n';
}

void RecordingCanvas::setFillColour(const Rgb& rgb) {
  begin("setFillColour") << ' ' << rgb.r << ',' << rgb.g << ',' << rgb.b << '\n';
}

void RecordingCanvas::box3d(double x, double y, double width, double height, double depth,
                            int style) {
  begin("box3d") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << ' '
                 << recordedNumber(width) << ' ' << recordedNumber(height) << " d"
                 << recordedNumber(depth);
  // Style 0, the default, is left out.
  if (style != 0) out_ << " style" << style;
  out_ << '\n';
}

// The call is recorded even when it fails; failLogo only adds the mark and makes the answer false.
bool RecordingCanvas::logo(double x, double y, double width, double height) {
  begin("logo") << ' ' << recordedNumber(x) << ' ' << recordedNumber(y) << ' '
                << recordedNumber(width) << ' ' << recordedNumber(height)
                << (failLogo_ ? " failed" : "") << '\n';
  return !failLogo_;
}

// Face and bold do not change the fixed metric.
double RecordingCanvas::textWidth(std::string_view text, int size, Face, bool) {
  return width(text, size);
}

}  // namespace qn::reports
