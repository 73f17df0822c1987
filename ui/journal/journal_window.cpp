/*
 * Form仕訳 is the journal-entry window. It owns a journal::JournalSession built from the services
 * and its own prompts, and a JournalSlipGrid over that session shown through a GridModel in a
 * SlipGridView. Around the grid are the title box, the slip counter with spin buttons, the totals
 * and difference labels, the command buttons and a row of nine status panels. Each command calls
 * one session method and then refresh, which reads everything shown back from the session,
 * including which buttons are enabled. Listeners added with onApproved run after each successful
 * approval, and those added with onClosed run on the first close only.
 */
#include "ui/journal/journal_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/values.h"
#include "journal/sample_session.h"
#include "ui/journal/sample_window.h"

namespace qn::ui {

namespace {

using journal::Side;

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString amount(double value) {
  // All amounts in this window use kAmountMask.
  return qs(formatNumber(value, kAmountMask));
}

QLabel* panel(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setMargin(1);
  return l;
}

// The widest name either account column offers.
int widestAccount(const QFontMetrics& fm, bool extended) {
  int w = 0;
  // Both columns are measured, and the extended flag chooses which account lists are offered.
  for (Side side : {Side::Debit, Side::Credit})
    for (const std::string& a : journal::columnAccounts(side, extended))
      w = std::max(w, fm.horizontalAdvance(QString::fromStdString(a)));
  return w;
}

}  // namespace

Form仕訳::Form仕訳(JournalFormServices services, QWidget* parent)
    : QWidget(parent), s_(std::move(services)), prompts_(this) {
  setObjectName(QStringLiteral("Form仕訳"));
  setWindowTitle(QStringLiteral("仕訳"));
  // The session is made in the body because it takes prompts_, which has already been built from
  // this window.
  journal_ =
      std::make_unique<journal::JournalSession>(s_.session, s_.dialogs, prompts_, s_.options);

  // The title, the slip counter with its spin button and the unit.
  title_ = new QLineEdit;
  title_->setObjectName(QStringLiteral("TextSiwakeTitle"));
  counter_ = new QLabel;
  counter_->setObjectName(QStringLiteral("LabelVageCounter"));
  counter_->setAlignment(Qt::AlignCenter);
  counter_->setFrameShape(QFrame::Panel);
  counter_->setFrameShadow(QFrame::Sunken);
  // The counter is wide enough for three-digit numbers on both sides of the slash.
  counter_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000/000")) + 12);
  auto* spin = new QWidget;
  spin->setObjectName(QStringLiteral("SpinButton1"));
  auto* spinLayout = new QVBoxLayout(spin);
  spinLayout->setContentsMargins(0, 0, 0, 0);
  spinLayout->setSpacing(0);
  spinUp_ = new QToolButton;
  spinUp_->setArrowType(Qt::UpArrow);
  spinUp_->setObjectName(QStringLiteral("SpinUp"));
  spinDown_ = new QToolButton;
  spinDown_->setArrowType(Qt::DownArrow);
  spinDown_->setObjectName(QStringLiteral("SpinDown"));
  for (QToolButton* b : {spinUp_, spinDown_}) {
    b->setFixedSize(22, 12);
    spinLayout->addWidget(b);
  }
  auto* unit = new QLabel(QStringLiteral("(単位：千円)"));
  unit->setObjectName(QStringLiteral("Label34"));
  auto* top = new QHBoxLayout;
  top->addWidget(title_, 1);
  top->addSpacing(12);
  top->addWidget(counter_);
  top->addWidget(spin);
  top->addSpacing(12);
  top->addWidget(unit);

  // The grid of the lines and the totals.
  grid_ = new SlipGridView(s_.dialogs);
  // The sheet refers to the session, and the model refers to the sheet, so they are created in
  // this order.
  sheet_ = std::make_unique<journal::JournalSlipGrid>(*journal_, s_.options.extendedItems);
  model_ = new GridModel(*sheet_, s_.dialogs, this);
  grid_->setModel(model_);
  // Header sections exist only after the model is set, so sizing must follow setModel.
  sizeColumns();

  sum_ = new QLabel;
  sum_->setObjectName(QStringLiteral("SumSpredLabel"));
  difference_ = new QLabel;
  difference_->setObjectName(QStringLiteral("SagakuLbl"));
  difference_->setFrameShape(QFrame::Panel);
  difference_->setFrameShadow(QFrame::Sunken);
  difference_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("差額 999,999,999")) +
                               16);
  difference_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* sums = new QHBoxLayout;
  sums->addStretch(1);
  sums->addWidget(sum_);
  sums->addSpacing(12);
  sums->addWidget(difference_);

  // The buttons: samples on the left, the slip's commands on the right.
  auto* buttons = new QHBoxLayout;
  buttonSelc_[0] = addButton("ButtonSelc_0", "(&A)自動仕訳の選択");
  buttonSelc_[1] = addButton("ButtonSelc_1", "(&T)任意仕訳登録");
  command1_[0] = addButton("Command1_0", "(&K)伝票の承認");
  command1_[1] = addButton("Command1_1", "(&C)クリア");
  command1_[2] = addButton("Command1_2", "(&S)伝票の起票");
  command1_[3] = addButton("Command1_3", "(&R)逆仕訳");
  command3_[0] = addButton("Command3_0", "(&P)印刷");
  command3_[1] = addButton("Command3_1", "(&C)閉じる");
  for (QPushButton* b : buttonSelc_) buttons->addWidget(b);
  buttons->addStretch(1);
  for (QPushButton* b : command1_) buttons->addWidget(b);
  buttons->addSpacing(12);
  for (QPushButton* b : command3_) buttons->addWidget(b);

  // StatusBar1: the account and balance of the debit (2, 4) and credit
  // (7, 9) cell of the line being edited.
  auto* status = new QWidget;
  status->setObjectName(QStringLiteral("StatusBar1"));
  auto* statusRow = new QHBoxLayout(status);
  statusRow->setContentsMargins(0, 0, 0, 0);
  statusRow->setSpacing(2);
  const int name = widestAccount(fontMetrics(), s_.options.extendedItems) + 8;
  const int balance = fontMetrics().horizontalAdvance(QStringLiteral("-999,999,999")) + 8;
  // Panel n is stored at index n - 1. Panel 5 takes the stretch, which pushes the credit panels to
  // the right.
  for (int n = 1; n <= 9; ++n) {
    QLabel* p = panel(status);
    p->setObjectName(QStringLiteral("Panel%1").arg(n));
    panels_[std::size_t(n - 1)] = p;
    if (n == 2 || n == 7) p->setMinimumWidth(name);
    if (n == 4 || n == 9) {
      p->setMinimumWidth(balance);
      p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    statusRow->addWidget(p, n == 5 ? 1 : 0);
  }
  statusPanel(1)->setText(QStringLiteral("借方"));
  statusPanel(3)->setText(QStringLiteral("残高"));
  statusPanel(6)->setText(QStringLiteral("貸方"));
  statusPanel(8)->setText(QStringLiteral("残高"));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 2);
  outer->addLayout(top);
  outer->addWidget(grid_, 1);
  outer->addLayout(sums);
  outer->addLayout(buttons);
  outer->addWidget(status);

  connect(title_, &QLineEdit::textEdited, this,
          [this](const QString& text) { journal_->setTitle(text.toStdString()); });
  // An accepted cell edit can change the totals, the counter and the buttons, so everything is
  // read back from the session.
  connect(model_, &GridModel::cellEdited, this, [this] { refresh(); });
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { showStatus(); });
  connect(spinUp_, &QToolButton::clicked, this, [this] { showNext(); });
  connect(spinDown_, &QToolButton::clicked, this, [this] { showPrevious(); });
  connect(command1_[0], &QPushButton::clicked, this, [this] { approve(); });
  connect(command1_[1], &QPushButton::clicked, this, [this] { clearSlip(); });
  connect(command1_[2], &QPushButton::clicked, this, [this] { newSlip(); });
  connect(command1_[3], &QPushButton::clicked, this, [this] { reverse(); });
  connect(command3_[0], &QPushButton::clicked, this, [this] { print(); });
  connect(command3_[1], &QPushButton::clicked, this, [this] {
    // In its MDI child the window closes with its frame.
    if (parentWidget())
      parentWidget()->close();
    else
      close();
  });
  connect(buttonSelc_[0], &QPushButton::clicked, this, [this] { chooseSample(); });
  connect(buttonSelc_[1], &QPushButton::clicked, this, [this] { registerSample(); });
}

Form仕訳::~Form仕訳() = default;

QPushButton* Form仕訳::addButton(const char* name, const char* caption) {
  // The button has no parent until its layout is installed on this window.
  auto* b = new QPushButton(QString::fromUtf8(caption));
  b->setObjectName(QString::fromUtf8(name));
  // Enter in the grid therefore finishes the cell rather than pressing a command.
  b->setAutoDefault(false);
  return b;
}

void Form仕訳::sizeColumns() {
  const QFontMetrics fm = grid_->fontMetrics();
  // Account cells take the longest name with the drop-down's arrow.
  const int account = widestAccount(fm, s_.options.extendedItems) + 40;
  // The amount columns fit both the widest amount and their caption.
  const int number = std::max(fm.horizontalAdvance(QStringLiteral("999,999,999")),
                              fm.horizontalAdvance(QStringLiteral("金　　額"))) +
                     20;
  // A description of some twenty characters in view.
  const int memo = fm.horizontalAdvance(QString(20, QChar(0x6458))) + 12;
  QHeaderView* h = grid_->horizontalHeader();
  // Interactive mode lets the user drag column widths. The last section stretches to fill the
  // rest.
  h->setSectionResizeMode(QHeaderView::Interactive);
  h->resizeSection(kDebitAccount, account);
  h->resizeSection(kCreditAccount, account);
  h->resizeSection(kDebitAmount, number);
  h->resizeSection(kCreditAmount, number);
  h->resizeSection(kMemo, memo);
  h->setStretchLastSection(true);
  grid_->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
  // Fixed row heights let preferredSize count the grid's height as rows times the default size.
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

QSize Form仕訳::preferredSize() const {
  const QHeaderView* h = grid_->horizontalHeader();
  const QHeaderView* v = grid_->verticalHeader();
  int width = v->sizeHint().width() + 2 * grid_->frameWidth() + 4;
  for (int c = 0; c < kSlipColumns; ++c) width += h->sectionSize(c);
  const int rows = model_->rowCount();
  const int gridHeight =
      h->sizeHint().height() + rows * v->defaultSectionSize() + 2 * grid_->frameWidth() + 2;
  const QMargins m = layout()->contentsMargins();
  const int spacing = layout()->spacing();
  // The outer layout holds five items, so four spacings lie between them.
  int height = m.top() + m.bottom() + gridHeight + 4 * spacing;
  for (int i = 0; i < layout()->count(); ++i) {
    QLayoutItem* item = layout()->itemAt(i);
    // Every item other than the grid adds its own size hint.
    if (item->widget() != grid_) height += item->sizeHint().height();
  }
  // The result is never narrower than the layout's minimum width.
  width = std::max(width + m.left() + m.right(), layout()->minimumSize().width());
  return {width, height};
}

session::Result<void> Form仕訳::open() {
  auto r = journal_->open();
  // The refresh runs even when opening fails. The cursor is placed only after a successful open.
  refresh();
  if (r) grid_->setCurrentIndex(model_->index(0, kDebitAccount));
  return r;
}

void Form仕訳::refresh() {
  const journal::JournalSession& j = *journal_;
  model_->refresh();
  title_->setText(qs(j.shown().title));
  title_->setReadOnly(!j.editable());
  counter_->setText(qs(j.counterText()));
  const finance::SlipTotals t = j.totals();
  sum_->setText(QStringLiteral("借方合計 ") + amount(t.debit) + QStringLiteral("　貸方合計 ") +
                amount(t.credit));
  difference_->setText(QStringLiteral("差額 ") + amount(t.difference));
  // A non-zero difference is shown in red.
  difference_->setStyleSheet(t.difference != 0 ? QStringLiteral("color: red;") : QString());
  const bool editable = j.editable();
  command1_[0]->setEnabled(editable);
  // Clear needs an editable slip that the session also allows to be cleared. Reverse is offered
  // only while the slip shown is not editable.
  command1_[1]->setEnabled(editable && j.clearEnabled());
  command1_[3]->setEnabled(!editable);
  buttonSelc_[0]->setEnabled(editable);
  // For example, while slip 3 of 5 is shown both spin buttons are enabled; at 5 of 5 only the down
  // button is.
  spinUp_->setEnabled(j.shownNumber() < j.slipCount());
  spinDown_->setEnabled(j.shownNumber() > 1);
  showStatus();
}

void Form仕訳::showStatus() {
  const QModelIndex at = grid_->currentIndex();
  // The totals row and any rows below it count as no line (-1).
  const int line = at.isValid() && at.row() < kTotalsRow ? at.row() : -1;
  const auto debit = journal_->status(line, Side::Debit);
  const auto credit = journal_->status(line, Side::Credit);
  statusPanel(2)->setText(qs(debit.first));
  statusPanel(4)->setText(qs(debit.second));
  statusPanel(7)->setText(qs(credit.first));
  statusPanel(9)->setText(qs(credit.second));
}

void Form仕訳::onApproved(std::function<void(int)> listener) {
  approvedListeners_.push_back(std::move(listener));
}

void Form仕訳::onClosed(std::function<void()> listener) {
  closedListeners_.push_back(std::move(listener));
}

void Form仕訳::approve() {
  // The optional hook runs before the session tries to approve the slip.
  if (s_.beforeApproval) s_.beforeApproval();
  const session::Result<int> r = journal_->approve();
  // The refresh comes before any message, so the grid shows the session's state behind the box.
  refresh();
  if (!r) {
    // A refusal says why, in its own box; a cancelled appropriation says nothing.
    if (!r.failure().message.empty())
      s_.dialogs.showMessage(r.failure().caption.empty() ? std::string(journal::kApprovalTitle)
                                                         : r.failure().caption,
                             r.failure().message);
    return;
  }
  // Listeners receive the number that approve returned.
  for (const auto& l : approvedListeners_) l(*r);
  command3_[1]->setFocus();
}

void Form仕訳::clearSlip() {
  journal_->clear();
  refresh();
  grid_->setCurrentIndex(model_->index(0, kDebitAccount));
}

void Form仕訳::newSlip() {
  journal_->newSlip();
  refresh();
  title_->setFocus();
  title_->selectAll();
}

void Form仕訳::reverse() {
  // The window is redrawn only when the session reports that it reversed the slip.
  if (journal_->reverse()) refresh();
}

void Form仕訳::showNext() {
  if (journal_->showNext()) refresh();
}

void Form仕訳::showPrevious() {
  if (journal_->showPrevious()) refresh();
}

void Form仕訳::print() {
  if (!s_.printList) return;
  const auto outcome = s_.printList();
  // Only NoDevice and Failed show the printer message. Any other outcome, or no outcome at all,
  // shows nothing.
  if (outcome &&
      (*outcome == reports::PrintOutcome::NoDevice || *outcome == reports::PrintOutcome::Failed))
    s_.dialogs.showMessage(std::string(kPrintTitle), std::string(kPrinterErrorMessage));
}

void Form仕訳::chooseSample() {
  journal::SampleLibrary* library = s_.samples ? s_.samples() : nullptr;
  // Samples are not offered without a library or while the slip cannot be edited.
  if (!library || !journal_->editable()) return;
  journal::SampleSession session(*library, s_.dialogs, s_.options.extendedItems);
  科目サンプルfrm window(session, this);
  window.exec();
  // fillFromWindow is called however the sample window closed, and it decides from the session
  // what to copy into the slip.
  journal::fillFromWindow(*journal_, session, s_.dialogs);
  refresh();
}

void Form仕訳::registerSample() {
  journal::SampleLibrary* library = s_.samples ? s_.samples() : nullptr;
  if (!library) return;
  (void)journal::registerSlipAsSample(*journal_, *library, s_.dialogs);
}

void Form仕訳::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // closed_ makes the listeners run only once, even when more than one close event arrives.
  if (closed_) return;
  closed_ = true;
  for (const auto& l : closedListeners_) l();
}

}  // namespace qn::ui
