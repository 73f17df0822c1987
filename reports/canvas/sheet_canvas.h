// The one drawing surface every sheet and graph speaks to. Positions and
// lengths are page units: hundredths of a millimetre on a landscape B4 page
// of 36300 × 25700, origin at the lower-left corner, y growing upwards. A
// font size is the sheet's small size number (typically 6 to 16); each
// back end turns it into a device height by its target's rule.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::reports {

inline constexpr double kPageWidth = 36300;
inline constexpr double kPageHeight = 25700;
inline constexpr double kPageCentreX = 18150;

// 0 = "ＭＳ Ｐゴシック", 1 = "HG正楷書体-PRO", 2 = "ＭＳ Ｐ明朝".
enum class Face { Gothic = 0, Brush = 1, Mincho = 2 };

// Where a sheet is being drawn; the mapping of the page and the font sizes
// follow it.
enum class Target {
  Preview = 1,       // DapForm
  GraphWindow = 2,   // DspForm2
  BreakEvenPad = 4,  // the picture of Form財務分析
  NavigatorPad = 6,  // the picture of the keishin navigator
  Bitmap97 = 97,     // an off-screen bitmap
  Bitmap = 98,
  PrintJob = 99,  // the printer of a print job (also a PDF or PNG file)
  ScreenPrint = 100,
};

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A colour number of the 16-colour QuickBasic palette (0 black, 4 red,
// 8 dark grey, 15 white …), or kExplicit with its own components.
struct Colour {
  static constexpr int kExplicit = 99;
  int number = 0;
  Rgb rgb{};

  static Colour palette(int n) { return {n, {}}; }
  static Colour of(int r, int g, int b) { return {kExplicit, {r, g, b}}; }
  bool operator==(const Colour&) const = default;
};

// The components of a palette colour (an explicit colour's own).
Rgb rgbOf(const Colour& c);

// Fill kinds of polygons and 3-D boxes.
enum class Fill {
  ButtonText = 1,  // the system's button-text colour (black)
  PaleCyan = 2,    // 192, 255, 255
  Red = 3,
  Grey = 4,       // 128, 128, 128
  Last = 6,       // the colour set last by setFillColour
  PaleGreen = 7,  // 182, 227, 182
  DarkGrey = 8,   // palette colour 8
};

enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

enum class LineKind { Line = 1, Frame = 2, Filled = 3 };

enum class Align { Left = 1, Centre = 2, Right = 3 };

// A box3d style: the front face's outline in palette colour 8.
inline constexpr int kBoxGreyOutline = 99;
// A textCentred box depth: a flat frame round the text instead of a 3-D box.
inline constexpr int kFlatFrame = 99;

class SheetCanvas {
 public:
  virtual ~SheetCanvas() = default;

  virtual Target target() const = 0;
  // On paper (a print job or the screen print) rather than on a screen.
  bool onPaper() const { return target() == Target::PrintJob || target() == Target::ScreenPrint; }

  // One line, its top-left corner at (x, y).
  virtual void textAt(std::string_view text, double x, double y, int size, Face face) = 0;
  // One line in face 0, top-left at (x, y), turned `angle` tenths of a
  // degree anticlockwise.
  virtual void textRotated(std::string_view text, double x, double y, int size, int angle) = 0;
  // Lines split at each "\r" (a "\n" right after it dropped), each centred
  // on x, the block centred vertically on y. `boxDepth` ≠ 0: a box3d of
  // depth boxDepth × 100 round the block with a margin of 100, or a flat
  // frame for kFlatFrame.
  virtual void textCentred(std::string_view text, double x, double y, int size, Face face,
                           int boxDepth = 0) = 0;
  // Lines stacked from y, the first line's top half the block's height
  // above y: a single line is centred vertically on y.
  virtual void textBlock(const std::vector<std::string>& lines, double x, double y, int size,
                         Face face, Align align) = 0;
  // One character per line, each centred on x, the first one's top at y.
  virtual void textVertical(std::string_view text, double x, double y, int size, Face face) = 0;
  // One line at (x, y), its font lowered step by step until it is narrower
  // than `width`.
  virtual void textFit(std::string_view text, double x, double y, int size, Face face, bool bold,
                       double width) = 0;
  // As textCentred without a box, each line lowered until narrower than width.
  virtual void textFitCentred(std::string_view text, double x, double y, int size, Face face,
                              bool bold, double width) = 0;
  // As textRight, its font lowered until it is narrower than `width`: an
  // amount that keeps to its column however many digits it has.
  virtual void textFitRight(std::string_view text, double x, double y, int size, Face face,
                            double width) = 0;
  // The characters spread evenly over `width` from x (the font lowered
  // until they fit).
  virtual void textSpread(std::string_view text, double x, double y, int size, Face face, bool bold,
                          double width) = 0;

  // A line, a rectangle outline or a filled rectangle; penWidth in device
  // pixels. In polygon mode a line only adds a vertex.
  virtual void line(double x1, double y1, double x2, double y2, PenStyle style, int penWidth,
                    const Colour& colour, LineKind kind) = 0;
  virtual void beginPolygon() = 0;
  // Closes the outline recorded since beginPolygon and fills it; nothing
  // with fewer than two points.
  virtual void endPolygon(Fill fill) = 0;
  // The colour of Fill::Last.
  virtual void setFillColour(const Rgb& rgb) = 0;
  // A box whose front face is (x, y)–(x + width, y + height), its top and
  // right faces receding by `depth` at about 30°.
  virtual void box3d(double x, double y, double width, double height, double depth,
                     int style = 0) = 0;
  // The program's mark scaled to width × height, centred on x, its top at
  // y; skipped when the bitmap is missing. False only when copying it to a
  // printer failed, and then the sheet stops.
  virtual bool logo(double x, double y, double width, double height) = 0;

  // The width of one line in page units, measured on this target.
  virtual double textWidth(std::string_view text, int size, Face face, bool bold = false) = 0;

  // ---- shorthands
  void textRight(std::string_view text, double x, double y, int size, Face face = Face::Gothic) {
    textBlock({std::string(text)}, x, y, size, face, Align::Right);
  }
  void textMiddle(std::string_view text, double x, double y, int size, Face face = Face::Gothic) {
    textBlock({std::string(text)}, x, y, size, face, Align::Centre);
  }
  void rule(double x1, double y1, double x2, double y2, int penWidth = 1) {
    line(x1, y1, x2, y2, PenStyle::Solid, penWidth, Colour::palette(0), LineKind::Line);
  }
  void frame(double x1, double y1, double x2, double y2, int penWidth = 1) {
    line(x1, y1, x2, y2, PenStyle::Solid, penWidth, Colour::palette(0), LineKind::Frame);
  }
  void fillRect(double x1, double y1, double x2, double y2, const Colour& colour) {
    line(x1, y1, x2, y2, PenStyle::Solid, 1, colour, LineKind::Filled);
  }
};

// Draws one page of a sheet or graph; false when the sheet stopped (its
// logo could not be copied to the printer).
using PageDrawer = std::function<bool(SheetCanvas&)>;

// The lines of a text split at "\r" (a "\n" right after it dropped) and at
// a lone "\n".
std::vector<std::string> splitLines(std::string_view text);

// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(std::string_view text);

}  // namespace qn::reports
