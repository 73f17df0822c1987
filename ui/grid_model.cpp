/*
 * GridModel presents a session::GridSheet through Qt's table-model interface. Each read asks the
 * sheet for a CellView and maps its fields to Qt roles. Each edit goes to the sheet's setCell or
 * setChecked, and then the whole grid is reported as changed, because the sheet may recompute
 * other cells. ChoiceDelegate reads kChoicesRole to choose between a combo box and the default
 * editor. showGrid connects a view to a model, copies the sheet's spans and reports every change
 * of the current row back to the sheet through enterRow. The model keeps only references to the
 * sheet and the dialogs, so both must outlive it.
 */
#include "ui/grid_model.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>

namespace qn::ui {

GridModel::GridModel(session::GridSheet& sheet, UserDialogs& dialogs, QObject* parent)
    : QAbstractTableModel(parent), sheet_(sheet), dialogs_(dialogs) {}

int GridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent would mean a child of a cell, and this table is flat, so any such parent has no
  // rows.
  return parent.isValid() ? 0 : sheet_.rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : sheet_.columnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const session::CellView cell = sheet_.cell(index.row(), index.column());
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(cell.text);
    case Qt::EditRole:
      // The editor starts from editText when the sheet gives one, and otherwise from the shown
      // text.
      return QString::fromStdString(cell.editText ? *cell.editText : cell.text);
    case Qt::ToolTipRole:
      if (cell.toolTip.empty()) return {};
      return QString::fromStdString(cell.toolTip);
    case kNumericRole:
      return cell.numeric;
    case Qt::TextAlignmentRole:
      // Headings are always centred. The centred flag is ignored for an amount, which stays
      // right-aligned.
      if (cell.heading || (cell.centred && !cell.numeric))
        return QVariant::fromValue(Qt::AlignCenter);
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (cell.numeric ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::ForegroundRole:
      if (cell.negative) return QBrush(Qt::red);
      return {};
    case Qt::BackgroundRole:
      if (cell.background)
        return QBrush(QColor(cell.background->r, cell.background->g, cell.background->b));
      return {};
    case Qt::FontRole:
      if (cell.heading) {
        QFont f;
        f.setBold(true);
        return f;
      }
      return {};
    case Qt::CheckStateRole:
      // An absent checked value means the cell has no check box, and returning nothing keeps Qt
      // from drawing one.
      if (!cell.checked) return {};
      return *cell.checked ? Qt::Checked : Qt::Unchecked;
    case kChoicesRole: {
      QStringList list;
      // The choices are asked of the sheet on every request; the CellView does not carry them.
      for (const std::string& c : sheet_.cellChoices(index.row(), index.column()))
        list << QString::fromStdString(c);
      return list;
    }
    default:
      return {};
  }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Toggles are handled before the edit role. Only a cell that has a check state and is editable
  // accepts one.
  if (index.isValid() && role == Qt::CheckStateRole) {
    const session::CellView cell = sheet_.cell(index.row(), index.column());
    if (!cell.checked || !cell.editable) return false;
    // Qt sends the state as an int. Any state other than Checked, including PartiallyChecked,
    // counts as off.
    const bool on = value.toInt() == Qt::Checked;
    const bool accepted = sheet_.setChecked(index.row(), index.column(), on);
    // The refresh also runs when the sheet refuses, so the view redraws whatever the sheet now
    // holds.
    refresh();
    if (accepted) emit cellEdited(index.row(), index.column());
    return accepted;
  }
  if (!index.isValid() || role != Qt::EditRole) return false;
  // The editable flag is checked here as well as in flags, because setData can also be called
  // directly and not only from a view's editor.
  if (!sheet_.cell(index.row(), index.column()).editable) return false;
  const bool accepted =
      sheet_.setCell(index.row(), index.column(), value.toString().toStdString(), dialogs_);
  // Totals and linked rows may have moved as well.
  refresh();
  if (accepted) emit cellEdited(index.row(), index.column());
  return accepted;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::DisplayRole) {
    const std::optional<std::string> caption =
        orientation == Qt::Horizontal ? sheet_.columnCaption(section) : sheet_.rowCaption(section);
    if (caption) return QString::fromStdString(*caption);
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const session::CellView cell = sheet_.cell(index.row(), index.column());
  // A cell never entered (a totals row) is shown only.
  if (!cell.enterable) return Qt::ItemIsEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // A check box is ticked, never typed into.
  if (cell.checked && cell.editable)
    f |= Qt::ItemIsUserCheckable;
  else if (cell.editable)
    f |= Qt::ItemIsEditable;
  return f;
}

void GridModel::refresh() {
  // An empty grid has no valid bottom-right index, so there is nothing to report.
  if (rowCount() == 0 || columnCount() == 0) return;
  // A single dataChanged covering the whole rectangle reaches every cell that the sheet may have
  // changed.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const QStringList list = index.data(GridModel::kChoicesRole).toStringList();
  // An empty list means free input, which uses the default line editor.
  if (list.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
  auto* box = new QComboBox(parent);
  box->addItems(list);
  return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // findText returns -1 when the cell's text is not in the list, and that leaves the combo box
    // with nothing selected.
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // The choice goes through setData, so the editable check and the refresh there apply to it as
    // well.
    model->setData(index, box->currentText(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

void showGrid(QTableView& view, GridModel& model) {
  view.setModel(&model);
  // Spans are cleared first, so a view that is reused for another sheet keeps none of the old
  // ones.
  view.clearSpans();
  for (const session::CellSpan& s : model.sheet().spans())
    view.setSpan(s.row, s.column, s.rows, s.columns);
  view.horizontalHeader()->hide();
  view.verticalHeader()->hide();
  view.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
  // The delegate is installed only once per view, and the view becomes its parent.
  if (!qobject_cast<ChoiceDelegate*>(view.itemDelegate()))
    view.setItemDelegate(new ChoiceDelegate(&view));
  // The selection model exists only after setModel, so this connection must follow it. The
  // connection ends when the model is destroyed, because the model is its context.
  QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, &model,
                   [&model](const QModelIndex& current) {
                     if (current.isValid()) model.sheet().enterRow(current.row());
                   });
}

}  // namespace qn::ui
