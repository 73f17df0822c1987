// The bar chart of the total-score summary and the mitigation graphs:
// groups of bars side by side over a value axis, each bar with its figure
// above it and its caption under it, the score an averaging option gives
// over the figure, and a dashed "基準値" line across a group at its base
// value.
#pragma once

#include "reports/canvas/sheet_canvas.h"
#include "reports/graph_series.h"

namespace qn::reports {

// The plot area, page units.
struct ChartArea {
  double left = 5000, right = 33300, bottom = 7000, top = 20000;
};

// The value axis: from `low` to `high` in steps of `step`, zero included.
struct ChartAxis {
  double low = 0, high = 1, step = 1;
};
// An axis of round steps (1, 2 or 5 times a power of ten) that holds every
// bar and base value of the chart, in about five steps.
ChartAxis chartAxisOf(const BarChart& chart);

void drawBarChart(SheetCanvas& c, const BarChart& chart, const ChartArea& area = {});

}  // namespace qn::reports
