// The totals the P/L and B/S grids show, recomputed by the statement models
// after every edit, and the link between the two: the P/L's 当期未処分利益
// is the B/S's 当期未処分利益 of the same period.
#pragma once

#include "store/dataset.h"
#include "store/records.h"

namespace qn::finance {

// Every total of one P/L period as the P/L sheet shows it: those of the
// statement model, and the sheet's own 売上原価計 and 売上総利益, which
// leave 販売費及び一般管理費 below gross profit.
void recomputePlSheetTotals(store::PLRecord& record);

// Copies 当期未処分利益 of the newest P/L periods into the B/S periods
// (record k to record k, as far as both go) and recomputes those B/S totals.
void linkUnappropriatedProfit(store::DataSet& ds);

// Every P/L and B/S total of the working copy, and the link between them.
void recomputeStatements(store::DataSet& ds);

}  // namespace qn::finance
