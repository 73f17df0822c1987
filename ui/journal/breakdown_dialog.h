// The breakdown dialog of a journal line: how much of the amount just
// entered belongs to the contained sub-item (労務費 → うち労務外注費 and the
// like). It shows the sub-item's balance "現状残高" and takes an amount;
// the journal checks the amount against the balance and asks again.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "journal/journal_prompts.h"

namespace qn::ui {

class BreakdownDialog final : public QDialog {
 public:
  explicit BreakdownDialog(const journal::BreakdownRequest& request, QWidget* parent = nullptr);

  // The amount typed; nothing while the box holds no number.
  std::optional<double> amount() const;

  QLineEdit* amountBox() const { return amount_; }
  QLabel* currentLabel() const { return current_; }
  QPushButton* confirmButton() const { return confirm_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void confirm();

  QLabel* current_;
  QLineEdit* amount_;
  QPushButton* confirm_;
  QPushButton* cancel_;
};

}  // namespace qn::ui
