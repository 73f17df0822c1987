#include "session/startup.h"

#include <system_error>

#include "app/rounding.h"
#include "app/values.h"
#include "store/data_file_io.h"
#include "store/database.h"
#include "store/file_names.h"
#include "store/reference_lists.h"

namespace qn::session {

using namespace store;

namespace fs = std::filesystem;

namespace {

constexpr const char* kStartTitle = "プログラムの起動";
constexpr const char* kOpenTitle = "データベースを開く";
constexpr const char* kBrokenDatabase = "データベースが不正です、プログラムを終了します。";

StartupResult fail(StartupResult r) {
  r.exitCode = 1;
  return r;
}

void readStartupSettings(AppContext& ctx, const SettingsStore& s) {
  StartupSettings& st = ctx.startup;
  st.carryOverCompany = static_cast<int>(s.knownInteger("年度繰越", "企業情報_CMD"));
  st.carryOverSocial = static_cast<int>(s.knownInteger("年度繰越", "社会性_CMD"));
  st.carryOverWorks = static_cast<int>(s.knownInteger("年度繰越", "完工高_CMD"));
  st.carryOverStaff = static_cast<int>(s.knownInteger("年度繰越", "技術員_CMD"));
  st.carryOverPL = static_cast<int>(s.knownInteger("年度繰越", "PL_CMD"));
  st.carryOverBS = static_cast<int>(s.knownInteger("年度繰越", "BS_CMD"));
  for (std::size_t i = 0; i < kCarryOverCompanyKeys.size(); ++i)
    st.carryOverCompanyItems[i] = s.knownInteger("年度繰越", kCarryOverCompanyKeys[i]);
  st.journalBreakdown = static_cast<int>(s.knownInteger("仕訳", "うち数設定"));
}

// The year part and the month part of the system short date decide how
// dates are read; a month that is not two digits is refused.
bool checkDateFormat(AppContext& ctx, const Clock& clock) {
  const std::string today = clock.shortDateText();
  std::string sep;
  if (today.find('/') != std::string::npos)
    sep = "/";
  else if (today.find('-') != std::string::npos)
    sep = "-";
  if (sep.empty()) return false;
  ctx.dateSeparator = sep[0];
  const std::string month = fieldOf(today, 2, sep, false);
  if (month.size() != 2 || !validateNumber(month).valid) return false;
  ctx.fourDigitYear = fieldOf(today, 1, sep, false).size() == 4;
  return true;
}

}  // namespace

StartupResult runStartup(AppContext& ctx, StartupPorts& ports) {
  StartupResult result;
  UserDialogs& dialogs = ports.dialogs;
  ctx.platformId = "Linux";
  ctx.startingUp = true;

  if (!ports.instance.acquire(ctx.programFolder / kLockFileName)) {
    dialogs.showMessageBox(ctx.appTitle, "既に起動されています", Icon::Error);
    return fail(std::move(result));
  }
  readIniSettings(ctx);
  readStartupSettings(ctx, ports.settings);
  if (ctx.selection.DBpath.empty()) ctx.selection.DBpath = ctx.userDbFolder;

  // A new data file whose making was interrupted, and the temporary files
  // of copies cut short.
  std::error_code ec;
  discardTempFile(ctx.userDbFolder / "NoName.jmb");
  sweepUserDbLeftovers(ctx);

  if (!fs::exists(ctx.sourceDatabase(), ec)) {
    dialogs.showMessage(kStartTitle,
                        "システム環境が不正です。(Q_Norde.jmbがインストールされていません。)");
    return fail(std::move(result));
  }
  if (!checkDateFormat(ctx, ports.clock)) {
    dialogs.showMessage(kStartTitle, "地域のオプション日付設定のMMが不正です。");
    return fail(std::move(result));
  }

  const std::string password = dataPassword(ctx);
  {
    // The reference lists, from one opening of the source database.
    auto source = Database::open(ctx.sourceDatabase(), OpenMode::ReadOnly, password);
    if (!source) {
      dialogs.showMessage(kOpenTitle, "データベースが開けません。");
      return fail(std::move(result));
    }
    loadLookupLists(*source, ctx.lookups);
  }

  // Legacy files: each must be a data file.
  auto legacy = discoverDataFiles(ctx, ".mdb", false, password);
  if (!legacy.empty()) {
    DataFileCatalogue legacyCatalogue;
    if (!buildCatalogueOrStop(ctx, legacy, ".mdb", password, dialogs, legacyCatalogue))
      return fail(std::move(result));
  }
  auto files = discoverDataFiles(ctx, ".jmb", true, password);
  bool copied = false;
  for (const auto& old : legacy) {
    // Names compare without regard to case, as every lookup of a data file
    // does: "Abc.mdb" beside "abc.jmb" is that company, not a second one.
    if (findDataFile(ctx.userDbFolder, old.baseName)) continue;
    fs::path target = ctx.dataFilePath(old.baseName);
    if (copyDataFile(ctx.userDbFolder / (old.baseName + ".mdb"), target, password).ok())
      copied = true;
  }
  if (copied) files = discoverDataFiles(ctx, ".jmb", true, password);

  if (files.empty()) {
    resetSelection(ctx, ports.settings);
  } else {
    if (!buildCatalogueOrStop(ctx, files, ".jmb", password, dialogs, result.catalogue))
      return fail(std::move(result));
    result.splashShowsUpdate = files.front().upgraded;
    // Journal slips of upgraded files move to the current table.
    const double count = static_cast<double>(result.catalogue.files.size());
    for (std::size_t i = 0; i < result.catalogue.files.size(); ++i) {
      const DataFileEntry& entry = result.catalogue.files[i];
      if (!entry.upgraded) continue;
      dialogs.setProgress(static_cast<int>(roundHalfEven(static_cast<double>(i) / count * 100)));
      // A failed move leaves the file as it was (its slips stay in the old table).
      (void)store::moveOldJournalLines(ctx, password, entry);
    }
  }

  // The stored selection; the real data of the stored year opens first.
  readSelection(ctx, ports.settings);
  StartupSettings& st = ctx.startup;
  st.worksLinkSimulation = static_cast<int>(ports.settings.knownInteger("RenDou", "完工高(Sym)"));
  st.worksLinkReal = 0;
  st.averaging = static_cast<int>(ports.settings.knownInteger("Kishin", "KanAvrg"));
  st.ownCapital = static_cast<int>(ports.settings.knownInteger("Kishin", "jikoshn"));
  st.staffCount = static_cast<int>(ports.settings.knownInteger("Kishin", "shokuin"));
  st.copyFlag = static_cast<int>(ports.settings.knownInteger("SinNenDo", "CopyFlg"));

  if (files.empty()) {
    ctx.noData = true;
  } else {
    CurrentSelection& sel = ctx.selection;
    int fileIndex = 0;
    for (std::size_t i = 0; i < result.catalogue.files.size(); ++i)
      if (result.catalogue.files[i].baseName == sel.DB) fileIndex = static_cast<int>(i) + 1;
    if (fileIndex == 0) {
      fileIndex = 1;
      sel.DB = result.catalogue.files[0].baseName;
      sel.DBpath = ctx.userDbFolder;
      sel.Mode = 0;
      sel.SymNo = 0;
      sel.SeqNo = 0;
      for (const auto& y : result.catalogue.files[0].years)
        if (y.SeqNo == 0) sel.NenDo = y.事業年度;
    }
    result.catalogue.position = CataloguePosition{fileIndex, 0, 0, {}};
    const DataFileEntry& entry = *result.catalogue.file(fileIndex);
    sel.window = historyWindowFor(entry.periods, sel.SeqNo);
    ctx.currentDataFile = ctx.dataFilePath(sel.DB);

    auto db = Database::open(ctx.currentDataFile, OpenMode::ReadOnly, password);
    DataSetCache cache;
    if (!db || !validateAndCache(*db, sel.SeqNo, sel.window, cache) ||
        !loadDataSet(*db, cache, sel, result.dataSet)) {
      dialogs.showMessage(kOpenTitle,
                          std::string(kBrokenDatabase) + "\r\n" + sel.DB + "を破棄して下さい。");
      return fail(std::move(result));
    }
    ctx.noData = false;
  }

  ctx.startingUp = false;
  return result;
}

}  // namespace qn::session
