#include "ui/journal/slip_grid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cmath>

#include "app/values.h"

namespace qn::ui {

namespace {

using journal::Side;

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

QStringList listOf(const std::vector<std::string>& names) {
  QStringList out;
  for (const std::string& n : names) out << qs(n);
  return out;
}

bool isAccount(int column) {
  return column == kDebitAccount || column == kCreditAccount;
}

bool isAmount(int column) {
  return column == kDebitAmount || column == kCreditAmount;
}

Side sideOf(int column) {
  return column <= kDebitAmount ? Side::Debit : Side::Credit;
}

// An amount as the box takes it again: no separators, no trailing zeros.
QString plainAmount(double amount) {
  return amount == 0 ? QString() : QString::number(amount, 'g', 15);
}

}  // namespace

SlipGridModel::SlipGridModel(journal::JournalSession& journal, UserDialogs& dialogs,
                             bool extendedItems, QObject* parent)
    : QAbstractTableModel(parent),
      journal_(journal),
      dialogs_(dialogs),
      debitAccounts_(listOf(journal::columnAccounts(Side::Debit, extendedItems))),
      creditAccounts_(listOf(journal::columnAccounts(Side::Credit, extendedItems))) {}

int SlipGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kTotalsRow + 1;
}

int SlipGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kSlipColumns;
}

QVariant SlipGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
  if (o == Qt::Horizontal) {
    static const char* const captions[kSlipColumns] = {"借方科目", "金　　額", "貸方科目",
                                                       "金　　額", "摘　　　　　　要"};
    return section >= 0 && section < kSlipColumns ? QString::fromUtf8(captions[section])
                                                  : QVariant();
  }
  return section < kTotalsRow ? QVariant(QString::number(section + 1)) : QVariant(QString());
}

QVariant SlipGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), column = index.column();
  if (row == kTotalsRow) {
    const finance::SlipTotals t = journal_.totals();
    switch (role) {
      case Qt::DisplayRole:
        if (isAccount(column)) return QStringLiteral("合　　計");
        if (isAmount(column))
          return qs(formatNumber(column == kDebitAmount ? t.debit : t.credit, kAmountMask));
        return QString();
      case Qt::TextAlignmentRole:
        return isAmount(column) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                : int(Qt::AlignHCenter | Qt::AlignVCenter);
      case Qt::BackgroundRole:
        return QColor(255, 255, 204);
      case Qt::ForegroundRole:
        return QColor(Qt::black);
      default:
        return {};
    }
  }
  const journal::SlipLine& line = journal_.shown().lines[std::size_t(row)];
  if (column == kMemo) {
    if (role == Qt::DisplayRole || role == Qt::EditRole) return qs(line.memo);
    if (role == Qt::BackgroundRole && !journal_.editable()) return QColor(240, 240, 240);
    return {};
  }
  const journal::SlipSide& side = line.side(sideOf(column));
  switch (role) {
    case Qt::DisplayRole:
      if (isAccount(column)) return qs(side.account);
      if (side.amount == 0 && !side.hasAccount()) return QString();
      return qs(formatNumber(side.amount, kAmountMask));
    case Qt::EditRole:
      return isAccount(column) ? qs(side.account) : plainAmount(side.amount);
    case Qt::TextAlignmentRole:
      return isAmount(column) ? int(Qt::AlignRight | Qt::AlignVCenter)
                              : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      if (isAmount(column) && side.amount < 0) return QColor(Qt::red);
      return {};
    case Qt::BackgroundRole:
      if (!journal_.editable()) return QColor(240, 240, 240);
      return {};
    case kChoicesRole:
      if (!isAccount(column)) return {};
      return sideOf(column) == Side::Debit ? debitAccounts_ : creditAccounts_;
    default:
      return {};
  }
}

Qt::ItemFlags SlipGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // The totals row is shown, never entered.
  if (index.row() == kTotalsRow) return Qt::ItemIsEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (journal_.editable()) f |= Qt::ItemIsEditable;
  return f;
}

bool SlipGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
    return false;
  const int line = index.row(), column = index.column();
  const std::string text(trimBlanks(value.toString().toStdString()));
  if (column == kMemo) {
    journal_.setMemo(line, value.toString().toStdString());
  } else if (isAccount(column)) {
    journal_.chooseAccount(line, sideOf(column), text);
  } else {
    double amount = 0;
    if (!text.empty()) {
      const NumberCheck n = validateNumber(text);
      if (!n.valid) {
        dialogs_.beep();
        return false;
      }
      amount = n.value;
    }
    switch (journal_.enterAmount(line, sideOf(column), amount)) {
      case journal::Entry::OutOfRange:
        dialogs_.beep();
        return false;
      case journal::Entry::Unchanged:
        return true;
      default:
        break;
    }
  }
  refresh();
  if (edited) edited();
  return true;
}

bool SlipGridModel::clearCell(const QModelIndex& index) {
  if (!index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
  return setData(index, QString(), Qt::EditRole);
}

void SlipGridModel::refresh() {
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---------------------------------------------------------------- delegate

QWidget* SlipGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  const QStringList choices = index.data(SlipGridModel::kChoicesRole).toStringList();
  if (choices.isEmpty()) {
    auto* box = new QLineEdit(parent);
    box->setFrame(false);
    if (isAmount(index.column())) {
      box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      box->setMaxLength(13);
    }
    return box;
  }
  (void)option;
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("AccountList"));
  box->addItems(choices);
  // A list under the cell with a scroll bar, not one over the whole screen.
  box->setStyleSheet(QStringLiteral("combobox-popup: 0;"));
  box->setMaxVisibleItems(20);
  auto* self = const_cast<SlipGridDelegate*>(this);
  // A choice made in the list is taken at once.
  QObject::connect(box, &QComboBox::activated, self, [self, box] {
    emit self->commitData(box);
    emit self->closeEditor(box, QAbstractItemDelegate::NoHint);
  });
  if (popupOnOpen) QTimer::singleShot(0, box, [box] { box->showPopup(); });
  return box;
}

void SlipGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void SlipGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    if (box->currentIndex() >= 0) model->setData(index, box->currentText(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

// ---------------------------------------------------------------- view

SlipGridView::SlipGridView(UserDialogs& dialogs, QWidget* parent)
    : QTableView(parent), dialogs_(dialogs), delegate_(new SlipGridDelegate(this)) {
  setObjectName(QStringLiteral("SpreadSiwake"));
  setItemDelegate(delegate_);
  setTabKeyNavigation(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

QModelIndex SlipGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || !model()) return QTableView::moveCursor(action, modifiers);
  const int row = current.row(), column = current.column();
  switch (action) {
    case MoveNext:
      if (column + 1 < kSlipColumns) return model()->index(row, column + 1);
      if (row + 1 < kTotalsRow) return model()->index(row + 1, 0);
      return current;
    case MovePrevious:
      if (column == 0) {
        dialogs_.beep();
        return current;
      }
      return model()->index(row, column - 1);
    default: {
      const QModelIndex moved = QTableView::moveCursor(action, modifiers);
      if (moved.isValid() && moved.row() >= kTotalsRow)
        return model()->index(kTotalsRow - 1, moved.column());
      return moved;
    }
  }
}

bool SlipGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // A click opens the account list at once; typing and Tab only open the box.
  delegate_->popupOnOpen = trigger == DoubleClicked || trigger == SelectedClicked;
  const bool started = QTableView::edit(index, trigger, event);
  delegate_->popupOnOpen = false;
  return started;
}

void SlipGridView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      const QModelIndex next =
          moveCursor(event->key() == Qt::Key_Tab ? MoveNext : MovePrevious, event->modifiers());
      if (next.isValid() && next != currentIndex()) setCurrentIndex(next);
      event->accept();
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      moveToNextLine();
      event->accept();
      return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      if (auto* m = dynamic_cast<SlipGridModel*>(model())) m->clearCell(currentIndex());
      event->accept();
      return;
    default:
      QTableView::keyPressEvent(event);
  }
}

void SlipGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Enter in a cell takes the entry and goes on to the next line.
  const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
  QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
  if (enter) moveToNextLine();
}

void SlipGridView::moveToNextLine() {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || !model() || current.row() + 1 >= kTotalsRow) return;
  setCurrentIndex(model()->index(current.row() + 1, current.column()));
}

}  // namespace qn::ui
