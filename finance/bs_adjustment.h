// Adjusting a small difference between 資産合計 and 負債・資本合計 of one
// stored B/S period: input in whole thousands can leave the sides a little
// apart, and the user may book the difference to その他流動資産 (assets
// short) or その他流動負債 (liabilities and capital short).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "finance/bs_balance.h"
#include "store/records.h"

namespace qn::finance {

// What the adjustment dialog shows.
struct BsAdjustmentProposal {
  BsPeriod period = BsPeriod::Base;
  std::string periodCaption;         // "基準決算期" / "基準決算の前期"
  double assets = 0;                 // 資産合計
  double liabilitiesAndCapital = 0;  // 負債・資本合計
  double difference = 0;             // 資産合計 − 負債・資本合計
  double amount = 0;                 // |difference|, the amount booked
  std::string_view account;          // "その他流動資産" or "その他流動負債"
  std::string message;
};

// Nothing when the row balances.
std::optional<BsAdjustmentProposal> proposeBsAdjustment(const store::BSRecord& record,
                                                        BsPeriod period);

struct BsAdjustmentResult {
  bool applied = false;
  // For the base period, the amount booked to その他流動負債: the linkage
  // memory remembers it as its journal amount (仕訳_その他流動負債).
  double journalOtherLiabilities = 0;
};

inline constexpr std::string_view kBsAdjustmentCaption = "貸借対照表の 借方/貸方 端数の調整";

// Books the exact difference and recomputes the row's totals, without a
// question (the caller asked it); nothing when the row balances.
BsAdjustmentResult applyBsAdjustment(store::BSRecord& record, BsPeriod period);

// Asks through an OK/Cancel box with the dialog's caption and the message;
// on OK books as applyBsAdjustment does.
BsAdjustmentResult adjustBsDifference(store::BSRecord& record, BsPeriod period,
                                      UserDialogs& dialogs);

}  // namespace qn::finance
