/*
 * Builds the break-even analysis form around a BreakEvenLists object that owns the fixed (0) and
 * variable (1) cost rows. Each list's buttons and cell edits change that object first, and then
 * showList or showRow copy its rows back into the table. recompute asks the lists for the result
 * and fills the result table from it, leaving it blank when the computation fails; it then fixes
 * the table's width and redraws the chart. The chart is also redrawn whenever its pad is resized.
 * filling_ marks the table writes the form makes itself, so cellChanged ignores them.
 */
#include "ui/reports/break_even_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/number_formats.h"
#include "reports/qt/sheet_render.h"
#include "reports/sheets/break_even_chart.h"
#include "ui/own_window.h"

namespace qn::ui {

namespace {

// Column indexes shared by both cost lists.
enum Column { kItem = 0, kBalance = 1, kMultiplier = 2, kSetValue = 3 };

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Makes a read-only, right-aligned figure cell; set values get a coloured background that sets
// them apart from the balances.
QTableWidgetItem* shown(const QString& text, bool setValue) {
  auto* it = new QTableWidgetItem(text);
  it->setFlags(it->flags() & ~Qt::ItemIsEditable);
  it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (setValue) it->setBackground(QColor(182, 227, 182));
  return it;
}

// The form's picture: the chart redrawn to its size.
class ChartPad final : public QLabel {
 public:
  // Called after each resize so the chart is rendered again at the new size; when left empty, a
  // resize only lays out the label.
  std::function<void()> resized;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    if (resized) resized();
  }
};

}  // namespace

Form財務分析::Form財務分析(finance::損益計算書 pl, finance::BreakEvenSettings settings,
                           BreakEvenServices services, QWidget* parent)
    : QWidget(parent), costs_(std::move(pl), std::move(settings)), s_(std::move(services)) {
  setWindowTitle(QStringLiteral("損益分岐点分析"));
  setObjectName(QStringLiteral("Form財務分析"));
  // The two cost lists side by side over the results and the chart.
  auto* outer = new QVBoxLayout(this);
  auto* listsRow = new QHBoxLayout;
  auto* lower = new QHBoxLayout;
  outer->addLayout(listsRow, 2);
  outer->addLayout(lower, 3);
  const char* captions[2] = {"固定費", "変動費"};
  for (int k = 0; k < 2; ++k) {
    auto* column = new QVBoxLayout;
    listsRow->addLayout(column, 1);
    auto* head = new QLabel(QString::fromUtf8(captions[k]));
    column->addWidget(head);
    auto* t = new QTableWidget(0, 4, this);
    t->setObjectName(k == 0 ? QStringLiteral("SpreadFixed") : QStringLiteral("SpreadVariable"));
    t->setHorizontalHeaderLabels({QStringLiteral("項目"), QStringLiteral("当期残高"),
                                  QStringLiteral("乗数(%)"), QStringLiteral("設定値")});
    // Every column shows: the amounts at the width of the largest amount,
    // the multiplier at its heading's, the item's name in what is left.
    const int amount = t->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999")) + 12;
    QHeaderView* columns = t->horizontalHeader();
    columns->setSectionResizeMode(kItem, QHeaderView::Stretch);
    columns->setSectionResizeMode(kMultiplier, QHeaderView::ResizeToContents);
    for (int c : {int(kBalance), int(kSetValue)}) {
      columns->setSectionResizeMode(c, QHeaderView::Fixed);
      t->setColumnWidth(c, amount);
    }
    const int multiplier = t->fontMetrics().horizontalAdvance(QStringLiteral("乗数(%)")) + 24;
    // The minimum width is two amount columns, plus the multiplier column, plus 170 for the item
    // names, plus the scrollbar.
    t->setMinimumWidth(2 * amount + multiplier + 170 + t->verticalScrollBar()->sizeHint().width());
    t->verticalHeader()->hide();
    lists_[std::size_t(k)] = t;
    column->addWidget(t, 1);
    auto* add = new QPushButton(QStringLiteral("行追加"));
    auto* remove = new QPushButton(QStringLiteral("行削除"));
    auto* move = new QPushButton(k == 0 ? QStringLiteral("変動費へ") : QStringLiteral("固定費へ"));
    auto* row = new QHBoxLayout;
    row->addWidget(add);
    row->addWidget(remove);
    row->addWidget(move);
    row->addStretch(1);
    column->addLayout(row);
    connect(add, &QPushButton::clicked, this, [this, k] {
      costs_.addRow(k);
      showList(k);
    });
    connect(remove, &QPushButton::clicked, this, [this, k] {
      // removeRow reports whether a row went; with no current row (-1) nothing is redrawn.
      if (costs_.removeRow(k, lists_[std::size_t(k)]->currentRow())) showList(k);
    });
    connect(move, &QPushButton::clicked, this, [this, k] {
      // A transfer changes both lists, so both are redrawn; a refused transfer leaves both
      // untouched.
      if (!costs_.transfer(k, lists_[std::size_t(k)]->currentRow())) return;
      showList(0);
      showList(1);
    });
    connect(t, &QTableWidget::cellChanged, this, [this, k](int r, int c) {
      // Only the user's multiplier edits count here, because the form's own writes run with
      // filling_ set.
      if (filling_ || c != kMultiplier) return;
      const QTableWidgetItem* m = lists_[std::size_t(k)]->item(r, kMultiplier);
      // showRow writes under filling_, so its writes do not bring this handler back.
      if (m && costs_.setMultiplier(k, r, m->text().toStdString())) showRow(k, r);
    });
  }
  results_ = new QTableWidget(int(finance::kBreakEvenFigureCount), 2, this);
  results_->setObjectName(QStringLiteral("SpreadResult"));
  results_->setHorizontalHeaderLabels({QStringLiteral("摘　要"), QStringLiteral("金額・比率")});
  results_->verticalHeader()->hide();
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The names whole on one line, the figures at the largest amount's width.
  results_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  results_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
  results_->setColumnWidth(
      1, results_->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999")) + 12);
  results_->setWordWrap(false);
  lower->addWidget(results_, 2);
  auto* pad = new ChartPad;
  pad->setObjectName(QStringLiteral("DrawPad"));
  pad->setMinimumSize(360, 300);
  // The picture follows the form and never sizes it.
  pad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // The chart follows the pad's size, so a form resize redraws it at the new size.
  pad->resized = [this] { drawChart(); };
  pad->setAlignment(Qt::AlignCenter);
  drawPad_ = pad;
  lower->addWidget(drawPad_, 3);
  auto* buttons = new QHBoxLayout;
  const char* names[4] = {"表示", "プレビュー", "印刷", "閉じる"};
  for (int k = 0; k < 4; ++k) {
    buttons_[std::size_t(k)] = new QPushButton(QString::fromUtf8(names[k]));
    buttons_[std::size_t(k)]->setObjectName(QStringLiteral("Command1_%1").arg(k));
    buttons->addWidget(buttons_[std::size_t(k)]);
  }
  // The stretch at the front pushes the four buttons to the right.
  buttons->insertStretch(0, 1);
  outer->addLayout(buttons);
  connect(buttons_[0], &QPushButton::clicked, this, &Form財務分析::recompute);
  connect(buttons_[1], &QPushButton::clicked, this, [this] {
    recompute();
    // Recomputes first so the form's figures match what the preview gets; an unset service is
    // skipped.
    if (s_.preview) s_.preview(this->settings());
  });
  connect(buttons_[2], &QPushButton::clicked, this, [this] {
    recompute();
    if (s_.print) s_.print(this->settings());
  });
  connect(buttons_[3], &QPushButton::clicked, this, [this] { closeOwnWindow(this); });

  showList(0);
  showList(1);
  resize(1180, 760);
  // Computed once here, so the form opens with the result and the chart of the starting lists.
  recompute();
}

void Form財務分析::showList(int k) {
  QTableWidget* t = lists_[std::size_t(k)];
  // The table is rebuilt under filling_, so the new multiplier items do not count as user edits.
  filling_ = true;
  t->setRowCount(0);
  const auto& rows = costs_.rows(k);
  for (int r = 0; r < int(rows.size()); ++r) {
    t->insertRow(r);
    // Each row gets a new combo of every break-even item set to the row's item; it is set before
    // the connect, so no change is sent.
    auto* items = new QComboBox;
    for (auto name : finance::breakEvenItems()) items->addItem(qs(name));
    items->setCurrentText(QString::fromStdString(rows[std::size_t(r)].item));
    t->setCellWidget(r, kItem, items);
    t->setItem(r, kMultiplier,
               new QTableWidgetItem(QString::fromStdString(rows[std::size_t(r)].multiplierText)));
    t->item(r, kMultiplier)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(items, &QComboBox::currentTextChanged, this, [this, k, items](const QString& text) {
      // The row is looked up when the text changes rather than captured, because rows can be
      // removed or moved after the box is made.
      const int row = rowOfItemBox(k, items);
      if (costs_.setItem(k, row, text.toStdString())) showRow(k, row);
    });
  }
  filling_ = false;
  // Balances and set values are written only after all the rows exist, one showRow per row.
  for (int r = 0; r < int(rows.size()); ++r) showRow(k, r);
}

int Form財務分析::rowOfItemBox(int k, const QWidget* box) const {
  const QTableWidget* t = lists_[std::size_t(k)];
  for (int row = 0; row < t->rowCount(); ++row)
    if (t->cellWidget(row, kItem) == box) return row;
  return -1;
}

void Form財務分析::showRow(int k, int row) {
  const auto& rows = costs_.rows(k);
  // Rows out of range, -1 among them, are ignored.
  if (row < 0 || row >= int(rows.size())) return;
  const auto& r = rows[std::size_t(row)];
  QTableWidget* t = lists_[std::size_t(k)];
  filling_ = true;
  t->setItem(row, kBalance, shown(QString::fromStdString(fmtAmount(r.balance)), false));
  t->setItem(row, kSetValue, shown(QString::fromStdString(fmtAmount(r.setValue)), true));
  filling_ = false;
}

finance::BreakEvenSettings Form財務分析::settings() const {
  return costs_.settings();
}

void Form財務分析::recompute() {
  auto r = costs_.compute();
  // A failed compute leaves result_ empty, so every result row is written blank and the chart
  // draws no figures.
  result_.reset();
  if (r.ok()) result_ = std::move(r.value());
  for (std::size_t i = 0; i < finance::kBreakEvenFigureCount; ++i) {
    const auto* v = result_ ? &result_->values[i] : nullptr;
    results_->setItem(int(i), 0, new QTableWidgetItem(v ? qs(v->name) : QString()));
    results_->setItem(int(i), 1, shown(v ? QString::fromStdString(v->text) : QString(), false));
  }
  // As wide as the longest name beside its figure; the chart takes the rest.
  QHeaderView* columns = results_->horizontalHeader();
  // The width is both columns plus the scrollbar plus both frame edges; because the name column
  // fits its contents, the table is as wide as its longest name and the chart takes the rest.
  results_->setFixedWidth(columns->sectionSize(0) + columns->sectionSize(1) +
                            results_->verticalScrollBar()->sizeHint().width() +
                            2 * results_->frameWidth());
  drawChart();
}

void Form財務分析::drawChart() {
  if (!drawPad_ || drawPad_->width() < 10) return;
  // The result is copied into the closure, so the drawer works on its own copy.
  const auto result = result_;
  // The page is mapped onto 0.9 of the picture's width: a pad wider than
  // its height allows draws on a narrower picture, so the whole chart shows.
  const int h = drawPad_->height();
  // For example, with h = 400, fit is 360 × kPageWidth / (0.9 × kPageHeight); the picture takes
  // the smaller of the pad's width and fit, and each side is at least 1.
  const double fit = (h - 40) * reports::kPageWidth / (0.9 * reports::kPageHeight);
  const QSize size(std::max(1, std::min(drawPad_->width(), int(fit))), std::max(1, h));
  const QImage picture = reports::renderWindowPicture(
      [result](reports::SheetCanvas& c) {
        // Without a result the page is still rendered, only without a chart, and reports success.
        if (result) reports::drawBreakEvenChart(*result, c);
        return true;
      },
      reports::Target::BreakEvenPad, size, reports::kZoom50, s_.logoFile);
  drawPad_->setPixmap(QPixmap::fromImage(picture));
}

}  // namespace qn::ui
