// The window "建設工事の種類別完成工事高" over a completed-works distribution:
// the grid of work types with their current amounts and the manual and
// automatic increments, the choice of the column to write back, OK and
// キャンセル. The distribution decides every figure and message, its grid
// (journal::DistributionGrid) what the cells show and take; the window
// shows them and forwards the typed increments and the clicks.
#pragma once

#include <QDialog>

#ifndef Q_MOC_RUN
#include "journal/distribution_grid.h"
#include "keishin/distribution.h"
#endif

class QPushButton;
class QRadioButton;
class QTableView;

namespace qn::ui {

class GridModel;

class DistributionDialog : public QDialog {
  Q_OBJECT
 public:
  // `works` receives the result when OK distributes the change.
  DistributionDialog(keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works,
                     QWidget* parent = nullptr);

  keishin::CompletedWorksDistribution::Outcome outcome() const { return outcome_; }

  QTableView* grid() const { return grid_; }
  QRadioButton* manualOption() const { return manual_; }
  QRadioButton* automaticOption() const { return automatic_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  // The close box and Esc cancel as the button does.
  void reject() override;

 private:
  void okClicked();

  keishin::CompletedWorksDistribution& dialog_;
  store::WorkTypeRecord& works_;
  keishin::CompletedWorksDistribution::Outcome outcome_ =
      keishin::CompletedWorksDistribution::Outcome::Open;
  // The grid's rules; the model only shows them.
  journal::DistributionGrid sheet_;
  GridModel* model_;
  QTableView* grid_;
  QRadioButton* manual_;
  QRadioButton* automatic_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// Runs the window modally until it closes and tells how it closed; on
// Distributed `works` holds the new completed works.
keishin::CompletedWorksDistribution::Outcome runDistributionDialog(
    QWidget* parent, keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works);

}  // namespace qn::ui
