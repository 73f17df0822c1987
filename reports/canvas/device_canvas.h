// The primitives of the sheet canvas laid out for a real device: the page
// mapped by the target's rule, fonts sized by the target's rule, texts
// measured on the device. A back end (the Qt painter) supplies only the
// device operations below, in device pixels.
#pragma once

#include <utility>
#include <vector>

#include "reports/canvas/page_model.h"

namespace qn::reports {

struct DeviceFont {
  int pixelHeight = 10;
  Face face = Face::Mincho;
  bool bold = false;
  int angle = 0;  // tenths of a degree, anticlockwise
};

struct DevicePoint {
  double x = 0, y = 0;
};

class DeviceCanvas : public SheetCanvas {
 public:
  DeviceCanvas(Target target, PageMapping mapping, FontRule fonts)
      : target_(target), mapping_(mapping), fonts_(fonts) {}

  Target target() const override { return target_; }
  const PageMapping& mapping() const { return mapping_; }
  int fontHeight(int size) const { return fontPixelHeight(fonts_, size); }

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
  void setFillColour(const Rgb& rgb) override { lastFill_ = rgb; }
  void box3d(double x, double y, double width, double height, double depth, int style = 0) override;
  bool logo(double x, double y, double width, double height) override;
  double textWidth(std::string_view text, int size, Face face, bool bold) override;

  // The colour of a fill kind now.
  Rgb fillColour(Fill fill) const;

 protected:
  // ---- device operations, in device pixels
  virtual double measure(std::string_view text, const DeviceFont& font) = 0;
  virtual double lineHeight(const DeviceFont& font) = 0;
  // The text's top-left corner at (x, y); a turned text turns about it.
  virtual void drawText(std::string_view text, double x, double y, const DeviceFont& font) = 0;
  virtual void drawLine(DevicePoint a, DevicePoint b, PenStyle style, int penWidth, Rgb colour) = 0;
  virtual void drawRect(DevicePoint a, DevicePoint b, PenStyle style, int penWidth, Rgb colour,
                        bool filled) = 0;
  // Filled with `fill`, outlined in black when `outline`.
  virtual void drawPolygon(const std::vector<DevicePoint>& points, Rgb fill, bool outline) = 0;
  // The logo into the rectangle; false when a printer copy failed.
  virtual bool drawLogo(DevicePoint topLeft, double width, double height) = 0;

 private:
  DevicePoint at(double x, double y) const { return {mapping_.deviceX(x), mapping_.deviceY(y)}; }
  DeviceFont font(int size, Face face, bool bold = false, int angle = 0) const {
    return {fontHeight(size), face, bold, angle};
  }
  // The font lowered one pixel at a time until the text is narrower than
  // `width` device pixels.
  DeviceFont fitted(std::string_view text, DeviceFont f, double width);
  void centredLines(const std::vector<std::string>& lines, double x, double y,
                    const std::vector<DeviceFont>& fonts);

  Target target_;
  PageMapping mapping_;
  FontRule fonts_;
  Rgb lastFill_{255, 255, 255};
  bool polygonMode_ = false;
  std::vector<DevicePoint> polygon_;
  DevicePoint polygonEnd_{};
};

}  // namespace qn::reports
