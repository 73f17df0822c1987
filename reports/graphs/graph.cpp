/*
 * drawGraph writes the title and header A, then dispatches the kind to its body drawer. The
 * summary kind gets neither a title nor a header.
 */
#include "reports/graphs/graph.h"

#include "reports/canvas/sheet_heading.h"
#include "reports/graphs/graph_kinds.h"

namespace qn::reports {

namespace {

// Header A of a graph page is written four sizes larger.
constexpr int kHeaderOffset = 4;

// Relies on the mitigation kinds coming last in GraphKind, from CompletedWorks onward. Any kind
// placed after them would get the mitigation title.
bool isMitigationKind(GraphKind kind) {
  return int(kind) >= int(GraphKind::CompletedWorks);
}

// "経営事項審査" over the kind's caption; the mitigation graphs name their
// family with it.
void drawTitle(GraphKind kind, const GraphInputs& in, SheetCanvas& c) {
  std::string over = "経営事項審査";
  if (isMitigationKind(kind)) over.append("　激変緩和措置");
  c.textCentred(over, kPageCentreX, 23300, 11, Face::Mincho);
  c.textCentred(in.title, kPageCentreX, 22600, 16, Face::Mincho);
}

}  // namespace

bool drawGraph(GraphKind kind, const GraphInputs& in, SheetCanvas& c) {
  if (kind != GraphKind::Summary) {
    drawTitle(kind, in, c);
    // On failure the title is already on the canvas, but the body is never drawn.
    if (!drawHeaderA(c, in.heading, kHeaderOffset)) return false;
  }
  switch (kind) {
    case GraphKind::Indicators:
      drawIndicatorsGraph(in, c);
      break;
    case GraphKind::Elements:
      drawElementsGraph(in, c);
      break;
    case GraphKind::Contribution:
      drawContributionGraph(in, c);
      break;
    case GraphKind::Summary:
      drawSummaryGraph(in, c);
      break;
    case GraphKind::CompletedWorks:
    case GraphKind::StaffPerWorkType:
    case GraphKind::OwnCapital:
    case GraphKind::Staff:
    case GraphKind::CapitalAndStaff:
      drawMitigationGraph(in, c);
      break;
  }
  return true;
}

}  // namespace qn::reports
