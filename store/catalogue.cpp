/*
 * Builds the in-memory catalogue of the data files in the user's database folder: each file's
 * fiscal years and, for each year, its simulations by number. discoverDataFiles lists and checks
 * the files, reading each entry while the file is open. buildCatalogue turns the discovered files
 * into the catalogue and repairs the saved position. rebuildCatalogue runs these steps in order
 * after sweeping leftovers. For upgraded files it then copies simulation slips from the old
 * journal table into the new one, showing progress.
 */
#include "store/catalogue.h"

#include <algorithm>
#include <system_error>

#include "app/context.h"
#include "app/dialogs.h"
#include "app/rounding.h"
#include "app/values.h"
#include "store/data_file_check.h"
#include "store/data_file_io.h"
#include "store/database.h"
#include "store/record_io.h"

namespace qn::store {

namespace fs = std::filesystem;

namespace {

// Caption of every message shown while files are opened for the catalogue.
constexpr std::string_view kOpenTitle = "データベースを開く";

std::string notADataFileMessage(const fs::path& file) {
  return file.string() + "はQ_Nordeのデータベースではありません。";
}

// Reduces a company row to the fields a catalogue entry shows, with the period formatted as year
// and month texts.
CompanySummary summaryOf(const CompanyRecord& r) {
  CompanySummary s;
  s.会社名 = r.会社名;
  s.法人または個人の区分 = r.法人または個人の区分;
  s.periodStart = std::to_string(r.期初年) + "年" + std::to_string(r.期初月) + "月";
  s.periodEnd = std::to_string(r.期末年) + "年" + std::to_string(r.期末月) + "月";
  s.許可番号A = r.許可番号A;
  s.dataComment = parseShort(r.key.データコメント);
  s.remarks = parseShort(r.key.備考);
  return s;
}

// Years are the real-data rows; a simulation's own rows give its entry.
// Titles holding "実データ" as part of a simulation's derived title are
// copies, never a year of their own.
std::optional<DataFileEntry> readEntry(Database& db, const DiscoveredFile& file) {
  // A database without the company table is not a data file, so no entry is returned.
  auto table = db.findTable("企業情報");
  if (!table) return std::nullopt;
  Recordset rs = db.openTable(*table);
  std::vector<CompanyRecord> rows;
  for (const Row& row : rs.rows())
    rows.push_back(recordFromRow(companySchema(), rs.fieldNames(), row));

  DataFileEntry entry;
  entry.baseName = file.baseName;
  entry.upgraded = file.upgraded;
  for (const auto& r : rows) {
    // A row is a year only if its title mentions real data and either does not parse as a data-set
    // title or parses as real data itself; derived simulation titles are excluded.
    if (!DataSetTitle::mentionsRealData(r.key.title)) continue;
    if (auto t = DataSetTitle::parse(r.key.title); t && !t->isRealData()) continue;
    FiscalYearEntry year;
    year.事業年度 = r.key.事業年度;
    year.SeqNo = static_cast<std::int16_t>(r.key.SeqNo);
    year.company = summaryOf(r);
    entry.years.push_back(std::move(year));
  }
  // A file with no year is treated as not a data file.
  if (entry.years.empty()) return std::nullopt;
  // The sort is stable, so years with the same 事業年度 keep the table's order.
  std::stable_sort(entry.years.begin(), entry.years.end(),
                   [](const auto& a, const auto& b) { return a.事業年度 < b.事業年度; });

  // A year's simulations are the rows of its SeqNo whose title is a simulation's own title, placed
  // by number; numbers that are missing stay as empty entries.
  for (auto& year : entry.years) {
    for (const auto& r : rows) {
      if (r.key.SeqNo != year.SeqNo) continue;
      auto title = DataSetTitle::parse(r.key.title);
      if (!title || !title->isOwn()) continue;
      auto at = static_cast<std::size_t>(title->simulationNumber());
      if (year.simulations.size() < at) year.simulations.resize(at);
      year.simulations[at - 1] = SimulationEntry{r.key.データラベル, summaryOf(r)};
    }
    // The count is the highest number present, gaps included, which is what moveOldJournalLines
    // loops up to.
    year.simulationCount = static_cast<int>(year.simulations.size());
  }
  entry.periods = readPeriods(db);
  return entry;
}

}  // namespace

std::optional<DataFileEntry> readCatalogueEntry(Database& db, const std::string& baseName) {
  return readEntry(db, DiscoveredFile{baseName});
}

// Indexes are 1-based; 0 or anything past the end gives null.
const DataFileEntry* DataFileCatalogue::file(int index) const {
  if (index < 1 || index > static_cast<int>(files.size())) return nullptr;
  return &files[static_cast<std::size_t>(index - 1)];
}

const FiscalYearEntry* DataFileCatalogue::year(int fileIndex, int yearIndex) const {
  const DataFileEntry* f = file(fileIndex);
  if (!f || yearIndex < 1 || yearIndex > static_cast<int>(f->years.size())) return nullptr;
  return &f->years[static_cast<std::size_t>(yearIndex - 1)];
}

// A number inside the list but missing from the file still returns its empty entry, not null.
const SimulationEntry* DataFileCatalogue::simulation(int fileIndex, int yearIndex,
                                                     int number) const {
  const FiscalYearEntry* y = year(fileIndex, yearIndex);
  if (!y || number < 1 || number > static_cast<int>(y->simulations.size())) return nullptr;
  return &y->simulations[static_cast<std::size_t>(number - 1)];
}

std::vector<DiscoveredFile> discoverDataFiles(const AppContext& ctx, std::string_view extension,
                                              bool fullCheck, const std::string& password,
                                              std::vector<RejectedFile>* rejected) {
  std::vector<fs::path> paths;
  std::error_code ec;
  // An error reading the folder ends the scan quietly, keeping the paths found so far.
  for (fs::directory_iterator it(ctx.userDbFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (!it->is_regular_file(ec) || p.extension() != extension) continue;
    // A file named NoName, in any ASCII letter case, is never listed.
    if (equalsIgnoringAsciiCase(p.stem().string(), "NoName")) continue;
    paths.push_back(p);
  }
  // Sorted by file name so the catalogue order does not depend on the directory order.
  std::sort(paths.begin(), paths.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });

  // One source connection is shared by the checks of all files.
  SourceConnection source(ctx, password);
  std::vector<DiscoveredFile> out;
  for (const auto& p : paths) {
    DiscoveredFile found{p.stem().string(), false, std::nullopt};
    // The entry is read through the callback while the check has the file open, so the file is not
    // opened a second time.
    auto r = checkDataFile(p, fullCheck, source, password,
                           [&](Database& db) { found.entry = readEntry(db, found); });
    if (!r) {
      if (rejected) rejected->push_back(RejectedFile{p.filename().string(), r.failure().message});
      continue;
    }
    found.upgraded = r->upgraded;
    // The upgrade flag is copied into the entry too, since rebuildCatalogue reads it from the
    // entry.
    if (found.entry) found.entry->upgraded = r->upgraded;
    out.push_back(std::move(found));
  }
  return out;
}

bool buildCatalogue(const AppContext& ctx, const std::vector<DiscoveredFile>& files,
                    std::string_view extension, const std::string& password, UserDialogs& dialogs,
                    DataFileCatalogue& catalogue, std::vector<RejectedFile>* rejected) {
  std::vector<DataFileEntry> built;
  for (const auto& f : files) {
    const fs::path path = ctx.userDbFolder / (f.baseName + std::string(extension));
    std::optional<DataFileEntry> entry = f.entry;
    // A file whose entry was not read during discovery is opened again, read-only.
    if (!entry)
      if (auto db = Database::open(path, OpenMode::ReadOnly, password)) entry = readEntry(*db, f);
    // Given a rejected list, a non-data file is recorded and skipped. Without one, the first such
    // file stops the build with a message, and the catalogue is left unchanged because files are
    // assigned only at the end.
    if (!entry && rejected) {
      rejected->push_back(
          RejectedFile{path.filename().string(), "Q_Nordeのデータベースではありません"});
      continue;
    }
    if (!entry) {
      dialogs.showMessage(std::string(kOpenTitle), notADataFileMessage(path));
      return false;
    }
    built.push_back(std::move(*entry));
  }
  catalogue.files = std::move(built);
  CataloguePosition& pos = catalogue.position;
  // The saved position is cut back to the deepest level that still exists: an invalid file resets
  // it, an invalid year keeps only the file, and an invalid simulation falls back to the real data
  // node.
  if (!catalogue.file(pos.file)) {
    pos = CataloguePosition{};
  } else if (pos.year != 0 && !catalogue.year(pos.file, pos.year)) {
    pos = CataloguePosition{pos.file, 0, 0, {}};
  } else if (pos.simulation != 0 && !catalogue.simulation(pos.file, pos.year, pos.simulation)) {
    pos.simulation = 0;
    pos.nodeTitle = std::string(kRealDataTitle);
  }
  return true;
}

bool buildCatalogueOrStop(const AppContext& ctx, const std::vector<DiscoveredFile>& files,
                          std::string_view extension, const std::string& password,
                          UserDialogs& dialogs, DataFileCatalogue& catalogue) {
  // Built aside, so that a failure leaves the catalogue as it was and its
  // message can name the file.
  std::vector<RejectedFile> notData;
  DataFileCatalogue built = catalogue;
  buildCatalogue(ctx, files, extension, password, dialogs, built, &notData);
  // Only the first rejected file is named, in two messages, before the program is told to stop.
  if (!notData.empty()) {
    const std::string& name = notData.front().fileName;
    dialogs.showMessage(std::string(kOpenTitle), notADataFileMessage(ctx.userDbFolder / name));
    dialogs.showMessage(std::string(kOpenTitle),
                        "データベースが不正です、プログラムを終了します。\r\n" + name);
    return false;
  }
  catalogue = std::move(built);
  return true;
}

Result<void> moveOldJournalLines(const AppContext& ctx, const std::string& password,
                                 const DataFileEntry& entry) {
  // The file name is built from the entry's base name with the .jmb extension.
  auto db =
      Database::open(ctx.userDbFolder / (entry.baseName + ".jmb"), OpenMode::ReadWrite, password);
  if (!db) return db.failure();
  auto oldTable = db->findTable("仕訳入力");
  auto newTable = db->findTable("仕訳_2");
  // A file without the old table has nothing to move, which counts as success.
  if (!oldTable) return {};
  if (!newTable) return Failure{Reason::Invalid, "テーブル「仕訳_2」がありません"};
  Recordset rs = db->openTable(*oldTable);
  Transaction tx(*db);
  // The failure of beginning the transaction is returned as it is.
  if (!tx.active()) return tx.begun();
  for (const auto& year : entry.years) {
    // Only rows whose title is a simulation title 1..simulationCount of that year's SeqNo are
    // copied; other rows stay only in the old table. The old table is scanned once per simulation.
    for (int n = 1; n <= year.simulationCount; ++n) {
      const std::string title = DataSetTitle::simulation(n).text();
      for (const Row& row : rs.rows()) {
        auto old = recordFromRow(oldJournalSchema(), rs.fieldNames(), row);
        if (old.key.title != title || old.key.SeqNo != year.SeqNo) continue;
        JournalLineRecord line;
        line.key = old.key;
        line.伝票番号 = old.伝票番号;
        line.行番号 = old.行番号;
        line.借方科目 = old.借方科目;
        line.借方金額 = old.借方金額;
        line.貸方科目 = old.貸方科目;
        line.貸方金額 = old.貸方金額;
        line.借処理フラグ = old.借処理フラグ;
        line.貸処理フラグ = old.貸処理フラグ;
        if (auto id = db->insertRow(*newTable, writableValues(journalSchema(), line)); !id)
          return id.failure();
      }
    }
  }
  return tx.commit();
}

// Returns how many leftover temporaries were removed.
std::size_t sweepUserDbLeftovers(const AppContext& ctx) {
  // Every temporary in userDb is one of a data file's: copies, imports, the
  // demonstration file.
  return sweepTempFiles(ctx.userDbFolder,
                        [](std::string_view target) { return target.ends_with(".jmb"); });
}

bool rebuildCatalogue(const AppContext& ctx, const std::string& password, UserDialogs& dialogs,
                      DataFileCatalogue& catalogue, std::vector<RejectedFile>* rejected) {
  sweepUserDbLeftovers(ctx);
  // Discovery runs with the full check.
  const auto files = discoverDataFiles(ctx, ".jmb", true, password, rejected);
  // With a rejected list the build always goes on; without one, a non-data file ends the rebuild
  // with false.
  if (rejected)
    buildCatalogue(ctx, files, ".jmb", password, dialogs, catalogue, rejected);
  else if (!buildCatalogueOrStop(ctx, files, ".jmb", password, dialogs, catalogue))
    return false;
  const auto count = static_cast<double>(catalogue.files.size());
  bool shownProgress = false;
  for (std::size_t i = 0; i < catalogue.files.size(); ++i) {
    const DataFileEntry& entry = catalogue.files[i];
    if (!entry.upgraded) continue;
    // Progress is the index share of all files, rounded half to even. Example: with 4 files, index
    // 2 shows 50.
    dialogs.setProgress(static_cast<int>(roundHalfEven(static_cast<double>(i) / count * 100)));
    shownProgress = true;
    // A failed move leaves the file as it was; its slips stay in the old
    // table and the data sets themselves are unaffected.
    (void)moveOldJournalLines(ctx, password, entry);
  }
  // The progress is cleared only when it was shown.
  if (shownProgress) dialogs.setProgress(-1);
  return true;
}

}  // namespace qn::store
