// Frm経審anaExq ("経審ナビ"): the keishin navigator's window over its engine
// session. The score panel beside the tabs holds the work-type selector, the
// navigator's three mitigation choices, the scores X1, X2, Y, Z, W and P of
// the selected work type, "元に戻す", the write-back button and the balance
// prompt's check box. Every figure, rule and message is the engine's: the
// window shows the navigator's state and forwards the clicks.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "journal/keishin_navigator_session.h"
#include "ui/navigators/navi_page.h"

namespace qn::ui {

struct KeishinNaviServices {
  session::Session& session;
  const keishin::Class経審Tables_Serach& tables;
  UserDialogs& dialogs;
  // The journal's dialogs on the way of a write-back; none: each is taken as
  // it opens (a breakdown of 0, the automatic distribution).
  journal::JournalPrompts* prompts = nullptr;
  // Saves the workspace's edits before a write-back; false when that failed.
  std::function<bool()> saveFirst;
  // The write-back changed the open data set: the windows over it show it again.
  std::function<void()> writtenBack;
  // The slips of a write-back go to the journal window for the user to
  // approve: opens it (or brings it to the front) and hands them over. None:
  // the write-back approves them itself.
  std::function<void()> handOverToJournal;
};

class KeishinNaviForm final : public QWidget {
 public:
  enum Tab { WorksTab, StaffTab, CapitalTab, SocialTab, BusinessTab };

  // The navigator over the session's open data set; nothing when it cannot
  // open (its message has been shown).
  static KeishinNaviForm* open(KeishinNaviServices services, QWidget* parent = nullptr);

  journal::KeishinNavigatorSession& session() { return *navi_; }
  keishin::KeishinNavigator& navigator() { return navi_->navigator(); }

  QTabWidget* tabs() const { return tabs_; }
  NaviPage* page(Tab tab) const { return pages_[static_cast<std::size_t>(tab)]; }
  QComboBox* workTypes() const { return workTypes_; }
  // "X1", "X2", "Y", "Z", "W", "P".
  QLabel* score(const QString& name) const;
  QPushButton* undoButton() const { return undo_; }
  QPushButton* writeBackButton() const { return writeBack_; }
  QCheckBox* balancePrompt() const { return balancePrompt_; }

  // Every figure again from the navigator's state.
  void refresh();
  // "元に戻す".
  void undo();
  // The write-back button: true when the data set took the changes.
  bool writeBack();
  // The journal window that took the slips closed: the navigator shows the
  // data set as the journal left it.
  void journalClosed();

 private:
  KeishinNaviForm(KeishinNaviServices services, QWidget* parent);
  QWidget* buildPanel();
  void stepped(const keishin::NaviStepResult& r);
  void showChoices();
  // A choice frame was clicked: the navigator computes with what they show.
  void choicesClicked();

  KeishinNaviServices s_;
  std::unique_ptr<journal::JournalPrompts> accepting_;
  std::unique_ptr<journal::KeishinNavigatorSession> navi_;
  std::optional<NaviPageContext> ctx_;
  QTabWidget* tabs_ = nullptr;
  std::array<NaviPage*, 5> pages_{};
  QComboBox* workTypes_ = nullptr;
  std::array<std::array<QRadioButton*, 2>, 3> choices_{};
  std::vector<std::pair<QString, QLabel*>> scores_;
  QPushButton* undo_ = nullptr;
  QPushButton* writeBack_ = nullptr;
  QCheckBox* balancePrompt_ = nullptr;
};

}  // namespace qn::ui
