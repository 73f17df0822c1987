/*
 * Provides the slip grid's editors and keys. The delegate chooses an editor from the cell's model
 * data: a drop-down when the choices role holds a list, and otherwise a line box, right-aligned
 * for numeric cells. The view decides where each key moves the current cell, clamping moves so the
 * totals row is never entered. It also sets popupOnOpen on the delegate around a click-started
 * edit, so that only clicks open the list at once. Enter, whether pressed in the grid or inside an
 * editor, moves one line down in the same column.
 */
#include "ui/journal/slip_grid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "ui/grid_model.h"

namespace qn::ui {

// ---------------------------------------------------------------- delegate

QWidget* SlipGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  const QStringList choices = index.data(GridModel::kChoicesRole).toStringList();
  if (choices.isEmpty()) {
    auto* box = new QLineEdit(parent);
    box->setFrame(false);
    if (index.data(GridModel::kNumericRole).toBool()) {
      box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Numeric cells accept at most 13 typed characters.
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
  // createEditor is const, but emitting the delegate's signals needs a non-const object.
  auto* self = const_cast<SlipGridDelegate*>(this);
  // A choice made in the list is taken at once.
  QObject::connect(box, &QComboBox::activated, self, [self, box] {
    // The data is written before the editor closes. NoHint keeps the view from moving the current
    // cell.
    emit self->commitData(box);
    emit self->closeEditor(box, QAbstractItemDelegate::NoHint);
  });
  // Deferred to the event loop so the list drops down after the view has placed and shown the
  // editor.
  if (popupOnOpen) QTimer::singleShot(0, box, [box] { box->showPopup(); });
  return box;
}

void SlipGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // If the cell's text is not in the list, findText gives -1 and no item is selected.
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void SlipGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // With nothing selected, the model is not written and the cell keeps its value.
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
      // Example: Tab in the last column of row 3 goes to row 4, column 0. On the last slip line it
      // stays put.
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
      // Up, Down and page moves that land on or below the totals row stop on the last slip line,
      // in the same column.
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
      // Tab is handled here so that the moveCursor rules above apply; the current cell changes
      // only when the move gives a different cell.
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
      // Empties the cell, as typing nothing into it would.
      if (model() && (model()->flags(currentIndex()) & Qt::ItemIsEditable))
        model()->setData(currentIndex(), QString(), Qt::EditRole);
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
  // On the last slip line, Enter leaves the cursor where it is.
  if (!current.isValid() || !model() || current.row() + 1 >= kTotalsRow) return;
  setCurrentIndex(model()->index(current.row() + 1, current.column()));
}

}  // namespace qn::ui
