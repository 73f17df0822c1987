#include "session/frame_menu_state.h"

namespace qn::session {

bool frameCommandEnabled(FrameCommand command, const FrameState& state) {
  using C = FrameCommand;
  // Without a data file there is nothing to work on: a new file, a file
  // read in, help and the way out.
  if (state.noData && !state.enteringNewFile)
    return command == C::NewDataFile || command == C::ReadDataFile || command == C::Exit ||
           command == C::Help;
  switch (command) {
    case C::NewDataFile:
    case C::ReadDataFile:
    case C::EvacuateDataFile:
    case C::DeleteDataFile:
    case C::PrinterSetup:
    case C::DataMenu:
    case C::JvEvaluation:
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
  }
  return false;
}

}  // namespace qn::session
