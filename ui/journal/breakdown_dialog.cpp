/*
 * BreakdownDialog shows a journal::BreakdownRequest: its title as the window title, the current
 * balance formatted with kAmountMask, and the sub-item's caption beside an amount box. OK closes
 * the dialog only when validateNumber reads the box as a number. amount() parses the box again on
 * every call, so the caller reads the value after exec returns.
 */
#include "ui/journal/breakdown_dialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/values.h"

namespace qn::ui {

namespace {

}  // namespace

BreakdownDialog::BreakdownDialog(const journal::BreakdownRequest& request, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("BreakdownDialog"));
  setWindowTitle(QString::fromStdString(request.title));
  setModal(true);
  auto* form = new QFormLayout;
  // The balance is formatted once, and the label is not updated while the dialog is open.
  current_ = new QLabel(QString::fromStdString(formatNumber(request.current, kAmountMask)));
  current_->setObjectName(QStringLiteral("LabelCurrent"));
  current_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  current_->setFrameShape(QFrame::Panel);
  current_->setFrameShadow(QFrame::Sunken);
  form->addRow(QStringLiteral("現状残高"), current_);
  amount_ = new QLineEdit;
  amount_->setObjectName(QStringLiteral("TextAmount"));
  amount_->setAlignment(Qt::AlignRight);
  // The box takes at most 13 characters.
  amount_->setMaxLength(13);
  form->addRow(QString::fromStdString(request.subItem), amount_);
  form->addRow(QString(), new QLabel(QStringLiteral("(単位：千円)")));

  confirm_ = new QPushButton(QStringLiteral("OK"));
  confirm_->setObjectName(QStringLiteral("CommandOk"));
  // Unlike the grid windows, OK is the default button here, so Enter in the amount box presses it.
  confirm_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("キャンセル"));
  cancel_->setObjectName(QStringLiteral("CommandCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(confirm_);
  buttons->addWidget(cancel_);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(form);
  outer->addLayout(buttons);
  connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The minimum width follows the title's width, so the title is not cut short.
  setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
}

std::optional<double> BreakdownDialog::amount() const {
  const NumberCheck n = validateNumber(amount_->text().toStdString());
  // Whatever validateNumber rejects comes back as nothing. Any value it accepts, zero included, is
  // returned.
  if (!n.valid) return std::nullopt;
  return n.value;
}

void BreakdownDialog::confirm() {
  // A box without a number stays open.
  if (!amount()) {
    // The text is selected, so the next typing replaces the rejected entry.
    QApplication::beep();
    amount_->selectAll();
    amount_->setFocus();
    return;
  }
  accept();
}

}  // namespace qn::ui
