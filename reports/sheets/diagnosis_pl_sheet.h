// Sheet 11, "ケルダ式診断表(P/L)": the base period's profit-and-loss
// statement in millions of yen as a block diagram against the standard
// composition, call-outs of the cost, overhead and profit levels against the
// previous period, an empty table of unusual changes for the reader to fill
// in and a comment box of key ratios.
#pragma once

#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"
#include "finance/period_pair.h"
#include "reports/sheet_sources.h"
#include "reports/sheets/diagnosis_figures.h"

namespace qn::reports {

struct DiagnosisPlSheetInputs {
  SheetHeading heading;
  DiagnosisPeriods periods;
};

DiagnosisPlSheetInputs diagnosisPlSheetInputsOf(const finance::PeriodPair& data, const SheetHeading& heading,
                                                bool extendedItems);
// The session's open data set.
DiagnosisPlSheetInputs diagnosisPlSheetInputsOf(SheetSources& sources);

// False when the header's logo could not be copied to the printer; nothing
// more of the sheet is drawn then.
bool drawDiagnosisPlSheet(const DiagnosisPlSheetInputs& in, SheetCanvas& c);

}  // namespace qn::reports
