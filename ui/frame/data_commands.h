// The main frame's commands on data files, fiscal years and simulations:
// each asks what it needs (file dialogs, the simulation title), runs the
// session's or the store's command with the program's messages and says
// which data set the frame opens afterwards. The tree follows the
// session's catalogue notices.
#pragma once

#include <optional>
#include <string>

#include "app/settings.h"
#include "session/lifecycle.h"
#include "session/session.h"
#include "ui/frame/frame_prompts.h"

namespace qn::ui {

using session::DataSetAddress;

class DataCommands {
 public:
  DataCommands(session::Session& session, SettingsStore& settings, UserDialogs& dialogs,
               FramePrompts& prompts)
      : session_(session), settings_(settings), dialogs_(dialogs), prompts_(prompts) {}

  // Each returns the data set to open next, or nothing.

  // A new simulation of the position's year, opened once made.
  std::optional<DataSetAddress> addSimulation(const store::CataloguePosition& at);
  // The position's simulation; the year's real data opens.
  std::optional<DataSetAddress> deleteSimulation(const store::CataloguePosition& at);
  bool renameSimulation(const store::CataloguePosition& at, const std::string& label);
  // The position's year; the previous year in the list opens.
  std::optional<DataSetAddress> deleteFiscalYear(const store::CataloguePosition& at);
  // The next year of the position's file from its last year's real data,
  // or from the position's simulation; the new year opens.
  std::optional<DataSetAddress> carryOver(const store::CataloguePosition& at, bool fromSimulation);

  // "読込": when the file read is the only one and nothing is open, its
  // first year opens.
  std::optional<DataSetAddress> readDataFile(bool workspaceOpen);
  // "待避" of `current` (the open data file, else the selected one).
  void evacuateDataFile(const std::filesystem::path& current);
  // "削除": the first file's first year opens when files remain.
  std::optional<DataSetAddress> deleteDataFile(const std::string& proposedName);
  // "新規作成": the work file the new data set is entered into.
  std::optional<session::NewDataFileStart> newDataFile();

  // The first year's real data of file `index` (1-based), if it has one.
  std::optional<DataSetAddress> firstYearOf(int index) const;

 private:
  const AppContext& ctx() const { return session_.context(); }
  std::optional<DataSetAddress> addressAt(const store::CataloguePosition& at) const;

  session::Session& session_;
  SettingsStore& settings_;
  UserDialogs& dialogs_;
  FramePrompts& prompts_;
};

}  // namespace qn::ui
