// TEMPORARY: replaced by the real dialogs at merge.
// Until the completed-works distribution dialog and the profit-appropriation
// window exist, they answer as journal::AcceptingPrompts does: the
// automatic distribution, the appropriation as it stands.
#include "journal/journal_prompts.h"
#include "ui/appropriation_window.h"
#include "ui/distribution_dialog.h"

namespace qn::ui {

keishin::CompletedWorksDistribution::Outcome runDistributionDialog(
    QWidget*, keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works) {
  journal::AcceptingPrompts accepting;
  return accepting.distribute(dialog, works);
}

bool runAppropriationWindow(QWidget*, journal::AppropriationSession& session) {
  journal::AcceptingPrompts accepting;
  return accepting.appropriate(session);
}

}  // namespace qn::ui
