// The tax tab: the add-back/deduction grid (SpreadZeiBethu), the year-end
// measures (ZeiSymSpread), the five results and the mode's note and status.
// Every edit of the grids reruns the computation (with the linkage of a
// simulation), so the results are shown again after each.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#ifndef Q_MOC_RUN
#include "session/workspace_taxtab.h"
#endif
#include "ui/grid_set.h"

namespace qn::ui {

class TaxTabPage : public QWidget {
  Q_OBJECT
 public:
  TaxTabPage(session::TaxTab& tax, GridSet& grids, QWidget* parent = nullptr);

  // Entering the tab: computed again from the working copy.
  void compute();
  // The results, note and status as the last computation left them.
  void showResults();
  QLabel* result(int k) const { return results_[static_cast<std::size_t>(k)]; }
  QLabel* statusLine() const { return status_; }

 private:
  session::TaxTab& tax_;
  GridSet& grids_;
  std::array<QLabel*, 5> results_{};
  QLabel* note_;
  QLabel* status_;
};

}  // namespace qn::ui
