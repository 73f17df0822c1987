/*
 * Builds the keishin navigator's window only through open(), which opens the engine session first
 * and builds the tab pages and side panel only when that succeeds. The pages share one
 * NaviPageContext that holds the navigator and two callbacks into the form, stepped() and
 * refresh(). refresh() redraws the work-type list, the choice buttons, the scores and every page
 * from the navigator's state. writeBack() either brings the journal forward for slips that already
 * wait there, or saves, runs the session's write-back under a change listener, and reports a
 * changed data set through the services' callbacks.
 */
#include "ui/navigators/keishin_navigator_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "keishin/keishin.h"
#include "ui/navigators/navi_business_page.h"
#include "ui/navigators/navi_capital_page.h"
#include "ui/navigators/navi_social_page.h"
#include "ui/navigators/navi_works_staff_pages.h"

namespace qn::ui {

namespace {

// In the order of pages_ and of the Tab enum.
constexpr const char* kTabCaptions[] = {"工種別完工高 X1 ", "技術職員数 Z", "自己資本・職員数 X2",
                                        "社会性 W", "経営状況 Y"};
// In the same order as the values[] array in refresh().
constexpr const char* kScoreNames[] = {"X1", "X2", "Y", "Z", "W", "P"};

// The navigator's choices as the frames show them: the caption and the
// captions of the two buttons.
struct ChoiceFrame {
  const char* title;
  const char* first;
  const char* second;
};
// Indexed like choices_: entry k gives the caption of group k and of its two buttons.
constexpr ChoiceFrame kChoiceFrames[] = {{"完成工事高・激変緩和措置", "３年平均", "２年平均"},
                                         {"職員数・激変緩和措置", "審査基準日", "２期平均"},
                                         {"自己資本額・激変緩和措置", "基準決算", "２期平均"}};

}  // namespace

KeishinNaviForm* KeishinNaviForm::open(KeishinNaviServices services, QWidget* parent) {
  // The reference is taken before services is moved into the form, so it is still available for
  // the failure message after the form is deleted.
  UserDialogs& dialogs = services.dialogs;
  auto* form = new KeishinNaviForm(std::move(services), parent);
  auto opened = form->navi_->open();
  if (!opened) {
    delete form;
    dialogs.showMessage(std::string(keishin::kNaviWindowTitle), opened.failure().message);
    return nullptr;
  }
  // The context is built only after a successful open. Its lambdas keep the raw form pointer,
  // which the pages, as the form's descendants, never outlive.
  form->ctx_.emplace(NaviPageContext{
      *form->navi_, form->s_.tables, keishin::isNewStandard(form->s_.session.dataSet().company),
      [form](const keishin::NaviStepResult& r) { form->stepped(r); }, [form] { form->refresh(); }});

  auto* layout = new QHBoxLayout(form);
  form->tabs_ = new QTabWidget(form);
  form->tabs_->setObjectName(QStringLiteral("SSTabNavi"));
  NaviPageContext& ctx = *form->ctx_;
  form->pages_ = {new NaviWorksPage(ctx), new NaviStaffPage(ctx), new NaviCapitalPage(ctx),
                  new NaviSocialPage(ctx), new NaviBusinessPage(ctx)};
  for (std::size_t t = 0; t < form->pages_.size(); ++t)
    form->tabs_->addTab(form->pages_[t], QString::fromUtf8(kTabCaptions[t]));
  layout->addWidget(form->tabs_, 1);
  layout->addWidget(form->buildPanel());
  // Runs after buildPanel() because refresh() fills workTypes_ and scores_.
  form->refresh();
  return form;
}

KeishinNaviForm::KeishinNaviForm(KeishinNaviServices services, QWidget* parent)
    : QWidget(parent), s_(std::move(services)) {
  setObjectName(QStringLiteral("Frm経審anaExq"));
  setWindowTitle(naviQs(keishin::kNaviWindowTitle));
  journal::JournalPrompts* prompts = s_.prompts;
  // Without prompts from the owner, the form owns AcceptingPrompts. accepting_ is declared before
  // navi_, so the session is destroyed first.
  if (!prompts) {
    accepting_ = std::make_unique<journal::AcceptingPrompts>();
    prompts = accepting_.get();
  }
  navi_ = std::make_unique<journal::KeishinNavigatorSession>(s_.session, s_.tables, s_.dialogs,
                                                             *prompts);
}

QWidget* KeishinNaviForm::buildPanel() {
  auto* panel = new QWidget(this);
  panel->setFixedWidth(220);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);

  layout->addWidget(new QLabel(QStringLiteral("業種"), panel));
  workTypes_ = new QComboBox(panel);
  workTypes_->setObjectName(QStringLiteral("ComboGyosyu"));
  layout->addWidget(workTypes_);
  connect(workTypes_, &QComboBox::currentIndexChanged, this, [this] {
    // The index is -1 when the list is emptied; refresh() rebuilds the list with signals blocked
    // in any case.
    if (workTypes_->currentIndex() < 0) return;
    navigator().selectWorkType(workTypes_->currentData().toInt());
    refresh();
  });

  auto* scoreBox = new QGroupBox(QStringLiteral("評点"), panel);
  auto* grid = new QGridLayout(scoreBox);
  grid->setVerticalSpacing(3);
  for (const char* name : kScoreNames) {
    const QString n = QString::fromLatin1(name);
    const int row = grid->rowCount();
    auto* caption = new QLabel(n, scoreBox);
    QLabel* figure = naviFigure(scoreBox, QStringLiteral("Label") + n, 80);
    // P is shown bold and 1.4 times larger. A font sized in pixels reports a point size of -1 and
    // keeps its size.
    if (n == QStringLiteral("P")) {
      QFont f = figure->font();
      f.setBold(true);
      if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * 1.4);
      figure->setFont(f);
      caption->setFont(f);
    }
    grid->addWidget(caption, row, 0);
    grid->addWidget(figure, row, 1);
    scores_.emplace_back(n, figure);
  }
  layout->addWidget(scoreBox);

  for (std::size_t k = 0; k < choices_.size(); ++k) {
    const ChoiceFrame& c = kChoiceFrames[k];
    auto* box = new QGroupBox(QString::fromUtf8(c.title), panel);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 6, 2);
    int i = 0;
    for (const char* text : {c.first, c.second}) {
      auto* b = new QRadioButton(QString::fromUtf8(text), box);
      b->setObjectName(QStringLiteral("OptionChoice%1_%2").arg(k).arg(i));
      choices_[k][static_cast<std::size_t>(i++)] = b;
      row->addWidget(b);
      // The navigator starts from the workspace's choices; a click here
      // computes with another.
      connect(b, &QRadioButton::clicked, this, [this] { choicesClicked(); });
    }
    layout->addWidget(box);
  }
  layout->addStretch(1);

  balancePrompt_ = new QCheckBox(QStringLiteral("貸借一致の問い合わせ"), panel);
  balancePrompt_->setObjectName(QStringLiteral("CheckBalance"));
  balancePrompt_->setChecked(true);
  connect(balancePrompt_, &QCheckBox::toggled, this,
          [this](bool on) { navigator().setBalancePrompt(on); });
  layout->addWidget(balancePrompt_);
  undo_ = new QPushButton(QStringLiteral("元に戻す"), panel);
  undo_->setObjectName(QStringLiteral("CmdUndo"));
  undo_->setToolTip(QStringLiteral("表示データを初期値に戻します"));
  undo_->setMinimumHeight(32);
  connect(undo_, &QPushButton::clicked, this, &KeishinNaviForm::undo);
  layout->addWidget(undo_);
  writeBack_ = new QPushButton(QStringLiteral("データベース\nに反映"), panel);
  writeBack_->setObjectName(QStringLiteral("CmdWriteBack"));
  writeBack_->setMinimumHeight(48);
  connect(writeBack_, &QPushButton::clicked, this, &KeishinNaviForm::writeBack);
  layout->addWidget(writeBack_);
  return panel;
}

QLabel* KeishinNaviForm::score(const QString& name) const {
  for (const auto& [n, label] : scores_)
    if (n == name) return label;
  return nullptr;
}

void KeishinNaviForm::choicesClicked() {
  // Frame 0: ３年平均 (1) or ２年平均 (0); frame 1: 職員数, frame 2: 自己資本額,
  // each 0 for the first button and 1 for 2期平均.
  const auto second = [this](std::size_t k) -> std::int16_t { return choices_[k][1]->isChecked(); };
  keishin::KeishinChoices c;
  // Frame 0 is inverted: ２年平均 (the second button) gives m1 = 0 and ３年平均 gives 1. Frames 1 and 2
  // feed m3 and m2, in that order.
  c.m1 = second(0) ? 0 : 1;
  c.m3 = second(1);
  c.m2 = second(2);
  const keishin::KeishinChoices& now = navigator().state().choices;
  // Any m1 other than 1 counts as 0 here, so an unchanged selection returns without recomputing.
  if (c.m1 == (now.m1 == 1 ? 1 : 0) && c.m2 == now.m2 && c.m3 == now.m3) return;
  navigator().setChoices(c);
  refresh();
}

void KeishinNaviForm::showChoices() {
  const keishin::KeishinChoices& ch = navigator().state().choices;
  // The inverse of choicesClicked(): m1 not equal to 1, or m3 or m2 equal to 1, checks the second
  // button of that frame.
  const bool second[] = {ch.m1 != 1, ch.m3 == 1, ch.m2 == 1};
  for (std::size_t k = 0; k < choices_.size(); ++k)
    choices_[k][second[k] ? 1 : 0]->setChecked(true);
}

void KeishinNaviForm::refresh() {
  const keishin::KeishinNavigator& nav = navigator();
  {
    // Blocks currentIndexChanged while the list is rebuilt; otherwise the rebuild would call
    // selectWorkType() and refresh() again.
    const QSignalBlocker quiet(workTypes_);
    workTypes_->clear();
    for (const keishin::NaviWorkType& w : nav.workTypes())
      workTypes_->addItem(QString::fromStdString(w.name), w.index);
    workTypes_->setCurrentIndex(workTypes_->findData(nav.selectedWorkType().index));
  }
  showChoices();
  const keishin::NaviScores& s = nav.scores();
  const double values[] = {s.X1, s.X2, s.Y, s.Z, s.W, s.P};
  for (std::size_t k = 0; k < scores_.size(); ++k) scores_[k].second->setText(naviScore(values[k]));
  for (NaviPage* p : pages_) p->refresh();
}

void KeishinNaviForm::stepped(const keishin::NaviStepResult& r) {
  // A step can beep, show a message and ask a question at once; each is handled in that order.
  if (r.beeped) s_.dialogs.beep();
  if (!r.message.empty()) s_.dialogs.showMessage(std::string(keishin::kNaviWindowTitle), r.message);
  // The question is asked; neither answer does more.
  if (!r.question.empty())
    s_.dialogs.confirmOkCancel(messageCaption(std::string(keishin::kNaviBalanceQuestionTitle)),
                               r.question, Icon::Warning);
  refresh();
}

void KeishinNaviForm::undo() {
  navi_->undo();
  refresh();
}

bool KeishinNaviForm::writeBack() {
  // The slips already wait in the journal window: it comes to the front.
  if (navi_->awaitingJournal()) {
    if (s_.handOverToJournal) s_.handOverToJournal();
    return false;
  }
  // A failed save stops the write-back before anything is written.
  if (s_.saveFirst && !s_.saveFirst()) return false;
  // Whatever reached the data set, even on the way to a refusal, is shown
  // again by the windows over it.
  bool changed = false;
  // The listener captures a local by reference and is removed right after the write-back, before
  // that local goes out of scope.
  const int listener = s_.session.subscribe([&changed](session::Change c) {
    if (c == session::Change::DataSet) changed = true;
  });
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // With a hand-over callback the slips go to the journal window; without one the session approves
  // them itself.
  const auto done = navi_->writeBack(s_.handOverToJournal ? journal::NaviSlips::HandOver
                                                           : journal::NaviSlips::Approve);
  QApplication::restoreOverrideCursor();
  s_.session.unsubscribe(listener);
  // A write-back prepares a new navigator from the data set.
  navigator().setBalancePrompt(balancePrompt_->isChecked());
  refresh();
  // Reported only when a DataSet change arrived during the write-back, even when the write-back
  // then failed.
  if (changed && s_.writtenBack) s_.writtenBack();
  // A write-back whose slips wait for approval opens the journal window through the callback.
  if (done && done->awaitingJournal) s_.handOverToJournal();
  return done.ok();
}

void KeishinNaviForm::journalClosed() {
  navi_->journalClosed();
  navigator().setBalancePrompt(balancePrompt_->isChecked());
  refresh();
  // writtenBack is called after every journal close, whatever the journal did.
  if (s_.writtenBack) s_.writtenBack();
}

}  // namespace qn::ui
