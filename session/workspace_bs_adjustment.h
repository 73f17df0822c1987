// A click on a period button of the B/S tab: when the period's 資産合計 and
// 負債・資本合計 differ, the user is asked whether the difference may be
// booked to その他流動資産 (assets short) or その他流動負債 (liabilities and
// capital short), and on OK it is booked into the working copy.
#pragma once

#include <optional>

#include "app/dialogs.h"
#include "finance/bs_adjustment.h"
#include "finance/linkage.h"
#include "store/dataset.h"

namespace qn::session {

class BsAdjustmentFlow {
 public:
  // `memory`, when given, is the open data set's linkage memory: an amount
  // booked to the base period's その他流動負債 is its journal part
  // (J_other), which a save keeps apart from the stored figure.
  BsAdjustmentFlow(store::DataSet& ds, finance::BsPeriod period,
                   finance::LinkageMemory* memory = nullptr);

  // What the dialog "貸借対照表の 借方/貸方 端数の調整" shows; nothing when the
  // period balances or is not stored, and the click then does nothing.
  const std::optional<finance::BsAdjustmentProposal>& proposal() const { return proposal_; }

  // Asks (OK/Cancel, the dialog's caption and message); on OK books the
  // exact difference and recomputes the period's totals. True when booked.
  bool run(UserDialogs& dialogs);
  // Books it without a question: the window asked with its own dialog.
  bool apply();

 private:
  store::DataSet& ds_;
  finance::BsPeriod period_;
  finance::LinkageMemory* memory_;
  std::optional<finance::BsAdjustmentProposal> proposal_;
};

}  // namespace qn::session
