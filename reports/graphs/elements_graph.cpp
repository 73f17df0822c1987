// Kind 2, "経営状況分析(Y点4要素)": the four element scores, each between the
// worst and the best score its element can reach.
#include "reports/graphs/bar_table.h"
#include "reports/graphs/graph_kinds.h"
#include "reports/graphs/radar.h"

namespace qn::reports {

void drawElementsGraph(const GraphInputs& in, SheetCanvas& c) {
  RadarStyle radar;
  radar.angles = fourAxisAngles();
  radar.rings = {{0.25, "25", false}, {0.5, "50", false}, {0.75, "75", false}};
  radar.ringLabelAngle = kRadarPi / 4;
  radar.captionLabels = true;
  drawRadar(c, in.radar, radar);

  BarTableStyle table;
  table.valueHead = "評　　　点";
  table.captions = {"(%)"};
  table.lowMark = "0";
  table.highMark = "100";
  table.rowHeight = 2000;
  drawBarTable(c, in.rows, table);
}

}  // namespace qn::reports
