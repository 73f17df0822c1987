// The commands that make, copy, rename and delete data files, fiscal years
// and simulations. Each asks and tells through the dialog port, takes paths
// (file dialogs stay in the windows), opens a data file once and writes it
// in one transaction: a command happens wholly or not at all.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "session/result.h"
#include "store/catalogue.h"

namespace qn {
class SettingsStore;
class UserDialogs;
}  // namespace qn

namespace qn::session {

using store::CataloguePosition;
using store::DataFileCatalogue;

// Every command asks its questions and tells what it did through the dialog
// port, and returns what happened. A failure is not shown: it carries the
// reason, the message and the title of the box the caller shows it in
// (showFailure); the message is empty when the user cancelled. Reason::
// ChooseAgain means the chosen path was refused and the window shows its
// file dialog again.

// A fiscal year of a data file (事業年度) and a simulation of it (0: the
// real data), by number: what a command inside a data file works on.
struct DataSetAddress {
  std::filesystem::path file;
  int year = 0;
  int simulation = 0;
};

// The address of a catalogue position; nothing when the position names no
// entry of the catalogue.
std::optional<DataSetAddress> addressOf(const AppContext& ctx, const DataFileCatalogue& catalogue,
                                        const CataloguePosition& at);

inline constexpr int kMaxDataFiles = 20;
inline constexpr std::string_view kNewDataFileName = "NoName";

// ---- new data file

struct NewDataFileStart {
  std::filesystem::path file;  // userDb / "NoName.jmb", a copy of the source database
  std::array<int, 6> months{};  // 基準決算, 前期, … 前々々々々期 (settings "決算月数")
  HistoryWindow window;         // for SeqNo 0 of the last catalogue file
};

// Refuses a 21st file, asks for confirmation and makes the work file the
// new data set is entered into. The rows are written by the first save.
Result<NewDataFileStart> beginNewDataFile(const AppContext& ctx, const SettingsStore& settings,
                                          const DataFileCatalogue& catalogue, UserDialogs& dialogs);

// The first save names the work file after the company: refused when the
// name is blank, is already a data file's name (case-insensitive) or cannot
// be a file name. `beforeRename`, when given, runs on the work file once the
// name is accepted (the first save writes the rows there); anything but Done
// stops the naming. On success the result is the new path.
Result<std::filesystem::path> nameNewDataFile(
    const AppContext& ctx, const std::string& companyName, UserDialogs& dialogs,
    const std::function<Result<void>(const std::filesystem::path&)>& beforeRename = {});

// ---- whole data files

// Copies a chosen data file into the userDb folder and rebuilds the catalogue.
Result<void> importDataFile(const AppContext& ctx, const std::string& password,
                            const std::filesystem::path& chosen, UserDialogs& dialogs,
                            DataFileCatalogue& catalogue);

// Backs the current data file up to `target`: one committed state of it,
// written under a temporary name and renamed into place.
Result<void> evacuateDataFile(const AppContext& ctx, const std::string& password,
                              const std::filesystem::path& current,
                              const std::filesystem::path& target, UserDialogs& dialogs);

// Deletes a chosen data file (and its journal) after two questions and
// rebuilds the catalogue;
// the position moves to the first file's first year, real data.
Result<void> deleteDataFile(const AppContext& ctx, const std::string& password,
                            const std::filesystem::path& chosen, UserDialogs& dialogs,
                            DataFileCatalogue& catalogue);

// ---- inside a data file

// Each command opens the data file once: it reads the file's years and
// simulations through that connection (so it decides on what the file holds
// now, not on what a catalogue read earlier said), writes in one
// transaction and reads the entry back for the catalogue. The catalogue's
// entry of the file, when it has one, is replaced and the position set;
// a file the catalogue does not list is changed all the same. A year or
// simulation the file does not hold is Reason::Missing.

// Deletes the simulation's rows and renumbers the later simulations of the
// year; the position moves to the year's real data.
Result<void> deleteSimulation(const AppContext& ctx, const std::string& password,
                              const DataSetAddress& at, UserDialogs& dialogs,
                              DataFileCatalogue& catalogue);

// Gives the simulation a new label, checked as a new simulation's title is
// (longer than 30 characters, blank, or another simulation's label of the
// year: refused with title "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙの変更"). The window undoes its
// edit unless the result is ok.
Result<void> renameSimulation(const AppContext& ctx, const std::string& password,
                              const DataSetAddress& at, const std::string& newLabel,
                              DataFileCatalogue& catalogue);

// Deletes every row of the fiscal year; the position moves to the previous
// year in the list, real data.
Result<void> deleteFiscalYear(const AppContext& ctx, const std::string& password,
                              const DataSetAddress& at, UserDialogs& dialogs,
                              DataFileCatalogue& catalogue);

}  // namespace qn::session
