/*
 * Shows a sample session and passes each user action back to it. The constructor builds the
 * category buttons, the title box, the two-column grid and the four command buttons. It then opens
 * the session and fills every control from it. Each handler calls one session method and then
 * redraws what that method may have changed through showTitles, showGrid or showMaintenance. All
 * three refill the controls with filling_ set, so the change signals they cause are not sent back
 * into the session. Adopting accepts the dialog; the close box and reject close the session
 * instead.
 */
#include "ui/journal/sample_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "ui/grid_model.h"
#include "ui/journal/slip_grid.h"

namespace qn::ui {

namespace {

using journal::Side;

// Uses the view's explicit length, so the text need not be null-terminated.
QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Column 0 is the debit side; every other column is the credit side.
Side sideOf(int column) {
  return column == 0 ? Side::Debit : Side::Credit;
}

}  // namespace

科目サンプルfrm::科目サンプルfrm(journal::SampleSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("科目サンプルfrm"));
  setWindowTitle(QStringLiteral("自動仕訳　科目サンプルの設定と追加"));
  setModal(true);

  auto* frame = new QGroupBox(QStringLiteral("分類"));
  auto* row = new QHBoxLayout(frame);
  categories_ = new QButtonGroup(this);
  // Only one category is pressed at a time; the button id is the category index that idClicked
  // passes to chooseCategory.
  categories_->setExclusive(true);
  for (int k = 0; k < int(journal::kSampleCategories.size()); ++k) {
    auto* b = new QPushButton(qs(journal::kSampleCategories[std::size_t(k)].caption));
    b->setObjectName(QStringLiteral("ToggleButton1_%1").arg(k));
    b->setCheckable(true);
    categories_->addButton(b, k);
    row->addWidget(b);
  }

  title_ = new QComboBox;
  title_->setObjectName(QStringLiteral("ComboSiwakeTitle"));
  title_->setEditable(true);
  // The box is editable so that titles and the maintenance code can be typed. NoInsert keeps typed
  // text out of the list, so the list holds only the session's titles.
  title_->setInsertPolicy(QComboBox::NoInsert);
  title_->setMaxVisibleItems(20);

  grid_ = new QTableWidget(journal::kSampleGridRows, 2);
  grid_->setObjectName(QStringLiteral("SpreadKamokuSample"));
  grid_->setHorizontalHeaderLabels(
      {QStringLiteral("借　　　　方"), QStringLiteral("貸　　　　方")});
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->setItemDelegate(new SlipGridDelegate(grid_));
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int r = 0; r < journal::kSampleGridRows; ++r)
    for (int c = 0; c < 2; ++c) {
      auto* it = new QTableWidgetItem;
      // Cells start read-only; showMaintenance adds or removes the editable flag.
      it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid_->setItem(r, c, it);
    }
  // Wide enough for the longest account name in both columns.
  const int nameWidth =
      fontMetrics().horizontalAdvance(QStringLiteral("（特別償却準備金積立額（利益処分））"));
  // Each of the two columns gets the name's width plus 40 pixels, and the row header's width is
  // added.
  grid_->setMinimumWidth(2 * (nameWidth + 40) + grid_->verticalHeader()->sizeHint().width());
  grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Header, every row, the frame on both sides and 2 spare pixels are counted, so all rows show
  // without scrolling.
  grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() +
                          journal::kSampleGridRows * grid_->verticalHeader()->defaultSectionSize() +
                          2 * grid_->frameWidth() + 2);

  const char* captions[4] = {"採用", "登録", "クリア", "削除"};
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  for (int k = 0; k < 4; ++k) {
    auto* b = new QPushButton(QString::fromUtf8(captions[k]));
    b->setObjectName(QStringLiteral("CommandButton2_%1").arg(k));
    buttons_[std::size_t(k)] = b;
    buttonRow->addWidget(b);
  }

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(frame);
  outer->addWidget(title_);
  outer->addWidget(grid_, 1);
  outer->addLayout(buttonRow);

  connect(categories_, &QButtonGroup::idClicked, this, [this](int k) {
    session_.chooseCategory(k);
    showTitles();
    showGrid();
  });
  connect(title_, &QComboBox::activated, this, [this](int i) {
    if (filling_ || i < 0) return;
    session_.chooseTitle(title_->itemText(i).toStdString());
    showGrid();
  });
  connect(title_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (filling_) return;
    // The maintenance state is compared before and after, so the buttons and drop-downs are
    // rebuilt only when the typed text switches maintenance on or off.
    const bool before = session_.maintenance();
    session_.setTitleText(text.toStdString());
    if (session_.maintenance() != before) showMaintenance();
  });
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (filling_) return;
    // Grid rows start at 0 and session rows at 1. The grid is then redrawn, so the cell shows what
    // the session kept.
    session_.setCell(it->row() + 1, sideOf(it->column()), it->text().toStdString());
    showGrid();
  });
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    session_.adopt();
    accept();
  });
  connect(buttons_[1], &QPushButton::clicked, this, [this] {
    if (session_.registerShown()) showTitles();
  });
  connect(buttons_[2], &QPushButton::clicked, this, [this] {
    session_.clear();
    // Without the flag, emptying the box would send an empty title to setTitleText.
    filling_ = true;
    title_->setEditText(QString());
    filling_ = false;
    showGrid();
  });
  connect(buttons_[3], &QPushButton::clicked, this, [this] {
    if (session_.deleteShown()) showTitles();
  });

  // The session is opened first, so the show calls below have a category, titles and cells to
  // read.
  session_.open();
  showMaintenance();
  showTitles();
  showGrid();
}

void 科目サンプルfrm::showTitles() {
  filling_ = true;
  // If the session's category has no button, no button is checked.
  if (QAbstractButton* b = categories_->button(session_.category())) b->setChecked(true);
  // The text is read before clear() changes the edit text. If findText gives -1, no item is
  // selected, and setEditText still puts the typed text back.
  const QString text = qs(session_.titleText());
  title_->clear();
  for (const std::string& t : session_.titles()) title_->addItem(qs(t));
  title_->setCurrentIndex(title_->findText(text));
  title_->setEditText(text);
  filling_ = false;
}

void 科目サンプルfrm::showGrid() {
  filling_ = true;
  for (int r = 0; r < journal::kSampleGridRows; ++r)
    for (int c = 0; c < 2; ++c) grid_->item(r, c)->setText(qs(session_.cell(r + 1, sideOf(c))));
  filling_ = false;
}

void 科目サンプルfrm::showMaintenance() {
  const bool on = session_.maintenance();
  buttons_[1]->setVisible(on);
  buttons_[3]->setVisible(on);
  // Changing flags and data raises itemChanged, which would otherwise call setCell.
  filling_ = true;
  for (int c = 0; c < 2; ++c) {
    QStringList list;
    if (on)
      for (const std::string& a : session_.dropDown(sideOf(c))) list << qs(a);
    for (int r = 0; r < journal::kSampleRows; ++r) {
      QTableWidgetItem* it = grid_->item(r, c);
      it->setFlags(on ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
      // An empty list, as when maintenance is off, tells the delegate to use a plain box instead
      // of a drop-down.
      it->setData(GridModel::kChoicesRole, list);
    }
  }
  filling_ = false;
}

void 科目サンプルfrm::closeEvent(QCloseEvent* event) {
  // The close box: nothing is chosen.
  session_.close();
  QDialog::closeEvent(event);
}

// Escape ends the dialog here, so the session is closed and nothing is adopted.
void 科目サンプルfrm::reject() {
  session_.close();
  QDialog::reject();
}

}  // namespace qn::ui
