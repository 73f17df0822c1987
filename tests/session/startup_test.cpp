/*
 * Tests runStartup from end to end. Each test prepares a program folder of data files, in-memory
 * settings, scripted dialogs, a fixed clock and a single-instance lock. The Start fixture passes
 * these as StartupPorts to runStartup on a fresh AppContext. The tests then check the exit code,
 * the dialogs shown, the settings written back and a copy of the context startup left behind.
 * Refused starts are checked for leaving files and settings as they were.
 */
#include "session/startup.h"

#include <gtest/gtest.h>

#include "store/dataset_rows.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace qn::store;
using namespace qn::session;
using qn::testing::ProgramFolder;
using qn::testing::ScriptedDialogs;

// Holds the ports for the whole test, so settings, dialogs and folder contents carry over between
// two run() calls in one test while the AppContext does not.
struct Start {
  ProgramFolder pf;
  qn::MemorySettings settings;
  ScriptedDialogs dialogs;
  qn::FixedClock clock{{2003, 4, 1}, "2003/04/01"};
  qn::SingleInstance instance;

  // Runs startup on a new AppContext pointed at the fixture's program folder and returns its
  // result; a second call sees whatever the first one wrote to files and settings.
  StartupResult run() {
    qn::AppContext ctx;
    qn::setFolders(ctx, pf.ctx.programFolder);
    StartupPorts ports{settings, dialogs, clock, instance};
    auto r = runStartup(ctx, ports);
    // Copies the context after runStartup returns, even on a nonzero exit, so tests can read what
    // a refused start left in it.
    last = ctx;
    // Frees the lock taken by this start so a later run() in the same test is not refused as a
    // second instance.
    instance.release();
    return r;
  }
  qn::AppContext last;
};

// Rewrites 会社名 in every 企業情報 row of the named file; a refused update stops the helper and fails
// the test.
void renameCompany(ProgramFolder& pf, const std::string& file, const std::string& name) {
  Database db = pf.open(file);
  for (auto id : db.findRows("企業情報", {}))
    ASSERT_TRUE(db.updateRow("企業情報", id, {{"会社名", Value(name)}}));
}

// The stored DB and NenDo pick b社's year 12, but the stored DBpath is replaced by the user folder
// and the stored Mode 1 and SymNo 2 come back as 0; catalogue position 2 is the second of the two
// files.
TEST(Startup, OpensTheStoredDataFilesRealDataAndReadsTheLists) {
  Start s;
  s.pf.dataFileWithOneYear("a社");
  s.pf.dataFileWithOneYear("b社", 12);
  s.settings.setValue("Users", "DB", "b社");
  s.settings.setValue("Users", "DBpath", "/elsewhere");
  s.settings.setValue("Users", "Mode", "1");
  s.settings.setValue("Users", "SymNo", "2");
  s.settings.setValue("Users", "NenDo", "12");
  s.settings.setValue("Users", "SeqNo", "0");
  s.settings.setValue("RenDou", "完工高(Sym)", "1");
  s.settings.setValue("年度繰越", "PL_CMD", "1");
  // Stored under 年度繰越, this lands in the fifth slot of carryOverCompanyItems below.
  s.settings.setValue("年度繰越", "企業情報_自己資本新", "5");
  auto r = s.run();
  // On failure, prints the first dialog text, since that is where startup reports why it stopped.
  ASSERT_EQ(r.exitCode, 0) << (s.dialogs.texts().empty() ? "" : s.dialogs.texts()[0]);
  EXPECT_TRUE(s.dialogs.shown.empty());
  EXPECT_FALSE(s.last.noData);
  EXPECT_FALSE(s.last.startingUp);
  EXPECT_TRUE(s.last.fourDigitYear);
  EXPECT_EQ(s.last.selection.DB, "b社");
  EXPECT_EQ(s.last.selection.DBpath, s.last.userDbFolder) << "a stored folder is not used";
  EXPECT_EQ(s.last.selection.Mode, 0);
  EXPECT_EQ(s.last.selection.SymNo, 0);
  EXPECT_EQ(r.dataSet.company.会社名, "b社");
  EXPECT_EQ(r.dataSet.key.事業年度, 12);
  EXPECT_EQ(r.catalogue.files.size(), 2u);
  EXPECT_EQ(r.catalogue.position.file, 2);
  EXPECT_EQ(s.last.currentDataFile, s.last.dataFilePath("b社"));
  EXPECT_EQ(s.last.startup.worksLinkSimulation, 1);
  EXPECT_EQ(s.last.startup.carryOverPL, 1);
  // The company items: 加算方法 and 加算年数 from their defaults, one stored.
  EXPECT_EQ(s.last.startup.carryOverCompanyItems,
            (std::array<long, 7>{3, 1, 0, 0, 5, 0, 0}));
  // The lookup lists must be filled during startup; the authorities start with the minister and
  // then Hokkaido, in that order.
  ASSERT_FALSE(s.last.lookups.authorities.empty());
  EXPECT_EQ(s.last.lookups.authorities[0].name, "国土交通大臣");
  EXPECT_EQ(s.last.lookups.authorities[1].name, "北海道知事");
  EXPECT_EQ(s.last.lookups.taxTips.size(), 11u);
  EXPECT_FALSE(s.last.lookups.journalSamples.empty());
  EXPECT_EQ(s.last.lookups.addBackLabels.front(), "交際費等の損金不算入額");
}

// A stored DB name with no file behind it falls back to the only file, a社; SeqNo resets to 0 and
// NenDo takes a社's year 30.
TEST(Startup, AStoredFileThatIsGoneOpensTheFirstFile) {
  Start s;
  s.pf.dataFileWithOneYear("a社");
  s.settings.setValue("Users", "DB", "消えた会社");
  s.settings.setValue("Users", "SeqNo", "5");
  auto r = s.run();
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(s.last.selection.DB, "a社");
  EXPECT_EQ(s.last.selection.SeqNo, 0);
  EXPECT_EQ(s.last.selection.NenDo, 30);
  EXPECT_EQ(r.dataSet.company.会社名, "a社");
}

// With no data files, startup still succeeds, flags noData and writes the selection back to the
// settings.
TEST(Startup, AnEmptyFolderStartsWithoutDataAndResetsTheSelection) {
  Start s;
  s.settings.setValue("Users", "DB", "old");
  s.settings.setValue("Users", "SeqNo", "3");
  auto r = s.run();
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(s.last.noData);
  // The default "x" tells a stored empty DB value apart from a missing key.
  EXPECT_EQ(s.settings.text("Users", "DB", "x"), "");
  EXPECT_EQ(s.settings.text("Users", "SeqNo"), "0");
  EXPECT_EQ(s.settings.text("Users", "DBpath"), s.last.userDbFolder.string());
}

// Another SingleInstance holding the lock file in the program folder makes startup refuse with one
// error dialog, before any cleanup or settings change.
TEST(Startup, ASecondStartIsRefusedWithoutTouchingAnyFile) {
  Start s;
  s.pf.dataFileWithOneYear("a社");
  s.pf.emptyDataFile("NoName");
  qn::SingleInstance running;
  // Holds the lock as if another process were running.
  ASSERT_TRUE(running.acquire(s.pf.ctx.programFolder / kLockFileName));
  s.settings.setValue("Users", "DB", "a社");
  auto r = s.run();
  EXPECT_NE(r.exitCode, 0);
  ASSERT_EQ(s.dialogs.shown.size(), 1u);
  EXPECT_EQ(s.dialogs.shown[0].text, "既に起動されています");
  EXPECT_EQ(s.dialogs.shown[0].caption, "Q_Norde2");
  EXPECT_EQ(s.dialogs.shown[0].icon, qn::Icon::Error);
  // The refused start leaves the half-made NoName file in place; only the successful run below
  // removes it.
  EXPECT_TRUE(std::filesystem::exists(s.pf.ctx.dataFilePath("NoName")));
  EXPECT_EQ(s.settings.text("Users", "DB"), "a社");
  running.release();
  auto again = s.run();
  EXPECT_EQ(again.exitCode, 0) << "the lock goes with the process that held it";
  EXPECT_FALSE(std::filesystem::exists(s.pf.ctx.dataFilePath("NoName")))
      << "the left-over of an interrupted new data file is removed";
}

// The short date pattern from the clock must have two-digit month and day fields; "/" and "-" are
// accepted separators, and the year width sets fourDigitYear.
TEST(Startup, TheSystemDateFormatDecidesHowYearsAreRead) {
  struct Case {
    const char* shortDate;
    bool ok;
    // Compared only when ok is true; a refused format is checked by its dialog instead.
    bool fourDigits;
  } cases[] = {{"2003/04/01", true, true},
               {"03/04/01", true, false},
               {"2003-04-01", true, true},
               {"03/4/1", false, false},
               {"2003.04.01", false, false}};
  for (const auto& c : cases) {
    Start s;
    // Replaces the default clock before run(), so only the short-date text differs between cases.
    s.clock = qn::FixedClock({2003, 4, 1}, c.shortDate);
    auto r = s.run();
    EXPECT_EQ(r.exitCode == 0, c.ok) << c.shortDate;
    if (c.ok) {
      EXPECT_EQ(s.last.fourDigitYear, c.fourDigits) << c.shortDate;
    } else {
      ASSERT_EQ(s.dialogs.shown.size(), 1u);
      EXPECT_EQ(s.dialogs.shown[0].text, "地域のオプション日付設定のMMが不正です。");
      EXPECT_EQ(s.dialogs.shown[0].caption, "Q_Norde2 プログラムの起動");
    }
  }
}

// Without the source database, startup ends with one dialog naming the missing file.
TEST(Startup, AMissingSourceDatabaseEndsTheStart) {
  Start s;
  std::filesystem::remove(s.pf.ctx.sourceDatabase());
  auto r = s.run();
  EXPECT_NE(r.exitCode, 0);
  ASSERT_EQ(s.dialogs.shown.size(), 1u);
  EXPECT_EQ(s.dialogs.shown[0].text,
            "システム環境が不正です。(Q_Norde.jmbがインストールされていません。)");
}

// Legacy .mdb files become data files only when no data file with that name exists; 旧 has only its
// .mdb, while A社 already exists as a社.
TEST(Startup, LegacyFilesAreCopiedOnceAndNeverOverAnExistingFile) {
  Start s;
  s.pf.dataFileWithOneYear("a社");
  s.pf.dataFileWithOneYear("旧");
  // The legacy name differs in case only: it is the same company.
  std::filesystem::copy_file(s.pf.ctx.dataFilePath("a社"), s.pf.ctx.userDbFolder / "A社.mdb");
  std::filesystem::rename(s.pf.ctx.dataFilePath("旧"), s.pf.ctx.userDbFolder / "旧.mdb");
  // Renamed after the copy, so the .mdb still holds the old name; seeing jmbの方 below proves a社 was
  // not overwritten.
  renameCompany(s.pf, "a社", "jmbの方");
  auto r = s.run();
  ASSERT_EQ(r.exitCode, 0) << (s.dialogs.texts().empty() ? "" : s.dialogs.texts()[0]);
  EXPECT_TRUE(std::filesystem::exists(s.pf.ctx.dataFilePath("旧")));
  Database db = s.pf.open("a社");
  auto rows = readRecords(db, companySchema());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].会社名, "jmbの方");
  EXPECT_EQ(r.catalogue.files.size(), 2u);
  // No new data file appears for the case-differing legacy name.
  EXPECT_FALSE(std::filesystem::exists(s.pf.ctx.userDbFolder / "A社.jmb"));
}

// Emptying 社会性等 leaves the selected year unable to validate, so startup stops after reporting the
// damaged file by name.
TEST(Startup, ASelectedYearThatDoesNotValidateEndsTheStart) {
  Start s;
  s.pf.dataFileWithOneYear("a社");
  {
    Database db = s.pf.open("a社");
    // Every row is deleted; a refused delete fails the test at once.
    for (auto id : db.findRows("社会性等", {})) ASSERT_TRUE(db.deleteRow("社会性等", id));
  }
  s.settings.setValue("Users", "DB", "a社");
  auto r = s.run();
  EXPECT_NE(r.exitCode, 0);
  ASSERT_FALSE(s.dialogs.shown.empty());
  EXPECT_EQ(s.dialogs.shown.back().text,
            "データベースが不正です、プログラムを終了します。\r\na社を破棄して下さい。");
  EXPECT_EQ(s.dialogs.shown.back().caption, "Q_Norde2 データベースを開く");
}

}  // namespace
