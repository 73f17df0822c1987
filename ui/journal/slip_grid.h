// SpreadSiwake: the journal window's grid over the shown slip. Rows 0–19
// are the slip's lines (debit account, amount, credit account, amount,
// description), row 20 the totals "合　　計". Account cells edit with a
// drop-down of the column's account list, amounts with a number box; every
// edit goes to the journal session, which decides what it comes to.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "app/dialogs.h"
#include "journal/journal_session.h"

namespace qn::ui {

enum SlipColumn { kDebitAccount = 0, kDebitAmount, kCreditAccount, kCreditAmount, kMemo };
inline constexpr int kSlipColumns = 5;
inline constexpr int kTotalsRow = journal::kMaxLines;

class SlipGridModel final : public QAbstractTableModel {
 public:
  // The account list a cell's drop-down offers (QStringList; none for
  // other cells).
  static constexpr int kChoicesRole = Qt::UserRole + 1;

  SlipGridModel(journal::JournalSession& journal, UserDialogs& dialogs, bool extendedItems,
                QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The shown slip changed outside an edit (another slip, a clear).
  void refresh();
  // Empties a cell as the Delete key does.
  bool clearCell(const QModelIndex& index);
  // Called after every accepted edit.
  std::function<void()> edited;

 private:
  journal::JournalSession& journal_;
  UserDialogs& dialogs_;
  QStringList debitAccounts_, creditAccounts_;
};

// Account cells: a drop-down that takes the choice as soon as it is made.
// Amount cells: a right-aligned box.
class SlipGridDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

  // Set by the view while a click opens an editor: the list drops down.
  bool popupOnOpen = false;
};

// The grid's keys: Tab moves right (on to the next line after the last
// column), Shift+Tab left (a beep in the first column), Enter to the next
// line, Up and Down between lines; the totals row is never entered. Delete
// empties the cell.
class SlipGridView final : public QTableView {
 public:
  SlipGridView(UserDialogs& dialogs, QWidget* parent = nullptr);
  using QTableView::edit;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  void moveToNextLine();

  UserDialogs& dialogs_;
  SlipGridDelegate* delegate_;
};

}  // namespace qn::ui
