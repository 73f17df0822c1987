// How a simulation's estimated tax change reaches its P/L and B/S. The
// simulated tax is never an estimate alone: it is the real data's entered
// tax plus the difference between the estimate for the simulation and the
// estimate for the real data of the same year.
#pragma once

#include <optional>
#include <string>

#include "store/records.h"

namespace qn::finance {

// Figures of the real data of the same fiscal year.
struct RealReference {
  double P_real = 0;  // 法人税､住民税及び事業税 of the real P/L
  double U_real = 0;  // 未払法人税等 of the real B/S
  double O_real = 0;  // その他流動負債 of the real B/S
  double T_real_auto =
      0;  // final tax of the real data, automatic way (entertainment add-back only)
  double T_real_rows = 0;  // final tax of the real data's own tax record with its rows
};

// The linkage memory of a data set, stored with its base period's P/L and B/S.
struct LinkageMemory {
  double J_tax = 0;  // 損益計算書.仕訳税: slips on 法人税､住民税及び事業税 (debit +)
  double J_other = 0;  // 貸借対照表.仕訳_その他流動負債: balance adjustment of the base period
  double J_unpaid = 0;  // 貸借対照表.仕訳_未払法人税: slips on 未払法人税等 (credit +)
  double Base_unpaid = 0;  // 貸借対照表.連動_未払法人税: carried along, used by no formula
  double Base_other_assets = 0;  // 貸借対照表.連動_流動資産 (その他流動資産 when 0)
  double J_waiver = 0;  // 貸借対照表.債務免除益: slips on （債務免除益） (credit +)
};

// Reads the memory when a data set opens. The B/S record's その他流動負債 is
// raised by J_other here, as the opened data set shows it.
//
// A stored 連動_流動資産 of 0 stands for "not kept" (files from before the
// memory), and the record's その他流動資産 is taken instead. For a simulation
// whose real data holds no その他流動資産 (`realOtherAssets` 0) the 0 is the
// figure it was created with: taking その他流動資産 would make a refund the
// linkage booked there part of the base, and count it again on every run.
LinkageMemory openLinkageMemory(const store::PLRecord& pl, store::BSRecord& bs,
                                std::optional<double> realOtherAssets = std::nullopt);
// Writes the memory back into the base period's records before a save, and
// takes J_other off その他流動負債 again: the inverse of openLinkageMemory.
void storeLinkageMemory(const LinkageMemory& m, store::PLRecord& pl, store::BSRecord& bs);

// What the tax tab's linkage writes into the base period.
struct TaxTabLinkage {
  double plTax = 0;        // P/L 法人税､住民税及び事業税 (never negative)
  double unpaid = 0;       // B/S 未払法人税等
  double otherAssets = 0;  // B/S その他流動資産
  std::string message;  // "税額計算連動(未払法人税)　= " + the figure before J_unpaid
};
// T_sim: the final total of ":連動ON/自動", the total before credits of
// ":連動ON/手動". currentOtherAssets, currentUnpaid: the B/S's その他流動資産
// and 未払法人税等 now.
//
// A refund an earlier run booked (no unpaid tax, その他流動資産 above the
// base: no other state of the linkage leaves that) is taken back out of
// その他流動資産 once the tax is payable again, so that a slip and its reversal
// leave the B/S as it was. Any other difference of その他流動資産 from the base
// goes to 未払法人税等 as before.
TaxTabLinkage linkTaxTab(double T_sim, const RealReference& real, const LinkageMemory& m,
                         double currentOtherAssets, double currentUnpaid);

// What the journal form's linkage writes (its own P/L and B/S). T is the
// final total recomputed for the form's figures; the tax change goes to
// その他流動負債 and is not clamped at 0.
struct JournalLinkage {
  double plTax = 0;             // 法人税､住民税及び事業税
  double otherLiabilities = 0;  // base その他流動負債
};
JournalLinkage linkJournalForm(double T, const RealReference& real, const LinkageMemory& m,
                               double plJournalTaxAdjustment, double bsJournalOtherLiabilities);

// What a navigator step writes. The offsets come from the navigator:
// navigatorOffsets() gives the ones that keep a step consistent with the
// tax tab for the same figures.
struct NavigatorLinkage {
  double plTax = 0;
  double unpaid = 0;
  double otherAssets = 0;
};
struct NavigatorOffsets {
  double pl = 0;      // added to the recomputed tax to give the P/L tax
  double unpaid = 0;  // added to give 未払法人税等
};
NavigatorOffsets navigatorOffsets(const RealReference& real, const LinkageMemory& m);
// The same rule for a refund booked by an earlier step.
NavigatorLinkage linkNavigator(double T, const NavigatorOffsets& offsets, double otherAssets,
                               double naviOtherAssets, double unpaid);

}  // namespace qn::finance
