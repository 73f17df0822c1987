/*
 * Moves the appropriation cells between the P/L statement and AppropriationItems. A slip is posted
 * by reading the items once, applying every credit side and then every debit side through
 * postAppropriation, and writing the items back once.
 */
#include "finance/appropriation_statement.h"

namespace qn::finance {

AppropriationItems appropriationOf(const 損益計算書& pl) {
  AppropriationItems a;
  a.配当金 = pl.p配当金F();
  a.役員賞与 = pl.p役員賞与F();
  a.利益準備金積立額 = pl.p利益準備金積立額F();
  a.任意積立金積立額 = pl.p任意積立金積立額F();
  a.積立金取崩額 = pl.p積立金取崩額F();
  a.特別償却準備金積立額 = pl.p特別償却準備金積立額();
  a.特別償却準備金取崩額 = pl.p特別償却準備金取崩額();
  return a;
}

void setAppropriation(損益計算書& pl, const AppropriationItems& a) {
  pl.p配当金F(a.配当金);
  pl.p役員賞与F(a.役員賞与);
  pl.p利益準備金積立額F(a.利益準備金積立額);
  pl.p任意積立金積立額F(a.任意積立金積立額);
  pl.p積立金取崩額F(a.積立金取崩額);
  pl.p特別償却準備金積立額(a.特別償却準備金積立額);
  pl.p特別償却準備金取崩額(a.特別償却準備金取崩額);
}

bool postAppropriationSlip(const std::vector<SlipLine>& lines, 損益計算書& pl,
                           store::TaxItemsRecord& deductions, store::TaxItemsRecord& addBacks) {
  AppropriationItems items = appropriationOf(pl);
  bool taxChanged = false;
  // `|=` does not short-circuit, so every line is posted and any single tax-row change makes the
  // result true.
  for (const auto& l : lines)
    taxChanged |= postAppropriation(l.creditAccount, l.creditAmount, true, items, deductions, addBacks);
  for (const auto& l : lines)
    taxChanged |= postAppropriation(l.debitAccount, l.debitAmount, false, items, deductions, addBacks);
  setAppropriation(pl, items);
  return taxChanged;
}

}  // namespace qn::finance
