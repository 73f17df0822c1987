// The fixed texts of the tax table: the notes under the table on the two
// ways the real data's tax is made, and the right half with the points to
// bear in mind and the rates the estimate uses.
#pragma once

#include "reports/canvas/sheet_canvas.h"

namespace qn::reports {

void drawTaxTableNotes(SheetCanvas& c);

}  // namespace qn::reports
