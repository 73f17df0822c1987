/*
 * Checks frameCommandEnabled and frameCommandChecked, which decide the frame's menus from a
 * FrameState alone. The states cover no data, data files only, an open data set, a new file being
 * entered, real data against a simulation, a busy equipment navigator, and the joint-venture
 * window on show. The helpers collect the enabled commands into vectors in a fixed order, so each
 * expectation is a whole list and any extra command fails it.
 */
#include "session/frame_menu_state.h"

#include <gtest/gtest.h>

namespace {

using qn::session::FrameCommand;
using qn::session::frameCommandChecked;
using qn::session::frameCommandEnabled;
using qn::session::FrameState;

// The order here is the order of enabledIn's result, so expected lists follow it. The
// simulation-menu windows and JvRegistration are left out, so enabledIn never reports them.
constexpr FrameCommand kAll[] = {
    FrameCommand::NewDataFile,
    FrameCommand::CloseDataSet,
    FrameCommand::Save,
    FrameCommand::ReadDataFile,
    FrameCommand::EvacuateDataFile,
    FrameCommand::DeleteDataFile,
    FrameCommand::CsvImport,
    FrameCommand::CsvExport,
    FrameCommand::PrinterSetup,
    FrameCommand::Preview,
    FrameCommand::Print,
    FrameCommand::Exit,
    FrameCommand::DataMenu,
    FrameCommand::Simulation,
    FrameCommand::WorkspaceTabs,
    FrameCommand::Explorer,
    FrameCommand::Graphs,
    FrameCommand::JvEvaluation,
    FrameCommand::Options,
    FrameCommand::Help,
};

std::vector<FrameCommand> enabledIn(const FrameState& s) {
  std::vector<FrameCommand> out;
  for (auto c : kAll)
    if (frameCommandEnabled(c, s)) out.push_back(c);
  return out;
}

TEST(FrameMenuState, WithoutDataOnlyNewReadExitAndHelp) {
  EXPECT_EQ(enabledIn({true, false, false}),
            (std::vector<FrameCommand>{FrameCommand::NewDataFile, FrameCommand::ReadDataFile,
                                       FrameCommand::Exit, FrameCommand::Help}));
}

TEST(FrameMenuState, GraphsAndDataSetCommandsWaitForAnOpenDataSet) {
  // files has no data set open and open has one. The five commands of the first loop need the data
  // set; the three of the second loop do not.
  FrameState files{false, false, false};
  FrameState open{false, false, true};
  for (auto c : {FrameCommand::Graphs, FrameCommand::Save, FrameCommand::Preview,
                 FrameCommand::Simulation, FrameCommand::WorkspaceTabs}) {
    EXPECT_FALSE(frameCommandEnabled(c, files)) << static_cast<int>(c);
    EXPECT_TRUE(frameCommandEnabled(c, open)) << static_cast<int>(c);
  }
  for (auto c : {FrameCommand::DataMenu, FrameCommand::DeleteDataFile, FrameCommand::Options})
    EXPECT_TRUE(frameCommandEnabled(c, files)) << static_cast<int>(c);
}

TEST(FrameMenuState, EnteringANewFileKeepsSaveAndCloseOfTheFileCommands) {
  // While a new file is entered, Save, CloseDataSet and Exit stay on, and the commands that read,
  // replace or remove data files, import or print are off.
  FrameState entering{true, true, true};
  for (auto c : {FrameCommand::Save, FrameCommand::CloseDataSet, FrameCommand::Exit})
    EXPECT_TRUE(frameCommandEnabled(c, entering)) << static_cast<int>(c);
  for (auto c : {FrameCommand::NewDataFile, FrameCommand::ReadDataFile,
                 FrameCommand::EvacuateDataFile, FrameCommand::DeleteDataFile,
                 FrameCommand::CsvImport, FrameCommand::Print, FrameCommand::DataMenu})
    EXPECT_FALSE(frameCommandEnabled(c, entering)) << static_cast<int>(c);
}

// The simulation menu's windows: the journal and the equipment navigator are
// a simulation's, the keishin navigator takes real data too; an equipment
// navigator open on its slip keeps the other two closed; nothing while a
// new file is entered; the window menu lists only the windows that are open.
TEST(FrameMenuState, TheSimulationMenuFollowsTheDataKindAndTheNavigators) {
  // Collects which of the five simulation-menu commands are on, in this fixed order, so each
  // case's expected list is written in the same order.
  auto shown = [](FrameState s) {
    std::vector<FrameCommand> out;
    for (auto c : {FrameCommand::Journal, FrameCommand::EquipmentNavigator,
                   FrameCommand::KeishinNavigator, FrameCommand::SimulationSheets,
                   FrameCommand::CsvTables})
      if (frameCommandEnabled(c, s)) out.push_back(c);
    return out;
  };
  FrameState real{};
  // real is an open, loaded data set that is not a simulation; simulation and busy each copy the
  // state before them and set one more field.
  real.dataSetOpen = real.dataSetLoaded = true;
  FrameState simulation = real;
  simulation.simulation = true;
  FrameState busy = simulation;
  busy.equipmentNavigatorBusy = true;
  FrameState newFile{true, true, true};
  FrameState closed{};
  struct Case {
    const char* what;
    FrameState state;
    std::vector<FrameCommand> enabled;
  } cases[] = {
      {"real data", real, {FrameCommand::KeishinNavigator, FrameCommand::CsvTables}},
      {"simulation",
       simulation,
       {FrameCommand::Journal, FrameCommand::EquipmentNavigator, FrameCommand::KeishinNavigator,
        FrameCommand::SimulationSheets, FrameCommand::CsvTables}},
      {"equipment navigator on its slip",
       busy,
       {FrameCommand::EquipmentNavigator, FrameCommand::SimulationSheets,
        FrameCommand::CsvTables}},
      {"new file", newFile, {FrameCommand::CsvTables}},
      {"nothing open", closed, {}},
  };
  // Across the cases, real data lacks Journal, EquipmentNavigator and SimulationSheets. The busy
  // navigator removes Journal and KeishinNavigator, and a new file keeps only CsvTables.
  for (const Case& c : cases) EXPECT_EQ(shown(c.state), c.enabled) << c.what;

  FrameState windows = simulation;
  // The Entry items list the open windows. They follow journalShown and keishinNavigatorShown, so
  // EquipmentNavigatorEntry stays off while its window is not shown.
  EXPECT_FALSE(frameCommandEnabled(FrameCommand::JournalEntry, windows));
  windows.journalShown = windows.keishinNavigatorShown = true;
  EXPECT_TRUE(frameCommandEnabled(FrameCommand::JournalEntry, windows));
  EXPECT_TRUE(frameCommandEnabled(FrameCommand::KeishinNavigatorEntry, windows));
  EXPECT_FALSE(frameCommandEnabled(FrameCommand::EquipmentNavigatorEntry, windows));
}

// Every command, the data set's windows included: the enum runs from
// NewDataFile to JvRegistration.
std::vector<FrameCommand> everyCommandEnabledIn(const FrameState& s) {
  std::vector<FrameCommand> out;
  // The result keeps enum order, so alone below has to be listed in that order too.
  for (int c = 0; c <= static_cast<int>(FrameCommand::JvRegistration); ++c)
    if (frameCommandEnabled(static_cast<FrameCommand>(c), s)) out.push_back(FrameCommand(c));
  return out;
}

// The joint-venture window stands alone: whatever was on show before it
// opened, only the way out, help, the printer and its own item stay on
// until it closes, and then the menus are as they were.
TEST(FrameMenuState, TheJointVentureWindowLeavesOnlyItsOwnItems) {
  FrameState files{};
  FrameState simulation{};
  simulation.dataSetOpen = simulation.dataSetLoaded = simulation.simulation = true;
  simulation.journalShown = simulation.keishinNavigatorShown = true;
  const std::vector<FrameCommand> alone = {FrameCommand::PrinterSetup, FrameCommand::Exit,
                                           FrameCommand::JvEvaluation, FrameCommand::Help};
  // The same four items remain whether the window opened over bare data files or over a simulation
  // with its journal and navigator shown; both earlier states offer more.
  for (FrameState before : {files, simulation}) {
    FrameState jv = before;
    jv.jvWindowShown = true;
    EXPECT_EQ(everyCommandEnabledIn(jv), alone);
    EXPECT_NE(everyCommandEnabledIn(before), alone);
    EXPECT_TRUE(frameCommandEnabled(FrameCommand::JvEvaluation, before));
    EXPECT_TRUE(frameCommandEnabled(FrameCommand::JvRegistration, before));
  }
  // jvWindowShown is cleared so that only the missing data file can be what turns JvEvaluation
  // off.
  FrameState noData{true, false, false};
  noData.jvWindowShown = false;
  EXPECT_FALSE(frameCommandEnabled(FrameCommand::JvEvaluation, noData)) << "no data file";
  // Entering a new file turns off both the evaluation and the registration.
  FrameState entering{false, true, true};
  EXPECT_FALSE(frameCommandEnabled(FrameCommand::JvEvaluation, entering));
  EXPECT_FALSE(frameCommandEnabled(FrameCommand::JvRegistration, entering));
}

TEST(FrameMenuState, TheRegistrationIsTickedWhileTheListHoldsTheDataSet) {
  FrameState s{};
  EXPECT_FALSE(frameCommandChecked(FrameCommand::JvRegistration, s));
  s.selectedInJvList = true;
  EXPECT_TRUE(frameCommandChecked(FrameCommand::JvRegistration, s));
  // Only JvRegistration can be ticked; every command before it stays unticked even with
  // selectedInJvList set.
  for (int c = 0; c < static_cast<int>(FrameCommand::JvRegistration); ++c)
    EXPECT_FALSE(frameCommandChecked(static_cast<FrameCommand>(c), s)) << c;
}

}  // namespace
