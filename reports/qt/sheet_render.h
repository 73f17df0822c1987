// Sheets onto real devices: the preview's picture, a print job, a PDF file
// at the page's true size (363 × 257 mm, fonts embedded), a PNG file at a
// given resolution. Files are written under a temporary name and renamed
// into place, so a failure never leaves a partial file.
#pragma once

#include <QImage>
#include <QPagedPaintDevice>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "reports/canvas/page_model.h"

namespace qn::reports {

// The page size of a file render.
inline constexpr double kPageWidthMm = 363;
inline constexpr double kPageHeightMm = 257;

// The preview's picture: `width` pixels wide (already including the zoom),
// the page ratio high, white, the page drawn for target Preview.
QImage renderPreview(const PageDrawer& page, int width, int zoom, const QString& logoFile = {});

// A picture of a window target (graph window, the break-even form's and
// the navigator's pictures) of that size.
QImage renderWindowPicture(const PageDrawer& page, Target target, QSize size, int zoom,
                           const QString& logoFile = {});

// Pages onto a printer or PDF writer that is already set up (page size,
// orientation): each page drawn as a print job, a new device page between
// them. `b4`: the printer's paper is B4 (the page moves 5 mm down).
// False when the painter cannot begin on the device.
bool paintPages(QPagedPaintDevice& device, const std::vector<PageDrawer>& pages, bool b4,
                const QString& logoFile = {});

// An empty string on success, otherwise one line saying what failed.
std::string writePdf(const std::filesystem::path& out, const std::vector<PageDrawer>& pages,
                     const QString& logoFile = {});
// The resolutions a PNG is drawn at (a B4 page at 1200 dpi is already some
// 17000 × 12000 pixels).
inline constexpr int kPngDpiMin = 10;
inline constexpr int kPngDpiMax = 1200;
std::string writePng(const std::filesystem::path& out, const PageDrawer& page, int dpi,
                     const QString& logoFile = {});

// The program's mark under a program folder (missing is fine).
QString logoFileIn(const std::filesystem::path& programFolder);

}  // namespace qn::reports
