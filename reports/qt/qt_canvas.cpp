/*
 * Draws the sheet primitives through a QPainter on whatever device it paints. Text, lines,
 * rectangles and polygons arrive from DeviceCanvas already in device coordinates. Fonts are built
 * once per height, face and weight and cached together with their metrics for the painter's
 * device. The design's three face names are resolved to installed fonts through a process-wide
 * substitution table, set up by the first canvas. Pen widths are multiplied by penScale_ so that
 * fine devices get visible strokes.
 */
#include "reports/qt/qt_canvas.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPolygonF>

namespace qn::reports {

namespace {

QColor qcolour(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

QString qtext(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

// Mincho breaks out of the switch, so any face value not listed also falls back to the Mincho name
// below.
QString faceName(Face face) {
  switch (face) {
    case Face::Gothic:
      return QStringLiteral("ＭＳ Ｐゴシック");
    case Face::Brush:
      return QStringLiteral("HG正楷書体-PRO");
    case Face::Mincho:
      break;
  }
  return QStringLiteral("ＭＳ Ｐ明朝");
}

void installFaceSubstitutions() {
  // QFont's substitution table is global to the process, so the flag makes every call after the
  // first return at once.
  static bool done = false;
  if (done) return;
  done = true;
  const QStringList families = QFontDatabase::families();
  auto have = [&](const QString& f) { return families.contains(f); };
  const QString gothic = QStringLiteral("IPAPGothic");
  const QString mincho = QStringLiteral("IPAPMincho");
  // Klee One serves the brush face only when it is installed; otherwise the brush face falls to
  // the P Mincho substitute.
  const QString brush = have(QStringLiteral("Klee One")) ? QStringLiteral("Klee One") : mincho;
  // Substitutes are tried in list order: the proportional IPA font first, then its fixed-pitch
  // sibling.
  QFont::insertSubstitutions(faceName(Face::Gothic), {gothic, QStringLiteral("IPAGothic")});
  QFont::insertSubstitutions(faceName(Face::Mincho), {mincho, QStringLiteral("IPAMincho")});
  QFont::insertSubstitutions(faceName(Face::Brush), {brush, mincho});
  // The fixed-pitch Gothic name gets the same fonts in the opposite order, with IPAGothic first.
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                             {QStringLiteral("IPAGothic"), gothic});
}

QtCanvas::QtCanvas(QPainter& painter, Target target, PageMapping mapping, FontRule fonts,
                   QString logoFile)
    : DeviceCanvas(target, mapping, fonts), painter_(painter), logoFile_(std::move(logoFile)) {
  // Every canvas calls it, so the face names resolve even when this canvas is the first drawing in
  // the process.
  installFaceSubstitutions();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

const QtCanvas::Font& QtCanvas::fontOf(const DeviceFont& f) {
  // The height is clamped to at least 1, so a zero or negative height shares the 1-pixel entry,
  // and that clamped value is also the size the font is built with.
  const auto key = std::make_tuple(std::max(1, f.pixelHeight), int(f.face), f.bold);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    QFont font(faceName(f.face));
    font.setPixelSize(std::get<0>(key));
    font.setBold(f.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    // The metrics are taken against the painter's device, so measured widths and heights are in
    // that device's pixels rather than the screen's.
    it = fonts_.emplace(key, Font{font, QFontMetricsF(font, painter_.device())}).first;
  }
  return it->second;
}

double QtCanvas::measure(std::string_view text, const DeviceFont& font) {
  // Uses the same cached font as drawText, so the widths used for layout match what is drawn.
  return fontOf(font).metrics.horizontalAdvance(qtext(text));
}

double QtCanvas::lineHeight(const DeviceFont& font) {
  return fontOf(font).metrics.height();
}

void QtCanvas::drawText(std::string_view text, double x, double y, const DeviceFont& font) {
  // Empty text returns before touching the font cache or the painter.
  if (text.empty()) return;
  const Font& cached = fontOf(font);
  const QFont& f = cached.font;
  const QFontMetricsF& m = cached.metrics;
  // Saving and restoring keeps the font, the pen and above all the translation and rotation from
  // leaking into later primitives.
  painter_.save();
  painter_.setFont(f);
  painter_.setPen(Qt::black);
  painter_.translate(x, y);
  // The angle is in tenths of a degree, counter-clockwise: 900 gives rotate(-90), which on a
  // y-down device turns the text to read upward.
  if (font.angle != 0) painter_.rotate(-font.angle / 10.0);
  // (x, y) is the top of the text, so the baseline sits one ascent below it.
  painter_.drawText(QPointF(0, m.ascent()), qtext(text));
  painter_.restore();
}

QPen QtCanvas::pen(PenStyle style, int width, Rgb colour) const {
  QPen p(qcolour(colour));
  // A width of 0 or less counts as 1, and the result is never under one pixel: width 2 at scale 3
  // gives 6 pixels, and width 1 at scale 0.5 still gives 1.
  p.setWidthF(std::max(1.0, std::max(1, width) * penScale_));
  switch (style) {
    case PenStyle::Solid:
      p.setStyle(Qt::SolidLine);
      break;
    case PenStyle::Dash:
      p.setStyle(Qt::DashLine);
      break;
    case PenStyle::Dot:
      p.setStyle(Qt::DotLine);
      break;
    case PenStyle::DashDot:
      p.setStyle(Qt::DashDotLine);
      break;
    case PenStyle::DashDotDot:
      p.setStyle(Qt::DashDotDotLine);
      break;
  }
  // Flat caps end strokes exactly at their endpoints, so ruled lines meet without overshooting.
  p.setCapStyle(Qt::FlatCap);
  return p;
}

void QtCanvas::drawLine(DevicePoint a, DevicePoint b, PenStyle style, int penWidth, Rgb colour) {
  painter_.setPen(pen(style, penWidth, colour));
  painter_.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}

void QtCanvas::drawRect(DevicePoint a, DevicePoint b, PenStyle style, int penWidth, Rgb colour,
                        bool filled) {
  // normalized() accepts the two corners in either order.
  const QRectF r = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
  if (filled) {
    // A filled rectangle ignores style and width and gets no outline.
    painter_.fillRect(r, qcolour(colour));
    return;
  }
  painter_.setPen(pen(style, penWidth, colour));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(r);
}

void QtCanvas::drawPolygon(const std::vector<DevicePoint>& points, Rgb fill, bool outline) {
  QPolygonF poly;
  for (const auto& p : points) poly << QPointF(p.x, p.y);
  painter_.setBrush(qcolour(fill));
  // The outline is a width-1 solid black pen, widened by penScale_ like every other pen.
  painter_.setPen(outline ? pen(PenStyle::Solid, 1, {0, 0, 0}) : QPen(Qt::NoPen));
  painter_.drawPolygon(poly);
  // The brush is reset so that later drawing does not inherit the polygon's fill.
  painter_.setBrush(Qt::NoBrush);
}

void QtCanvas::drawPicture(const QImage& image, double x, double top, double width, double height) {
  // Unlike the other primitives, this one takes page coordinates and maps them through the
  // canvas's PageMapping itself.
  const PageMapping& m = mapping();
  painter_.drawImage(QRectF(m.deviceX(x), m.deviceY(top), m.length(width), m.length(height)),
                     image);
}

bool QtCanvas::drawLogo(DevicePoint topLeft, double width, double height) {
  // A missing or unreadable logo still reports success, so the page carries on without the mark.
  if (logoFile_.isEmpty() || !QFileInfo::exists(logoFile_)) return true;
  const QImage image(logoFile_);
  if (image.isNull()) return true;
  painter_.drawImage(QRectF(topLeft.x, topLeft.y, width, height), image);
  return true;
}

}  // namespace qn::reports
