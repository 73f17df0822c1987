// The logical page and how it lands on each kind of device: the paper
// table, the page-to-device mapping of every target and the font heights.
#pragma once

#include "reports/canvas/sheet_canvas.h"

namespace qn::reports {

enum class PaperKind { A4 = 0, A3 = 1, B4 = 2 };
enum class Orientation { Portrait = 1, Landscape = 2 };

// The program's own paper table (hundredths of a millimetre). Only the
// widths and the ratios take part in drawing.
struct PaperSize {
  double width = 0, height = 0;
  double ratio = 0;  // height ÷ width: the height of the preview picture
};
PaperSize paperSize(PaperKind kind, Orientation orientation);

// The page setup is set once at start-up and never changes: B4 landscape.
struct PageSetup {
  PaperKind paper = PaperKind::B4;
  Orientation orientation = Orientation::Landscape;
  PaperSize size() const { return paperSize(paper, orientation); }
};

// The zoom menu of the preview: "100%" is 2, "50%" is 1.
inline constexpr int kZoom100 = 2;
inline constexpr int kZoom50 = 1;

// A page point (x, y) lands on the device at (x × k + xOffset, yBase − y × k).
struct PageMapping {
  double k = 1;  // device pixels per page unit
  double xOffset = 0;
  double yBase = 0;

  double deviceX(double x) const { return x * k + xOffset; }
  double deviceY(double y) const { return yBase - y * k; }
  double length(double l) const { return l * k; }
};

// The printer a print job maps the page onto.
struct PrinterGeometry {
  double paperWidthMm = 364, paperHeightMm = 257;  // physical, in the page's orientation
  double printableWidth = 0, printableHeight = 0;  // device pixels
  double twipsPerPixel = 2.4;                      // 1440 ÷ dpi
  bool b4 = true;
};

// Preview: the picture's width (already including the zoom) over the page.
PageMapping previewMapping(double width, double height);
// Graph window and the two form pictures: 0.9 of the width (0.95 for the
// navigator), 20 pixels in, the page's bottom 40 pixels above the bottom.
PageMapping windowMapping(Target target, double width, double height);
// Print job: the page width onto the printable width, centred on the
// physical sheet; on B4 paper the page moves 5 mm down.
PageMapping printJobMapping(const PrinterGeometry& p);
// Screen print: the page onto the printable width.
PageMapping screenPrintMapping(double width, double height);

// The font height in device pixels of a sheet's size number on a target
// (rounded to the nearest integer).
struct FontRule {
  Target target = Target::Preview;
  int zoom = kZoom100;
  PrinterGeometry printer;  // the print job's
};
int fontPixelHeight(const FontRule& rule, int size);

}  // namespace qn::reports
