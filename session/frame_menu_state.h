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
};

struct FrameState {
  bool noData = false;           // no data file in userDb
  bool enteringNewFile = false;  // a new data file is being entered
  bool dataSetOpen = false;      // the workspace shows a data set
};

bool frameCommandEnabled(FrameCommand command, const FrameState& state);

// The text of status panel 1 when there is no data file.
inline constexpr const char* kNoDataMessage = "データがありません。";

}  // namespace qn::session
