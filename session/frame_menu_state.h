// Which commands of the main frame are enabled in which state of the
// program. The frame asks this for every menu item and toolbar button
// after each change, so the rules are tested without a window.
#pragma once

namespace qn::session {

enum class FrameCommand {
  NewDataFile,
  CloseDataSet,  // close the data-entry workspace
  Save,
  ReadDataFile,
  EvacuateDataFile,
  DeleteDataFile,
  CsvImport,
  CsvExport,
  PrinterSetup,
  Preview,
  Print,
  Exit,
  DataMenu,       // the tree's commands (each item further by its node)
  Simulation,     // journal and the two navigators
  WorkspaceTabs,  // the window menu's tabs and forms
  Explorer,       // show or hide the data explorer
  Graphs,         // analysis graphs, mitigation graph, diagnosis, break-even
  JvEvaluation,
  Options,
  Help,
  // The simulation menu's windows, and their items in the window menu.
  Journal,             // "仕訳": a simulation's journal slips
  EquipmentNavigator,  // "設備ナビ": a simulation only
  KeishinNavigator,    // "経審ナビ": real data too (only its write-back is refused there)
  JournalEntry,        // the window menu's items of open windows
  EquipmentNavigatorEntry,
  KeishinNavigatorEntry,
  SimulationSheets,  // the sheets only a simulation has (the journal list)
  CsvTables,         // the import and export items of the four tables
  // "JVリスト登録(&J)" of the data menu (further by the node, as the data
  // menu's other items); ticked while the list holds the node's data set.
  JvRegistration,
};

struct FrameState {
  bool noData = false;           // no data file in userDb
  bool enteringNewFile = false;  // a new data file is being entered
  bool dataSetOpen = false;      // the workspace shows a data set
  bool dataSetLoaded = false;    // the session holds the data set the workspace shows
  bool simulation = false;       // that data set is a simulation
  // The equipment navigator is open on its own slip: one navigator at a
  // time, so the journal and the keishin navigator wait for it.
  bool equipmentNavigatorBusy = false;
  bool journalShown = false, equipmentNavigatorShown = false, keishinNavigatorShown = false;
  // The joint-venture window is open: it stands alone in the frame (the
  // explorer and the data set's windows hidden) until it closes.
  bool jvWindowShown = false;
  // The joint-venture list holds the data set of the explorer's node.
  bool selectedInJvList = false;
};

bool frameCommandEnabled(FrameCommand command, const FrameState& state);
// Whether an item shows its tick: only "JVリスト登録(&J)" has one here.
bool frameCommandChecked(FrameCommand command, const FrameState& state);

// The text of status panel 1 when there is no data file.
inline constexpr const char* kNoDataMessage = "データがありません。";

}  // namespace qn::session
