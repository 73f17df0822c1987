// The body of each graph kind, under the title and header that drawGraph
// puts on the page.
#pragma once

#include "reports/canvas/sheet_canvas.h"
#include "reports/graph_series.h"

namespace qn::reports {

void drawIndicatorsGraph(const GraphInputs& in, SheetCanvas& c);
void drawElementsGraph(const GraphInputs& in, SheetCanvas& c);
void drawContributionGraph(const GraphInputs& in, SheetCanvas& c);
void drawSummaryGraph(const GraphInputs& in, SheetCanvas& c);
// Kinds 62 to 73.
void drawMitigationGraph(const GraphInputs& in, SheetCanvas& c);

}  // namespace qn::reports
