#include "ui/journal/appropriation_window.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/values.h"
#include "journal/slip.h"
#include "session/form_values.h"
#include "ui/grid_model.h"

namespace qn::ui {

namespace {

using journal::Side;

enum Column { kDebitAccount, kDebitAmount, kCreditAccount, kCreditAmount, kMemo, kColumns };

constexpr std::array<const char*, kColumns> kHeaders = {
    "借方科目", "金　　額", "貸方科目", "金　　額", "摘　　　　　　要",
};
constexpr auto kTotalCaption = "合　　計";

QString amountText(double v) {
  return QString::fromStdString(formatNumber(v, kAmountMask));
}

Side sideOf(int column) {
  return column < kCreditAccount ? Side::Debit : Side::Credit;
}

bool isAmountColumn(int column) {
  return column == kDebitAmount || column == kCreditAmount;
}

bool isAccountColumn(int column) {
  return column == kDebitAccount || column == kCreditAccount;
}

}  // namespace

AppropriationModel::AppropriationModel(journal::AppropriationSession& session, QObject* parent)
    : QAbstractTableModel(parent),
      session_(session),
      lineRows_(std::max(journal::kMaxLines, static_cast<int>(session.lines().size()))) {}

int AppropriationModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : lineRows_ + 1;
}

int AppropriationModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant AppropriationModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), column = index.column();
  const bool total = row == totalRow();
  const auto& lines = session_.lines();
  const finance::SlipLine line = !total && static_cast<std::size_t>(row) < lines.size()
                                     ? lines[static_cast<std::size_t>(row)]
                                     : finance::SlipLine{};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      if (total) {
        if (isAccountColumn(column)) return QString::fromUtf8(kTotalCaption);
        if (column == kDebitAmount) return amountText(session_.totals().debit);
        if (column == kCreditAmount) return amountText(session_.totals().credit);
        return QString();
      }
      switch (column) {
        case kDebitAccount:
          return QString::fromStdString(line.debitAccount);
        case kCreditAccount:
          return QString::fromStdString(line.creditAccount);
        case kDebitAmount:
          return line.debitAmount == 0 ? QString() : amountText(line.debitAmount);
        case kCreditAmount:
          return line.creditAmount == 0 ? QString() : amountText(line.creditAmount);
        default:
          return QString::fromStdString(line.memo);
      }
    case Qt::ToolTipRole:
      if (total || !isAccountColumn(column)) return {};
      return QString::fromStdString(column == kDebitAccount ? line.debitAccount
                                                            : line.creditAccount);
    case GridModel::kChoicesRole: {
      if (total || !isAccountColumn(column)) return {};
      // A blank entry first, so a line's account can be taken away again.
      QStringList list{QString()};
      for (const std::string& a : session_.columnAccounts(sideOf(column)))
        list.push_back(QString::fromStdString(a));
      return list;
    }
    case Qt::TextAlignmentRole:
      if (isAmountColumn(column)) return int(Qt::AlignRight | Qt::AlignVCenter);
      if (total) return int(Qt::AlignCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
      const double v =
          total ? (column == kDebitAmount ? session_.totals().debit : session_.totals().credit)
          : column == kDebitAmount ? line.debitAmount
                                   : line.creditAmount;
      if (isAmountColumn(column) && amountText(v).startsWith(QLatin1Char('-')))
        return QBrush(Qt::red);
      return {};
    }
    case Qt::BackgroundRole:
      return total ? QBrush(QColor(0xF0, 0xF0, 0xF0)) : QBrush(Qt::white);
    default:
      return {};
  }
}

QVariant AppropriationModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return QString::fromUtf8(kHeaders[static_cast<std::size_t>(section)]);
}

bool AppropriationModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const auto row = static_cast<std::size_t>(index.row());
  const int column = index.column();
  const std::string typed = value.toString().toStdString();
  if (isAmountColumn(column) && trimBlanks(typed) == "=") {
    session_.enterDifference(row, sideOf(column));
  } else {
    finance::SlipLine line =
        row < session_.lines().size() ? session_.lines()[row] : finance::SlipLine{};
    switch (column) {
      case kDebitAccount:
        line.debitAccount = typed;
        break;
      case kCreditAccount:
        line.creditAccount = typed;
        break;
      case kDebitAmount:
        line.debitAmount = session::readNumberField(typed).value;
        break;
      case kCreditAmount:
        line.creditAmount = session::readNumberField(typed).value;
        break;
      default:
        line.memo = typed;
    }
    session_.setLine(row, std::move(line));
  }
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumns - 1));
  emit dataChanged(this->index(totalRow(), 0), this->index(totalRow(), kColumns - 1));
  emit linesChanged();
  return true;
}

Qt::ItemFlags AppropriationModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.row() != totalRow()) f |= Qt::ItemIsEditable;
  return f;
}

AppropriationWindow::AppropriationWindow(journal::AppropriationSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setWindowTitle(QStringLiteral("利益処分"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  model_ = new AppropriationModel(session_, this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("SpreadSiwake決算"));
  grid_->setModel(model_);
  grid_->setItemDelegate(new ChoiceDelegate(grid_));
  grid_->verticalHeader()->hide();
  // The rows share the grid's height, so the totals row ends it.
  const QFontMetrics fm = grid_->fontMetrics();
  grid_->verticalHeader()->setMinimumSectionSize(fm.height() + 4);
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
  grid_->setColumnWidth(kMemo, fm.horizontalAdvance(QString::fromUtf8(kHeaders[kMemo])) + 16);
  grid_->horizontalHeader()->setStretchLastSection(true);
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
  connect(model_, &AppropriationModel::linesChanged, this, &AppropriationWindow::showTotals);
  showTotals();
  // 8500 × 7935 twips, or wider when the columns need it.
  int width = 2 * grid_->frameWidth() + 4;
  for (int c = 0; c < kColumns; ++c) width += grid_->columnWidth(c);
  const QMargins m = layout->contentsMargins();
  resize(std::max(567, width + m.left() + m.right()), 529);
}

void AppropriationWindow::showTotals() {
  QString sums = QStringLiteral("借方合計 ");
  sums.append(amountText(session_.totals().debit));
  sums.append(QStringLiteral("　　貸方合計 "));
  sums.append(amountText(session_.totals().credit));
  sum_->setText(sums);
  sagaku_->setText(amountText(session_.difference()));
}

void AppropriationWindow::okClicked() {
  // A cell still being typed (OK pressed by its key) is finished first.
  ok_->setFocus(Qt::OtherFocusReason);
  if (session_.ok()) QDialog::accept();
}

void AppropriationWindow::reject() {
  session_.cancel();
  QDialog::reject();
}

bool runAppropriationWindow(QWidget* parent, journal::AppropriationSession& session) {
  AppropriationWindow window(session, parent);
  return window.exec() == QDialog::Accepted && session.accepted();
}

}  // namespace qn::ui
