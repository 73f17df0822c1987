/*
 * Builds an adjustment proposal for one stored B/S row from the gap between its totals, asks about
 * it through the dialogs, and books it. applyBsAdjustment recomputes the proposal itself instead
 * of taking one, so it books nothing for a row that balances by the time it is called. Both entry
 * points share one rule for which account receives the amount.
 */
#include "finance/bs_adjustment.h"

#include <cmath>

#include "app/values.h"
#include "finance/bs_statement.h"

namespace qn::finance {

std::optional<BsAdjustmentProposal> proposeBsAdjustment(const store::BSRecord& record,
                                                        BsPeriod period) {
  const double d = bsDifference(record);
  // The comparison is exact, so any nonzero difference, however small, produces a proposal.
  if (d == 0) return std::nullopt;

  BsAdjustmentProposal p;
  p.period = period;
  p.periodCaption = period == BsPeriod::Base ? "基準決算期" : "基準決算の前期";
  p.assets = record.資産合計;
  p.liabilitiesAndCapital = record.負債資本合計;
  p.difference = d;
  // For example, 資産合計 1,000 against 負債資本合計 1,003 gives d = −3: assets are short, and 3 goes to
  // その他流動資産.
  p.amount = std::fabs(d);
  // Assets short: raise an asset; liabilities and capital short: a liability.
  p.account = d < 0 ? "その他流動資産" : "その他流動負債";
  p.message =
      "千円単位での入力のため、貸借が一致しない場合があります。\r\n"
      "差額が大きすぎる場合は、入力データを見直して下さい。\r\n\r\n\r\n"
      "差額 " +
      formatNumber(p.amount, kAmountMask) + " 千円を科目｢" + std::string(p.account) +
      "｣に加算しますがいいですか？";
  return p;
}

BsAdjustmentResult adjustBsDifference(store::BSRecord& record, BsPeriod period,
                                      UserDialogs& dialogs) {
  const auto proposal = proposeBsAdjustment(record, period);
  if (!proposal) return {};
  if (!dialogs.confirmOkCancel(std::string(kBsAdjustmentCaption), proposal->message,
                               Icon::Question))
    return {};
  return applyBsAdjustment(record, period);
}

BsAdjustmentResult applyBsAdjustment(store::BSRecord& record, BsPeriod period) {
  BsAdjustmentResult result;
  const auto proposal = proposeBsAdjustment(record, period);
  if (!proposal) return result;
  // The shown amount is rounded for display only; the exact difference is booked.
  if (proposal->difference > 0) {
    record.その他流動負債 += proposal->amount;
    // Only a liability-side booking in the base period is reported as a journal amount; the
    // previous period and the asset side leave it 0.
    if (period == BsPeriod::Base) result.journalOtherLiabilities = proposal->amount;
  } else {
    record.その他流動資産 += proposal->amount;
  }
  // The totals are recomputed, so 資産合計 and 負債資本合計 take in the added amount.
  recomputeBsTotals(record);
  result.applied = true;
  return result;
}

}  // namespace qn::finance
