// A table model over a workspace grid (session::GridSheet): texts, the
// right alignment of amounts, red negatives, cell colours and which cells
// take input come from the sheet; an edit goes to the sheet, which may
// change any cell, so the whole grid is redrawn after it.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "app/dialogs.h"
#include "session/grid_sheet.h"

namespace qn::ui {

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The list a cell takes its text from (QStringList; empty for free input).
  static constexpr int kChoicesRole = Qt::UserRole + 1;
  // Whether the cell holds an amount (bool): its editor is right-aligned.
  static constexpr int kNumericRole = Qt::UserRole + 2;

  GridModel(session::GridSheet& sheet, UserDialogs& dialogs, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The sheet's captions where it has them, else the view's default.
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // The sheet changed outside an edit (another tab, a posted slip).
  void refresh();
  // The sheet's row or column count changed: views lay it out again.
  void reset() {
    beginResetModel();
    endResetModel();
  }
  session::GridSheet& sheet() const { return sheet_; }

 signals:
  // The sheet took an edit (after the grid was redrawn).
  void cellEdited(int row, int column);

 private:
  session::GridSheet& sheet_;
  UserDialogs& dialogs_;
};

// Edits a cell that takes its text from a list with a drop-down, any other
// as the view would.
class ChoiceDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
};

// Shows a grid model in a view: spans of the sheet, no header of the
// view's own (the sheet's head rows are its headers), and the current row
// reported to the sheet.
void showGrid(QTableView& view, GridModel& model);

}  // namespace qn::ui
