// The sheet canvas on a QPainter: any QPaintDevice (a widget's back
// buffer, an image, a PDF writer, a printer) with its target's mapping and
// font rule. The design's three faces are asked for by their own names and
// mapped to installed Japanese fonts once (installFaceSubstitutions).
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <map>
#include <tuple>

#include "reports/canvas/device_canvas.h"

namespace qn::reports {

// Maps "ＭＳ Ｐゴシック", "HG正楷書体-PRO" and "ＭＳ Ｐ明朝" to IPA P Gothic,
// Klee One (a textbook-style hand, IPA P Mincho where it is missing) and
// IPA P Mincho. Idempotent; needs a QGuiApplication.
void installFaceSubstitutions();
QString faceName(Face face);

class QtCanvas final : public DeviceCanvas {
 public:
  // `logoFile`: the program's mark; empty or missing is skipped silently.
  QtCanvas(QPainter& painter, Target target, PageMapping mapping, FontRule fonts,
           QString logoFile = {});

  // The pen width in device pixels of a sheet's pen width (1 is the finest
  // line the device shows well: a high-resolution device widens it).
  void setPenScale(double scale) { penScale_ = scale; }
  // A picture scaled into the page rectangle whose top-left corner is
  // (x, top) (the screen print's copy of the window).
  void drawPicture(const QImage& image, double x, double top, double width, double height);

 protected:
  double measure(std::string_view text, const DeviceFont& font) override;
  double lineHeight(const DeviceFont& font) override;
  void drawText(std::string_view text, double x, double y, const DeviceFont& font) override;
  void drawLine(DevicePoint a, DevicePoint b, PenStyle style, int penWidth, Rgb colour) override;
  void drawRect(DevicePoint a, DevicePoint b, PenStyle style, int penWidth, Rgb colour,
                bool filled) override;
  void drawPolygon(const std::vector<DevicePoint>& points, Rgb fill, bool outline) override;
  bool drawLogo(DevicePoint topLeft, double width, double height) override;

 private:
  // A font and its metrics on this device, made once per height, face and
  // weight: a sheet asks for the same few fonts hundreds of times.
  struct Font {
    QFont font;
    QFontMetricsF metrics;
  };
  const Font& fontOf(const DeviceFont& f);
  QPen pen(PenStyle style, int width, Rgb colour) const;

  QPainter& painter_;
  QString logoFile_;
  double penScale_ = 1;
  std::map<std::tuple<int, int, bool>, Font> fonts_;
};

}  // namespace qn::reports
