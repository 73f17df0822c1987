// The fixed right half of the cash-flow sheet: how to use the simple
// statement, which companies it is for, what counts as cash, and what it
// leaves out.
#pragma once

#include "reports/canvas/sheet_canvas.h"

namespace qn::reports {

void drawCashFlowUsageNotes(SheetCanvas& c);

}  // namespace qn::reports
