/*
 * Builds the navigator tab for the social scores W: combo boxes for the six insurance and scheme
 * answers, spin boxes for the counts and the business years, and the W1 to W4 and W figures. Each
 * control is tied by index to an entry of kAnswers or kCounts, whose member pointers name the
 * field of the navigator's NaviSocial it reads and writes. Any edit runs edited, which copies the
 * navigator's social figures, overwrites them from every control, stores them with setSocial and
 * calls the context's changed callback. refresh goes the other way, with signals blocked.
 */
#include "ui/navigators/navi_social_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "session/workspace_social.h"

namespace qn::ui {

namespace {

using R = store::SocialRecord;

// field is the record's text member that receives the chosen answer's text.
struct Answer {
  const char* caption;
  std::string R::*field;
  bool insurance;  // the list with "適用除外"
};
constexpr Answer kAnswers[] = {
    {"雇用保険", &R::雇用保険加入の有無, true},
    {"健康保険及び厚生年金", &R::健康保険及び厚生年金加入の有無, true},
    {"建設業退職金共済制度", &R::建設業退職金共済制度加入の有無, false},
    {"退職一時金制度", &R::退職一時金制度導入の有無, false},
    {"企業年金制度", &R::企業年金制度導入の有無, false},
    {"法定外労働災害補償制度", &R::法定労働災害補償制度加入の有無, false},
};

// The counts the record keeps as text, then as numbers; the years last.
struct Count {
  const char* caption;
  const char* frame;
  std::string R::*text;
  double R::*number;
};
constexpr const char* kWelfare = "労働福祉の状況";
constexpr const char* kSafety = "工事の安全成績";
constexpr const char* kClerks = "建設業経理事務士等数";
// A counted figure sets exactly one of text and number. The entry with neither is the years, and
// because it has no frame it goes on the years row.
constexpr Count kCounts[] = {
    {"賃金不払の件数", kWelfare, &R::賃金不払の件数, nullptr},
    {"前年業務災害による死亡者の数", kSafety, &R::前年業務災害による死亡者の数, nullptr},
    {"前年業務災害による負傷者の数", kSafety, &R::前年業務災害による負傷者の数, nullptr},
    {"前々年業務災害による死亡者の数", kSafety, &R::前々年業務災害による死亡者の数, nullptr},
    {"前々年業務災害による負傷者の数", kSafety, &R::前々年業務災害による負傷者の数, nullptr},
    {"一級", kClerks, nullptr, &R::一級建設業経理事務士の数},
    {"二級", kClerks, nullptr, &R::二級建設業経理事務士の数},
    {"三級", kClerks, nullptr, &R::三級建設業経理事務士の数},
    {"営業年度", nullptr, nullptr, nullptr},
};

// The workspace's answer lists without their leading blanks.
QStringList answerList(bool insurance) {
  QStringList out;
  const auto& list =
      insurance ? session::SocialForm::insuranceChoices() : session::SocialForm::schemeChoices();
  // Answers are trimmed here and again in refresh before they are compared, so a stored answer
  // with leading blanks still finds its item.
  for (const std::string& s : list) out << naviQs(trimBlanks(s));
  return out;
}

}  // namespace

NaviSocialPage::NaviSocialPage(NaviPageContext& context, QWidget* parent)
    : NaviPage(context, parent) {
  auto* layout = new QHBoxLayout(this);
  std::vector<std::pair<const char*, QGridLayout*>> frames;
  // Returns the grid of the frame with this title, creating the group box in the given column on
  // first use. Titles are compared by pointer, which works because the same kWelfare, kSafety and
  // kClerks constants are passed every time.
  auto frameGrid = [&](const char* title, QVBoxLayout* column) {
    for (auto& [t, g] : frames)
      if (t == title) return g;
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(0, 1);
    column->addWidget(box);
    frames.emplace_back(title, grid);
    return grid;
  };
  auto* left = new QVBoxLayout;
  auto* middle = new QVBoxLayout;
  QGridLayout* welfare = frameGrid(kWelfare, left);
  // The unpaid wages come third, after the two insurances.
  constexpr int kUnpaidWagesRow = 2;
  for (const Answer& a : kAnswers) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromUtf8(a.caption));
    box->addItems(answerList(a.insurance));
    // Answers 0 and 1 take rows 0 and 1, and later answers move down by one; the third answer
    // lands on row 3, which leaves row 2 for the unpaid-wages spin box.
    const int row = static_cast<int>(answers_.size()) < kUnpaidWagesRow
                        ? static_cast<int>(answers_.size())
                        : static_cast<int>(answers_.size()) + 1;
    welfare->addWidget(new QLabel(QString::fromUtf8(a.caption), this), row, 0);
    welfare->addWidget(box, row, 1);
    answers_.push_back(box);
    connect(box, &QComboBox::currentIndexChanged, this, [this] { edited(); });
  }
  auto* years = new QHBoxLayout;
  for (const Count& c : kCounts) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QString::fromUtf8(c.caption));
    // The upper limit of 32767 keeps the years within the int16 that edited stores them in.
    spin->setRange(0, 32767);
    spin->setAlignment(Qt::AlignRight);
    spin->setMinimumWidth(80);
    auto* label = new QLabel(QString::fromUtf8(c.caption), this);
    if (c.frame) {
      QGridLayout* grid = frameGrid(c.frame, c.frame == kWelfare ? left : middle);
      const int row = c.frame == kWelfare ? kUnpaidWagesRow : grid->rowCount();
      grid->addWidget(label, row, 0);
      grid->addWidget(spin, row, 1);
    } else {
      years->addWidget(label);
      years->addWidget(spin);
      years->addStretch(1);
    }
    // counts_[k] belongs to kCounts[k], just as answers_[k] belongs to kAnswers[k]; edited and
    // refresh depend on this pairing.
    counts_.push_back(spin);
    connect(spin, &QSpinBox::valueChanged, this, [this] { edited(); });
  }
  middle->addLayout(years);
  left->addStretch(1);
  middle->addStretch(1);
  layout->addLayout(left, 3);
  layout->addLayout(middle, 3);

  auto* scoreBox = new QGroupBox(QStringLiteral("社会性等評点"), this);
  auto* scoreGrid = new QGridLayout(scoreBox);
  const char* captions[] = {"W1", "W2", "W3", "W4", "W"};
  for (int k = 0; k < 5; ++k) {
    scoreGrid->addWidget(new QLabel(QString::fromUtf8(captions[k]), scoreBox), k, 0);
    scores_[static_cast<std::size_t>(k)] = naviFigure(
        scoreBox, QStringLiteral("LabelW%1").arg(k < 4 ? QString::number(k + 1) : ""), 70);
    scoreGrid->addWidget(scores_[static_cast<std::size_t>(k)], k, 1);
  }
  auto* right = new QVBoxLayout;
  right->addWidget(scoreBox);
  right->addStretch(1);
  layout->addLayout(right, 1);
}

void NaviSocialPage::edited() {
  // Starts from the navigator's current figures, so anything this tab does not show is kept.
  keishin::NaviSocial social = ctx_.nav().social();
  for (std::size_t k = 0; k < answers_.size(); ++k)
    social.record.*kAnswers[k].field = answers_[k]->currentText().toStdString();
  for (std::size_t k = 0; k < counts_.size(); ++k) {
    const int v = counts_[k]->value();
    const Count& c = kCounts[k];
    if (c.text) {
      // Text fields get the plain decimal: a count of 3 is stored as "3".
      social.record.*c.text = std::to_string(v);
    } else if (c.number) {
      social.record.*c.number = v;
    } else {
      social.years = static_cast<std::int16_t>(v);
    }
  }
  ctx_.nav().setSocial(social);
  ctx_.changed();
}

void NaviSocialPage::refresh() {
  const keishin::KeishinNavigator& nav = ctx_.nav();
  const keishin::NaviSocial& social = nav.social();
  for (std::size_t k = 0; k < answers_.size(); ++k) {
    // Blocking signals keeps these writes from calling edited, which would store the half-updated
    // controls back into the navigator.
    const QSignalBlocker quiet(answers_[k]);
    const QString answer = naviQs(trimBlanks(social.record.*kAnswers[k].field));
    // An answer that is not in the list selects the first item rather than leaving none selected.
    answers_[k]->setCurrentIndex(std::max(0, answers_[k]->findText(answer)));
  }
  for (std::size_t k = 0; k < counts_.size(); ++k) {
    const Count& c = kCounts[k];
    // Text counts are read through parseAmount, and every value is truncated to int for the spin
    // box.
    const double v = c.text     ? parseAmount(social.record.*c.text)
                     : c.number ? social.record.*c.number
                                : social.years;
    const QSignalBlocker quiet(counts_[k]);
    counts_[k]->setValue(static_cast<int>(v));
  }
  const keishin::NaviScores& s = nav.scores();
  const double w[] = {s.W1, s.W2, s.W3, s.W4, s.W};
  for (std::size_t k = 0; k < scores_.size(); ++k) scores_[k]->setText(naviScore(w[k]));
}

}  // namespace qn::ui
