// The appropriation cells of a P/L statement: the base period's own
// decision (the F items) and the special-depreciation notes.
#pragma once

#include "finance/appropriation.h"
#include "finance/pl_statement.h"

namespace qn::finance {

AppropriationItems appropriationOf(const 損益計算書& pl);
void setAppropriation(損益計算書& pl, const AppropriationItems& items);

// Posts an accepted appropriation slip to the statement and the tax record's
// deduction and add-back rows: credit sides first, then debit sides. True
// when a tax row changed (the tax computation and its linkage run again).
bool postAppropriationSlip(const std::vector<SlipLine>& lines, 損益計算書& pl,
                           store::TaxItemsRecord& deductions, store::TaxItemsRecord& addBacks);

}  // namespace qn::finance
