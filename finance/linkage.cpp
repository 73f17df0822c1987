#include "finance/linkage.h"

#include "app/values.h"

namespace qn::finance {

namespace {

// What 未払法人税等 and その他流動資産 become for a payable figure X >= 0.
void payable(double X, double otherAssets, double unpaid, double base, double& outUnpaid,
             double& outOtherAssets) {
  const double aboveBase = otherAssets - base;
  if (unpaid == 0 && aboveBase > 0) {
    outUnpaid = X;
    outOtherAssets = base;
  } else {
    outUnpaid = X + aboveBase;
    outOtherAssets = otherAssets;
  }
}

}  // namespace

LinkageMemory openLinkageMemory(const store::PLRecord& pl, store::BSRecord& bs,
                                std::optional<double> realOtherAssets) {
  LinkageMemory m;
  m.J_tax = pl.仕訳税;
  m.J_other = bs.仕訳_その他流動負債;
  m.J_unpaid = bs.仕訳_未払法人税;
  m.Base_unpaid = bs.連動_未払法人税;
  m.J_waiver = bs.債務免除益;
  const bool keptZero = realOtherAssets && *realOtherAssets == 0;
  m.Base_other_assets = bs.連動_流動資産 != 0 || keptZero ? bs.連動_流動資産 : bs.その他流動資産;
  bs.その他流動負債 += m.J_other;
  return m;
}

void storeLinkageMemory(const LinkageMemory& m, store::PLRecord& pl, store::BSRecord& bs) {
  pl.仕訳税 = m.J_tax;
  bs.仕訳_その他流動負債 = m.J_other;
  bs.仕訳_未払法人税 = m.J_unpaid;
  bs.連動_未払法人税 = m.Base_unpaid;
  bs.連動_流動資産 = m.Base_other_assets;
  bs.債務免除益 = m.J_waiver;
  // The open showed the balance adjustment's part on top; the record keeps
  // its own figure, or every open and save would add the part once more.
  bs.その他流動負債 -= m.J_other;
}

TaxTabLinkage linkTaxTab(double T_sim, const RealReference& real, const LinkageMemory& m,
                         double currentOtherAssets, double currentUnpaid) {
  TaxTabLinkage out;
  double P = T_sim + (real.P_real - real.T_real_auto) + m.J_tax;
  // A negative tax is not booked: the shortfall goes to the unpaid tax.
  const double shortfall = P < 0 ? -P : 0;
  out.plTax = P < 0 ? 0 : P;
  double X = T_sim + (real.U_real - real.T_real_auto) + shortfall;
  out.message = "税額計算連動(未払法人税)　= " + formatNumber(X, kAmountMask);
  X += m.J_unpaid;
  if (X >= 0) {
    payable(X, currentOtherAssets, currentUnpaid, m.Base_other_assets, out.unpaid, out.otherAssets);
  } else {
    // A refund: it becomes a receivable among the other current assets.
    out.otherAssets = m.Base_other_assets - X;
    out.unpaid = 0;
  }
  return out;
}

JournalLinkage linkJournalForm(double T, const RealReference& real, const LinkageMemory& m,
                               double plJournalTaxAdjustment, double bsJournalOtherLiabilities) {
  JournalLinkage out;
  out.plTax = T + (real.P_real + m.J_tax + plJournalTaxAdjustment - real.T_real_rows);
  out.otherLiabilities =
      T + (real.O_real - real.T_real_rows) + m.J_other + bsJournalOtherLiabilities;
  return out;
}

// With these offsets a navigator step and the tax tab give the same P/L
// tax and the same unpaid tax for the same estimate T: the P/L offset is
// the real data's entered tax less its automatic estimate plus the
// journal-approved tax, the unpaid offset the real unpaid tax less the
// automatic estimate plus the journal-approved unpaid tax — the terms the
// tax tab adds to its T_sim. (At exactly 0 unpaid the two differ in where
// a change of その他流動資産 shows.)
NavigatorOffsets navigatorOffsets(const RealReference& real, const LinkageMemory& m) {
  return NavigatorOffsets{real.P_real - real.T_real_auto + m.J_tax,
                          real.U_real - real.T_real_auto + m.J_unpaid};
}

NavigatorLinkage linkNavigator(double T, const NavigatorOffsets& offsets, double otherAssets,
                               double naviOtherAssets, double unpaid) {
  NavigatorLinkage out;
  const double P = T + offsets.pl;
  out.plTax = P < 0 ? 0 : P;
  double C = offsets.unpaid + T + (P < 0 ? -P : 0);
  out.otherAssets = otherAssets;
  if (C > 0) {
    payable(C, otherAssets, unpaid, naviOtherAssets, out.unpaid, out.otherAssets);
  } else {
    out.otherAssets = naviOtherAssets - C;
    out.unpaid = 0;
  }
  return out;
}

}  // namespace qn::finance
