// The grids of one window: a model and a view per sheet. An accepted edit
// in any of them may move totals and linked cells of the others (completed
// works into the P/L, the P/L into the B/S, the tax into both), so every
// grid of the set is redrawn after it.
#pragma once

#include <QObject>
#include <QTableView>
#include <vector>

#include "app/dialogs.h"
#include "ui/grid_model.h"

namespace qn::ui {

class GridSet : public QObject {
  Q_OBJECT
 public:
  GridSet(UserDialogs& dialogs, QObject* parent = nullptr);

  // A view of `sheet` owned by `parent`, sized to its texts.
  QTableView* add(session::GridSheet& sheet, QWidget* parent);
  // The model of a sheet of the set (nothing for another sheet).
  GridModel* modelOf(const session::GridSheet& sheet) const;
  QTableView* viewOf(const session::GridSheet& sheet) const;
  // Every grid shown again (after a change made outside the grids).
  void refreshAll();
  // Column widths to the texts shown now.
  void fitColumns();

 signals:
  // A grid took an edit; the set has been redrawn.
  void edited();

 private:
  void onModelChanged();
  static void fit(QTableView& view);

  UserDialogs& dialogs_;
  std::vector<GridModel*> models_;
  std::vector<QTableView*> views_;
  bool refreshing_ = false;
};

}  // namespace qn::ui
