// What each analysis graph shows, as plain data: the places of the
// business-condition indicators on their scales, the element scores, each
// indicator's contribution to Y, the total score's parts and the quantities
// of the averaging options. Built from the keishin result of the open data
// set and its eight mitigation combinations; the graphs under graphs/ draw
// from these inputs alone.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "keishin/keishin.h"
#include "keishin/mitigation.h"
#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"
#include "reports/sheet_id.h"
#include "reports/sheet_sources.h"

namespace qn::reports {

// The twelve business-condition indicators in their order.
enum class Indicator { X1, X2, X3, X4, X5, X6, X7, X8, X9, X10, X11, X12 };
inline constexpr int kIndicatorCount = 12;

// The four groups the indicators fall in, three indicators each.
enum class IndicatorGroup { 収益性, 流動性, 安定性, 健全性 };

struct IndicatorScale {
  std::string_view code;     // "X1"
  std::string_view name;     // "売上高営業利益率"
  std::string_view rowName;  // the bar table's row: "(X１)売上高営業利益率"
  double worst = 0;          // the centre of the radar
  double best = 0;           // its outer ring (smaller than worst where less is better)
  IndicatorGroup group = IndicatorGroup::収益性;
  bool percent = false;  // a ratio in percent (the others are multiples of monthly sales)
};

const std::array<IndicatorScale, kIndicatorCount>& indicatorScales();
const IndicatorScale& scaleOf(Indicator i);

// The colour of a group's bars, and its name ("収益性") and the element's
// caption ("収益性点数").
Rgb groupColour(IndicatorGroup g);
std::string_view groupName(IndicatorGroup g);
std::string elementCaption(IndicatorGroup g);

// (value − worst) ÷ (best − worst), held to 0 … 1: below the worst value at
// the centre, beyond the best on the outer ring.
double scalePosition(Indicator i, double value);
// The same over any worst and best (the element scores' own bounds); 0 when
// the two are equal.
double scalePosition(double worst, double best, double value);

// The contribution scale of the contribution graph, in points of Y: the
// largest contribution any indicator can make within its range, up to the
// next 50. The radar's outer ring is +scale, its centre −scale.
double contributionScale();
// A contribution's place on the radar: 0.5 for none, held to 0 … 1.
double contributionPosition(double contribution);

// One axis of a radar: its label (the indicator's code or the element's
// caption), the group character written beyond it (empty for none) and the
// point's place on the axis, 0 … 1.
struct RadarAxis {
  std::string label;
  std::string groupMark;
  double position = 0;
};

// One row of the bar table beside a radar.
struct BarRow {
  std::string name;       // "(X１)売上高営業利益率", "収益性点数"
  std::string valueText;  // the figure as the table shows it
  // The bar: 0 … 1 of the full length, or for a contribution −1 … 1 of the
  // half length from the centre line.
  double bar = 0;
  IndicatorGroup group = IndicatorGroup::収益性;
};

// One bar of the summary and mitigation charts.
struct ChartBar {
  std::vector<std::string> caption;  // lines under the bar
  double value = 0;                  // its height in the chart's unit
  std::string valueText;             // above the bar
  std::string scoreText;             // the score it gives ("#,##0.0点"), under the caption
  Rgb colour;
};

// The bars of a period's figure and of an averaging option's.
inline constexpr Rgb kPeriodBarColour{192, 192, 192};
inline constexpr Rgb kOptionBarColour{128, 128, 255};

// Bars side by side under one caption (a work type, or none).
struct ChartGroup {
  std::string caption;
  std::vector<ChartBar> bars;
  bool hasBase = false;  // a "基準値" line across the group at `base`
  double base = 0;
};

struct BarChart {
  std::string unit;  // over the value axis: "(億円)", "(千円)", "(人)", "(点)"
  std::vector<ChartGroup> groups;
  // What each caption line under the bars tells, written left of them (none
  // when the captions speak for themselves).
  std::vector<std::string> captionHeads;
  std::vector<std::string> notes;  // lines under the chart
};

struct GraphInputs {
  GraphKind kind = GraphKind::Indicators;
  SheetHeading heading;
  std::string title;  // the kind's caption
  // Kinds 1 to 3: the radar and the bar table beside it.
  std::vector<RadarAxis> radar;
  std::vector<BarRow> rows;
  // Kinds 4 and 62 to 73.
  BarChart chart;
};

// The kind's caption: "経営状況分析(Y点12指標)", "(自己資本額数値)" …
std::string_view graphCaption(GraphKind kind);

// The inputs of a kind from the evaluation under the data set's own choices
// (`current`) and the eight combinations of the mitigation list. `applied`
// says which work types were applied for (index order); "その他" is charted
// only when it was.
GraphInputs graphInputsFrom(GraphKind kind, const SheetHeading& heading,
                            const keishin::KeishinResult& current,
                            const std::vector<keishin::MitigationResult>& mitigation,
                            const std::array<std::int16_t, store::kWorkTypeCount>& applied);

// The same for the data set the session has open.
GraphInputs graphInputsOf(SheetSources& sources, GraphKind kind);

}  // namespace qn::reports
