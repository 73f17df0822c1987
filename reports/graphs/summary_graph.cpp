// Kind 4, the total score's parts X1, X2, Y, Z and W of the main work type
// as bars, with its total score P under them. It has no title or header of
// its own: the keishin navigator paints it into its picture.
#include "reports/graphs/bar_chart.h"
#include "reports/graphs/graph_kinds.h"

namespace qn::reports {

void drawSummaryGraph(const GraphInputs& in, SheetCanvas& c) {
  ChartArea area;
  area.left = 8000;
  area.right = 30000;
  area.top = 21000;
  drawBarChart(c, in.chart, area);
}

}  // namespace qn::reports
