// ZenMainFrm: the program's top-level window. Menus and toolbar, the data
// explorer left of the client area where the other windows open, and the
// status bar. It turns menu items and tree events into the session's
// commands and keeps the catalogue position in step with the tree.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSplitter>
#include <memory>
#include <optional>

// moc stops at some of the engine's Japanese identifiers; it needs none of
// these headers to see the signals.
#ifndef Q_MOC_RUN
#include "app/context.h"
#include "app/settings.h"
#include "keishin/jv_store.h"
#include "keishin/score_tables.h"
#include "session/explorer_tree.h"
#include "session/frame_controller.h"
#include "session/frame_menu_state.h"
#include "session/lifecycle.h"
#include "session/options_model.h"
#include "session/session.h"
#include "session/workspace.h"
#include "ui/frame/data_commands.h"
#endif
#include "ui/frame/data_explorer.h"
#include "ui/navigators/equipment_navigator_window.h"
#include "ui/frame/frame_actions.h"
#include "ui/frame/frame_prompts.h"
#include "ui/reports/frame_reports.h"
#include "ui/frame/frame_status_bar.h"
#include "ui/frame/help_documents.h"
#include "ui/workspace/workspace_window.h"

namespace qn::journal {
class SampleLibrary;
}

namespace qn::ui {

#ifndef Q_MOC_RUN
class Form仕訳;
#endif
class KeishinNaviForm;
class FormJvDataIn;

// What the frame works with; the application object owns all of it.
struct FrameServices {
  session::Session& session;
  SettingsStore& settings;
  UserDialogs& dialogs;
  FramePrompts& prompts;
  StartupSettings& startup;  // the options' switches and carry-over settings
  session::TaxSwitches& tax;
  const keishin::Class経審Tables_Serach& tables;
  keishin::ClassJV経審& jv;
};

class ZenMainFrm : public QMainWindow {
  Q_OBJECT
 public:
  explicit ZenMainFrm(FrameServices services, QWidget* parent = nullptr);
  ~ZenMainFrm() override;

  // Rebuilds the tree from the session's catalogue and selects the data
  // set the session has open (else the catalogue position).
  void DbView(bool expandAll);
  // Opens a data set as a double click on its node does. False when the
  // session refused it (the message has been shown).
  bool openDataSet(const session::DataSetAddress& at);
  // "閉じる" / "PEND": the open data set closes, the program goes on.
  void closeDataSet();
  // The data commands as the menu runs them on the catalogue position.
  void addSimulation();
  void deleteSimulation();
  void deleteFiscalYear();
  void carryOver(bool fromSimulation);
  void readDataFile();
  void evacuateDataFile();
  void deleteDataFile();
  void newDataFile();
  void showOptions();
  // Re-applies the enabled state of every item for the current state.
  void refreshMenuStates();
  // What the menu states depend on, as the engine's rules take it.
  session::FrameState frameState() const;

  // Placement in the settings (twips), written when the frame closes
  // unless it is minimised.
  void restorePlacement();
  void storePlacement();
  // Overrides how help documents and pages open (tests).
  void setUrlOpener(UrlOpener open) { open_ = std::move(open); }

  DataExplorer* explorer() const { return explorer_; }
  FrameStatusBar* statusPanels() const { return status_; }
  const FrameActions& actions() const { return actions_; }
  QMdiArea* clientArea() const { return client_; }
  QSplitter* splitter() const { return splitter_; }
  bool workspaceOpen() const { return frame_.workspaceOpen(); }
  // The data-entry workspace of the open data set, while it is shown.
  session::Workspace* workspace() const { return frame_.workspace(); }
  WorkspaceWindow* workspaceWindow() const { return window_; }
  // "上書保存": the workspace's save (for a new data file its first save,
  // which names the file). False when there is no workspace or the save
  // failed (its message has been shown).
  bool saveWorkspace();
  // The CSV items of the file menu (0 完工高 … 3 貸借対照表).
  void exportCsv(int table);
  void importCsv(int table);
  bool enteringNewFile() const { return frame_.enteringNewFile(); }
  // The preview, print, graph and diagnosis commands.
  FrameReports* reports() const { return reports_.get(); }
  // "経審ナビケーション": the keishin navigator over the open data set, or the
  // one already open brought to the front.
  void openKeishinNavi();
  KeishinNaviForm* keishinNavi() const;
  // "経常JV(&J)" and "JV1": the joint-venture window, or the open one
  // brought to the front. It stands alone: the explorer and the other
  // windows are hidden until it closes, and the menus follow.
  void openJvWindow();
  FormJvDataIn* jvWindow() const;
  // "JVリスト登録(&J)": the explorer node's data set (saved first when it
  // is the one on show with edits) enters the joint-venture list.
  void registerJv();

#ifndef Q_MOC_RUN
  // "仕訳(&K)": the journal window over the open simulation, opened or
  // brought to the front; `navigator` opens it for a navigator's slips (an
  // open window of the other kind closes first). Nothing when no simulation
  // is open or its slips cannot be read (the message has been shown).
  // Approving a slip there reloads the workspace; the window closes when
  // the data set does.
  // `storeHandedOver`: the keishin navigator's slips join the stored ones.
  Form仕訳* openJournalForm(bool navigator = false, bool storeHandedOver = false);
  // The journal window while it is open.
  Form仕訳* journalForm() const;
  void closeJournalForm();
  // The journal samples, read once and kept while the program runs;
  // nothing when they cannot be read (the message has been shown).
  journal::SampleLibrary* sampleLibrary();
#endif
  // "仕訳ナビケーション設備投資(&M)": the navigator over the open simulation,
  // or the open one brought to the front.
  void openEquipmentNavigator();
  // The navigator while its window is open.
  EquipmentNaviWindow* equipmentNavigator() const {
    return equipmentNavi_;
  }
  // The dispatcher's rule: while the equipment navigator is open (and has
  // not handed its slip over) neither the journal nor the keishin navigator
  // opens.
  bool equipmentNavigatorBlocks() const {
    return equipmentNavi_ && equipmentNavi_->isOpenNavigator();
  }

 signals:
  // The session has opened a data set for the workspace.
  void dataSetOpened();
  // A new data file's work file is ready for its first year's entry.
  void newDataFileStarted(const qn::session::NewDataFileStart& start);
  void dataSetClosed();

 protected:
  // The window over the workspace the frame controller made for the data
  // set just opened; `before` is the caption of the one shown before it.
  void showOpenedWorkspace(const QString& before);
  // The window over the workspace, filling the client area.
  void showWorkspaceWindow();
  void closeEvent(QCloseEvent* event) override;
  // Coming back to the program, the explorer shows what other processes
  // (the command line) changed in the meantime.
  void changeEvent(QEvent* event) override;

 private:
  void connectActions();
  // The report items of the menus and the workspace's report buttons.
  void connectReportActions();
  void connectWorkspaceReports();
  void refreshReportStates();
  void connectJournalActions();
  void connectKeishinNavi();
  void connectJv();
  // The joint-venture window has closed: its previews close, the explorer
  // and the windows hidden for it come back.
  void jvWindowClosed();
  // The explorer node's catalogue position (nothing for a node that names
  // no data set's position).
  std::optional<store::CataloguePosition> positionOfNode() const;
  void refreshKeishinNaviState();
  void closeKeishinNavi();
  void handKeishinSlipsToJournal();
  // The equipment navigator's menu items, and its window closed before the
  // data set it works on goes.
  void connectEquipmentNavi();
  void refreshEquipmentNaviStates();
  void closeEquipmentNavigator();
  // The workspace takes the session's data set again and the window shows it,
  // staying on its tab: after an approved slip, a navigator's write-back or
  // its hand-over.
  void reloadWorkspace();
  void onSessionChange(session::Change change);
  void onNodeClicked(const session::ExplorerNode& node);
  void onNodeActivated(const session::ExplorerNode& node);
  void onLabelEdited(const session::ExplorerNode& node, const QString& text, QTreeWidgetItem* item);
  void updateDataMenu();
  void showOpenDataSet();
  void setExplorerVisible(bool on);
  void save();
  // Saves the workspace when it holds edits; false when that save failed.
  bool saveIfChanged() { return frame_.saveIfChanged(); }
  // The windows that work on the data set on show close, the workspace
  // window last: the frame controller calls this before the data set goes.
  void closeDataSetWindows();
  void dropWorkspaceWindow();
  // The new data file has had its first save: from now on it is an open
  // data set like any other.
  void newDataFileNamed();
  void onYearRequested(int year);
  int twipsPerPixel() const;
  std::optional<session::NodeAddress> nodeOfOpenDataSet() const;

  FrameServices s_;
  session::FrameController frame_;
  DataCommands commands_;
  FrameActions actions_;
  DataExplorer* explorer_;
  QMdiArea* client_;
  QSplitter* splitter_;
  FrameStatusBar* status_;
  UrlOpener open_;
  int listener_ = 0;
  int paneWidth_ = 236;  // pixels, kept while the pane is hidden
  std::unique_ptr<FrameReports> reports_;
  WorkspaceWindow* window_ = nullptr;
  QMdiSubWindow* child_ = nullptr;
  QPointer<QMdiSubWindow> naviChild_;
  QString csvFolder_;  // where the CSV dialogs open next
  QPointer<QMdiSubWindow> journalChild_;
  std::unique_ptr<journal::SampleLibrary> samples_;
  QPointer<EquipmentNaviWindow> equipmentNavi_;
  QPointer<QMdiSubWindow> jvChild_;
  // What the joint-venture window hid as it opened, shown again as it closes.
  bool explorerBeforeJv_ = true;
  bool jvRestorePending_ = false;
  std::vector<QPointer<QMdiSubWindow>> hiddenForJv_;
};

}  // namespace qn::ui
