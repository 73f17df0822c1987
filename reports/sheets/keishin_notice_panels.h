// The parts of the keishin result notice, each drawn on its own so a value
// that cannot be shown leaves only its own place empty.
#pragma once

#include <string>
#include <string_view>

#include "reports/canvas/sheet_canvas.h"
#include "reports/sheets/keishin_notice_sheet.h"

namespace qn::reports::notice {

// The rows of the panels are 400 high; a row's texts are centred 200 below
// its top line.
inline double rowCentre(double top, int row) {
  return top - 200 - 400.0 * row;
}

// A value right-aligned at x, vertically centred on y, lowered until it is
// narrower than `width` (what its cell leaves it); an empty text draws
// nothing.
void valueRight(SheetCanvas& c, std::string_view text, double x, double y, int size, double width);
// A label with its left edge at x, vertically centred on y.
void labelLeft(SheetCanvas& c, std::string_view text, double x, double y, int size);

// The parts of the page, in the order the sheet draws them.
void drawWorkTypeTable(const KeishinNoticeInputs& in, SheetCanvas& c);
void drawYPanel(const KeishinNoticeInputs& in, SheetCanvas& c);
void drawBusinessPanel(const KeishinNoticeInputs& in, SheetCanvas& c);
void drawX2Panel(const KeishinNoticeInputs& in, SheetCanvas& c);
void drawWPanel(const KeishinNoticeInputs& in, SheetCanvas& c);
void drawHeaderBlock(const KeishinNoticeInputs& in, SheetCanvas& c);
void drawFooter(const KeishinNoticeInputs& in, SheetCanvas& c);

}  // namespace qn::reports::notice
