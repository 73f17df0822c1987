#include "ui/grid_set.h"

#include <QHeaderView>

namespace qn::ui {

GridSet::GridSet(UserDialogs& dialogs, QObject* parent) : QObject(parent), dialogs_(dialogs) {}

QTableView* GridSet::add(session::GridSheet& sheet, QWidget* parent) {
  auto* model = new GridModel(sheet, dialogs_, this);
  auto* view = new QTableView(parent);
  showGrid(*view, *model);
  view->setWordWrap(true);
  view->horizontalHeader()->setMinimumSectionSize(24);
  fit(*view);
  models_.push_back(model);
  views_.push_back(view);
  // GridModel redraws its own grid after an edit; the set redraws the rest.
  connect(model, &QAbstractItemModel::dataChanged, this, &GridSet::onModelChanged);
  return view;
}

GridModel* GridSet::modelOf(const session::GridSheet& sheet) const {
  for (GridModel* m : models_)
    if (&m->sheet() == &sheet) return m;
  return nullptr;
}

QTableView* GridSet::viewOf(const session::GridSheet& sheet) const {
  for (std::size_t i = 0; i < models_.size(); ++i)
    if (&models_[i]->sheet() == &sheet) return views_[i];
  return nullptr;
}

void GridSet::onModelChanged() {
  if (refreshing_) return;
  refreshAll();
  emit edited();
}

void GridSet::refreshAll() {
  refreshing_ = true;
  for (GridModel* m : models_) m->refresh();
  refreshing_ = false;
}

void GridSet::fitColumns() {
  for (QTableView* v : views_) fit(*v);
}

void GridSet::fit(QTableView& view) {
  view.resizeColumnsToContents();
  view.resizeRowsToContents();
  // Amount columns take the widest amount a cell holds, so typing one
  // never hides digits.
  const int amount = view.fontMetrics().horizontalAdvance(QStringLiteral("999,999,999")) + 12;
  const auto* model = static_cast<const GridModel*>(view.model());
  const session::GridSheet& sheet = model->sheet();
  for (int c = 0; c < sheet.columnCount(); ++c) {
    bool numeric = false;
    for (int r = 0; r < sheet.rowCount() && !numeric; ++r) {
      const session::CellView cell = sheet.cell(r, c);
      numeric = cell.numeric && cell.editable;
    }
    if (numeric && view.columnWidth(c) < amount) view.setColumnWidth(c, amount);
  }
}

}  // namespace qn::ui
