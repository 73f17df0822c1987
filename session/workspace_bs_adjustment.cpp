/*
 * Books one period's B/S difference. The constructor computes a proposal only for a period that
 * ds.bs holds. Both run and apply return false at once without that proposal, so neither one
 * indexes a missing period.
 */
#include "session/workspace_bs_adjustment.h"

namespace qn::session {

namespace {

std::size_t indexOf(finance::BsPeriod period) {
  return static_cast<std::size_t>(period);
}

}  // namespace

BsAdjustmentFlow::BsAdjustmentFlow(store::DataSet& ds, finance::BsPeriod period,
                                   finance::LinkageMemory* memory)
    : ds_(ds), period_(period), memory_(memory) {
  // Guards the index; run and apply rely on proposal_ staying empty for a period that is not
  // stored.
  if (indexOf(period) < ds.bs.size()) {
    proposal_ = finance::proposeBsAdjustment(ds.bs[indexOf(period)], period);
  }
}

bool BsAdjustmentFlow::run(UserDialogs& dialogs) {
  if (!proposal_) return false;
  const finance::BsAdjustmentResult result =
      finance::adjustBsDifference(ds_.bs[indexOf(period_)], period_, dialogs);
  // The journal part is added to J_other only when the adjustment was applied and a memory was
  // given.
  if (result.applied && memory_ != nullptr) memory_->J_other += result.journalOtherLiabilities;
  return result.applied;
}

bool BsAdjustmentFlow::apply() {
  if (!proposal_) return false;
  const finance::BsAdjustmentResult result =
      finance::applyBsAdjustment(ds_.bs[indexOf(period_)], period_);
  if (result.applied && memory_ != nullptr) memory_->J_other += result.journalOtherLiabilities;
  return result.applied;
}

}  // namespace qn::session
