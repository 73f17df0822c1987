#include "session/frame_menu_state.h"

#include <gtest/gtest.h>

namespace {

using qn::session::FrameCommand;
using qn::session::frameCommandEnabled;
using qn::session::FrameState;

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
  FrameState entering{true, true, true};
  for (auto c : {FrameCommand::Save, FrameCommand::CloseDataSet, FrameCommand::Exit})
    EXPECT_TRUE(frameCommandEnabled(c, entering)) << static_cast<int>(c);
  for (auto c : {FrameCommand::NewDataFile, FrameCommand::ReadDataFile,
                 FrameCommand::EvacuateDataFile, FrameCommand::DeleteDataFile,
                 FrameCommand::CsvImport, FrameCommand::Print, FrameCommand::DataMenu})
    EXPECT_FALSE(frameCommandEnabled(c, entering)) << static_cast<int>(c);
}

}  // namespace
