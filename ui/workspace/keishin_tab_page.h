// The keishin result tab: the summary grid (vaSpreadKeisinSamary), the
// three option pairs of the evaluation and the scores it gave. Entering
// the tab or choosing an option moves the edits into the session and runs
// the evaluation again.
#pragma once

#include <QButtonGroup>
#include <QWidget>
#include <array>

#ifndef Q_MOC_RUN
#include "app/context.h"
#include "keishin/score_tables.h"
#include "session/session.h"
#include "session/workspace.h"
#include "ui/workspace/keishin_scores_sheet.h"
#endif
#include "ui/grid_set.h"

namespace qn::ui {

class KeishinTabPage : public QWidget {
  Q_OBJECT
 public:
  // `options` holds the choices (Kishin: KanAvrg, jikoshn, shokuin).
  KeishinTabPage(session::Workspace& workspace, session::Session& session,
                 const keishin::Class経審Tables_Serach& tables, StartupSettings& options,
                 GridSet& grids, QWidget* parent = nullptr);

  // Commits the working copy, evaluates it and shows the result.
  void compute();
  // OptionGkanDaka, OptionJikosihon, OptionShokuin.
  QButtonGroup* options(int k) const { return groups_[static_cast<std::size_t>(k)]; }
  const KeishinScoresSheet& scores() const { return scores_; }

 signals:
  // "エクセル保存": the summary grid as a workbook.
  void workbookRequested();

 private:
  int& choice(int k);
  keishin::KeishinChoices choicesShown() const;

  session::Workspace& workspace_;
  session::Session& session_;
  const keishin::Class経審Tables_Serach& tables_;
  StartupSettings& options_;
  GridSet& grids_;
  KeishinScoresSheet scores_;
  std::array<QButtonGroup*, 3> groups_{};
};

}  // namespace qn::ui
