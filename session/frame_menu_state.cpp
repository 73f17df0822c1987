#include "session/frame_menu_state.h"

namespace qn::session {

namespace {

// A data set of a saved file is on show (not a new file being entered).
bool loadedDataSet(const FrameState& s) {
  return s.dataSetOpen && s.dataSetLoaded && !s.enteringNewFile;
}

}  // namespace

bool frameCommandEnabled(FrameCommand command, const FrameState& state) {
  using C = FrameCommand;
  // Without a data file there is nothing to work on: a new file, a file
  // read in, help and the way out.
  if (state.noData && !state.enteringNewFile)
    return command == C::NewDataFile || command == C::ReadDataFile || command == C::Exit ||
           command == C::Help;
  // The joint-venture window works on its own list, not on the data set:
  // until it closes only the way out, help, the printer (its notice
  // prints) and its own item (which brings it to the front) stay.
  if (state.jvWindowShown)
    return command == C::Exit || command == C::Help || command == C::PrinterSetup ||
           command == C::JvEvaluation;
  switch (command) {
    case C::NewDataFile:
    case C::ReadDataFile:
    case C::EvacuateDataFile:
    case C::DeleteDataFile:
    case C::PrinterSetup:
    case C::DataMenu:
    case C::JvEvaluation:
    case C::JvRegistration:
      // The file commands wait until the new file has its first save.
      return !state.enteringNewFile;
    case C::CsvImport:
    case C::CsvExport:
    case C::Preview:
    case C::Print:
    case C::Graphs:
      return !state.enteringNewFile && state.dataSetOpen;
    case C::CloseDataSet:
    case C::Save:
    case C::Simulation:
    case C::WorkspaceTabs:
      return state.dataSetOpen;
    case C::Exit:
    case C::Explorer:
    case C::Options:
    case C::Help:
      return true;
    case C::Journal:
      return loadedDataSet(state) && state.simulation && !state.equipmentNavigatorBusy;
    case C::EquipmentNavigator:
    case C::SimulationSheets:
      return loadedDataSet(state) && state.simulation;
    case C::KeishinNavigator:
      return loadedDataSet(state) && !state.equipmentNavigatorBusy;
    case C::JournalEntry:
      return state.journalShown;
    case C::EquipmentNavigatorEntry:
      return state.equipmentNavigatorShown;
    case C::KeishinNavigatorEntry:
      return state.keishinNavigatorShown;
    case C::CsvTables:
      return state.dataSetOpen;
  }
  return false;
}

bool frameCommandChecked(FrameCommand command, const FrameState& state) {
  return command == FrameCommand::JvRegistration && state.selectedInJvList;
}

}  // namespace qn::session
