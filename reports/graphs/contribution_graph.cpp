// Kind 3, "経営状況分析(Y点12指標の寄与度)": what each indicator adds to Y or
// takes from it, in points, all on one scale: the dashed middle ring is no
// contribution, the outer ring the largest an indicator can add and the
// centre the most it can take away.
#include "app/number_formats.h"
#include "reports/graphs/bar_table.h"
#include "reports/graphs/graph_kinds.h"
#include "reports/graphs/radar.h"

namespace qn::reports {

void drawContributionGraph(const GraphInputs& in, SheetCanvas& c) {
  const double scale = contributionScale();
  RadarStyle radar;
  radar.angles = twelveAxisAngles();
  radar.rings = {{0.25, fmtGrouped(-scale / 2), false},
                 {0.5, "0", true},
                 {0.75, fmtGrouped(scale / 2), false}};
  drawRadar(c, in.radar, radar);

  BarTableStyle table;
  table.valueHead = "評　　　点";
  table.centred = true;
  table.captions = {"(-)", "(+)"};
  table.lowMark = fmtGrouped(-scale);
  table.middleMark = "0";
  table.highMark = fmtGrouped(scale);
  drawBarTable(c, in.rows, table);
}

}  // namespace qn::reports
