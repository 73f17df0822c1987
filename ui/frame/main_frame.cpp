/*
 * The program's main window: a data explorer tree beside a client area, sharing a horizontal
 * splitter, with a status bar below. Menu items and tree events become calls on the frame
 * controller (frame_) and the data commands (commands_). Opening a data set runs through
 * openDataSet, which asks frame_ to open it and then shows its status panels, tree mark and a
 * workspace window filling the client area. Session notifications rebuild the tree and re-derive
 * every item's enabled state from one FrameState snapshot. Window and pane placement is kept in
 * the settings in twips.
 */
#include "ui/frame/main_frame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/dialogs.h"
#include "app/screen_placement.h"
#include "journal/samples.h"
#include "journal/slip_store.h"
#include "store/data_file_io.h"
#include "store/data_set_title.h"
#include "session/jv_registration.h"
#include "ui/frame/options_window.h"
#include "ui/journal/journal_window.h"
#include "ui/workspace/workspace_csv.h"

namespace qn::ui {

using session::FrameCommand;
using session::NodeAddress;
using session::NodeKind;

namespace {

// The bare window title, shown while no data set is open and used as the prefix of every longer
// title.
constexpr const char* kCaption = "Q-NORDE";

// Converts through QString::fromStdString, which reads the bytes as UTF-8.
QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

// frame_ and commands_ take references out of s_, which the header declares before them, so s_ is
// initialised first.
ZenMainFrm::ZenMainFrm(FrameServices services, QWidget* parent)
    : QMainWindow(parent),
      s_(services),
      frame_(s_.session, s_.settings, s_.dialogs, s_.startup, s_.tax),
      commands_(s_.session, s_.settings, s_.dialogs, s_.prompts),
      open_(desktopOpener()) {
  setObjectName("ZenMainFrm");
  setWindowTitle(QString::fromLatin1(kCaption));
  actions_ = buildFrameActions(*this);
  explorer_ = new DataExplorer;
  client_ = new QMdiArea;
  client_->setObjectName("ClientArea");
  // The workspace is a maximised background; the windows opened over it
  // (the journal, previews, graphs) keep the size they open with.
  client_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName("SplitterPic");
  splitter_->addWidget(explorer_);
  splitter_->addWidget(client_);
  // Extra width on a resize goes to the client area; the explorer keeps its width.
  splitter_->setStretchFactor(1, 1);
  // Neither pane can be dragged down to zero width.
  splitter_->setChildrenCollapsible(false);
  setCentralWidget(splitter_);
  status_ = new FrameStatusBar(this);
  setStatusBar(status_);

  // The connections come after explorer_, client_ and status_ exist, because several of them refer
  // to these widgets.
  connectActions();
  connectReportActions();
  connectJournalActions();
  connectKeishinNavi();
  connectEquipmentNavi();
  connectJv();
  connect(explorer_, &DataExplorer::nodeClicked, this, &ZenMainFrm::onNodeClicked);
  connect(explorer_, &DataExplorer::nodeActivated, this, &ZenMainFrm::onNodeActivated);
  // The node argument is unused: updateDataMenu reads the tree's current node before the data menu
  // pops up.
  connect(explorer_, &DataExplorer::nodeMenuRequested, this,
          [this](const session::ExplorerNode&, const QPoint& at) {
            updateDataMenu();
            actions_.dataMenu->popup(at);
          });
  connect(explorer_, &DataExplorer::labelEdited, this, &ZenMainFrm::onLabelEdited);
  connect(explorer_, &DataExplorer::closeRequested, this, [this] { setExplorerVisible(false); });
  // Keyboard moves through the tree also re-evaluate the data menu, not only clicks.
  connect(explorer_->tree(), &QTreeWidget::currentItemChanged, this, [this] { updateDataMenu(); });
  // The returned id is kept so the destructor can unsubscribe.
  listener_ = s_.session.subscribe([this](session::Change c) { onSessionChange(c); });
  // frame_ calls this before its data set goes, so every window working on that data set closes
  // first.
  frame_.onLeaving([this] { closeDataSetWindows(); });
  frame_.onYearRequested([this](int year) {
    // Not from inside the field's own handler: the window goes.
    QTimer::singleShot(0, this, [this, year] { onYearRequested(year); });
  });
  // Reports false while no workspace sub-window is shown.
  frame_.setMaximisedQuery([this] { return child_ && child_->isMaximized(); });
  frame_.setSlipLockSource([this] { return journal::storedSlipLocks(s_.session); });

  // Placement comes first because the splitter sizes are computed from width(). DbView then fills
  // the tree, and refreshMenuStates sets every item's state for that tree.
  restorePlacement();
  DbView(false);
  refreshMenuStates();
}

ZenMainFrm::~ZenMainFrm() {
  // Unsubscribing first means no session change can reach a frame that is partly destroyed.
  s_.session.unsubscribe(listener_);
  // The journal window goes before the samples and the workspace it uses.
  delete journalChild_.data();
  // The joint-venture window goes without giving back what it hid.
  if (jvChild_) {
    // With its signals cut, deleting the window cannot run the frame's close handling for it.
    disconnect(jvChild_, nullptr, this, nullptr);
    delete jvChild_.data();
  }
}

void ZenMainFrm::connectActions() {
  const FrameActions& a = actions_;
  connect(a.newFile, &QAction::triggered, this, &ZenMainFrm::newDataFile);
  connect(a.closeDataSet, &QAction::triggered, this, &ZenMainFrm::closeDataSet);
  connect(a.save, &QAction::triggered, this, &ZenMainFrm::save);
  connect(a.readFile, &QAction::triggered, this, &ZenMainFrm::readDataFile);
  connect(a.evacuateFile, &QAction::triggered, this, &ZenMainFrm::evacuateDataFile);
  connect(a.deleteFile, &QAction::triggered, this, &ZenMainFrm::deleteDataFile);
  connect(a.exit, &QAction::triggered, this, &QWidget::close);
  connect(a.selectData, &QAction::triggered, this, [this] {
    // Behaves like a double click on the current tree node.
    if (auto node = explorer_->currentNode()) onNodeActivated(*node);
  });
  connect(a.addSimulation, &QAction::triggered, this, &ZenMainFrm::addSimulation);
  connect(a.deleteSimulation, &QAction::triggered, this, &ZenMainFrm::deleteSimulation);
  // Only starts inline editing; the new text arrives through labelEdited and onLabelEdited.
  connect(a.renameSimulation, &QAction::triggered, explorer_, &DataExplorer::editCurrentLabel);
  connect(a.carryOverReal, &QAction::triggered, this, [this] { carryOver(false); });
  connect(a.carryOverSimulation, &QAction::triggered, this, [this] { carryOver(true); });
  connect(a.deleteYear, &QAction::triggered, this, &ZenMainFrm::deleteFiscalYear);
  connect(a.explorer, &QAction::triggered, this, &ZenMainFrm::setExplorerVisible);
  connect(a.options, &QAction::triggered, this, &ZenMainFrm::showOptions);
  // Each lambda below captures folder by copy, so it keeps the path as it was when connected.
  const auto& folder = s_.session.context().programFolder;
  connect(a.manual, &QAction::triggered, this,
          [this, folder] { openHelpDocument(folder, HelpDocument::Manual, s_.dialogs, open_); });
  connect(a.reference, &QAction::triggered, this,
          [this, folder] { openHelpDocument(folder, HelpDocument::Reference, s_.dialogs, open_); });
  // The program's own pages are its manual: the home page item opens its
  // start, the support item its chapter on getting help.
  connect(a.homePage, &QAction::triggered, this,
          [this, folder] { openHelpDocument(folder, HelpDocument::Manual, s_.dialogs, open_); });
  connect(a.support, &QAction::triggered, this, [this, folder] {
    openHelpDocument(folder, HelpDocument::Manual, s_.dialogs, open_, kSupportChapter);
  });
  connect(a.about, &QAction::triggered, this, [this] { showAboutBox(this); });
  for (int t = 0; t < static_cast<int>(a.tabs.size()); ++t)
    connect(a.tabs[static_cast<std::size_t>(t)], &QAction::triggered, this, [this, t] {
      // Does nothing while no workspace window is shown.
      if (window_) window_->selectTab(t);
    });
  // exports is indexed by the import count, so it must hold at least as many actions as imports.
  for (int t = 0; t < static_cast<int>(a.imports.size()); ++t) {
    connect(a.imports[static_cast<std::size_t>(t)], &QAction::triggered, this,
            [this, t] { importCsv(t); });
    connect(a.exports[static_cast<std::size_t>(t)], &QAction::triggered, this,
            [this, t] { exportCsv(t); });
  }
}

// Every item is enabled from a single FrameState taken at the start. The submenu check near the
// end runs after all item states are set, so it sees their final values.
void ZenMainFrm::refreshMenuStates() {
  const FrameActions& a = actions_;
  const session::FrameState state = frameState();
  auto on = [&](FrameCommand c) { return session::frameCommandEnabled(c, state); };
  a.newFile->setEnabled(on(FrameCommand::NewDataFile));
  a.closeDataSet->setEnabled(on(FrameCommand::CloseDataSet));
  a.save->setEnabled(on(FrameCommand::Save));
  a.readFile->setEnabled(on(FrameCommand::ReadDataFile));
  a.evacuateFile->setEnabled(on(FrameCommand::EvacuateDataFile));
  a.deleteFile->setEnabled(on(FrameCommand::DeleteDataFile));
  for (QAction* m : {a.importMenu->menuAction(), a.tbImport})
    m->setEnabled(on(FrameCommand::CsvImport));
  for (QAction* m : {a.exportMenu->menuAction(), a.tbExport})
    m->setEnabled(on(FrameCommand::CsvExport));
  a.printerSetup->setEnabled(on(FrameCommand::PrinterSetup));
  for (QAction* m : {a.previewMenu->menuAction(), a.tbPreview})
    m->setEnabled(on(FrameCommand::Preview));
  for (QAction* m : {a.printMenu->menuAction(), a.tbPrint}) m->setEnabled(on(FrameCommand::Print));
  a.exit->setEnabled(on(FrameCommand::Exit));
  a.dataMenu->menuAction()->setEnabled(on(FrameCommand::DataMenu));
  a.simulationMenu->menuAction()->setEnabled(on(FrameCommand::Simulation));
  for (QAction* t : a.tabs) t->setEnabled(on(FrameCommand::WorkspaceTabs));
  for (QAction* t : a.forms) t->setEnabled(on(FrameCommand::WorkspaceTabs));
  a.explorer->setEnabled(on(FrameCommand::Explorer));
  for (QAction* g :
       {a.graphMenu->menuAction(), a.mitigationGraph, a.diagnosisMenu->menuAction(), a.breakEven})
    g->setEnabled(on(FrameCommand::Graphs));
  a.jvEvaluation->setEnabled(on(FrameCommand::JvEvaluation));
  a.options->setEnabled(on(FrameCommand::Options));
  for (QAction* h : {a.manual, a.reference, a.homePage, a.support, a.about})
    h->setEnabled(on(FrameCommand::Help));
  refreshReportStates();
  a.journal->setEnabled(on(FrameCommand::Journal));
  // Set after the loop over forms, so this overrides the first form's WorkspaceTabs state.
  if (!a.forms.empty()) a.forms[0]->setEnabled(on(FrameCommand::JournalEntry));
  refreshKeishinNaviState();
  refreshEquipmentNaviStates();
  // These run after the import and export menu actions were enabled. For example, with CsvImport
  // on but CsvTables off, every import item is disabled, and the check below then disables the
  // import menu and its toolbar key.
  for (const auto* list : {&a.imports, &a.exports})
    for (QAction* x : *list) x->setEnabled(on(FrameCommand::CsvTables));
  // A submenu whose items are all disabled is disabled itself, with its
  // toolbar key.
  const std::pair<QMenu*, QAction*> submenus[] = {{a.importMenu, a.tbImport},
                                                  {a.exportMenu, a.tbExport},
                                                  {a.previewMenu, a.tbPreview},
                                                  {a.printMenu, a.tbPrint}};
  for (const auto& [menu, key] : submenus) {
    const QList<QAction*> items = menu->actions();
    const bool any = std::any_of(items.begin(), items.end(), [](const QAction* x) {
      return !x->isSeparator() && x->isEnabled();
    });
    if (any) continue;
    menu->menuAction()->setEnabled(false);
    if (key) key->setEnabled(false);
  }
  // The no-data message is skipped while a new data file is being entered, so it does not cover
  // that screen's own message.
  if (state.noData && !state.enteringNewFile) status_->ZmDspMssage1(session::kNoDataMessage);
  // Last, because updateDataMenu reads the data menu's enabled state set above.
  updateDataMenu();
}

// frame_ builds the base state from the four window flags; the joint-venture fields are filled in
// here.
session::FrameState ZenMainFrm::frameState() const {
  session::FrameState state =
      frame_.state(equipmentNavigatorBlocks(), journalChild_ != nullptr, !equipmentNavi_.isNull(),
                   naviChild_ != nullptr);
  state.jvWindowShown = jvChild_ != nullptr;
  // Only year and simulation nodes have a position; for any other node selectedInJvList keeps its
  // default.
  if (const auto at = positionOfNode())
    state.selectedInJvList = session::jvListHolds(s_.jv, s_.session.catalogue(), *at);
  return state;
}

// A year node gives simulation 0. For example, a simulation node with file 2, year 7 and
// simulation 3 gives {2, 7, 3, label}, and the year node above it gives {2, 7, 0, label}.
std::optional<store::CataloguePosition> ZenMainFrm::positionOfNode() const {
  const auto node = explorer_->currentNode();
  if (!node || (node->kind != NodeKind::Year && node->kind != NodeKind::Simulation))
    return std::nullopt;
  return store::CataloguePosition{node->file, node->year,
                                  node->kind == NodeKind::Simulation ? node->simulation : 0,
                                  node->text};
}

void ZenMainFrm::updateDataMenu() {
  const FrameActions& a = actions_;
  const auto node = explorer_->currentNode();
  const session::NodeCommands c =
      node ? session::commandsFor(s_.session.catalogue(), *node) : session::NodeCommands{};
  // Each data item needs the data menu enabled and no open in progress, as well as its own command
  // flag.
  const bool on = a.dataMenu->menuAction()->isEnabled() && !frame_.opening();
  a.selectData->setEnabled(on && c.select);
  a.addSimulation->setEnabled(on && c.addSimulation);
  a.deleteSimulation->setEnabled(on && c.deleteSimulation);
  a.renameSimulation->setEnabled(on && c.renameSimulation);
  a.carryOverReal->setEnabled(on && c.carryOverReal);
  a.carryOverSimulation->setEnabled(on && c.carryOverSimulation);
  a.carryOverMenu->menuAction()->setEnabled(on && (c.carryOverReal || c.carryOverSimulation));
  a.deleteYear->setEnabled(on && c.deleteYear);
  const session::FrameState state = frameState();
  a.registerJv->setEnabled(
      on && c.registerJv && session::frameCommandEnabled(FrameCommand::JvRegistration, state));
  // The check mark is set whatever `on` is, so it shows even while the item is disabled.
  a.registerJv->setChecked(session::frameCommandChecked(FrameCommand::JvRegistration, state));
}

std::optional<NodeAddress> ZenMainFrm::nodeOfOpenDataSet() const {
  if (!s_.session.hasDataSet()) return std::nullopt;
  return session::nodeOfSelection(s_.session.catalogue(), s_.session.selection());
}

// The node to select is the open data set's node first. When no data set is open, it is the
// catalogue position, but only when both its file and year are positive; otherwise the explorer
// picks one.
void ZenMainFrm::DbView(bool expandAll) {
  const auto& catalogue = s_.session.catalogue();
  auto select = nodeOfOpenDataSet();
  const auto& at = catalogue.position;
  if (!select && at.file > 0 && at.year > 0) select = NodeAddress{at.file, at.year, at.simulation};
  explorer_->DbView(catalogue, select, expandAll);
  // The opened mark appears only while a workspace is shown.
  explorer_->markOpened(frame_.workspaceOpen() ? nodeOfOpenDataSet() : std::nullopt);
  // The selected node stands as if clicked: its panels and its position.
  if (auto node = explorer_->currentNode()) {
    if (auto click = session::clickOn(catalogue, *node)) {
      status_->setPanel(2, qs(click->fileName));
      status_->setPanel(3, qs(click->yearText));
      status_->setPanel(4, qs(click->title));
      // Writes the current node's position back to the session, as a click on it would.
      if (click->position) s_.session.setPosition(*click->position);
    }
  }
  updateDataMenu();
}

void ZenMainFrm::onSessionChange(session::Change change) {
  // There are three cases: a catalogue change rebuilds the tree and the menus; a data set change
  // renames the title; and a selection that lost its data set while a workspace is still shown
  // (outside new-file entry) closes the frame's side.
  if (change == session::Change::Catalogue) {
    DbView(false);
    refreshMenuStates();
  } else if (change == session::Change::DataSet && frame_.workspace() && s_.session.hasDataSet()) {
    // A renamed simulation keeps the screen's edits under its new label.
    frame_.workspace()->followLabel();
    setWindowTitle(QString::fromStdString(frame_.workspace()->caption()));
  } else if (change == session::Change::Selection && !s_.session.hasDataSet() &&
             frame_.workspace() && !frame_.enteringNewFile()) {
    // A command closed the data set the workspace showed.
    frame_.dataSetClosedElsewhere();
    setWindowTitle(QString::fromLatin1(kCaption));
    explorer_->markOpened(std::nullopt);
    refreshMenuStates();
    // Listeners hear of the close only after the frame's title, tree mark and menus are updated.
    emit dataSetClosed();
  }
}

void ZenMainFrm::onNodeClicked(const session::ExplorerNode& node) {
  auto click = session::clickOn(s_.session.catalogue(), node);
  // When clickOn gives nothing, the panels and position stay as they were, but the data menu is
  // still refreshed.
  if (click) {
    status_->setPanel(2, qs(click->fileName));
    status_->setPanel(3, qs(click->yearText));
    status_->setPanel(4, qs(click->title));
    if (click->position) s_.session.setPosition(*click->position);
  }
  updateDataMenu();
}

void ZenMainFrm::onNodeActivated(const session::ExplorerNode& node) {
  // Activation is ignored while an open is in progress or a new data file is being entered.
  if (frame_.opening() || frame_.enteringNewFile()) return;
  if (node.kind != NodeKind::Year && node.kind != NodeKind::Simulation) return;
  auto at = session::addressOf(
      s_.session.context(), s_.session.catalogue(),
      store::CataloguePosition{
          node.file, node.year, node.kind == NodeKind::Simulation ? node.simulation : 0, {}});
  // When addressOf finds no data set for the position, nothing opens.
  if (at) openDataSet(*at);
}

bool ZenMainFrm::openDataSet(const session::DataSetAddress& at) {
  // The old caption is read before frame_.open replaces the workspace; showOpenedWorkspace
  // compares the two.
  const QString before =
      frame_.workspace() ? QString::fromStdString(frame_.workspace()->caption()) : QString();
  auto r = frame_.open(at);
  if (!r) {
    showFailure(s_.dialogs, r.failure(), session::kOpenDataSetTitle);
    // The menus are refreshed after a failed open too.
    refreshMenuStates();
    return false;
  }
  showOpenDataSet();
  // This replaces the window title set by showOpenDataSet with the workspace's caption.
  showOpenedWorkspace(before);
  refreshMenuStates();
  emit dataSetOpened();
  return true;
}

void ZenMainFrm::showOpenDataSet() {
  const CurrentSelection& sel = s_.session.selection();
  const store::DataSet& ds = s_.session.dataSet();
  const std::string title =
      ds.isSimulation() ? ds.key.データラベル : std::string(store::kRealDataTitle);
  const std::string year = session::yearPanelText(sel.NenDo);
  status_->setPanel(2, qs(sel.DB));
  status_->setPanel(3, qs(year));
  status_->setPanel(4, qs(title));
  status_->ZmDspMssage1(QString());
  // For example, DB "abc", year text "X" and title "Y" give "Q-NORDE - [abcX Y]": the year text
  // follows the DB name with no space between.
  setWindowTitle(QString::fromLatin1(kCaption) + " - [" + qs(sel.DB + year + " " + title) + "]");
  const auto node = nodeOfOpenDataSet();
  explorer_->markOpened(node);
  if (node) {
    // Selecting the item can emit currentItemChanged, which refreshes the data menu.
    if (QTreeWidgetItem* item = explorer_->itemAt(*node)) explorer_->tree()->setCurrentItem(item);
    if (auto n = explorer_->currentNode())
      if (auto click = session::clickOn(s_.session.catalogue(), *n); click && click->position)
        s_.session.setPosition(*click->position);
  }
}

void ZenMainFrm::closeDataSet() {
  // Read before close, which changes it. When close refuses, nothing here changes.
  const bool wasOpen = frame_.workspaceOpen();
  if (!frame_.close()) return;
  if (wasOpen) emit dataSetClosed();
  setWindowTitle(QString::fromLatin1(kCaption));
  explorer_->markOpened(std::nullopt);
  refreshMenuStates();
}

void ZenMainFrm::save() {
  saveWorkspace();
}

bool ZenMainFrm::saveWorkspace() {
  // Saving needs a workspace and either a new file in entry or an open data set.
  if (!frame_.workspace() || (!frame_.enteringNewFile() && !s_.session.hasDataSet())) return false;
  // Read before the save, since after its first save a new data file is an open data set like any
  // other.
  const bool first = frame_.enteringNewFile();
  status_->ZmDspMssage1(QStringLiteral("ﾃﾞｰﾀの保存"));
  // The window's timer is stopped for the save and restarted whether the save worked or not.
  if (window_) window_->timer()->stop();
  auto r = frame_.save();
  if (window_) window_->timer()->start();
  if (!r) {
    showFailure(s_.dialogs, r.failure(), "ﾃﾞｰﾀの保存");
    return false;
  }
  if (first) newDataFileNamed();
  status_->ZmDspMssage1(QStringLiteral("ﾃﾞｰﾀ保存終了。"));
  return true;
}

void ZenMainFrm::newDataFileNamed() {
  // The window is made again over the same workspace: the tax tab comes
  // with a data set that is open.
  const int tab = window_ ? window_->tabs()->currentIndex() : 0;
  dropWorkspaceWindow();
  showWorkspaceWindow();
  window_->selectTab(tab);
  showOpenDataSet();
  setWindowTitle(QString::fromStdString(frame_.workspace()->caption()));
  DbView(false);
  refreshMenuStates();
  emit dataSetOpened();
}

void ZenMainFrm::showOpenedWorkspace(const QString& before) {
  showWorkspaceWindow();
  const QString caption = QString::fromStdString(frame_.workspace()->caption());
  setWindowTitle(caption);
  // An empty caption means no workspace was shown before. Otherwise the message names the kind of
  // data, and a dialog appears only when the caption changed, for example on a switch from a
  // simulation to the real data.
  if (before.isEmpty()) {
    status_->ZmDspMssage1(QStringLiteral("ﾃﾞｰﾀ表示"));
  } else {
    status_->ZmDspMssage1(s_.session.dataSet().isSimulation() ? QStringLiteral("ｼﾐｭﾚｰｼｮﾝﾃﾞｰﾀの表示")
                                                              : QStringLiteral("実ﾃﾞｰﾀ表示"));
    if (before != caption)
      s_.dialogs.showMessage("データ表示の切り替え", (caption + "を表示します。").toStdString());
  }
}

// A window already shown is not removed here; newDataFileNamed drops it first.
void ZenMainFrm::showWorkspaceWindow() {
  window_ = new WorkspaceWindow(
      WorkspaceServices{s_.session, *frame_.workspace(), s_.dialogs, s_.tables, s_.startup});
  connect(window_, &WorkspaceWindow::statusText, this,
          [this](const QString& text) { status_->ZmDspMssage1(text); });
  connect(window_, &WorkspaceWindow::tabEntered, this, [this](int tab) {
    // The tab index must lie within kTabCaptions.
    const auto caption = session::kTabCaptions[static_cast<std::size_t>(tab)];
    status_->ZmDspMssage1(
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  });
  // A frameless child filling the client area: the workspace closes through
  // "閉じる" only, which saves it first.
  child_ = client_->addSubWindow(window_, Qt::FramelessWindowHint);
  // Closing does not delete the sub-window; dropWorkspaceWindow deletes it explicitly.
  child_->setAttribute(Qt::WA_DeleteOnClose, false);
  child_->setWindowTitle(window_->windowTitle());
  child_->showMaximized();
  // Runs only once window_ exists, since it connects to that window.
  connectWorkspaceReports();
}

void ZenMainFrm::closeDataSetWindows() {
  // The other windows close before the workspace window, which goes last.
  if (reports_) reports_->closeWindows();
  closeJournalForm();
  closeKeishinNavi();
  closeEquipmentNavigator();
  dropWorkspaceWindow();
}

void ZenMainFrm::dropWorkspaceWindow() {
  if (child_) {
    // The sub-window is taken out of the area before it is deleted, and both pointers are cleared
    // even when there was none.
    client_->removeSubWindow(child_);
    delete child_;  // and the window in it
  }
  child_ = nullptr;
  window_ = nullptr;
}

void ZenMainFrm::onYearRequested(int year) {
  if (!s_.session.hasDataSet()) return;
  // Same file, simulation 0: the requested year's real data.
  const session::DataSetAddress at{s_.session.file(), year, 0};
  // The tree is rebuilt only when the open succeeds, so that the new year's node gets selected.
  if (openDataSet(at)) DbView(false);
}

void ZenMainFrm::exportCsv(int table) {
  if (!frame_.workspace()) return;
  if (exportWorkspaceCsv(*frame_.workspace(), table, s_.prompts, s_.dialogs, csvFolder_))
    status_->ZmDspMssage1(QStringLiteral("完了"));
}

void ZenMainFrm::importCsv(int table) {
  if (!frame_.workspace()) return;
  // The window is redrawn only when the import succeeded and a window is shown.
  if (importWorkspaceCsv(*frame_.workspace(), table, s_.prompts, s_.dialogs, csvFolder_) && window_)
    window_->redisplay();
}

namespace {

// No node gives a default position. A negative year or simulation is clamped to 0, so a node with
// year -1 gives year 0.
store::CataloguePosition positionOf(const std::optional<session::ExplorerNode>& node) {
  if (!node) return {};
  return store::CataloguePosition{node->file, std::max(node->year, 0),
                                  std::max(node->simulation, 0), node->text};
}

}  // namespace

// Each data command returns the address to open afterwards, or nothing, in which case nothing
// opens.
void ZenMainFrm::addSimulation() {
  if (auto at = commands_.addSimulation(positionOf(explorer_->currentNode()))) openDataSet(*at);
}

void ZenMainFrm::deleteSimulation() {
  if (auto at = commands_.deleteSimulation(positionOf(explorer_->currentNode()))) openDataSet(*at);
}

void ZenMainFrm::deleteFiscalYear() {
  if (auto at = commands_.deleteFiscalYear(positionOf(explorer_->currentNode()))) openDataSet(*at);
}

void ZenMainFrm::carryOver(bool fromSimulation) {
  if (auto at = commands_.carryOver(positionOf(explorer_->currentNode()), fromSimulation))
    openDataSet(*at);
}

void ZenMainFrm::readDataFile() {
  if (auto at = commands_.readDataFile(frame_.workspaceOpen())) openDataSet(*at);
  // Refreshed even when nothing opened.
  refreshMenuStates();
}

// The path is the open data set's file, else the file at the catalogue position; it stays empty
// when there is neither.
void ZenMainFrm::evacuateDataFile() {
  std::filesystem::path current;
  if (s_.session.hasDataSet()) {
    current = s_.session.file();
  } else if (const auto* f = s_.session.catalogue().file(s_.session.catalogue().position.file)) {
    current = s_.session.context().dataFilePath(f->baseName);
  }
  commands_.evacuateDataFile(current);
}

void ZenMainFrm::deleteDataFile() {
  std::string proposed = s_.session.hasDataSet() ? s_.session.selection().DB : std::string();
  auto at = commands_.deleteDataFile(proposed);
  // When no files remain, the frame closes the data set, blanks the file and year panels, and
  // shows the no-data message instead of opening anything.
  if (s_.session.catalogue().files.empty()) {
    closeDataSet();
    status_->setPanel(2, QString());
    status_->setPanel(3, QString());
    status_->ZmDspMssage1(session::kNoDataMessage);
    return;
  }
  if (at) openDataSet(*at);
}

void ZenMainFrm::newDataFile() {
  auto start = commands_.newDataFile();
  if (!start) return;
  // Read before beginNewFile, which closes what was shown.
  const bool wasOpen = frame_.workspaceOpen();
  // The data set shown is closed first; when it cannot be, it stays and the
  // work file goes.
  if (!frame_.beginNewFile(std::move(*start))) return;
  if (wasOpen) emit dataSetClosed();
  explorer_->markOpened(std::nullopt);
  showWorkspaceWindow();
  window_->selectTab(0);
  setWindowTitle(QString::fromLatin1(kCaption) + " - [" +
                 QString::fromLatin1(session::kNewDataFileName.data(),
                                     static_cast<qsizetype>(session::kNewDataFileName.size())) +
                 "]");
  status_->ZmDspMssage1(QStringLiteral("ﾃﾞｰﾀ表示"));
  refreshMenuStates();
  // newFile() is dereferenced here on the assumption that beginNewFile succeeded above.
  emit newDataFileStarted(*frame_.newFile());
}

void ZenMainFrm::showOptions() {
  // The dialog is told what the workspace shows: nothing, a simulation or the real data.
  session::WorkspaceShows shows = session::WorkspaceShows::Nothing;
  if (frame_.workspaceOpen())
    shows = s_.session.dataSet().isSimulation() ? session::WorkspaceShows::Simulation
                                                : session::WorkspaceShows::RealData;
  session::OptionsModel model(s_.settings, s_.startup, s_.tax, shows);
  FormPara form(model, s_.dialogs, this);
  form.exec();
  // The tax switches are read back whatever way the dialog closed; any nonzero value counts as on.
  s_.session.setTaxLinkage(s_.tax.linkSimulation != 0);
  s_.session.setTaxManual(s_.tax.manual != 0);
  frame_.applyOptions();
  if (window_) window_->redisplay();
}

void ZenMainFrm::onLabelEdited(const session::ExplorerNode& node, const QString& text,
                               QTreeWidgetItem*) {
  // The rename rebuilds the tree: not from inside the tree's own signal.
  const session::ExplorerNode edited = node;
  const std::string label = text.toStdString();
  QTimer::singleShot(0, this, [this, edited, label] {
    const store::CataloguePosition at{edited.file, edited.year, edited.simulation, edited.text};
    if (commands_.renameSimulation(at, label)) return;
    // When the rename fails, the item is found again by address, since the tree may have been
    // rebuilt, and its old label is restored.
    if (QTreeWidgetItem* item =
            explorer_->itemAt(NodeAddress{edited.file, edited.year, edited.simulation}))
      explorer_->restoreLabel(item);
  });
}

void ZenMainFrm::setExplorerVisible(bool on) {
  // The width is saved only when a visible pane is being hidden.
  if (!on && !explorer_->isHidden()) paneWidth_ = splitter_->sizes().value(0, paneWidth_);
  explorer_->setVisible(on);
  actions_.explorer->setChecked(on);
  // For example, a 300 px pane in a 1000 px frame gives {300, 700}; in a 350 px frame it gives
  // {300, 100}, because the client keeps at least 100 px.
  if (on) splitter_->setSizes({paneWidth_, std::max(100, width() - paneWidth_)});
}

int ZenMainFrm::twipsPerPixel() const {
  const ScreenMetrics& sc = s_.session.context().screen;
  // Integer division, at least 1, and 15 when the pixel width is unknown. For example, 28800 twips
  // over 1920 px gives 15.
  return sc.widthPixels > 0 ? std::max(1, sc.widthTwips / sc.widthPixels) : 15;
}

void ZenMainFrm::restorePlacement() {
  const ScreenMetrics& sc = s_.session.context().screen;
  const double tpp = twipsPerPixel();
  // Each default is in twips; the full screen width, for example, becomes 1920 px at 15 twips per
  // pixel.
  const double w = s_.settings.real("ZenMain", "FormWidth", sc.widthTwips);
  const double h = s_.settings.real("ZenMain", "FormHeight", sc.heightTwips - 400);
  const double l = s_.settings.real("ZenMain", "FormLeft", (sc.widthTwips - w) / 2);
  const double t = s_.settings.real("ZenMain", "FormTop", 0);
  // The left and top are the frame's (title bar included): a window manager
  // would otherwise put the title bar above the screen.
  ScreenRect placed{static_cast<int>(l / tpp), static_cast<int>(t / tpp),
                    static_cast<int>(w / tpp), static_cast<int>(h / tpp)};
  // The stored rectangle is fitted into the available area only when a primary screen exists.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect a = screen->availableGeometry();
    placed = placeOnScreen(placed, {a.x(), a.y(), a.width(), a.height()});
  }
  resize(placed.width, placed.height);
  move(placed.x, placed.y);
  // The default 3540 twips at 15 twips per pixel is 236 px.
  paneWidth_ = static_cast<int>(s_.settings.real("ZenMainPic", "Width", 3540) / tpp);
  // Set after resize, since it uses the new width().
  splitter_->setSizes({paneWidth_, std::max(100, width() - paneWidth_)});
}

void ZenMainFrm::storePlacement() {
  if (isMinimized()) return;
  const double tpp = twipsPerPixel();
  // A maximised or full-screen window stores its normal geometry, so the next start opens at that
  // size.
  const QRect g = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  // Stored as the frame's corner, where the next start moves it.
  const QPoint decoration = geometry().topLeft() - frameGeometry().topLeft();
  s_.settings.setReal("ZenMain", "FormWidth", g.width() * tpp);
  s_.settings.setReal("ZenMain", "FormHeight", g.height() * tpp);
  // For example, a client x of 108 with a frame x of 100 gives a decoration of 8, so (108 − 8) ×
  // tpp is stored.
  s_.settings.setReal("ZenMain", "FormLeft", (g.x() - decoration.x()) * tpp);
  s_.settings.setReal("ZenMain", "FormTop", (g.y() - decoration.y()) * tpp);
  // While the pane is hidden, its remembered width is stored.
  const int pane = !explorer_->isHidden() ? splitter_->sizes().value(0, paneWidth_) : paneWidth_;
  s_.settings.setReal("ZenMainPic", "Width", pane * tpp);
}

void ZenMainFrm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Only gaining activation with an outdated catalogue reloads it.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (!s_.session.catalogueOutdated()) return;
  // A file another process left unreadable is left out, not a reason to stop.
  std::vector<store::RejectedFile> rejected;
  (void)s_.session.loadCatalogue(s_.dialogs, &rejected);
}

void ZenMainFrm::closeEvent(QCloseEvent* event) {
  // The workspace's edits are saved as the program ends; a new data file
  // typed into goes only when the user says so.
  if (!frame_.shutDown()) {
    event->ignore();
    return;
  }
  storePlacement();
  event->accept();
}

}  // namespace qn::ui
