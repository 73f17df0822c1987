/*
 * Builds sheet 19's inputs from the session and draws the header, the shared break-even chart and
 * a table of the result's figures to the right of the chart. The break-even settings come from the
 * form when one is given. Otherwise they are the defaults stamped with the open data set's file
 * name, title and business year. When computeBreakEven yields nothing, the result stays empty and
 * only the header is drawn.
 */
#include "reports/sheets/break_even_sheet.h"

#include <string>

#include "finance/period_pair.h"
#include "reports/sheets/break_even_chart.h"
#include "session/period_statements.h"

namespace qn::reports {

namespace {

// The table right of the chart: a head row and one row per figure, level
// with the plot's top.
constexpr double kLeft = 25000, kMiddle = 30000, kRight = 34300;
constexpr double kTop = 22700, kRow = 1000;
constexpr int kSize = 10;

void drawTable(const BreakEvenSheetInputs& in, SheetCanvas& c) {
  const finance::BreakEvenResult& r = *in.result;
  const int pen = c.onPaper() ? 10 : 1;
  // The table has one head row plus one row per figure, each 1000 high; its bottom is worked out
  // from kBreakEvenFigureCount. The loop below draws one row per entry of r.values.
  const double bottom = kTop - kRow * double(finance::kBreakEvenFigureCount + 1);
  c.frame(kLeft, bottom, kRight, kTop, pen);
  c.rule(kLeft, kTop - kRow, kRight, kTop - kRow, pen);
  c.rule(kMiddle, bottom, kMiddle, kTop, pen);

  std::string year = "第";
  year.append(std::to_string(in.businessYear)).append("期");
  const double head = kTop - kRow / 2;
  c.textMiddle("摘　要", (kLeft + kMiddle) / 2, head, kSize);
  c.textMiddle(year, (kMiddle + kRight) / 2, head, kSize);

  // Each figure's text is placed on its row's middle line, starting one row under the head's
  // middle.
  double y = head - kRow;
  for (const finance::BreakEvenValue& v : r.values) {
    c.textBlock({std::string(v.name)}, kLeft + 200, y, kSize, Face::Gothic, Align::Left);
    // The figure keeps 200 from both rules of its column.
    c.textFitRight(v.text, kRight - 200, y, kSize, Face::Gothic, kRight - kMiddle - 400);
    y -= kRow;
  }
}

}  // namespace

finance::BreakEvenSettings breakEvenSettingsFor(const session::Session& s) {
  finance::BreakEvenSettings settings = finance::BreakEvenSettings::defaults();
  settings.dataFileName = s.file().stem().string();
  settings.title = s.dataSet().key.title;
  settings.businessYear = s.dataSet().key.事業年度;
  return settings;
}

BreakEvenSheetInputs breakEvenSheetInputsOf(SheetSources& sources) {
  session::Session& s = sources.session;
  // The form's lists are copied, so the sheet does not change if the form's lists change after the
  // inputs are built.
  const finance::BreakEvenSettings settings =
      sources.breakEven != nullptr ? *sources.breakEven : breakEvenSettingsFor(s);
  BreakEvenSheetInputs in;
  in.heading = headingOf(s.dataSet());
  in.businessYear = s.dataSet().key.事業年度;
  // The base-period P/L, filled with the previous period's appropriation.
  auto computed = finance::computeBreakEven(session::periodPairOf(s.statements()).pl, settings);
  // If nothing is computed, result stays empty, and drawBreakEvenSheet then stops after the
  // header.
  if (computed) in.result = std::move(*computed);
  return in;
}

bool drawBreakEvenSheet(const BreakEvenSheetInputs& in, SheetCanvas& c) {
  if (!drawHeaderA(c, in.heading)) return false;
  if (!in.result) return true;
  drawBreakEvenChart(*in.result, c);
  drawTable(in, c);
  return true;
}

}  // namespace qn::reports
