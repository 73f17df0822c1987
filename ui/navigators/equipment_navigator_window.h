// Form設備投資Navi, "仕訳ナビゲーション（設備投資）": one purchase of
// equipment, its financing and its tax benefit, tried as a journal slip
// against the open simulation. The window is a view over the engine's
// EquipmentNavigatorSession: it forwards typing, spinners and clicks, then
// shows every field, frame and result row as the session has them.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <map>

#ifndef Q_MOC_RUN
#include "journal/equipment_navigator.h"
#include "journal/journal_session.h"
#include "session/result.h"
#include "session/session.h"
#endif

namespace qn::ui {

class EquipmentShortageDialog;

class EquipmentNaviWindow : public QWidget {
  Q_OBJECT
 public:
  // The buttons `SelComnD` 0–4.
  enum Command { ShowResults = 0, HandOver = 1, Clear = 2, Cancel = 3, Close = 4 };

  EquipmentNaviWindow(session::Session& session, UserDialogs& dialogs, QWidget* parent = nullptr);

  // Opening: the session takes its copies of the records and the slips. A
  // failure leaves the window unusable; its owner shows the message.
  session::Result<void> open();

  // "仕訳伝票の起票" hands the navigator's session to this once the session
  // allows it. The owner opens the journal on it (`handOver`) and, when the
  // journal closes, calls journalClosed() below.
  std::function<void(journal::EquipmentNavigatorSession&)> handOverToJournal;
  // The journal window holding this navigator's slip has closed: approved,
  // the navigator closes; not approved, it shows its fields reset and comes
  // to the front again.
  void journalClosed(const journal::JournalSession& journal);
  // Shows the shortage warning instead of running it modally (tests).
  std::function<void(EquipmentShortageDialog&)> shortageShown;

  // The dispatcher's navigator-open flag: while it is set, neither the
  // journal nor the keishin navigator may open.
  bool isOpenNavigator() const { return nav_.navigatorOpenFlag(); }

  journal::EquipmentNavigatorSession& navigator() { return nav_; }
  const journal::EquipmentNavigatorSession& navigator() const { return nav_; }

  // The controls, for the owner's shortcuts and for tests.
  QRadioButton* modeButton(journal::Financing mode) const;
  QRadioButton* benefitButton(journal::Benefit benefit) const;
  QLineEdit* edit(journal::EquipmentField field) const;
  QSpinBox* spinner(journal::EquipmentField field) const;
  QSpinBox* percentSpinner(int source) const;
  QLineEdit* procuredField(int source) const;
  QPushButton* button(Command c) const;
  QTableWidget* resultGrid() const { return grid_; }
  QGroupBox* frame(const char* name) const;
  // A computed field or label by its control name, e.g. "Text当期支払金額".
  QString shownText(const char* name) const;

 signals:
  // Before the navigator reads the simulation's figures: the owner hands
  // it what the workspace holds.
  void figuresNeeded();
  // The simulation's figures changed under the workspace ("キャンセル", an
  // approved slip): the owner shows them again.
  void dataSetChanged();
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The rows the result grid shows even before a run.
  static constexpr int kResultRows = 16;
  void build();
  QWidget* fundingFrame();
  QWidget* ownFundsPanel();
  QWidget* instalmentPanel();
  QWidget* leasePanel();
  QWidget* rentalPanel();
  QWidget* benefitFrames();
  QWidget* resultFrame();
  QWidget* buttonRow();

  QLineEdit* typedEdit(journal::EquipmentField field);
  QSpinBox* typedSpinner(journal::EquipmentField field, int step);
  QLineEdit* shownEdit(const char* name);
  QLabel* shownLabel(const char* name);
  QGroupBox* group(const char* name, const char* caption);

  void typed(journal::EquipmentField field, const QString& text);
  void percentMoved(int source, int percent);
  void chooseMode(journal::Financing mode);
  void run(Command c);
  void failed(const session::Result<void>& r);
  // Every control as the session has it.
  void refresh();
  void refreshResults();
  void bringToFront();
  void closeWindow();

  session::Session& session_;
  UserDialogs& dialogs_;
  journal::EquipmentNavigatorSession nav_;
  bool refreshing_ = false;

  std::array<QRadioButton*, 4> modes_{};
  std::array<QRadioButton*, 3> benefits_{};
  QStackedWidget* panels_ = nullptr;
  QGroupBox* benefitFrame_ = nullptr;
  std::map<journal::EquipmentField, QLineEdit*> edits_;
  std::map<journal::EquipmentField, QSpinBox*> spinners_;
  std::array<QSpinBox*, 3> percents_{};
  std::array<QLineEdit*, 3> procured_{};
  std::map<std::string, QWidget*> shown_;
  std::map<std::string, QGroupBox*> frames_;
  QTableWidget* grid_ = nullptr;
  std::array<QPushButton*, 5> buttons_{};
};

}  // namespace qn::ui
