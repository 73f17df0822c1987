// The commands that make, copy, rename and delete data files, fiscal years
// and simulations. Each asks and tells through the dialog port, takes paths
// (file dialogs stay in the windows), opens a data file once and writes it
// in one transaction: a command happens wholly or not at all.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "store/catalogue.h"

namespace qn {
class SettingsStore;
class UserDialogs;
}  // namespace qn

namespace qn::session {

using store::CataloguePosition;
using store::DataFileCatalogue;

enum class Outcome {
  Done,       // the command happened
  Cancelled,  // the user answered no / cancel; nothing changed
  Retry,      // the chosen path was refused; the window shows its file dialog again
  Refused,    // refused with a message; nothing changed
  Failed,     // an error was shown; nothing changed
};

inline constexpr int kMaxDataFiles = 20;
inline constexpr std::string_view kNewDataFileName = "NoName";

// ---- new data file

struct NewDataFileStart {
  Outcome outcome = Outcome::Failed;
  std::filesystem::path file;  // userDb / "NoName.jmb", a copy of the source database
  std::array<int, 6> months{};  // 基準決算, 前期, … 前々々々々期 (settings "決算月数")
  HistoryWindow window;         // for SeqNo 0 of the last catalogue file
};

// Refuses a 21st file, asks for confirmation and makes the work file the
// new data set is entered into. The rows are written by the first save.
NewDataFileStart beginNewDataFile(const AppContext& ctx, const SettingsStore& settings,
                                  const DataFileCatalogue& catalogue, UserDialogs& dialogs);

// The first save names the work file after the company: refused when the
// name is blank, is already a data file's name (case-insensitive) or cannot
// be a file name. `beforeRename`, when given, runs on the work file once the
// name is accepted (the first save writes the rows there); anything but Done
// stops the naming. On Done, *named (when given) is the new path.
Outcome nameNewDataFile(
    const AppContext& ctx, const std::string& companyName, UserDialogs& dialogs,
    std::filesystem::path* named = nullptr,
    const std::function<Outcome(const std::filesystem::path&)>& beforeRename = {});

// ---- whole data files

// Copies a chosen data file into the userDb folder and rebuilds the catalogue.
Outcome importDataFile(const AppContext& ctx, const std::string& password,
                       const std::filesystem::path& chosen, UserDialogs& dialogs,
                       DataFileCatalogue& catalogue);

// Backs the current data file up to `target`: one committed state of it,
// written under a temporary name and renamed into place.
Outcome evacuateDataFile(const AppContext& ctx, const std::string& password,
                         const std::filesystem::path& current, const std::filesystem::path& target,
                         UserDialogs& dialogs);

// Deletes a chosen data file (and its journal) after two questions and
// rebuilds the catalogue;
// the position moves to the first file's first year, real data.
Outcome deleteDataFile(const AppContext& ctx, const std::string& password,
                       const std::filesystem::path& chosen, UserDialogs& dialogs,
                       DataFileCatalogue& catalogue);

// ---- inside a data file; `at` names the file, year (and simulation) by
// catalogue indices

// Deletes the simulation's rows and renumbers the later simulations of the
// year; the position moves to the year's real data.
Outcome deleteSimulation(const AppContext& ctx, const std::string& password, CataloguePosition at,
                         UserDialogs& dialogs, DataFileCatalogue& catalogue);

// Gives the simulation a new label, checked as a new simulation's title is
// (longer than 30 characters, blank, or another simulation's label of the
// year: refused with title "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙの変更"). The window undoes its
// edit unless Done.
Outcome renameSimulation(const AppContext& ctx, const std::string& password, CataloguePosition at,
                         const std::string& newLabel, UserDialogs& dialogs,
                         DataFileCatalogue& catalogue);

// Deletes every row of the fiscal year; the position moves to the previous
// year in the list, real data.
Outcome deleteFiscalYear(const AppContext& ctx, const std::string& password, CataloguePosition at,
                         UserDialogs& dialogs, DataFileCatalogue& catalogue);

}  // namespace qn::session
