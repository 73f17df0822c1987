#include "journal/journal_prompts.h"

#include "journal/appropriation_session.h"

namespace qn::journal {

keishin::CompletedWorksDistribution::Outcome AcceptingPrompts::distribute(
    keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works) {
  auto outcome = dialog.ok(works);
  // A question left the dialog open: give up rather than loop.
  return outcome == keishin::CompletedWorksDistribution::Outcome::Open ? dialog.cancel() : outcome;
}

bool AcceptingPrompts::appropriate(AppropriationSession& session) {
  return session.ok();
}

}  // namespace qn::journal
