// The profit-appropriation window "利益処分" over an appropriation session:
// the slip's lines in `SpreadSiwake決算` with the totals row, the totals
// and the difference, and "OK", "ｷｬﾝｾﾙ" and "印刷". The session decides
// the accounts offered, the totals, the difference and whether OK is
// accepted; the window shows them and forwards what is typed.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>

#ifndef Q_MOC_RUN
#include "journal/appropriation_session.h"
#endif

class QLabel;
class QPushButton;
class QTableView;

namespace qn::ui {

// The grid: the slip's lines (at least a slip's worth of rows) and the
// totals row "合　　計"; account cells choose from the session's lists.
class AppropriationModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  AppropriationModel(journal::AppropriationSession& session, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int totalRow() const { return rowCount() - 1; }

 signals:
  // An edit changed the totals.
  void linesChanged();

 private:
  journal::AppropriationSession& session_;
  int lineRows_ = 0;
};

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
  AppropriationModel* model_;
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
