#include "ui/reports/break_even_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "reports/canvas/report_formats.h"
#include "reports/qt/sheet_render.h"
#include "reports/sheets/break_even_chart.h"

namespace qn::ui {

namespace {

enum Column { kItem = 0, kBalance = 1, kMultiplier = 2, kSetValue = 3 };

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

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
  std::function<void()> resized;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    if (resized) resized();
  }
};

}  // namespace

Form財務分析::Form財務分析(finance::損益計算書 pl, reports::BreakEvenSettings settings,
                           BreakEvenServices services, QWidget* parent)
    : QWidget(parent), pl_(std::move(pl)), identity_(settings), s_(std::move(services)) {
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
    t->horizontalHeader()->setSectionResizeMode(kItem, QHeaderView::Stretch);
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
      addRow(k, {std::string(reports::breakEvenItems().front()), 100});
    });
    connect(remove, &QPushButton::clicked, this, [this, k] {
      QTableWidget* t = lists_[std::size_t(k)];
      if (t->currentRow() >= 0) t->removeRow(t->currentRow());
    });
    connect(move, &QPushButton::clicked, this, [this, k] { transfer(k); });
    connect(t, &QTableWidget::cellChanged, this, [this, k](int r, int c) {
      if (!filling_ && c == kMultiplier) refreshRow(k, r);
    });
  }
  results_ = new QTableWidget(int(reports::kBreakEvenFigureCount), 2, this);
  results_->setObjectName(QStringLiteral("SpreadResult"));
  results_->setHorizontalHeaderLabels({QStringLiteral("摘　要"), QStringLiteral("金額・比率")});
  results_->verticalHeader()->hide();
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  results_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  lower->addWidget(results_, 2);
  auto* pad = new ChartPad;
  pad->setObjectName(QStringLiteral("DrawPad"));
  pad->setMinimumSize(360, 300);
  // The picture follows the form and never sizes it.
  pad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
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
  buttons->insertStretch(0, 1);
  outer->addLayout(buttons);
  connect(buttons_[0], &QPushButton::clicked, this, &Form財務分析::recompute);
  connect(buttons_[1], &QPushButton::clicked, this, [this] {
    recompute();
    if (s_.preview) s_.preview(this->settings());
  });
  connect(buttons_[2], &QPushButton::clicked, this, [this] {
    recompute();
    if (s_.print) s_.print(this->settings());
  });
  connect(buttons_[3], &QPushButton::clicked, this, &QWidget::close);

  fillList(0, settings.fixed);
  fillList(1, settings.variable);
  resize(1180, 760);
  recompute();
}

void Form財務分析::fillList(int k, const std::vector<reports::BreakEvenEntry>& entries) {
  QTableWidget* t = lists_[std::size_t(k)];
  t->setRowCount(0);
  for (const auto& e : entries) addRow(k, e);
}

void Form財務分析::addRow(int k, const reports::BreakEvenEntry& e) {
  QTableWidget* t = lists_[std::size_t(k)];
  filling_ = true;
  const int r = t->rowCount();
  t->insertRow(r);
  auto* items = new QComboBox;
  for (auto name : reports::breakEvenItems()) items->addItem(qs(name));
  items->setCurrentText(QString::fromStdString(e.item));
  t->setCellWidget(r, kItem, items);
  t->setItem(r, kMultiplier, new QTableWidgetItem(QString::number(e.multiplier)));
  t->item(r, kMultiplier)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  filling_ = false;
  connect(items, &QComboBox::currentTextChanged, this, [this, k, items] {
    QTableWidget* list = lists_[std::size_t(k)];
    for (int row = 0; row < list->rowCount(); ++row)
      if (list->cellWidget(row, kItem) == items) refreshRow(k, row);
  });
  refreshRow(k, r);
}

void Form財務分析::refreshRow(int k, int row) {
  QTableWidget* t = lists_[std::size_t(k)];
  auto* items = qobject_cast<QComboBox*>(t->cellWidget(row, kItem));
  QTableWidgetItem* m = t->item(row, kMultiplier);
  if (!items || !m) return;
  // A text that is no multiplier counts as 0.
  const std::int32_t pct = reports::breakEvenMultiplier(m->text().toStdString()).value_or(0);
  const double balance = reports::breakEvenBalance(pl_, items->currentText().toStdString());
  filling_ = true;
  t->setItem(row, kBalance, shown(QString::fromStdString(reports::fmtAmount(balance)), false));
  t->setItem(row, kSetValue,
             shown(QString::fromStdString(reports::fmtAmount(balance * 0.01 * double(pct))), true));
  filling_ = false;
}

void Form財務分析::transfer(int from) {
  QTableWidget* t = lists_[std::size_t(from)];
  const int r = t->currentRow();
  if (r < 0) return;
  auto* items = qobject_cast<QComboBox*>(t->cellWidget(r, kItem));
  const reports::BreakEvenEntry e{
      items ? items->currentText().toStdString() : std::string(),
      t->item(r, kMultiplier)
          ? reports::breakEvenMultiplier(t->item(r, kMultiplier)->text().toStdString()).value_or(0)
          : 0};
  t->removeRow(r);
  addRow(1 - from, e);
}

reports::BreakEvenSettings Form財務分析::settings() const {
  reports::BreakEvenSettings s = identity_;
  for (int k = 0; k < 2; ++k) {
    auto& list = k == 0 ? s.fixed : s.variable;
    list.clear();
    const QTableWidget* t = lists_[std::size_t(k)];
    for (int r = 0; r < t->rowCount(); ++r) {
      auto* items = qobject_cast<QComboBox*>(t->cellWidget(r, kItem));
      const QTableWidgetItem* m = t->item(r, kMultiplier);
      const std::int32_t pct =
          m ? reports::breakEvenMultiplier(m->text().toStdString()).value_or(0) : 0;
      list.push_back({items ? items->currentText().toStdString() : std::string(), pct});
    }
  }
  return s;
}

void Form財務分析::recompute() {
  auto r = reports::computeBreakEven(pl_, settings());
  result_.reset();
  if (r.ok()) result_ = std::move(r.value());
  for (std::size_t i = 0; i < reports::kBreakEvenFigureCount; ++i) {
    const auto* v = result_ ? &result_->values[i] : nullptr;
    results_->setItem(int(i), 0, new QTableWidgetItem(v ? qs(v->name) : QString()));
    results_->setItem(int(i), 1, shown(v ? QString::fromStdString(v->text) : QString(), false));
  }
  drawChart();
}

void Form財務分析::drawChart() {
  if (!drawPad_ || drawPad_->width() < 10) return;
  const auto result = result_;
  // The page is mapped onto 0.9 of the picture's width: a pad wider than
  // its height allows draws on a narrower picture, so the whole chart shows.
  const int h = drawPad_->height();
  const double fit = (h - 40) * reports::kPageWidth / (0.9 * reports::kPageHeight);
  const QSize size(std::max(1, std::min(drawPad_->width(), int(fit))), std::max(1, h));
  const QImage picture = reports::renderWindowPicture(
      [result](reports::SheetCanvas& c) {
        if (result) reports::drawBreakEvenChart(*result, c);
        return true;
      },
      reports::Target::BreakEvenPad, size, reports::kZoom50, s_.logoFile);
  drawPad_->setPixmap(QPixmap::fromImage(picture));
}

}  // namespace qn::ui
