/*
 * Runs each journal prompt as a modal window over the stored parent widget and returns that
 * window's result unchanged.
 */
#include "ui/journal/qt_journal_prompts.h"

#include "ui/journal/appropriation_window.h"
#include "ui/journal/breakdown_dialog.h"
#include "ui/journal/distribution_dialog.h"

namespace qn::ui {

std::optional<double> QtJournalPrompts::askBreakdown(const journal::BreakdownRequest& request) {
  BreakdownDialog dialog(request, parent_);
  // A cancelled or closed dialog gives no amount, so the caller can tell it apart from an entered
  // zero.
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
