// The B/S tab of the workspace: the assets grid (SpreadBs) and the
// liabilities-and-capital grid (SpreadBs2) side by side, and above them the
// two period buttons BsCalCmd whose faces the timer's balance check sets
// (red while a period does not balance); a click offers the adjustment of
// that period's difference.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#ifndef Q_MOC_RUN
#include "finance/linkage.h"
#include "session/workspace_bs.h"
#endif
#include "ui/grid_set.h"

namespace qn::ui {

class BsTabPage : public QWidget {
  Q_OBJECT
 public:
  BsTabPage(session::BsGrids& bs, GridSet& grids, UserDialogs& dialogs,
            finance::LinkageMemory* memory, QWidget* parent = nullptr);

  // One tick of the workspace's timer while this tab is shown.
  void timerCheck();
  // The faces as the last check left them.
  void showFaces();
  QPushButton* periodButton(finance::BsPeriod period) const {
    return buttons_[static_cast<int>(period)];
  }
  // Asks whether to book the proposed adjustment: the adjustment window by
  // default; tests answer it themselves.
  void setAdjustmentQuestion(std::function<bool(const finance::BsAdjustmentProposal&)> ask) {
    ask_ = std::move(ask);
  }
  // What a click on the period's button does.
  void adjust(finance::BsPeriod period);

 private:
  session::BsGrids& bs_;
  GridSet& grids_;
  UserDialogs& dialogs_;
  finance::LinkageMemory* memory_;
  std::array<QPushButton*, 2> buttons_{};
  std::function<bool(const finance::BsAdjustmentProposal&)> ask_;
};

}  // namespace qn::ui
