// The small window that offers to book a B/S period's rounding difference:
// the period, the message, both totals and the amount, with confirm and
// cancel.
#pragma once

#include <QDialog>

#ifndef Q_MOC_RUN
#include "finance/bs_adjustment.h"
#endif

class QLabel;

namespace qn::ui {

class BsAdjustmentDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BsAdjustmentDialog(const finance::BsAdjustmentProposal& proposal,
                              QWidget* parent = nullptr);
  // The texts shown: the period, the message, 資産合計, 負債・資本合計 and the
  // amount, for tests.
  QString periodText() const;
  QString messageText() const;
  QString assetsText() const;
  QString liabilitiesText() const;
  QString amountText() const;

 private:
  QLabel* period_;
  QLabel* message_;
  QLabel* assets_;
  QLabel* liabilities_;
  QLabel* amount_;
};

}  // namespace qn::ui
