/*
 * Connects the two B/S sheets, the balance monitor and the adjustment flow to the working copy in
 * ctx.ds. Timer ticks and the pre-save check both read the base and previous records through
 * record(). That function returns a default record for any period beyond the end of ds.bs, so a
 * short data set never indexes out of range. Edits and booked adjustments both end in the single
 * listener set by onEdited.
 */
#include "session/workspace_bs.h"

#include "app/values.h"
#include "session/workspace_bs_adjustment.h"
#include "finance/statement_totals.h"

namespace qn::session {

namespace {

// A period that is not stored balances (0 against 0).
const store::BSRecord kNotStored{};

// The period's enum value is used directly as its index into ds.bs and into the faces of the last
// check.
std::size_t indexOf(finance::BsPeriod period) {
  return static_cast<std::size_t>(period);
}

}  // namespace

BsGrids::BsGrids(WorkspaceContext& ctx)
    : ctx_(ctx), assets_(ctx, bsAssetRows()), liabilities_(ctx, bsLiabilityRows()) {
  // Totals are brought up to date before the first timer check compares them.
  finance::recomputeStatements(ctx.ds);
  // Until the first check both periods show their plain captions.
  last_.faces[0].caption = periodLabel2Line(1);
  last_.faces[1].caption = periodLabel2Line(2);
}

const store::BSRecord& BsGrids::record(finance::BsPeriod period) const {
  const std::size_t k = indexOf(period);
  return k < ctx_.ds.bs.size() ? ctx_.ds.bs[k] : kNotStored;
}

BsTick BsGrids::timerCheck(UserDialogs& dialogs) {
  last_ =
      monitor_.check(record(finance::BsPeriod::Base), record(finance::BsPeriod::Previous), dialogs);
  BsTick tick{last_};
  // A note of the P/L: no total depends on it.
  if (!ctx_.ds.pl.empty() && ctx_.ds.pl[0].引当金増加額 != last_.provisionChange) {
    ctx_.ds.pl[0].引当金増加額 = last_.provisionChange;
    tick.provisionChanged = true;
  }
  return tick;
}

const finance::BsPeriodFace& BsGrids::face(finance::BsPeriod period) const {
  return last_.faces[indexOf(period)];
}

double BsGrids::difference(finance::BsPeriod period) const {
  return finance::bsDifference(record(period));
}

void BsGrids::onEdited(std::function<void()> listener) {
  edited_ = std::move(listener);
  // The same listener is handed to both sheets, so an edit in either grid runs it. A later call
  // replaces it for both sheets.
  assets_.onEdited(edited_);
  liabilities_.onEdited(edited_);
}

bool BsGrids::BsCalCmd(finance::BsPeriod period, UserDialogs& dialogs,
                       finance::LinkageMemory* memory) {
  // The listener runs only when something was booked, so a cancelled or balanced period leaves the
  // changed flag and the totals untouched.
  if (!BsAdjustmentFlow(ctx_.ds, period, memory).run(dialogs)) return false;
  if (edited_) edited_();
  return true;
}

bool BsGrids::applyAdjustment(finance::BsPeriod period, finance::LinkageMemory* memory) {
  // Same rule as the click without a dialog: the listener runs only when the adjustment was
  // applied.
  if (!BsAdjustmentFlow(ctx_.ds, period, memory).apply()) return false;
  if (edited_) edited_();
  return true;
}

void BsGrids::checkBeforeSaving(UserDialogs& dialogs, const std::function<void()>& relink,
                                const std::function<void(std::chrono::milliseconds)>& pause) {
  monitor_.checkBeforeSaving(record(finance::BsPeriod::Base), record(finance::BsPeriod::Previous),
                             dialogs, relink, pause);
}

}  // namespace qn::session
