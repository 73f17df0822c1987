/*
 * Turns page drawers into pictures and files. Each render builds a QtCanvas over a QPainter with
 * its target's mapping and font rule. Printers, PDF and PNG all draw as Target::PrintJob at
 * kZoom50 through a PrinterGeometry, with pens widened for the device's resolution. File output is
 * written to a ".partial" sibling, and finish() then either renames it over the target or removes
 * it.
 */
#include "reports/qt/sheet_render.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <system_error>

#include "reports/qt/qt_canvas.h"

namespace qn::reports {

namespace {

// A device pixel of pen width 1 is a hairline on a fine device: widen it to
// about a sixth of a millimetre's stroke at high resolutions.
double penScaleFor(double dpi) {
  // 600 dpi gives a scale of 3, so pen width 1 is drawn 3 device pixels wide; at 200 dpi or less
  // the scale stays 1.
  return std::max(1.0, dpi / 200.0);
}

// A sibling of the target to write first; renamed into place when complete.
std::filesystem::path partialName(const std::filesystem::path& out) {
  auto p = out;
  // Appending keeps the whole name, so "a.pdf" becomes "a.pdf.partial" in the same folder as the
  // target.
  p += ".partial";
  return p;
}

std::string finish(const std::filesystem::path& partial, const std::filesystem::path& out, bool ok,
                   const std::string& failure) {
  std::error_code ec;
  // On failure the partial file is removed and the caller's message is returned; a failed removal
  // is ignored.
  if (!ok) {
    std::filesystem::remove(partial, ec);
    return failure;
  }
  // The rename replaces an existing target; if it fails, the partial file is removed and the
  // unwritable message is returned instead.
  std::filesystem::rename(partial, out, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    return out.string() + " に書き込めません。";
  }
  return {};
}

}  // namespace

QString logoFileIn(const std::filesystem::path& programFolder) {
  return QString::fromStdString((programFolder / "DataBase" / "QnMark001.bmp").string());
}

QImage renderPreview(const PageDrawer& page, int width, int zoom, const QString& logoFile) {
  const PaperSize paper = PageSetup{}.size();
  // The height is the width times the default page setup's ratio, rounded, and both sides are kept
  // at least 1 so the image is never null.
  const int height = int(std::lround(width * paper.ratio));
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  QtCanvas c(p, Target::Preview, previewMapping(image.width(), image.height()),
             {Target::Preview, zoom, {}}, logoFile);
  page(c);
  return image;
}

QImage renderWindowPicture(const PageDrawer& page, Target target, QSize size, int zoom,
                           const QString& logoFile) {
  // expandedTo keeps an empty window size from producing a null image.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  QtCanvas c(p, target, windowMapping(target, image.width(), image.height()), {target, zoom, {}},
             logoFile);
  page(c);
  return image;
}

bool paintPages(QPagedPaintDevice& device, const std::vector<PageDrawer>& pages, bool b4,
                const QString& logoFile) {
  QPainter p;
  // Returns before reading any geometry when the painter cannot begin on the device.
  if (!p.begin(&device)) return false;
  const QPageLayout layout = device.pageLayout();
  const QSizeF paperMm = layout.fullRect(QPageLayout::Millimeter).size();
  // A device that reports no logical dpi is treated as 600 dpi.
  const double dpi = device.logicalDpiX() > 0 ? device.logicalDpiX() : 600;
  PrinterGeometry g;
  g.paperWidthMm = paperMm.width();
  g.paperHeightMm = paperMm.height();
  g.printableWidth = device.width();
  g.printableHeight = device.height();
  // At 600 dpi one device pixel is 1440 / 600 = 2.4 twips.
  g.twipsPerPixel = 1440.0 / dpi;
  g.b4 = b4;
  bool first = true;
  for (const auto& page : pages) {
    // A new device page comes only between pages, so N drawers give N device pages with no blank
    // one at the start.
    if (!first) device.newPage();
    first = false;
    // Each page gets its own canvas, and so its own font cache, all on the one painter.
    QtCanvas c(p, Target::PrintJob, printJobMapping(g), {Target::PrintJob, kZoom50, g}, logoFile);
    c.setPenScale(penScaleFor(dpi));
    page(c);
  }
  // end() decides the result, so a device that fails while finishing reports failure even when
  // every page drew.
  return p.end();
}

std::string writePdf(const std::filesystem::path& out, const std::vector<PageDrawer>& pages,
                     const QString& logoFile) {
  const auto partial = partialName(out);
  bool ok = false;
  {
    QPdfWriter writer(QString::fromStdString(partial.string()));
    writer.setTitle(QStringLiteral("Q-Nordeｻﾏﾘｰ"));
    writer.setCreator(QStringLiteral("Q_Norde2"));
    writer.setResolution(600);
    // Zero margins make the whole page paintable, and passing b4 as false keeps the page
    // unshifted.
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(kPageWidthMm, kPageHeightMm), QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    ok = paintPages(writer, pages, false, logoFile);
  }
  // The existence check catches a writer that painted but never produced its file.
  ok = ok && QFile::exists(QString::fromStdString(partial.string()));
  return finish(partial, out, ok, out.string() + " に書き込めません。");
}

std::string writePng(const std::filesystem::path& out, const PageDrawer& page, int dpi,
                     const QString& logoFile) {
  // An out-of-range resolution is refused before any image is allocated.
  if (dpi < kPngDpiMin || dpi > kPngDpiMax)
    return "解像度は 10 から 1200 dpi の間で指定して下さい。";
  // Converts millimetres to pixels: at 100 dpi, 363 mm gives 1429 pixels and 257 mm gives 1012.
  const int w = int(std::lround(kPageWidthMm / 25.4 * dpi));
  const int h = int(std::lround(kPageHeightMm / 25.4 * dpi));
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    // The whole image serves as the printable area, not B4, at the PNG's own resolution.
    PrinterGeometry g{kPageWidthMm, kPageHeightMm, double(w), double(h), 1440.0 / dpi, false};
    QtCanvas c(p, Target::PrintJob, printJobMapping(g), {Target::PrintJob, kZoom50, g}, logoFile);
    c.setPenScale(penScaleFor(dpi));
    page(c);
  }
  const auto partial = partialName(out);
  const bool ok = image.save(QString::fromStdString(partial.string()), "PNG");
  return finish(partial, out, ok, out.string() + " に書き込めません。");
}

}  // namespace qn::reports
