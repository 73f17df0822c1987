// Kinds 62 to 73, the averaging options of the evaluation: completed works
// per work type (62), technical staff per work type (63), own capital (71),
// staff (72) and X2 under the four own-capital and staff options (73). They
// share one chart; the series say what is compared.
#include "reports/graphs/bar_chart.h"
#include "reports/graphs/graph_kinds.h"

namespace qn::reports {

void drawMitigationGraph(const GraphInputs& in, SheetCanvas& c) {
  drawBarChart(c, in.chart);
}

}  // namespace qn::reports
