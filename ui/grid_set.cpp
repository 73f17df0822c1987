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
  // Amount columns of the input grids take the widest amount a cell holds,
  // so typing one (or a total growing) never hides digits; a column of typed text takes at least a short
  // sentence, though it is empty when the grid is built.
  const int amount = view.fontMetrics().horizontalAdvance(QStringLiteral("999,999,999")) + 12;
  const int text = view.fontMetrics().horizontalAdvance(QStringLiteral("あいうえおかきくけこ")) + 12;
  const auto* model = static_cast<const GridModel*>(view.model());
  const session::GridSheet& sheet = model->sheet();
  for (int c = 0; c < sheet.columnCount(); ++c) {
    bool numeric = false, typedText = false;
    for (int r = 0; r < sheet.rowCount(); ++r) {
      const session::CellView cell = sheet.cell(r, c);
      if (cell.heading) continue;
      // A locked amount of an input grid (a row not applied for yet, a
      // total) takes typed amounts later, or their sum.
      numeric = numeric || (cell.numeric && (cell.editable || cell.background == session::kLockedColour));
      typedText = typedText || (cell.editable && !cell.numeric);
    }
    const int least = numeric ? amount : typedText ? text : 0;
    if (view.columnWidth(c) < least) view.setColumnWidth(c, least);
  }
}

}  // namespace qn::ui
