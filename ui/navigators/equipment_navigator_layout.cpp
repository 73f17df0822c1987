// The controls of the equipment-investment navigator and where they stand:
// the financing choice over one panel per mode on the left, the benefit
// choice and its frames below it, the result grid on the right and the five
// buttons along the bottom.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/navigators/equipment_navigator_window.h"
#include "ui/navigators/equipment_shortage_dialog.h"

namespace qn::ui {

using journal::Benefit;
using journal::EquipmentField;
using journal::Financing;
using F = EquipmentField;

namespace {

// Pixel widths shared by every typed amount and every spinner, so the panels line up.
constexpr int kAmountWidth = 104;
constexpr int kSpinWidth = 64;
// The grid's columns (about 2800 and 1400 twips at 15 twips a pixel).
constexpr int kAccountColumn = 187;
constexpr int kAmountColumn = 100;

// The label has no parent; it is reparented when added to a layout.
QLabel* text(const char* caption) {
  return new QLabel(QString::fromUtf8(caption));
}

// A row of a panel: the caption, then the field with its unit (and
// whatever follows) across the panel's other columns.
void addRow(QGridLayout* g, const char* caption, QWidget* field, const char* unit = nullptr,
            QWidget* after = nullptr) {
  // A new row goes under the rows already there, so rows appear in call order. The field line
  // spans columns 1 to 3.
  const int row = g->rowCount();
  g->addWidget(text(caption), row, 0);
  auto* line = new QHBoxLayout;
  line->setSpacing(6);
  line->addWidget(field);
  if (unit) line->addWidget(text(unit));
  if (after) line->addWidget(after);
  line->addStretch(1);
  g->addLayout(line, row, 1, 1, 3);
}

QGridLayout* panelGrid(QWidget* panel) {
  auto* g = new QGridLayout(panel);
  g->setContentsMargins(8, 6, 8, 6);
  g->setHorizontalSpacing(8);
  g->setVerticalSpacing(5);
  return g;
}

// The grid's rows and columns take the rest of the panel.
void closeGrid(QGridLayout* g, int columns) {
  // The empty row after the last one, and the given column, soak up spare space, so the controls
  // stay packed at the top left.
  g->setRowStretch(g->rowCount(), 1);
  g->setColumnStretch(columns, 1);
}

}  // namespace

// The left side and the result grid share spare width 5 to 6, and the buttons run under both.
void EquipmentNaviWindow::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  auto* top = new QHBoxLayout;
  outer->addLayout(top, 1);
  auto* leftSide = new QWidget;
  auto* left = new QVBoxLayout(leftSide);
  left->setContentsMargins(0, 0, 0, 0);
  QWidget* funding = fundingFrame();
  QWidget* benefits = benefitFrames();
  left->addWidget(funding);
  left->addWidget(benefits);
  left->addStretch(1);
  // As wide as the widest pair of benefit frames, so the side keeps its
  // width whatever the choices show and the grid does not move.
  auto hint = [this](const char* name) { return frame(name)->sizeHint().width(); };
  // For example, 200 for the normal frame, max(180, 220) and a spacing of 6 make 426, which the
  // side keeps as its minimum width.
  const int pair = hint("Frame通常減価償却") +
                   std::max(hint("Frame特別償却"), hint("Frame税額控除")) +
                   benefits->layout()->spacing();
  leftSide->setMinimumWidth(std::max(funding->sizeHint().width(), pair));
  top->addWidget(leftSide, 5);
  top->addWidget(resultFrame(), 6);
  outer->addWidget(buttonRow());
}

// The box is recorded under its name; a second box with the same name would replace the first.
QGroupBox* EquipmentNaviWindow::group(const char* name, const char* caption) {
  auto* g = new QGroupBox(QString::fromUtf8(caption));
  g->setObjectName(QString::fromUtf8(name));
  frames_[name] = g;
  return g;
}

// textEdited fires only for the user's typing, not for setText. Filling the edit from the
// navigator therefore does not call typed again.
QLineEdit* EquipmentNaviWindow::typedEdit(F field) {
  auto* e = new QLineEdit;
  e->setFixedWidth(kAmountWidth);
  e->setAlignment(Qt::AlignRight);
  // Figures only: no input-method composition in these fields.
  e->setAttribute(Qt::WA_InputMethodEnabled, false);
  e->setMaxLength(13);  // 999,999,999 and a little room
  connect(e, &QLineEdit::textEdited, this, [this, field](const QString& t) { typed(field, t); });
  edits_[field] = e;
  return e;
}

// Unlike textEdited, valueChanged also fires when setValue is called from code, so every value
// change reaches typed.
QSpinBox* EquipmentNaviWindow::typedSpinner(F field, int step) {
  auto* s = new QSpinBox;
  // The navigator's range for the field, which the command line holds to too.
  const journal::EquipmentFieldRule rule = journal::fieldRule(field);
  s->setRange(static_cast<int>(rule.low), static_cast<int>(rule.high));
  s->setSingleStep(step);
  s->setFixedWidth(kSpinWidth);
  s->setAlignment(Qt::AlignRight);
  s->setAttribute(Qt::WA_InputMethodEnabled, false);
  connect(s, &QSpinBox::valueChanged, this,
          [this, field](int v) { typed(field, QString::number(v)); });
  spinners_[field] = s;
  return s;
}

// The edit is read-only, takes no focus and uses the window colour, so it reads as a display. It
// is kept in shown_ by name.
QLineEdit* EquipmentNaviWindow::shownEdit(const char* name) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromUtf8(name));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setFixedWidth(kAmountWidth);
  e->setAlignment(Qt::AlignRight);
  e->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
  shown_[name] = e;
  return e;
}

QLabel* EquipmentNaviWindow::shownLabel(const char* name) {
  auto* l = new QLabel;
  l->setObjectName(QString::fromUtf8(name));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::StyledPanel);
  l->setMinimumWidth(80);
  shown_[name] = l;
  return l;
}

// Radio m stands for Financing m, and the panels are stacked in that same order. That keeps a
// mode's number equal to its panel's page index.
QWidget* EquipmentNaviWindow::fundingFrame() {
  auto* box = new QWidget;
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  QGroupBox* frame1 = group("Frame1", "資金調達方法");
  auto* choices = new QHBoxLayout(frame1);
  const char* captions[4] = {"自己資金", "割賦", "ﾌｧｲﾅﾝｽﾘｰｽ", "レンタル"};
  for (int m = 0; m < 4; ++m) {
    auto* r = new QRadioButton(QString::fromUtf8(captions[m]));
    r->setObjectName(QStringLiteral("OptionYenRes_%1").arg(m));
    connect(r, &QRadioButton::clicked, this, [this, m] { chooseMode(static_cast<Financing>(m)); });
    choices->addWidget(r);
    modes_[static_cast<std::size_t>(m)] = r;
  }
  choices->addStretch(1);
  v->addWidget(frame1);

  panels_ = new QStackedWidget;
  panels_->setObjectName(QStringLiteral("Picture1"));
  panels_->setFrameShape(QFrame::StyledPanel);
  // This order sets the page indices and must stay in step with Financing.
  for (QWidget* p : {ownFundsPanel(), instalmentPanel(), leasePanel(), rentalPanel()})
    panels_->addWidget(p);
  v->addWidget(panels_);
  return box;
}

// The purchase row comes first, then a heading row and one row per source. Each source has a 0 to
// 100 percent spinner in steps of 10 and a shown amount. Only the two borrowings also take a rate.
QWidget* EquipmentNaviWindow::ownFundsPanel() {
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("Picture1_0"));
  auto* g = panelGrid(p);
  addRow(g, "購入金額", typedEdit(F::Purchase), "(千円)");
  edits_[F::Purchase]->setObjectName(QStringLiteral("Text現金購入"));
  const int head = g->rowCount();
  g->addWidget(text("比率(%)"), head, 1);
  g->addWidget(text("調達金額(千円)"), head, 2);
  g->addWidget(text("借入利息(%)"), head, 3);
  const char* sources[3] = {"現金預金", "短期借入金", "長期借入金"};
  for (int i = 0; i < 3; ++i) {
    const int row = g->rowCount();
    auto* s = new QSpinBox;
    s->setObjectName(QStringLiteral("TextPers_%1").arg(i));
    s->setRange(0, 100);
    s->setSingleStep(10);
    s->setFixedWidth(kSpinWidth);
    s->setAlignment(Qt::AlignRight);
    connect(s, &QSpinBox::valueChanged, this, [this, i](int v) { percentMoved(i, v); });
    percents_[static_cast<std::size_t>(i)] = s;
    QLineEdit* amount = shownEdit(("Text調達_" + std::to_string(i)).c_str());
    procured_[static_cast<std::size_t>(i)] = amount;
    g->addWidget(text(sources[i]), row, 0);
    g->addWidget(s, row, 1);
    g->addWidget(amount, row, 2);
    if (i > 0) {
      // Source 1 takes the short rate, named with suffix _0, and source 2 the long rate, with
      // suffix _1.
      QLineEdit* rate = typedEdit(i == 1 ? F::ShortRate : F::LongRate);
      rate->setObjectName(QStringLiteral("Text年利率_%1").arg(i - 1));
      rate->setFixedWidth(kSpinWidth);
      g->addWidget(rate, row, 3);
    }
  }
  closeGrid(g, 4);
  return p;
}

// The amount, count and fee are typed. The rate label beside the fee and the payment for the
// period are shown.
QWidget* EquipmentNaviWindow::instalmentPanel() {
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("Picture1_1"));
  auto* g = panelGrid(p);
  addRow(g, "購入金額", typedEdit(F::InstalmentAmount), "(千円)");
  edits_[F::InstalmentAmount]->setObjectName(QStringLiteral("Text割賦金額"));
  addRow(g, "割賦回数", typedSpinner(F::InstalmentCount, 1), "回");
  spinners_[F::InstalmentCount]->setObjectName(QStringLiteral("Text割賦回数"));
  addRow(g, "割賦手数料", typedEdit(F::InstalmentFee), "(千円)", shownLabel("Label割賦利率"));
  edits_[F::InstalmentFee]->setObjectName(QStringLiteral("Text割賦手数料"));
  addRow(g, "当期支払金額", shownEdit("Text当期支払金額"), "(千円)");
  closeGrid(g, 4);
  return p;
}

// Amount and periods are typed, and the two totals are shown.
QWidget* EquipmentNaviWindow::leasePanel() {
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("Picture1_2"));
  auto* g = panelGrid(p);
  addRow(g, "月間リース料数", typedEdit(F::MonthlyLease), "(千円/月)");
  edits_[F::MonthlyLease]->setObjectName(QStringLiteral("Text月リース料"));
  addRow(g, "リース期間", typedSpinner(F::LeaseYears, 1), "(年)");
  spinners_[F::LeaseYears]->setObjectName(QStringLiteral("Textリース期間"));
  addRow(g, "当期リース月数", typedSpinner(F::LeaseMonths, 1), "ヶ月");
  spinners_[F::LeaseMonths]->setObjectName(QStringLiteral("Text当期払出月数"));
  addRow(g, "当期リース金額", shownEdit("Text当期リース金額"), "(千円)");
  addRow(g, "リース支払総額", shownEdit("Textリース支払総額"), "(千円)");
  closeGrid(g, 4);
  return p;
}

QWidget* EquipmentNaviWindow::rentalPanel() {
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("Picture1_3"));
  auto* g = panelGrid(p);
  addRow(g, "年間レンタル料", typedEdit(F::AnnualRental), "(千円/年)");
  edits_[F::AnnualRental]->setObjectName(QStringLiteral("Textレンタル料"));
  closeGrid(g, 4);
  return p;
}

QWidget* EquipmentNaviWindow::benefitFrames() {
  auto* box = new QWidget;
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  benefitFrame_ = group("Frame優遇措置", "優遇措置");
  auto* choices = new QHBoxLayout(benefitFrame_);
  const char* captions[3] = {"利用しない", "特別償却", "税額控除"};
  // Radio b stands for Benefit b. A click goes straight to the navigator, then refresh shows what
  // follows from it.
  for (int b = 0; b < 3; ++b) {
    auto* r = new QRadioButton(QString::fromUtf8(captions[b]));
    r->setObjectName(QStringLiteral("Option優遇_%1").arg(b));
    connect(r, &QRadioButton::clicked, this, [this, b] {
      nav_.chooseBenefit(static_cast<Benefit>(b));
      refresh();
    });
    choices->addWidget(r);
    benefits_[static_cast<std::size_t>(b)] = r;
  }
  choices->addStretch(1);
  v->addWidget(benefitFrame_);

  // At most two of the three stand side by side at a time.
  auto* row = new QHBoxLayout;
  v->addLayout(row);

  QGroupBox* normal = group("Frame通常減価償却", "減価償却費");
  auto* g = panelGrid(normal);
  addRow(g, "導入年度の使用月数", typedSpinner(F::DepreciationMonths, 1), "ヶ月");
  spinners_[F::DepreciationMonths]->setObjectName(QStringLiteral("Text償却月数"));
  addRow(g, "初年度実施額", shownEdit("Text通償却_0"));
  addRow(g, "次年度償却限度額", shownEdit("Text通償却_1"));
  closeGrid(g, 3);
  row->addWidget(normal);

  QGroupBox* special = group("Frame特別償却", "特別減価償却");
  g = panelGrid(special);
  addRow(g, "償却率", typedSpinner(F::SpecialRate, 1), "(%)");
  spinners_[F::SpecialRate]->setObjectName(QStringLiteral("Text特別償却率"));
  addRow(g, "初年度実施額", shownEdit("Text特償却_0"));
  addRow(g, "次年度償却限度額", shownEdit("Text特償却_1"));
  closeGrid(g, 3);
  row->addWidget(special);

  QGroupBox* credit = group("Frame税額控除", "税額控除");
  g = panelGrid(credit);
  auto* rate = new QHBoxLayout;
  rate->setSpacing(6);
  rate->addWidget(text("7% ×"));
  // Steps of 10, unlike the other spinners, which move by 1.
  rate->addWidget(typedSpinner(F::CreditRate, 10));
  spinners_[F::CreditRate]->setObjectName(QStringLiteral("Text税控除率"));
  rate->addWidget(text("(%)"));
  rate->addStretch(1);
  // Rows are placed explicitly because the results need two columns, one for the first year and
  // one for the next, which addRow's single field line cannot give.
  g->addWidget(text("控除税率"), 0, 0);
  g->addLayout(rate, 0, 1, 1, 2);
  g->addWidget(text("税額控除対象金額"), 1, 0);
  g->addWidget(typedEdit(F::CreditBase), 1, 1, 1, 2);
  edits_[F::CreditBase]->setObjectName(QStringLiteral("Text税額控除対象金額"));
  g->addWidget(text("初年度"), 2, 1, Qt::AlignCenter);
  g->addWidget(text("次年度"), 2, 2, Qt::AlignCenter);
  g->addWidget(text("法人税"), 3, 0);
  g->addWidget(shownLabel("Label法控除_0"), 3, 1);
  g->addWidget(shownLabel("Label法控除_1"), 3, 2);
  g->addWidget(text("地方税"), 4, 0);
  g->addWidget(shownLabel("Label地控除_0"), 4, 1);
  g->addWidget(shownLabel("Label地控除_1"), 4, 2);
  closeGrid(g, 3);
  row->addWidget(credit);
  // The trailing stretch keeps the frames shown to the left rather than spread across.
  row->addStretch(1);
  return box;
}

QWidget* EquipmentNaviWindow::resultFrame() {
  QGroupBox* frame7 = group("Frame7", "勘定残高の結果表示(千円) ");
  auto* v = new QVBoxLayout(frame7);
  grid_ = makeEquipmentResultGrid(kResultRows);
  // The amounts keep their width; the account names take what the frame
  // has over.
  grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Columns 1 to 3 are fixed at kAmountColumn pixels each.
  for (int c = 1; c < 4; ++c) grid_->setColumnWidth(c, kAmountColumn);
  // For example, 187 + 300 + a 30 px row header gives 517; two frame widths of 1 and the 4 px make
  // a minimum of 523.
  int width = kAccountColumn + 3 * kAmountColumn + grid_->verticalHeader()->sizeHint().width();
  grid_->setMinimumWidth(width + 2 * grid_->frameWidth() + 4);
  v->addWidget(grid_);
  return frame7;
}

QWidget* EquipmentNaviWindow::buttonRow() {
  auto* box = new QWidget;
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 4, 0, 0);
  h->addStretch(1);
  const char* captions[5] = {"残高結果表示", "仕訳伝票の起票", "クリア", "キャンセル", "閉じる"};
  // Button c stands for Command c. Auto-default is off so Enter in a field does not press one, and
  // the leading stretch pushes the row to the right.
  for (int c = 0; c < 5; ++c) {
    auto* b = new QPushButton(QString::fromUtf8(captions[c]));
    b->setObjectName(QStringLiteral("SelComnD_%1").arg(c));
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    connect(b, &QPushButton::clicked, this, [this, c] { run(static_cast<Command>(c)); });
    h->addWidget(b);
    buttons_[static_cast<std::size_t>(c)] = b;
  }
  return box;
}

}  // namespace qn::ui
