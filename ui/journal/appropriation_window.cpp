/*
 * AppropriationWindow builds a modal dialog around journal::AppropriationSession. An
 * AppropriationGrid built from the session feeds a GridModel shown in the table, two labels show
 * the session's totals and difference, and OK and cancel call the session's ok and cancel. After
 * every accepted cell edit, showTotals reads the figures from the session again.
 * runAppropriationWindow counts the window as accepted only when the session's accepted flag also
 * holds.
 */
#include "ui/journal/appropriation_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/grid_model.h"

namespace qn::ui {

namespace {

using enum journal::SlipColumn;
using journal::kSlipColumns;

QString amountText(double v) {
  // Amounts use the same formatting as the grid's cells, so the labels match the totals row.
  return QString::fromStdString(journal::gridAmountText(v));
}

}  // namespace

AppropriationWindow::AppropriationWindow(journal::AppropriationSession& session, QWidget* parent)
    : QDialog(parent), session_(session), sheet_(session) {
  setWindowTitle(QStringLiteral("利益処分"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  model_ = new GridModel(sheet_, session_.dialogs(), this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("SpreadSiwake決算"));
  grid_->setModel(model_);
  // The view owns the delegate, which gives account cells their drop-down lists.
  grid_->setItemDelegate(new ChoiceDelegate(grid_));
  grid_->verticalHeader()->hide();
  // The rows share the grid's height, so the totals row ends it.
  const QFontMetrics fm = grid_->fontMetrics();
  grid_->verticalHeader()->setMinimumSectionSize(fm.height() + 4);
  // In Stretch mode the rows share the viewport's height. The minimum section size keeps each row
  // at least one text line plus 4 pixels tall.
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  // Accounts as long as the common ones; a longer one shows whole in its tip.
  const int accountWidth = fm.horizontalAdvance(QStringLiteral("利益準備金積立額（利益処分）")) + 8;
  const int amountWidth = fm.horizontalAdvance(QStringLiteral("999,999,999")) + 8;
  grid_->setColumnWidth(kDebitAccount, accountWidth);
  grid_->setColumnWidth(kCreditAccount, accountWidth);
  grid_->setColumnWidth(kDebitAmount, amountWidth);
  grid_->setColumnWidth(kCreditAmount, amountWidth);
  // The memo column is only as wide as its caption, and stretching the last section gives it
  // whatever width is left.
  grid_->setColumnWidth(
      kMemo, fm.horizontalAdvance(model_->headerData(kMemo, Qt::Horizontal).toString()) + 16);
  grid_->horizontalHeader()->setStretchLastSection(true);
  // The cursor starts on the first line's debit account.
  grid_->setCurrentIndex(model_->index(0, kDebitAccount));
  layout->addWidget(grid_, 1);

  auto* figures = new QHBoxLayout;
  sum_ = new QLabel(this);
  sum_->setObjectName(QStringLiteral("SumSpredLabel"));
  sagaku_ = new QLabel(this);
  sagaku_->setObjectName(QStringLiteral("SagakuLbl"));
  sagaku_->setFrameShape(QFrame::Panel);
  sagaku_->setFrameShadow(QFrame::Sunken);
  sagaku_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sagaku_->setMinimumWidth(100);
  figures->addWidget(sum_);
  figures->addStretch(1);
  figures->addWidget(new QLabel(QStringLiteral("差額"), this));
  figures->addWidget(sagaku_);
  layout->addLayout(figures);

  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  print_ = new QPushButton(QStringLiteral("印刷"), this);
  // Nothing is printed from this window.
  print_->setEnabled(false);
  for (QPushButton* b : {ok_, cancel_, print_}) {
    // Enter finishes a typed cell rather than pressing a button.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &AppropriationWindow::okClicked);
  connect(cancel_, &QPushButton::clicked, this, &AppropriationWindow::reject);
  connect(model_, &GridModel::cellEdited, this, &AppropriationWindow::showTotals);
  // The labels are filled once here, before any edit arrives.
  showTotals();
  // 8500 × 7935 twips, or wider when the columns need it.
  int width = 2 * grid_->frameWidth() + 4;
  for (int c = 0; c < kSlipColumns; ++c) width += grid_->columnWidth(c);
  const QMargins m = layout->contentsMargins();
  // The width is at least 567 pixels, and more when the summed columns plus frames and margins
  // exceed that. For example, columns of 600 with a frame of 1 and margins of 9 each give 600 + 2
  // + 4 + 18 = 624. The height is fixed at 529.
  resize(std::max(567, width + m.left() + m.right()), 529);
}

void AppropriationWindow::showTotals() {
  const finance::SlipTotals t = session_.totals();
  QString sums = QStringLiteral("借方合計 ");
  sums.append(amountText(t.debit));
  sums.append(QStringLiteral("　　貸方合計 "));
  sums.append(amountText(t.credit));
  sum_->setText(sums);
  sagaku_->setText(amountText(t.difference));
}

void AppropriationWindow::okClicked() {
  // A cell still being typed (OK pressed by its key) is finished first.
  ok_->setFocus(Qt::OtherFocusReason);
  // When the session refuses OK, the dialog stays open with the lines as they were typed.
  if (session_.ok()) QDialog::accept();
}

void AppropriationWindow::reject() {
  // Because reject is overridden, Esc, the close box and the button all reach session_.cancel
  // before the dialog closes.
  session_.cancel();
  QDialog::reject();
}

bool runAppropriationWindow(QWidget* parent, journal::AppropriationSession& session) {
  AppropriationWindow window(session, parent);
  // exec returns Accepted only from okClicked after session_.ok succeeded; the session's own flag
  // must also agree.
  return window.exec() == QDialog::Accepted && session.accepted();
}

}  // namespace qn::ui
