// FormPara "パラメータの設定": the options window. It shows an OptionsModel
// and forwards every click to it; the model decides what is enabled, what
// "更新" refuses and what is stored.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>

#include "session/options_model.h"

namespace qn::ui {

class FormPara : public QDialog {
  Q_OBJECT
 public:
  FormPara(session::OptionsModel& model, UserDialogs& dialogs, QWidget* parent = nullptr);

  // Re-reads every value and enabled state from the model.
  void showModel();

  QTabWidget* tabs() const { return tabs_; }
  QCheckBox* checkRendow(int i) const { return checkRendow_[i]; }
  QCheckBox* checkCalZei(int i) const { return checkCalZei_[i]; }
  QRadioButton* optionAnsRt(int i) const { return optionAnsRt_[i]; }
  QRadioButton* optionJournalSub(int i) const { return optionSub_[i]; }
  QComboBox* comboMons(int i) const { return comboMons_[i]; }
  QGroupBox* frameReal() const { return frameReal_; }
  QGroupBox* frameSym() const { return frameSym_; }
  QGroupBox* frameColumn() const { return frameColumn_; }
  QPushButton* updateButton() const { return update_; }
  QPushButton* closeButton() const { return close_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  QWidget* linkageTab();
  QWidget* monthsTab();

  session::OptionsModel& model_;
  UserDialogs& dialogs_;
  bool showing_ = false;
  bool closed_ = false;
  QTabWidget* tabs_;
  std::array<QCheckBox*, 2> checkRendow_{};
  std::array<QCheckBox*, 2> checkCalZei_{};
  std::array<QRadioButton*, 2> optionAnsRt_{};
  std::array<QRadioButton*, 2> optionSub_{};
  std::array<QComboBox*, session::OptionsModel::kPeriods> comboMons_{};
  QGroupBox *frameReal_, *frameSym_, *frameColumn_;
  QPushButton *update_, *close_;
};

}  // namespace qn::ui
