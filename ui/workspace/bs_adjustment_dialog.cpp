/*
 * Builds the modal window for a B/S period's rounding-difference proposal: the period in bold, the
 * message, then the two totals and the difference, each right-aligned. OK accepts and Cancel
 * rejects, so the caller reads the answer from exec(). The getters return the labels' texts.
 */
#include "ui/workspace/bs_adjustment_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/values.h"

namespace qn::ui {

namespace {

QString amount(double v) {
  // Every amount uses the same number mask followed by the 千円 unit.
  return QString::fromStdString(formatNumber(v, kAmountMask)) + QStringLiteral(" 千円");
}

QLabel* rightAligned(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

}  // namespace

BsAdjustmentDialog::BsAdjustmentDialog(const finance::BsAdjustmentProposal& p, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("貸借対照表の 借方/貸方 端数の調整"));
  // Modal, so exec() waits until a button or the close box answers; closing the window counts as a
  // reject.
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  period_ = new QLabel(QString::fromStdString(p.periodCaption), this);
  QFont bold = period_->font();
  bold.setBold(true);
  period_->setFont(bold);
  layout->addWidget(period_);
  // The message keeps its own line breaks.
  message_ = new QLabel(QString::fromStdString(p.message).remove(QLatin1Char('\r')), this);
  message_->setWordWrap(true);
  layout->addWidget(message_);
  auto* figures = new QFormLayout;
  assets_ = rightAligned(amount(p.assets), this);
  liabilities_ = rightAligned(amount(p.liabilitiesAndCapital), this);
  amount_ = rightAligned(amount(p.amount), this);
  figures->addRow(QStringLiteral("資産合計"), assets_);
  figures->addRow(QStringLiteral("負債・資本合計"), liabilities_);
  figures->addRow(QStringLiteral("差額"), amount_);
  layout->addLayout(figures);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QString BsAdjustmentDialog::periodText() const {
  return period_->text();
}
QString BsAdjustmentDialog::messageText() const {
  return message_->text();
}
QString BsAdjustmentDialog::assetsText() const {
  return assets_->text();
}
QString BsAdjustmentDialog::liabilitiesText() const {
  return liabilities_->text();
}
QString BsAdjustmentDialog::amountText() const {
  return amount_->text();
}

}  // namespace qn::ui
