/*
 * Builds the navigator tab for the business-condition score Y and fills it from the navigator's
 * state. The constructor lays out three group boxes of item rows taken from kRows, placing each
 * total of kTotals right under the row it follows, then the indicator and slip tables. Each row's
 * ± buttons call stepRow on the navigator with the chosen pitch and hand the result to the
 * context's stepped callback. refresh rewrites every figure, the totals and their balance marking,
 * Y, the indicators and the slips from the navigator, so the page keeps no figures of its own
 * between refreshes.
 */
#include "ui/navigators/navi_business_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "reports/graph_series.h"

namespace qn::ui {

namespace {

using keishin::NaviRow;

// One item row of the tab: the navigator row it steps and shows, its caption (also used to build
// the widgets' object names) and the group box column it goes into.
struct RowDef {
  NaviRow row;
  const char* caption;
  int column;  // 0 P/L, 1 B/S debit, 2 B/S credit
};

// The order here is the order of rows within each column, and the totals depend on it: the
// constructor places them while walking this list, so each total's after row must come later here
// than the previous total's.
constexpr RowDef kRows[] = {
    {NaviRow::完成工事高, "完成工事高", 0},
    {NaviRow::兼業売上高, "兼業売上高", 0},
    {NaviRow::流出原価, "流出原価", 0},
    {NaviRow::内部原価, "内部原価", 0},
    {NaviRow::受取利息, "受取利息", 0},
    {NaviRow::支払利息, "支払利息", 0},
    {NaviRow::営業外損益, "営業外損益", 0},
    {NaviRow::特別損益, "特別損益", 0},
    {NaviRow::配当賞与, "配当賞与", 0},
    {NaviRow::当期減価償却費, "当期減価償却費", 0},
    {NaviRow::現金預金, "現金預金", 1},
    {NaviRow::受取勘定, "受取勘定", 1},
    {NaviRow::未成工事支出金, "未成工事支出金", 1},
    {NaviRow::その他流動資産, "その他流動資産", 1},
    {NaviRow::固定資産, "固定資産", 1},
    {NaviRow::繰延資産, "繰延資産", 1},
    {NaviRow::支払勘定, "支払勘定", 2},
    {NaviRow::短期借入金, "短期借入金", 2},
    {NaviRow::未成工事受入金, "未成工事受入金", 2},
    {NaviRow::その他流動負債, "その他流動負債", 2},
    {NaviRow::長期借入金, "長期借入金", 2},
    {NaviRow::固定負債, "固定負債", 2},
    {NaviRow::資本, "資本", 2},
};

// The totals, each shown after the row it follows.
struct TotalDef {
  const char* caption;
  NaviRow after;
};
// The entries are matched one at a time, in this order, as kRows is walked; an entry's index is
// also its index into totals_ and into the totals array in refresh.
constexpr TotalDef kTotals[] = {{"流動資産合計", NaviRow::その他流動資産},
                                {"総資産", NaviRow::繰延資産},
                                {"負債・資本合計", NaviRow::資本}};

// Member pointers to X1 to X12, in the order of reports::indicatorScales(), so entry k and
// scales[k] describe the same row of the indicator table.
constexpr std::array<keishin::YIndicator keishin::YResult::*, reports::kIndicatorCount>
    kIndicators = {&keishin::YResult::X1,  &keishin::YResult::X2,  &keishin::YResult::X3,
                   &keishin::YResult::X4,  &keishin::YResult::X5,  &keishin::YResult::X6,
                   &keishin::YResult::X7,  &keishin::YResult::X8,  &keishin::YResult::X9,
                   &keishin::YResult::X10, &keishin::YResult::X11, &keishin::YResult::X12};

// Auto-repeat makes a held button keep firing clicked, and each click is one more step of the
// pitch.
QToolButton* makeStepButton(QWidget* parent, const QString& text, const QString& name) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setObjectName(name);
  b->setAutoRepeat(true);
  b->setFixedSize(26, 21);
  return b;
}

// Builds a table with no row headers and no selection, starting with no rows; the callers set or
// insert the rows.
QTableWidget* table(QWidget* parent, const QString& name, const QStringList& heads) {
  auto* t = new QTableWidget(0, static_cast<int>(heads.size()), parent);
  t->setObjectName(name);
  t->setHorizontalHeaderLabels(heads);
  t->verticalHeader()->hide();
  t->verticalHeader()->setDefaultSectionSize(20);
  t->setSelectionMode(QAbstractItemView::NoSelection);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return t;
}

}  // namespace

NaviBusinessPage::NaviBusinessPage(NaviPageContext& context, QWidget* parent)
    : NaviPage(context, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("ピッチ(千円)"), this));
  pitch_ = naviPitchBox(this);
  top->addWidget(pitch_);
  top->addStretch(1);
  top->addWidget(new QLabel(QStringLiteral("経営状況評点 Y"), this));
  y_ = naviFigure(this, QStringLiteral("LabelPageY"), 70);
  top->addWidget(y_);
  layout->addLayout(top);

  auto* columns = new QHBoxLayout;
  // Each group box sits above a stretch, so the shorter columns keep their rows at the top instead
  // of spreading them out.
  std::array<QGridLayout*, 3> grids{};
  const char* titles[] = {"損益計算書", "貸借対照表 借方", "貸借対照表 貸方"};
  for (std::size_t c = 0; c < grids.size(); ++c) {
    auto* box = new QGroupBox(QString::fromUtf8(titles[c]), this);
    grids[c] = new QGridLayout(box);
    grids[c]->setVerticalSpacing(0);
    grids[c]->setColumnStretch(0, 1);
    auto* outer = new QVBoxLayout;
    outer->addWidget(box);
    outer->addStretch(1);
    columns->addLayout(outer, 1);
  }
  // Index of the next kTotals entry still to be placed.
  std::size_t total = 0;
  for (const RowDef& def : kRows) {
    QGridLayout* g = grids[static_cast<std::size_t>(def.column)];
    const QString caption = QString::fromUtf8(def.caption);
    // The next free row of this column's grid. After a total is added at r + 1, rowCount already
    // counts that row, so the next item goes below the total.
    const int r = g->rowCount();
    Row row;
    row.row = def.row;
    row.value = naviFigure(this, QStringLiteral("Value") + caption);
    row.up = makeStepButton(this, QStringLiteral("＋"), QStringLiteral("Up") + caption);
    row.down = makeStepButton(this, QStringLiteral("－"), QStringLiteral("Down") + caption);
    g->addWidget(new QLabel(caption, this), r, 0);
    g->addWidget(row.value, r, 1);
    g->addWidget(row.up, r, 2);
    g->addWidget(row.down, r, 3);
    // The pitch is read at click time, not at connect time, so a change in the pitch box applies
    // to the next step. A down button negates it: pitch 1,000 gives stepRow(row, -1000).
    for (QToolButton* b : {row.up, row.down})
      connect(b, &QToolButton::clicked, this, [this, r = def.row, up = b == row.up] {
        const double pitch = naviPitchOf(pitch_);
        ctx_.stepped(ctx_.nav().stepRow(r, up ? pitch : -pitch));
      });
    rows_.push_back(row);
    // Example: after その他流動資産, the fourth debit row, comes 流動資産合計; the next entry to match is then
    // 総資産, which waits for 繰延資産.
    if (total < std::size(kTotals) && kTotals[total].after == def.row) {
      const QString name = QString::fromUtf8(kTotals[total].caption);
      totals_[total] = naviFigure(this, QStringLiteral("Total") + name);
      auto* label = new QLabel(name, this);
      label->setStyleSheet(QStringLiteral("font-weight: bold"));
      g->addWidget(label, r + 1, 0);
      g->addWidget(totals_[total], r + 1, 1);
      ++total;
    }
  }
  layout->addLayout(columns);

  auto* lower = new QHBoxLayout;
  auto* indicatorBox = new QGroupBox(QStringLiteral("経営状況分析"), this);
  auto* indicatorLayout = new QVBoxLayout(indicatorBox);
  indicators_ = table(indicatorBox, QStringLiteral("SpreadYIndicators"),
                      {QStringLiteral("指標"), QStringLiteral("値")});
  indicators_->setRowCount(reports::kIndicatorCount);
  indicators_->verticalHeader()->setDefaultSectionSize(17);
  // The names take what the values leave, so every value shows whole.
  indicators_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  indicators_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  indicators_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  indicatorLayout->addWidget(indicators_);
  lower->addWidget(indicatorBox);
  auto* slipBox = new QGroupBox(QStringLiteral("経審ナビ仕訳"), this);
  auto* slipLayout = new QVBoxLayout(slipBox);
  slips_ = table(
      slipBox, QStringLiteral("SpreadNaviSiwake"),
      {QStringLiteral("伝票"), QStringLiteral("借方科目"), QStringLiteral("借方金額"),
       QStringLiteral("貸方科目"), QStringLiteral("貸方金額"), QStringLiteral("仕訳タイトル")});
  slips_->horizontalHeader()->setStretchLastSection(true);
  slipLayout->addWidget(slips_);
  lower->addWidget(slipBox, 1);
  indicatorBox->setFixedWidth(300);
  layout->addLayout(lower, 1);
}

// Linear search over the item rows. A NaviRow that is not in kRows gives null, and value and
// stepButton then return null too.
const NaviBusinessPage::Row* NaviBusinessPage::find(keishin::NaviRow row) const {
  for (const Row& r : rows_)
    if (r.row == row) return &r;
  return nullptr;
}

QLabel* NaviBusinessPage::value(keishin::NaviRow row) const {
  const Row* r = find(row);
  return r ? r->value : nullptr;
}

QToolButton* NaviBusinessPage::stepButton(keishin::NaviRow row, bool up) const {
  const Row* r = find(row);
  return r ? (up ? r->up : r->down) : nullptr;
}

void NaviBusinessPage::refresh() {
  const keishin::KeishinNavigator& nav = ctx_.nav();
  for (const Row& r : rows_) r.value->setText(naviAmount(nav.rowValue(r.row)));
  // Same order as totals_: the current assets total read from the B/S, then the two side totals
  // that balanced compares.
  const double totals[] = {nav.state().bs.p流動資産合計(), nav.assetsTotal(),
                           nav.liabilitiesAndCapitalTotal()};
  // Both sides on red while they differ.
  const bool balanced = nav.balanced();
  for (std::size_t k = 0; k < totals_.size(); ++k) {
    totals_[k]->setText(naviAmount(totals[k]));
    // Only totals 1 and 2 turn red; the current assets total always keeps the white background.
    // The unbalanced property carries the same mark for code that reads properties rather than
    // colours.
    const bool marked = !balanced && k > 0;
    totals_[k]->setStyleSheet(marked ? QStringLiteral("background: rgb(255,0,0); color: white")
                                     : QStringLiteral("background: white"));
    totals_[k]->setProperty("unbalanced", marked);
  }
  y_->setText(naviScore(nav.scores().Y));
  showIndicators();
  showSlips();
}

// Item cells are created anew on each refresh; setItem gives them to the table, which replaces the
// old ones. Values are shown with two decimals.
void NaviBusinessPage::showIndicators() {
  const keishin::YResult& y = ctx_.nav().y();
  const auto& scales = reports::indicatorScales();
  for (int i = 0; i < reports::kIndicatorCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    indicators_->setItem(i, 0, naviCell(naviQs(scales[k].rowName), false));
    indicators_->setItem(i, 1, naviCell(naviText((y.*kIndicators[k]).value, "###0.00"), true));
  }
}

void NaviBusinessPage::showSlips() {
  const std::vector<keishin::NaviSlip>& slips = ctx_.nav().state().slips;
  // Rebuilt from scratch on every refresh.
  slips_->setRowCount(0);
  for (const keishin::NaviSlip& s : slips) {
    // A slip takes as many lines as its longer side. Two debit lines and one credit line make two
    // rows, and the credit cells of the second row stay empty. The slip number and the title go on
    // the first line only.
    const std::size_t lines = std::max(s.debit.size(), s.credit.size());
    for (std::size_t i = 0; i < lines; ++i) {
      const int row = slips_->rowCount();
      slips_->insertRow(row);
      slips_->setItem(row, 0, naviCell(i == 0 ? QString::number(s.number) : QString(), true));
      if (i < s.debit.size()) {
        slips_->setItem(row, 1, naviCell(QString::fromStdString(s.debit[i].account), false));
        slips_->setItem(row, 2, naviCell(naviAmount(s.debit[i].amount), true));
      }
      if (i < s.credit.size()) {
        slips_->setItem(row, 3, naviCell(QString::fromStdString(s.credit[i].account), false));
        slips_->setItem(row, 4, naviCell(naviAmount(s.credit[i].amount), true));
      }
      if (i == 0) slips_->setItem(row, 5, naviCell(QString::fromStdString(s.title), false));
    }
  }
}

}  // namespace qn::ui
