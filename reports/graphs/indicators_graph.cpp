// Kind 1, "経営状況分析(Y点12指標)": each indicator on its own scale, the
// worst value at the centre and the best on the outer ring, and the table of
// the ratios with their bars.
#include "reports/graphs/bar_table.h"
#include "reports/graphs/graph_kinds.h"
#include "reports/graphs/radar.h"

namespace qn::reports {

void drawIndicatorsGraph(const GraphInputs& in, SheetCanvas& c) {
  RadarStyle radar;
  radar.angles = twelveAxisAngles();
  radar.rings = {{0.25, "25", false}, {0.5, "50", false}, {0.75, "75", false}};
  drawRadar(c, in.radar, radar);

  BarTableStyle table;
  table.valueHead = "比　　　率";
  table.captions = {"(%)"};
  table.lowMark = "0";
  table.highMark = "100";
  drawBarTable(c, in.rows, table);
}

}  // namespace qn::reports
