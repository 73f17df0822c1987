// The analysis graphs: one page per graph kind, drawn from its inputs
// (graphInputsOf) on any canvas — the graph window, the keishin navigator's
// picture, a print job or a file.
#pragma once

#include "reports/canvas/sheet_canvas.h"
#include "reports/graph_series.h"
#include "reports/sheet_id.h"

namespace qn::reports {

// Every kind but the total-score summary starts with its title and header A
// (size offset 4). False when the header's logo could not be copied to the
// printer: nothing more is drawn then.
bool drawGraph(GraphKind kind, const GraphInputs& in, SheetCanvas& c);

}  // namespace qn::reports
