// The profit-appropriation window "利益処分" over an appropriation session:
// the slip's lines in `SpreadSiwake決算` with the totals row (the engine's
// journal::AppropriationGrid), the totals and the difference, and "OK",
// "ｷｬﾝｾﾙ" and "印刷". The session decides the accounts offered, the totals,
// the difference and whether OK is accepted; the window shows them and
// forwards what is typed.
#pragma once

#include <QDialog>

#ifndef Q_MOC_RUN
#include "journal/appropriation_session.h"
#include "journal/slip_grid.h"
#endif

class QLabel;
class QPushButton;
class QTableView;

namespace qn::ui {

class GridModel;

class AppropriationWindow : public QDialog {
  Q_OBJECT
 public:
  AppropriationWindow(journal::AppropriationSession& session, QWidget* parent = nullptr);

  QTableView* grid() const { return grid_; }
  QLabel* differenceLabel() const { return sagaku_; }
  QLabel* totalsLabel() const { return sum_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* printButton() const { return print_; }

  // The close box and Esc cancel as "ｷｬﾝｾﾙ" does.
  void reject() override;

 private:
  void okClicked();
  void showTotals();

  journal::AppropriationSession& session_;
  // SpreadSiwake決算's rules; the model only shows them.
  journal::AppropriationGrid sheet_;
  GridModel* model_;
  QTableView* grid_;
  QLabel* sagaku_;
  QLabel* sum_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* print_;
};

// Runs the window modally: true when it was accepted (the session's OK
// succeeded), false when cancelled.
bool runAppropriationWindow(QWidget* parent, journal::AppropriationSession& session);

}  // namespace qn::ui
