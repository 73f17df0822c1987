// The B/S tab of the data-entry workspace: SpreadBs (assets) and SpreadBs2
// (liabilities and capital), one column per B/S period of the working copy,
// the base period on the right; the balance check its timer runs, whose
// result the period buttons BsCalCmd show; and the adjustment a click on
// such a button offers.
#pragma once

#include <chrono>
#include <functional>

#include "finance/bs_adjustment.h"
#include "finance/bs_balance.h"
#include "finance/linkage.h"
#include "session/workspace_bs_sheet.h"
#include "session/workspace_context.h"

namespace qn::session {

// What one tick of the workspace's timer found while the B/S tab is shown.
struct BsTick {
  finance::BsBalanceCheck balance;  // the faces of the period buttons
  bool provisionChanged = false;    // the P/L's 引当金増減額 of the base period moved
};

class BsGrids {
 public:
  // Filling the grids brings the working copy's P/L and B/S totals up to date.
  explicit BsGrids(WorkspaceContext& ctx);
  BsGrids(const BsGrids&) = delete;
  BsGrids& operator=(const BsGrids&) = delete;

  PeriodGrid& SpreadBs() { return assets_; }
  PeriodGrid& SpreadBs2() { return liabilities_; }
  const PeriodGrid& SpreadBs() const { return assets_; }
  const PeriodGrid& SpreadBs2() const { return liabilities_; }

  // The 500 ms check: marks or clears each of the two periods (the status
  // line shows "貸借差異　= " and the difference of an unbalanced one) and
  // sets the base period's 引当金増減額 from the change of the provisions.
  BsTick timerCheck(UserDialogs& dialogs);
  bool unbalanced(finance::BsPeriod period) const { return monitor_.unbalanced(period); }
  // The face of a period's buttons as the last check left it.
  const finance::BsPeriodFace& face(finance::BsPeriod period) const;
  // 資産合計 − 負債・資本合計 of the period as it stands now (0 when not stored).
  double difference(finance::BsPeriod period) const;

  // What the adjustment of that period's difference would book; nothing when
  // the period balances.
  std::optional<finance::BsAdjustmentProposal> adjustmentProposal(finance::BsPeriod period) const {
    return finance::proposeBsAdjustment(record(period), period);
  }
  // Runs after every accepted edit of either grid and after an adjustment.
  void onEdited(std::function<void()> listener);

  // A click on a period button: the adjustment of its difference.
  bool BsCalCmd(finance::BsPeriod period, UserDialogs& dialogs,
                finance::LinkageMemory* memory = nullptr);
  // The same once the window's own adjustment dialog was accepted: booked
  // without a second question.
  bool applyAdjustment(finance::BsPeriod period, finance::LinkageMemory* memory = nullptr);

  // Before a save or a switch of the function menu: the check once more,
  // its notices, and for the base period the retries after `relink`.
  void checkBeforeSaving(UserDialogs& dialogs, const std::function<void()>& relink,
                         const std::function<void(std::chrono::milliseconds)>& pause);

 private:
  const store::BSRecord& record(finance::BsPeriod period) const;

  WorkspaceContext& ctx_;
  BsSheet assets_;
  BsSheet liabilities_;
  finance::BsBalanceMonitor monitor_;
  finance::BsBalanceCheck last_;
  std::function<void()> edited_;
};

}  // namespace qn::session
