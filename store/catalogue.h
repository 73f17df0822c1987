// The catalogue: every data file of the userDb folder with its fiscal years
// and, per year, its simulations. Rebuilt from the files after every change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/dataset.h"

namespace qn {
struct AppContext;
class UserDialogs;
}  // namespace qn

namespace qn::store {

// What the tree shows of a fiscal year or a simulation: the "企業情報" row.
struct CompanySummary {
  std::string 会社名;
  std::string 法人または個人の区分;
  std::string periodStart;  // 期初年 + "年" + 期初月 + "月"
  std::string periodEnd;    // 期末年 + "年" + 期末月 + "月"
  std::string 許可番号A;
  std::int16_t dataComment = 0;  // データコメント, a number held as text
  std::int16_t remarks = 0;      // 備考, a number held as text
  bool operator==(const CompanySummary&) const = default;
};

struct SimulationEntry {
  std::string dataLabel;  // the title the user gave the simulation
  CompanySummary company;
  bool operator==(const SimulationEntry&) const = default;
};

struct FiscalYearEntry {
  std::int16_t 事業年度 = 0;
  std::int16_t SeqNo = 0;
  CompanySummary company;
  // Simulation n sits at index n − 1. A number without a row (a file
  // edited by hand) leaves an empty entry, so the next simulation made
  // never takes a number that is in use.
  std::vector<SimulationEntry> simulations;
  int simulationCount = 0;  // == simulations.size()
  bool operator==(const FiscalYearEntry&) const = default;
};

struct DataFileEntry {
  std::string baseName;                // file name without ".jmb"
  bool upgraded = false;               // the discovery brought the file up to date
  std::vector<FiscalYearEntry> years;  // by 事業年度
  std::vector<PeriodMonths> periods;   // real-data "完工高" rows, by SeqNo
  bool operator==(const DataFileEntry&) const = default;
};

// The current position, shared with the tree. Indices count from 1 (a
// simulation index is its number); 0 means nothing is selected at that level.
struct CataloguePosition {
  int file = 0;
  int year = 0;
  int simulation = 0;
  std::string nodeTitle;  // "実データ" or the simulation's label
  bool operator==(const CataloguePosition&) const = default;
};

struct DataFileCatalogue {
  std::vector<DataFileEntry> files;
  CataloguePosition position;

  // The entries at 1-based indices, or nullptr.
  const DataFileEntry* file(int index) const;
  const FiscalYearEntry* year(int fileIndex, int yearIndex) const;
  const SimulationEntry* simulation(int fileIndex, int yearIndex, int number) const;
  bool operator==(const DataFileCatalogue&) const = default;
};

struct DiscoveredFile {
  std::string baseName;
  bool upgraded = false;
  // The file's catalogue entry as read during the check; nothing when it
  // could not be read (the build then reads the file itself and reports it).
  std::optional<DataFileEntry> entry = std::nullopt;
  // Two discoveries name the same files in the same state.
  bool operator==(const DiscoveredFile& o) const {
    return baseName == o.baseName && upgraded == o.upgraded;
  }
};

// A file of the userDb folder that is left out of the catalogue, and why.
struct RejectedFile {
  std::string fileName;  // with its extension, as in the folder
  std::string reason;    // one line in the program's words
  bool operator==(const RejectedFile&) const = default;
};

// The files of the userDb folder with the extension (".jmb" or ".mdb", as
// the program writes them: every later path is built from the base name and
// that extension) that pass the check, sorted by file name
// (byte order of the name): the folder's own listing order differs between
// file systems, and a stable order keeps the tree and the file indices
// stored in settings meaningful. "NoName" is skipped: it is the work file of
// a new data file that has not been named yet. The full check may upgrade
// files; the source database is opened once for the whole run. The files
// that fail the check are left out; `rejected`, when given, gets each with
// the reason.
std::vector<DiscoveredFile> discoverDataFiles(const AppContext& ctx, std::string_view extension,
                                              bool fullCheck, const std::string& password,
                                              std::vector<RejectedFile>* rejected = nullptr);

// Reads the years, periods and simulations of each file (one open per
// file) into `catalogue.files`, in the given order. A file without a
// "実データ" row in "企業情報" is not a data file: its path +
// "はQ_Nordeのデータベースではありません。" is shown (title "データベースを開く")
// and the build fails, leaving the catalogue as it was. Given `rejected`,
// such a file is instead left out of the catalogue and added there, and the
// build goes on with the other files. The position is kept where it still
// points at an entry and reset otherwise.
bool buildCatalogue(const AppContext& ctx, const std::vector<DiscoveredFile>& files,
                    std::string_view extension, const std::string& password, UserDialogs& dialogs,
                    DataFileCatalogue& catalogue, std::vector<RejectedFile>* rejected = nullptr);

// The build of start-up and of a rebuild: a file that is not a data file
// shows the message above and then "データベースが不正です、プログラムを終了します。"
// with the file's name on a second line (title "データベースを開く"); the
// build fails and leaves the catalogue as it was.
bool buildCatalogueOrStop(const AppContext& ctx, const std::vector<DiscoveredFile>& files,
                          std::string_view extension, const std::string& password,
                          UserDialogs& dialogs, DataFileCatalogue& catalogue);

// The catalogue entry of the data file open on `db` (named `baseName`);
// nothing when it holds no fiscal year, that is when it is not a data file.
std::optional<DataFileEntry> readCatalogueEntry(Database& db, const std::string& baseName);

// Appends the journal lines of the file's simulations (every year, numbers
// 1 … its simulation count) from the old table "仕訳入力" to "仕訳_2": one
// open, one transaction. The old table is left as it is: it is only ever
// read, and a file is upgraded, and so moved, once.
Result<void> moveOldJournalLines(const AppContext& ctx, const std::string& password,
                                 const DataFileEntry& entry);

// Removes the temporary data files (and their journals) that copies and
// writes cut short left in the userDb folder; see sweepTempFiles.
std::size_t sweepUserDbLeftovers(const AppContext& ctx);

// Discovers the ".jmb" files with the full check, builds the catalogue and
// moves the journal slips of upgraded files from "仕訳入力" to "仕訳_2". A
// failed build shows "データベースが不正です、プログラムを終了します。" and the
// file's name (title "データベースを開く") and returns false; the program goes
// on. Given `rejected`, every file left out (failing the check, or not a
// data file) is added there with its reason and the others make the
// catalogue: a listing that names what it cannot show.
// Leftovers of interrupted commands are swept first.
bool rebuildCatalogue(const AppContext& ctx, const std::string& password, UserDialogs& dialogs,
                      DataFileCatalogue& catalogue, std::vector<RejectedFile>* rejected = nullptr);

}  // namespace qn::store
