// Sheet 10, "ケルダ式診断表(B/S)": the base period's balance sheet in
// millions of yen as a block diagram against the standard composition, with
// the previous period's figures in parentheses, the main asset and
// liability items beside it and a comment box of key ratios.
#pragma once

#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"
#include "finance/period_pair.h"
#include "reports/sheet_sources.h"
#include "reports/sheets/diagnosis_figures.h"

namespace qn::reports {

struct DiagnosisBsSheetInputs {
  SheetHeading heading;
  DiagnosisPeriods periods;
  // The base B/S items of the side columns, thousands of yen. 建物 is the
  // tangible fixed assets other than land (the B/S holds no item of its own
  // for buildings).
  double 現金預金 = 0, 受取手形 = 0, 完成工事未収入金 = 0, 未成工事支出金 = 0;
  double 土地 = 0, 建物 = 0, 長期貸付金 = 0, 保険積立金 = 0;
  double 短期借入金 = 0, 未成工事受入金 = 0, 長期借入金 = 0, 資本金 = 0;
};

DiagnosisBsSheetInputs diagnosisBsSheetInputsOf(const finance::PeriodPair& data, const SheetHeading& heading,
                                                bool extendedItems);
// The session's open data set.
DiagnosisBsSheetInputs diagnosisBsSheetInputsOf(SheetSources& sources);

// False when the header's logo could not be copied to the printer; nothing
// more of the sheet is drawn then.
bool drawDiagnosisBsSheet(const DiagnosisBsSheetInputs& in, SheetCanvas& c);

}  // namespace qn::reports
