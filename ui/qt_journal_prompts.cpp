/*
 * Answers the journal's prompts with modal Qt windows parented to parent_: a breakdown amount, the
 * completed-works distribution and the appropriation session.
 */
#include "ui/qt_journal_prompts.h"

#include "ui/appropriation_window.h"
#include "ui/breakdown_dialog.h"
#include "ui/distribution_dialog.h"

namespace qn::ui {

std::optional<double> QtJournalPrompts::askBreakdown(const journal::BreakdownRequest& request) {
  BreakdownDialog dialog(request, parent_);
  // A cancelled or closed dialog gives nullopt, so the caller can tell "no amount" apart from an
  // amount of zero.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.amount();
}

keishin::CompletedWorksDistribution::Outcome QtJournalPrompts::distribute(
    keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works) {
  return runDistributionDialog(parent_, dialog, works);
}

bool QtJournalPrompts::appropriate(journal::AppropriationSession& session) {
  return runAppropriationWindow(parent_, session);
}

}  // namespace qn::ui
