// Sheet 12, the simple cash-flow statement "[簡易キャッシュ・フロー計算書]":
// the table of rows 2 … 36 with the real data's flows and, for a
// simulation, the simulation's and the difference; the notes on the use of
// the statement; the commentary in a box at the lower right.
#pragma once

#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"
#include "finance/cash_flow_statement.h"
#include "reports/sheet_sources.h"

namespace qn::reports {

struct CashFlowSheetInputs {
  SheetHeading heading;
  // For a simulation the real data's flows compared with the simulation's.
  finance::CashFlowStatement statement;
};

CashFlowSheetInputs cashFlowSheetInputsOf(SheetSources& src);

// False, with nothing drawn after header A, when the logo could not be
// copied to the printer.
bool drawCashFlowSheet(const CashFlowSheetInputs& in, SheetCanvas& c);

}  // namespace qn::reports
