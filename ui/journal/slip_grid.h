// SpreadSiwake's view: the journal window's grid shows the journal's slip
// grid (journal::JournalSlipGrid) through the one grid model. Account cells
// edit with a drop-down of the column's account list, amounts with a
// right-aligned box; the keys move as the slip window always has.
#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

#include "app/dialogs.h"
#include "journal/journal_session.h"
#include "journal/slip_grid.h"

namespace qn::ui {

using enum journal::SlipColumn;
using journal::kSlipColumns;
inline constexpr int kTotalsRow = journal::kMaxLines;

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
