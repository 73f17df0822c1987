/*
 * Builds the navigator tab for X2, with one part for X21 (own capital) and one for X22 (staff),
 * each offering a reverse calculation for a chosen target score. The constructor fetches each
 * score table's bands, and buildPart turns them into the target list and a band picture. refresh
 * writes the navigator's figures, moves the picture to the current ratio and recalculates the
 * requirement. A new choice in a target list runs showRequired, which asks the navigator for
 * requiredX21 or requiredX22 of that score.
 */
#include "ui/navigators/navi_capital_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qn::ui {

namespace {

// Captions of one part. required holds one caption per entry of Part::required, in the same order.
struct PartTexts {
  const char* title;
  const char* value;
  const char* ratio;
  const char* required[5];
};

constexpr PartTexts kTexts[] = {
    {"自己資本額 X21",
     "自己資本額 数値",
     "完成工事高に対する比率",
     {"比率の下限", "必要な自己資本額", "基準決算で必要な額", "前期の自己資本額",
      "基準決算の自己資本額の範囲"}},
    {"職員数 X22",
     "職員数 数値",
     "完成工事高に対する比率",
     {"比率の下限", "必要な職員数", "審査基準日に必要な数", "前期の職員数",
      "審査基準日の職員数の範囲"}},
};

}  // namespace

NaviCapitalPage::NaviCapitalPage(NaviPageContext& context, QWidget* parent)
    : NaviPage(context, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("平均完成工事高(千円)"), this));
  completedWorks_ = naviFigure(this, QStringLiteral("LabelCompletedWorks"), 110);
  top->addWidget(completedWorks_);
  top->addSpacing(24);
  top->addWidget(new QLabel(QStringLiteral("自己資本額・職員数評点 X2"), this));
  x2_ = naviFigure(this, QStringLiteral("LabelPageX2"), 70);
  top->addWidget(x2_);
  top->addStretch(1);
  layout->addLayout(top);

  NaviBands x21, x22;
  // Each table export fills the three parallel vectors band by band.
  ctx_.tables.X21TableTran(x21.upper, x21.lower, x21.score);
  ctx_.tables.X22TableTran(x22.upper, x22.lower, x22.score);
  auto* parts = new QHBoxLayout;
  parts->addWidget(buildPart(0, x21), 1);
  parts->addWidget(buildPart(1, x22), 1);
  layout->addLayout(parts, 1);
}

QGroupBox* NaviCapitalPage::buildPart(int k, const NaviBands& bands) {
  const PartTexts& t = kTexts[k];
  Part& p = parts_[static_cast<std::size_t>(k)];
  const QString tag = k == 0 ? QStringLiteral("X21") : QStringLiteral("X22");
  auto* box = new QGroupBox(QString::fromUtf8(t.title), this);
  auto* layout = new QVBoxLayout(box);
  auto* grid = new QGridLayout;
  int row = 0;
  // Puts a caption in column 0 and the widget in column 1 of the next grid row, and returns the
  // caption label so that refresh can rewrite the score's caption later.
  auto line = [&](const QString& caption, QWidget* w) {
    auto* l = new QLabel(caption, box);
    grid->addWidget(l, row, 0);
    grid->addWidget(w, row++, 1);
    return l;
  };
  p.value = naviFigure(box, QStringLiteral("LabelValue") + tag, 110);
  line(QString::fromUtf8(t.value), p.value);
  p.ratio = naviFigure(box, QStringLiteral("LabelRatio") + tag, 110);
  line(QString::fromUtf8(t.ratio), p.ratio);
  p.score = naviFigure(box, QStringLiteral("LabelScore") + tag, 110);
  // Left empty here because it depends on the navigator's choices; refresh writes it.
  p.scoreCaption = line(QString(), p.score);

  p.target = new QComboBox(box);
  p.target->setObjectName(QStringLiteral("ComboTarget") + tag);
  // Each score once, as the table lists them (highest first).
  for (double s : bands.score)
    if (p.target->findData(s) < 0) p.target->addItem(naviScore(s), s);
  line(QStringLiteral("目標評点"), p.target);
  for (std::size_t i = 0; i < p.required.size(); ++i) {
    p.required[i] = naviFigure(box, QStringLiteral("LabelRequired%1_%2").arg(tag).arg(i), 110);
    line(QString::fromUtf8(t.required[i]), p.required[i]);
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  p.picture = new NaviBandPicture(tag + QStringLiteral(" 比率"), "#,##0", box);
  p.picture->setObjectName(QStringLiteral("Picture") + tag);
  p.picture->setBands(bands);
  layout->addWidget(p.picture, 1);
  // Connected after the items were added, so filling the list does not run showRequired.
  connect(p.target, &QComboBox::currentIndexChanged, this, [this, k] { showRequired(k); });
  return box;
}

void NaviCapitalPage::showRequired(int k) {
  Part& p = parts_[static_cast<std::size_t>(k)];
  // The index is -1 when the list is empty, or when the score of the figures matched no item.
  if (p.target->currentIndex() < 0) return;
  const double score = p.target->currentData().toDouble();
  const keishin::KeishinNavigator& nav = ctx_.nav();
  // Part 0 asks for X21, part 1 for X22.
  const std::optional<keishin::NaviRequired> r =
      k == 0 ? nav.requiredX21(score) : nav.requiredX22(score);
  if (!r) return;
  p.required[0]->setText(naviAmount(r->ratioLower));
  p.required[1]->setText(naviAmount(r->required));
  p.required[2]->setText(naviAmount(r->baseNeeded));
  p.required[3]->setText(naviAmount(r->previous));
  // Without an upper bound the range is open above: a lower bound of 5,000 reads "5,000 以上".
  QString range = naviAmount(r->lowerBound);
  range +=
      r->upperBound ? QStringLiteral(" ～ ") + naviAmount(*r->upperBound) : QStringLiteral(" 以上");
  p.required[4]->setText(range);
}

void NaviCapitalPage::refresh() {
  const keishin::KeishinNavigator& nav = ctx_.nav();
  const keishin::NaviScores& s = nav.scores();
  const keishin::KeishinChoices& ch = nav.state().choices;
  completedWorks_->setText(naviAmount(s.completedWorks));
  x2_->setText(naviScore(s.X2));
  const double values[] = {s.ownCapital, s.staffCount};
  const double ratios[] = {s.X21ratio, s.X22ratio};
  const double scores[] = {s.X21, s.X22};
  // A choice equal to 1 means the two-year average is used, and the caption says so.
  const bool averaged[] = {ch.m2 == 1, ch.m3 == 1};
  const char* captions[] = {"自己資本額評点", "職員数評点"};
  for (std::size_t k = 0; k < parts_.size(); ++k) {
    Part& p = parts_[k];
    p.value->setText(naviAmount(values[k]));
    p.ratio->setText(naviAmount(ratios[k]));
    p.score->setText(naviScore(scores[k]));
    p.scoreCaption->setText(QString::fromUtf8(captions[k]) + (averaged[k]
                                                                  ? QStringLiteral("(２年平均)")
                                                                  : QStringLiteral("(基準決算)")));
    // The picture marks the band that holds this ratio.
    p.picture->setValue(ratios[k]);
    // The target starts at the score the figures give when the tab opens.
    if (!p.targeted) {
      // Blocking signals keeps the preset from running showRequired before the call below does. If
      // the figures' score is not in the list, findData gives -1 and no target is chosen.
      const QSignalBlocker quiet(p.target);
      p.target->setCurrentIndex(p.target->findData(scores[k]));
      p.targeted = true;
    }
    // Runs on every refresh so that the required figures follow the navigator's latest state.
    showRequired(static_cast<int>(k));
  }
}

}  // namespace qn::ui
