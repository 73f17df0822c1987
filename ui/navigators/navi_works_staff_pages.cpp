/*
 * Builds two navigator tabs and keeps them in step with the navigator. The completed-works page
 * shows the selected work type's periods, its three twelve-month years, their average and X1
 * against the X1 bands, and has two auto-repeating buttons that step the completed works by the
 * pitch. The staff page edits three staff counts and shows the previous period's counts, the staff
 * value and Z against the Z bands. Edits go out through the context, with stepped for a step and
 * setStaff then changed for the counts, and each page shows new figures only when refresh()
 * redraws it from nav().selectedWorkType().
 */
#include "ui/navigators/navi_works_staff_pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qn::ui {

namespace {

// Auto-repeat makes a held button fire clicked again and again, so holding ＋ or － keeps stepping
// the amount.
QPushButton* makeStepButton(QWidget* parent, const QString& text, const QString& name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoRepeat(true);
  b->setFixedWidth(44);
  return b;
}

// Calls whichever tables export method it is handed on the given tables, filling the upper, lower
// and score vectors of a fresh NaviBands; the Z page passes ZTableTran here.
NaviBands bandsOf(void (keishin::Class経審Tables_Serach::*export_)(std::vector<double>&,
                                                                   std::vector<double>&,
                                                                   std::vector<double>&) const,
                  const keishin::Class経審Tables_Serach& tables) {
  NaviBands b;
  (tables.*export_)(b.upper, b.lower, b.score);
  return b;
}

}  // namespace

// ---------------------------------------------------------------- X1

NaviWorksPage::NaviWorksPage(NaviPageContext& context, QWidget* parent)
    : NaviPage(context, parent) {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;

  auto* stepRow = new QHBoxLayout;
  stepRow->addWidget(new QLabel(QStringLiteral("ピッチ(千円)"), this));
  pitch_ = naviPitchBox(this);
  stepRow->addWidget(pitch_);
  up_ = makeStepButton(this, QStringLiteral("＋"), QStringLiteral("CmdWorksUp"));
  down_ = makeStepButton(this, QStringLiteral("－"), QStringLiteral("CmdWorksDown"));
  stepRow->addWidget(up_);
  stepRow->addWidget(down_);
  stepRow->addStretch(1);
  stepRow->addWidget(new QLabel(QStringLiteral("完成工事高評点 X1"), this));
  x1_ = naviFigure(this, QStringLiteral("LabelPageX1"), 70);
  stepRow->addWidget(x1_);
  left->addLayout(stepRow);

  auto* history = new QGroupBox(QStringLiteral("完成工事高の推移"), this);
  auto* historyLayout = new QVBoxLayout(history);
  periods_ = new QTableWidget(0, 3, history);
  periods_->setObjectName(QStringLiteral("SpreadKanko"));
  periods_->setHorizontalHeaderLabels(
      {QStringLiteral("決算期"), QStringLiteral("月数"), QStringLiteral("完成工事高(千円)")});
  periods_->verticalHeader()->hide();
  periods_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  periods_->horizontalHeader()->setStretchLastSection(true);
  periods_->setSelectionMode(QAbstractItemView::NoSelection);
  historyLayout->addWidget(periods_);
  left->addWidget(history, 1);

  auto* years = new QGroupBox(QStringLiteral("年換算の完成工事高(千円)"), this);
  auto* yearsLayout = new QGridLayout(years);
  const char* yearCaptions[] = {"１年目", "２年目", "３年目"};
  // The grid puts each caption in row 0 and its figure below it in row 1, and leaves column 3 for
  // the average.
  for (int k = 0; k < 3; ++k) {
    yearsLayout->addWidget(new QLabel(QString::fromUtf8(yearCaptions[k]), years), 0, k);
    years_[static_cast<std::size_t>(k)] =
        naviFigure(years, QStringLiteral("LabelYear%1").arg(k + 1), 110);
    yearsLayout->addWidget(years_[static_cast<std::size_t>(k)], 1, k);
  }
  // The caption is left empty here because refresh sets it from the averaging that the split
  // chose.
  averageCaption_ = new QLabel(years);
  yearsLayout->addWidget(averageCaption_, 0, 3);
  average_ = naviFigure(years, QStringLiteral("LabelAverage"), 110);
  yearsLayout->addWidget(average_, 1, 3);
  // The periods group was already added at index 1, so inserting at 1 puts the years between the
  // step row and the periods.
  left->insertWidget(1, years);  // under the step row, above the periods

  layout->addLayout(left, 3);

  picture_ = new NaviBandPicture(QStringLiteral("X1 平均完成工事高(億円)"), "#,##0.00", this);
  picture_->setObjectName(QStringLiteral("PictureX1"));
  NaviBands x1;
  // X1TableTran also takes the context's newStandard flag, so the X1 bands are fixed when the page
  // is built and are not reread on refresh.
  ctx_.tables.X1TableTran(x1.upper, x1.lower, x1.score, ctx_.newStandard);
  picture_->setBands(std::move(x1));
  layout->addWidget(picture_, 2);

  // Both buttons share one handler, and the sign comes from which button fired: with a pitch of
  // 1,000, ＋ steps by +1,000 and － by -1,000, and the navigator's answer is handed to
  // ctx_.stepped.
  for (QPushButton* b : {up_, down_})
    connect(b, &QPushButton::clicked, this, [this, b] {
      const double pitch = naviPitchOf(pitch_);
      ctx_.stepped(ctx_.nav().stepCompletedWorks(b == up_ ? pitch : -pitch));
    });
}

void NaviWorksPage::refresh() {
  const keishin::KeishinNavigator& nav = ctx_.nav();
  const keishin::NaviWorkType& w = nav.selectedWorkType();
  const std::vector<int>& months = nav.state().months;
  // The row count follows the amounts, and the months list may be shorter than that.
  periods_->setRowCount(static_cast<int>(w.amounts.size()));
  for (std::size_t k = 0; k < w.amounts.size(); ++k) {
    const int row = static_cast<int>(k);
    periods_->setItem(row, 0, naviCell(QString::fromStdString(periodLabel(row + 1)), false));
    // A period with no month count shows an empty cell rather than reading past the end of months.
    periods_->setItem(row, 1,
                      naviCell(k < months.size() ? QString::number(months[k]) : QString(), true));
    periods_->setItem(row, 2, naviCell(naviAmount(w.amounts[k]), true));
  }
  const keishin::PeriodSplit& s = w.split;
  const double years[] = {s.year1, s.year2, s.year3};
  for (std::size_t k = 0; k < years_.size(); ++k) years_[k]->setText(naviAmount(years[k]));
  // A split.choice of 1 is captioned as the three-year average, and every other value as the
  // two-year average.
  averageCaption_->setText(s.choice == 1 ? QStringLiteral("平均(３年平均)")
                                         : QStringLiteral("平均(２年平均)"));
  average_->setText(naviAmount(s.average));
  x1_->setText(naviScore(w.X1));
  // The average is in thousands of yen while the picture's axis is in 億円, so it is converted with
  // kThousandYenTo億円 before it is marked.
  picture_->setValue(s.average * keishin::kThousandYenTo億円);
}

// ---------------------------------------------------------------- Z

NaviStaffPage::NaviStaffPage(NaviPageContext& context, QWidget* parent)
    : NaviPage(context, parent) {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* staff = new QGroupBox(QStringLiteral("技術職員数(人)"), this);
  auto* grid = new QGridLayout(staff);
  grid->addWidget(new QLabel(QStringLiteral("審査基準日"), staff), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("前期"), staff), 0, 2);
  const char* grades[] = {"１級", "２級", "その他"};
  for (int k = 0; k < 3; ++k) {
    const auto i = static_cast<std::size_t>(k);
    grid->addWidget(new QLabel(QString::fromUtf8(grades[k]), staff), k + 1, 0);
    counters_[i] = new QSpinBox(staff);
    counters_[i]->setObjectName(QStringLiteral("SpinStaff%1").arg(k + 1));
    // The upper limit of 32767 keeps each value inside the int16 that counted() narrows it to.
    counters_[i]->setRange(0, 32767);
    counters_[i]->setAlignment(Qt::AlignRight);
    counters_[i]->setMinimumWidth(96);
    grid->addWidget(counters_[i], k + 1, 1);
    previous_[i] = naviFigure(staff, QStringLiteral("LabelPreviousStaff%1").arg(k + 1));
    grid->addWidget(previous_[i], k + 1, 2);
    // Any one counter's change sends all three counts.
    connect(counters_[i], &QSpinBox::valueChanged, this, [this] { counted(); });
  }
  left->addWidget(staff);

  auto* scores = new QGridLayout;
  scores->addWidget(new QLabel(QStringLiteral("技術職員数値"), this), 0, 0);
  value_ = naviFigure(this, QStringLiteral("LabelZValue"));
  scores->addWidget(value_, 0, 1);
  scores->addWidget(new QLabel(QStringLiteral("技術力評点 Z"), this), 1, 0);
  z_ = naviFigure(this, QStringLiteral("LabelPageZ"));
  scores->addWidget(z_, 1, 1);
  scores->setColumnStretch(2, 1);
  left->addLayout(scores);
  left->addStretch(1);
  layout->addLayout(left, 3);

  picture_ = new NaviBandPicture(QStringLiteral("Z 技術職員数値"), "#,##0", this);
  picture_->setObjectName(QStringLiteral("PictureZ"));
  picture_->setBands(bandsOf(&keishin::Class経審Tables_Serach::ZTableTran, ctx_.tables));
  layout->addWidget(picture_, 2);
}

// Sends the three counters together, each narrowed to int16, then calls changed on the context.
void NaviStaffPage::counted() {
  ctx_.nav().setStaff(static_cast<std::int16_t>(counters_[0]->value()),
                      static_cast<std::int16_t>(counters_[1]->value()),
                      static_cast<std::int16_t>(counters_[2]->value()));
  ctx_.changed();
}

void NaviStaffPage::refresh() {
  const keishin::NaviWorkType& w = ctx_.nav().selectedWorkType();
  for (std::size_t k = 0; k < counters_.size(); ++k) {
    // The blocker stops setValue from firing valueChanged, which would call counted and write the
    // same counts back to the navigator during a refresh.
    const QSignalBlocker quiet(counters_[k]);
    // staff holds the review date's three counts at indexes 0–2 and the previous period's at 3–5,
    // so previous_[k] reads staff[k + 3].
    counters_[k]->setValue(w.staff[k]);
    previous_[k]->setText(naviAmount(w.staff[k + 3]));
  }
  value_->setText(naviAmount(w.Zvalue));
  z_->setText(naviScore(w.Z));
  picture_->setValue(w.Zvalue);
}

}  // namespace qn::ui
