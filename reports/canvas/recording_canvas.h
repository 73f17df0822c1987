// A canvas that writes every primitive call as one line of text, for the
// sheet tests: a recording compared with a checked-in file shows a layout
// change as a readable diff.
//
// Its text metric is fixed, so a recording never depends on the fonts of a
// machine: a line is size × 40 page units high; a character is size × 40
// wide, half of that for ASCII and half-width katakana. Bold adds nothing.
#pragma once

#include <sstream>
#include <string>

#include "reports/canvas/sheet_canvas.h"

namespace qn::reports {

class RecordingCanvas final : public SheetCanvas {
 public:
  explicit RecordingCanvas(Target target = Target::Preview) : target_(target) {}

  Target target() const override { return target_; }
  // The logo's copy fails (as on a printer without bitmap stretching).
  void failLogo(bool fail) { failLogo_ = fail; }

  void textAt(std::string_view text, double x, double y, int size, Face face) override;
  void textRotated(std::string_view text, double x, double y, int size, int angle) override;
  void textCentred(std::string_view text, double x, double y, int size, Face face,
                   int boxDepth = 0) override;
  void textBlock(const std::vector<std::string>& lines, double x, double y, int size, Face face,
                 Align align) override;
  void textVertical(std::string_view text, double x, double y, int size, Face face) override;
  void textFit(std::string_view text, double x, double y, int size, Face face, bool bold,
               double width) override;
  void textFitCentred(std::string_view text, double x, double y, int size, Face face, bool bold,
                      double width) override;
  void textFitRight(std::string_view text, double x, double y, int size, Face face,
                    double width) override;
  void textSpread(std::string_view text, double x, double y, int size, Face face, bool bold,
                  double width) override;
  void line(double x1, double y1, double x2, double y2, PenStyle style, int penWidth,
            const Colour& colour, LineKind kind) override;
  void beginPolygon() override;
  void endPolygon(Fill fill) override;
  void setFillColour(const Rgb& rgb) override;
  void box3d(double x, double y, double width, double height, double depth, int style = 0) override;
  bool logo(double x, double y, double width, double height) override;
  double textWidth(std::string_view text, int size, Face face, bool bold) override;

  std::string text() const { return out_.str(); }

  // The fixed metric.
  static double lineHeight(int size) { return size * 40.0; }
  static double width(std::string_view text, int size);

 private:
  std::ostringstream& begin(std::string_view name);

  Target target_;
  bool failLogo_ = false;
  std::ostringstream out_;
};

// A number as the recordings write it: whole numbers bare, others with up
// to two decimals.
std::string recordedNumber(double v);

}  // namespace qn::reports
