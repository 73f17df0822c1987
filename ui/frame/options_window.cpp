/*
 * Builds the modal options dialog over an OptionsModel and keeps the two in step. Each control's
 * click calls one model setter, and showModel copies every value and enabled state back into the
 * controls. While showModel writes, it raises showing_ so the month combos' change signals don't
 * echo its own writes into the model. The check boxes and radios listen to clicked, which
 * setChecked does not emit. "更新" passes the dialogs port to the model and redraws, and done and
 * closeEvent share closed_ so model_.close runs once however the dialog ends.
 */
#include "ui/frame/options_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/dialogs.h"

namespace qn::ui {

using session::OptionsModel;

FormPara::FormPara(OptionsModel& model, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), model_(model), dialogs_(dialogs) {
  setObjectName("FormPara");
  setWindowTitle(QStringLiteral("パラメータの設定"));
  setModal(true);
  // 9240 × 4500 twips.
  resize(616, 300);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  tabs_->addTab(linkageTab(), QStringLiteral("データの連動ほか"));
  tabs_->addTab(monthsTab(), QStringLiteral("新規データの作成"));
  // The carry-over parameters' tab: kept, but out of reach.
  tabs_->addTab(new QWidget(tabs_), QStringLiteral("."));
  // Index 2 is the placeholder added just above; it stays in tabs_ at that index but has no
  // visible tab.
  tabs_->setTabVisible(2, false);
  layout->addWidget(tabs_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  update_ = new QPushButton(QStringLiteral("更新"), this);
  update_->setObjectName("CommandUpDate");
  close_ = new QPushButton(QStringLiteral("閉じる"), this);
  close_->setObjectName("CommandClose");
  buttons->addWidget(update_);
  buttons->addWidget(close_);
  layout->addLayout(buttons);

  // The model gets dialogs_ so it can show its own messages; the form is redrawn afterwards
  // whatever update decided.
  connect(update_, &QPushButton::clicked, this, [this] {
    model_.update(dialogs_);
    showModel();
  });
  // accept goes through the done override, so this button also leads to model_.close.
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  showModel();
  // rect() already has the size set above, so the dialog's middle lands on the primary screen's
  // middle; with no primary screen the dialog keeps its default position.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

QWidget* FormPara::linkageTab() {
  auto* tab = new QWidget(this);
  auto* grid = new QGridLayout(tab);

  frameReal_ = new QGroupBox(QStringLiteral("実データ選択時"), tab);
  frameReal_->setObjectName("FrameReal");
  auto* real = new QVBoxLayout(frameReal_);
  checkRendow_[0] = new QCheckBox(QStringLiteral("完工高の損益計算書への連動"), frameReal_);
  checkCalZei_[0] = new QCheckBox(QStringLiteral("税額表と損益計算書の連動"), frameReal_);
  real->addWidget(checkRendow_[0]);
  real->addWidget(checkCalZei_[0]);

  frameSym_ = new QGroupBox(QStringLiteral("ｼﾐｭﾚｰｼｮﾝﾃﾞｰﾀ選択時"), tab);
  frameSym_->setObjectName("FrameSym");
  auto* sym = new QVBoxLayout(frameSym_);
  // The simulation's completed-works switch exists but is never shown.
  checkRendow_[1] = new QCheckBox(frameSym_);
  // The box is kept because showModel writes worksLinkSimulation into it and the naming loop below
  // names it; it is never put in the layout.
  checkRendow_[1]->hide();
  checkCalZei_[1] = new QCheckBox(QStringLiteral("税額表と損益計算書の連動"), frameSym_);
  sym->addWidget(checkCalZei_[1]);
  sym->addStretch(1);

  frameColumn_ = new QGroupBox(QStringLiteral("税連動カラムの選択"), tab);
  frameColumn_->setObjectName("FrameCoLum");
  auto* column = new QVBoxLayout(frameColumn_);
  optionAnsRt_[0] = new QRadioButton(QStringLiteral("自動計算"), frameColumn_);
  optionAnsRt_[1] = new QRadioButton(QStringLiteral("手入力"), frameColumn_);
  column->addWidget(optionAnsRt_[0]);
  column->addWidget(optionAnsRt_[1]);

  auto* frame2 = new QGroupBox(QStringLiteral("仕訳うち数の設定"), tab);
  frame2->setObjectName("Frame2");
  auto* sub = new QVBoxLayout(frame2);
  optionSub_[0] =
      new QRadioButton(QStringLiteral("うち数がゼロの時、うち数入力を省略する"), frame2);
  optionSub_[1] = new QRadioButton(QStringLiteral("うち数入力を行う"), frame2);
  sub->addWidget(optionSub_[0]);
  sub->addWidget(optionSub_[1]);

  grid->addWidget(frameReal_, 0, 0);
  grid->addWidget(frameSym_, 0, 1);
  grid->addWidget(frameColumn_, 1, 0);
  grid->addWidget(frame2, 1, 1);

  // Each paired widget's object name ends in its index, for example "CheckCalZei1" for the
  // simulation tax switch and "Option仕訳Sub0" for the first breakdown choice.
  const char* names[2] = {"0", "1"};
  for (int i = 0; i < 2; ++i) {
    checkRendow_[i]->setObjectName(QStringLiteral("CheckRendow") + names[i]);
    checkCalZei_[i]->setObjectName(QStringLiteral("CheckCalZei") + names[i]);
    optionAnsRt_[i]->setObjectName(QStringLiteral("OptionAnsRt") + names[i]);
    optionSub_[i]->setObjectName(QStringLiteral("Option仕訳Sub") + names[i]);
  }
  // Radio buttons of one frame exclude each other through their parent.
  connect(checkRendow_[0], &QCheckBox::clicked, this,
          [this](bool on) { model_.setWorksLinkReal(on); });
  connect(checkCalZei_[0], &QCheckBox::clicked, this,
          [this](bool on) { model_.setTaxLinkReal(on); });
  // Unlike the real-data switches, this one redraws the whole form after the change, so enabled
  // states the model derives from it are refreshed.
  connect(checkCalZei_[1], &QCheckBox::clicked, this, [this](bool on) {
    model_.setTaxLinkSimulation(on);
    showModel();
  });
  for (int k = 0; k < 2; ++k) {
    // k is captured by value, so each button passes its own index: 0 for 自動計算, 1 for 手入力, the same
    // index showModel uses to tick a button from taxColumn().
    connect(optionAnsRt_[k], &QRadioButton::clicked, this, [this, k] {
      model_.chooseTaxColumn(k);
      showModel();
    });
    connect(optionSub_[k], &QRadioButton::clicked, this,
            [this, k] { model_.chooseJournalBreakdown(k); });
  }
  return tab;
}

QWidget* FormPara::monthsTab() {
  auto* tab = new QWidget(this);
  auto* outer = new QVBoxLayout(tab);
  auto* frame = new QGroupBox(QStringLiteral("決算月数の設定"), tab);
  auto* grid = new QGridLayout(frame);
  QStringList choices;
  for (const auto& c : OptionsModel::monthChoices()) choices << QString::fromStdString(c);
  for (int i = 0; i < OptionsModel::kPeriods; ++i) {
    // Each period takes three grid cells; for example i = 4 gives row 1 and col 3, so its label
    // sits in column 3, its combo in 4 and "ヶ月" in 5.
    const int row = i % 3, col = (i / 3) * 3;
    grid->addWidget(new QLabel(QString::fromUtf8(OptionsModel::periodKeys()[i]), frame), row, col);
    comboMons_[i] = new QComboBox(frame);
    comboMons_[i]->setObjectName(QStringLiteral("ComboMons%1").arg(i));
    comboMons_[i]->addItems(choices);
    grid->addWidget(comboMons_[i], row, col + 1);
    grid->addWidget(new QLabel(QStringLiteral("ヶ月"), frame), row, col + 2);
    connect(comboMons_[i], &QComboBox::currentTextChanged, this, [this, i](const QString& t) {
      // Skipped while showModel is writing, since its setCurrentText also emits this signal.
      if (!showing_) model_.setMonths(i, t.toStdString());
    });
  }
  outer->addWidget(frame);
  outer->addStretch(1);
  return tab;
}

void FormPara::showModel() {
  showing_ = true;
  checkRendow_[0]->setChecked(model_.worksLinkReal());
  checkRendow_[1]->setChecked(model_.worksLinkSimulation());
  checkCalZei_[0]->setChecked(model_.taxLinkReal());
  checkCalZei_[1]->setChecked(model_.taxLinkSimulation());
  // taxColumn() and journalBreakdown() serve as array indexes, so the model must return 0 or 1;
  // ticking one radio unticks its partner in the same frame.
  optionAnsRt_[model_.taxColumn()]->setChecked(true);
  optionSub_[model_.journalBreakdown()]->setChecked(true);
  // On a non-editable combo setCurrentText only selects a matching entry, so a stored value
  // missing from the choices leaves the previous selection shown.
  for (int i = 0; i < OptionsModel::kPeriods; ++i)
    comboMons_[i]->setCurrentText(QString::fromStdString(model_.months(i)));
  frameReal_->setEnabled(model_.realFrameEnabled());
  frameSym_->setEnabled(model_.simulationFrameEnabled());
  checkCalZei_[1]->setEnabled(model_.taxLinkSimulationEnabled());
  frameColumn_->setEnabled(model_.columnFrameEnabled());
  optionAnsRt_[0]->setEnabled(model_.autoCalcEnabled());
  optionAnsRt_[1]->setEnabled(model_.manualEnabled());
  update_->setEnabled(model_.updateEnabled());
  showing_ = false;
}

// The close button's accept and Escape's reject both end here, so model_.close runs before the
// dialog finishes; closed_ skips it if closeEvent already ran it.
void FormPara::done(int result) {
  if (!closed_) {
    closed_ = true;
    model_.close();
  }
  QDialog::done(result);
}

// closed_ is set before QDialog::closeEvent, which rejects the dialog and so reaches done; the
// flag keeps model_.close to one call.
void FormPara::closeEvent(QCloseEvent* event) {
  // The title bar's close: the carry-over settings are written as by "閉じる".
  if (!closed_) {
    closed_ = true;
    model_.close();
  }
  QDialog::closeEvent(event);
}

}  // namespace qn::ui
