/*
 * Builds the PageMapping each target uses to put page units on its device, the paper table and the
 * font pixel height of each size number. The print job derives both its scale and its fonts from
 * the printer's physical paper width and twips per pixel, using kTwipsPerMm and kPageMm.
 */
#include "reports/canvas/page_model.h"

#include <algorithm>
#include <cmath>

namespace qn::reports {

namespace {
constexpr double kTwipsPerMm = 56.7;
constexpr double kPageMm = 363;
}  // namespace

// B4, and any value outside the listed kinds, falls through to the final return.
PaperSize paperSize(PaperKind kind, Orientation orientation) {
  const bool landscape = orientation == Orientation::Landscape;
  switch (kind) {
    case PaperKind::A4:
      return landscape ? PaperSize{29700, 21000, 0.7070707070707071}
                       : PaperSize{21000, 29700, 1.4142857142857144};
    case PaperKind::A3:
      return landscape ? PaperSize{42000, 30200, 0.7071428571428572}
                       : PaperSize{29700, 42500, 1.4141414141414141};
    case PaperKind::B4:
      break;
  }
  return landscape ? PaperSize{36300, 25800, 0.7079889807162535}
                   : PaperSize{25700, 36400, 1.4124513618677044};
}

PageMapping previewMapping(double width, double height) {
  return {width / kPageWidth, 0, height};
}

PageMapping windowMapping(Target target, double width, double height) {
  const double share = target == Target::NavigatorPad ? 0.95 : 0.9;
  // For example, a width of 1000 gives a page 900 pixels wide (950 for the navigator) that starts
  // 20 pixels in.
  return {share * width / kPageWidth, 20, height - 40};
}

PageMapping printJobMapping(const PrinterGeometry& p) {
  const double t = p.twipsPerPixel;
  const double w = p.printableWidth, h = p.printableHeight;
  double perMm = (w * t / kTwipsPerMm / kPageMm) * (w / p.paperWidthMm);
  PageMapping m;
  // Half the gap between the physical paper width in pixels and the printable width, which centres
  // the page on the sheet.
  m.xOffset = (p.paperWidthMm * kTwipsPerMm / t - w) / 2;
  m.yBase = h;
  if (p.b4) {
    // 283.5 twips is 5 mm at kTwipsPerMm; on B4 the scale also shrinks by the printable height
    // over the paper height in pixels.
    m.yBase = h + 283.5 / t;
    perMm *= h / (p.paperHeightMm * kTwipsPerMm / t);
  }
  m.k = perMm / 100;
  return m;
}

PageMapping screenPrintMapping(double width, double height) {
  return {width / kPageWidth, 0, height};
}

// Preview uses (size − 2) × zoom with a floor that rises with zoom: size 5 at zoom 2 gives 6,
// raised to 10. The print job treats sizes below 5 as 5. Every result is at least 1 before it is
// rounded.
int fontPixelHeight(const FontRule& rule, int size) {
  double h = 0;
  switch (rule.target) {
    case Target::Preview: {
      h = double(size - 2) * rule.zoom;
      const double floor = rule.zoom <= 1 ? 6 : rule.zoom <= 2 ? 10 : rule.zoom <= 3 ? 20 : 30;
      h = std::max(h, floor);
      break;
    }
    case Target::GraphWindow:
      h = double(size - 1) * rule.zoom;
      break;
    case Target::BreakEvenPad:
    case Target::NavigatorPad:
    case Target::ScreenPrint:
      h = size;
      break;
    case Target::Bitmap97:
    case Target::Bitmap:
      h = size * 0.5 * rule.zoom + 2;
      break;
    case Target::PrintJob: {
      const double t = rule.printer.twipsPerPixel;
      const double f = (rule.printer.paperWidthMm * kTwipsPerMm / t) / (kPageMm * kTwipsPerMm / t) *
                       (15 / t) * 1.2;
      h = (std::max(size, 5) + 2) * f;
      break;
    }
  }
  return int(std::lround(std::max(h, 1.0)));
}

}  // namespace qn::reports
