// Sheet 9, the analysis statements ("分析決算書"): the balance sheet in two
// blocks, the P/L, the appropriation and the notes side by side on one page,
// each row with the previous period's figure on the left and the base
// period's on the right.
#pragma once

#include "finance/analysis_statement.h"
#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"
#include "reports/sheet_sources.h"

namespace qn::reports {

// A day in the 平成 era (the year as the data set stores it).
struct EraDate {
  int year = 0, month = 0, day = 0;
};

// A fiscal period's first and last day.
struct PeriodDates {
  EraDate start, end;
};

struct AnalysisSheetInputs {
  SheetHeading heading;  // also the base period's dates
  PeriodDates previous;  // the period before the base period
  finance::AnalysisStatement statement;
};

// The base period's dates of a heading.
PeriodDates basePeriodOf(const SheetHeading& h);
// The period before: the base period's dates with the years one lower (the
// data set keeps no dates of its earlier periods).
PeriodDates previousPeriodOf(const SheetHeading& h);
// The day before (leap years by the western year, 平成 + 1988). Day 0, a
// date stored without its day, counts as the month's first day; a date
// that is no calendar day otherwise is given back unchanged.
EraDate dayBefore(const EraDate& d);

AnalysisSheetInputs analysisSheetInputsOf(SheetSources& src);

// False, with nothing drawn after header A, when the logo could not be
// copied to the printer.
bool drawAnalysisSheet(const AnalysisSheetInputs& in, SheetCanvas& c);

}  // namespace qn::reports
