// The break-even chart: sales, fixed cost and total cost against sales in
// hundreds of millions of yen, the current sales and the break-even point
// marked, the profit zone between them filled. The break-even form's
// picture and sheet 19 draw the same chart.
#pragma once

#include "finance/break_even.h"
#include "reports/canvas/sheet_canvas.h"

namespace qn::reports {

void drawBreakEvenChart(const finance::BreakEvenResult& result, SheetCanvas& c);

}  // namespace qn::reports
