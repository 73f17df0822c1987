/*
 * Checks how data files in the user database folder become a DataFileCatalogue of files, fiscal
 * years and numbered simulations. Each test copies the source database into a fresh Folder. It
 * writes 企業情報 and 完工高 rows inside an inner block, so the Database object is destroyed before the
 * catalogue code opens the same file. It then calls discoverDataFiles, buildCatalogue or
 * rebuildCatalogue. Results are read from the catalogue, from the dialogs ScriptedDialogs records
 * and, when a rebuild is given a list, from its RejectedFile entries.
 */
#include "store/catalogue.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/context.h"
#include "store/database.h"
#include "store/source_db.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/value_literals.h"

namespace {

namespace fs = std::filesystem;
using namespace qn::store;
using qn::testing::ScriptedDialogs;
using qn::testing::TempDir;
using Fields = std::vector<std::pair<std::string, Value>>;

using qn::testing::I;
using qn::testing::S;

struct Folder : qn::testing::ProgramFolder {
  const std::string& pw = password;
  // A data file as the program makes one (a copy of the source database).
  Database newFile(const std::string& fileName) {
    // std::filesystem::copy_file with default options fails when the target exists, so each file
    // name can be made only once per Folder.
    fs::copy_file(ctx.sourceDatabase(), ctx.userDbFolder / fileName);
    return std::move(*Database::open(ctx.userDbFolder / fileName, OpenMode::ReadWrite, pw));
  }
};

// The three key columns come first and any extra fields are appended. An ASSERT inside a void
// helper returns only from the helper, so a failed insert marks the test failed without stopping
// the caller.
void company(Database& db, const char* title, int year, int seq, Fields more = {}) {
  Fields f = {{"ﾀｲﾄﾙ", S(title)}, {"事業年度", I(year)}, {"SeqNo", I(seq)}};
  f.insert(f.end(), more.begin(), more.end());
  ASSERT_TRUE(db.insertRow("企業情報", f));
}

// One 完工高 row. Its SeqNo and LockFlag become an entry of the file's periods when the title is the
// real data.
void works(Database& db, const char* title, int seq, int lockFlag) {
  ASSERT_TRUE(
      db.insertRow("完工高", {{"ﾀｲﾄﾙ", S(title)}, {"SeqNo", I(seq)}, {"LockFlag", I(lockFlag)}}));
}

// Two years, entered out of order; the later one has simulations 1, 2 and 4.
void fillTwoYears(Database& db) {
  // Real data of 事業年度 11, holding every field the company summary reads; the texts "2" and "1"
  // come back as the numbers 2 and 1.
  company(db, "実データ", 11, 1,
          {{"会社名", S("A建設")},
           {"法人または個人の区分", S("法人")},
           {"期初年", I(2003)},
           {"期初月", I(4)},
           {"期末年", I(2004)},
           {"期末月", I(3)},
           {"許可番号A", S("012345")},
           {"データコメント", S("2")},
           {"備考", S("1")}});
  company(db, "ｼﾐｭﾚｰｼｮﾝ-002", 11, 1, {{"データラベル", S("借入案")}});
  // Year 10 is written after year 11, yet the catalogue must list it first.
  company(db, "実データ", 10, 0,
          {{"会社名", S("A建設")},
           {"期初年", I(2002)},
           {"期初月", I(4)},
           {"期末年", I(2003)},
           {"期末月", I(3)}});
  // This row's 会社名 differs from the real data's, which shows where a simulation's summary is taken
  // from.
  company(db, "ｼﾐｭﾚｰｼｮﾝ-001", 11, 1, {{"データラベル", S("増資案")}, {"会社名", S("A建設(案)")}});
  // Year 11 has no simulation 3, so number 4 leaves a gap.
  company(db, "ｼﾐｭﾚｰｼｮﾝ-004", 11, 1, {{"データラベル", S("飛び番")}});
  company(db, "ｼﾐｭﾚｰｼｮﾝ-001", 10, 0, {{"データラベル", S("前年の案")}});
  // A copy of a simulation's earlier period is neither a year nor a simulation.
  company(db, "ｼﾐｭﾚｰｼｮﾝ-001:実データ(1)", 10, 0, {{"データラベル", S("増資案")}});
  works(db, "実データ", 1, 6);
  works(db, "ｼﾐｭﾚｰｼｮﾝ-001", 1, 1);
  works(db, "実データ", 0, 0);
  works(db, "実データ", -1, 12);
}

// --- titles ---------------------------------------------------------------------

struct TitleCase {
  const char* title;
  int number;
  const char* rest;
  // The SeqNo inside a trailing ":実データ(n)", empty when the title has none.
  std::optional<std::int32_t> derived;
};
// gtest finds this overload by argument-dependent lookup and prints a failing case by its title.
void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << c.title;
}

class SimulationTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(SimulationTitles, NumberAndWhatFollowsIt) {
  // A text outside the grammar names no simulation.
  const DataSetTitle t = DataSetTitle::parse(GetParam().title).value_or(DataSetTitle{});
  EXPECT_EQ(t.simulationNumber(), GetParam().number);
  EXPECT_EQ(t.rest(), GetParam().rest);
  EXPECT_EQ(t.derivedSeqNo(), GetParam().derived);
}

// Four digits are read in full as 1000. "(5x)" spoils the whole title, not just its suffix. A
// suffix that is not ":実データ(n)" stays in rest with no SeqNo.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulationTitles,
    ::testing::Values(TitleCase{"ｼﾐｭﾚｰｼｮﾝ-001", 1, "", {}},
                      TitleCase{"ｼﾐｭﾚｰｼｮﾝ-1000", 1000, "", {}},
                      TitleCase{"ｼﾐｭﾚｰｼｮﾝ-002:連動ON/自動", 2, ":連動ON/自動", {}},
                      TitleCase{"ｼﾐｭﾚｰｼｮﾝ-003:実データ(5)", 3, ":実データ(5)", 5},
                      TitleCase{"ｼﾐｭﾚｰｼｮﾝ-003:実データ(-1)", 3, ":実データ(-1)", -1},
                      TitleCase{"ｼﾐｭﾚｰｼｮﾝ-003:実データ(5x)", 0, "", {}},
                      TitleCase{"ｼﾐｭﾚｰｼｮﾝ-001x", 0, "", {}}, TitleCase{"ｼﾐｭﾚｰｼｮﾝ-", 0, "", {}},
                      TitleCase{"実データ", 0, "", {}}, TitleCase{"実データ手動", 0, "", {}}));

// --- building -------------------------------------------------------------------

TEST(CatalogueBuild, YearsBy事業年度SimulationsByNumberAndThePeriods) {
  Folder f;
  {
    auto db = f.newFile("A.jmb");
    fillTwoYears(db);
  }
  ScriptedDialogs dialogs;
  DataFileCatalogue cat;
  // The true paired with "A" comes back as the file's upgraded flag.
  ASSERT_TRUE(buildCatalogue(f.ctx, {{"A", true}}, ".jmb", f.pw, dialogs, cat));
  EXPECT_TRUE(dialogs.shown.empty());
  ASSERT_EQ(cat.files.size(), 1u);
  const DataFileEntry& file = cat.files[0];
  EXPECT_EQ(file.baseName, "A");
  EXPECT_TRUE(file.upgraded);
  // Periods come only from the real data's 完工高 rows, sorted by SeqNo. The rows (-1, 12), (0, 0)
  // and (1, 6) give {-1, 12}, {0, 12}, {1, 6}, so a LockFlag of 0 reads as 12 months. The
  // simulation's row (1, 1) is left out.
  EXPECT_EQ(file.periods, (std::vector<PeriodMonths>{{-1, 12}, {0, 12}, {1, 6}}));
  ASSERT_EQ(file.years.size(), 2u);

  const FiscalYearEntry& first = file.years[0];
  EXPECT_EQ(first.事業年度, 10);
  EXPECT_EQ(first.SeqNo, 0);
  // 期初年/期初月 and 期末年/期末月 are joined as "2002年4月" and "2003年3月"; fields the row lacks give empty
  // texts and zeros.
  EXPECT_EQ(first.company, (CompanySummary{"A建設", "", "2002年4月", "2003年3月", "", 0, 0}));
  // The row titled "ｼﾐｭﾚｰｼｮﾝ-001:実データ(1)" in year 10 is not counted, which leaves only simulation
  // 1.
  ASSERT_EQ(first.simulationCount, 1);
  EXPECT_EQ(first.simulations[0].dataLabel, "前年の案");

  const FiscalYearEntry& second = file.years[1];
  EXPECT_EQ(second.事業年度, 11);
  EXPECT_EQ(second.SeqNo, 1);
  EXPECT_EQ(second.company,
            (CompanySummary{"A建設", "法人", "2003年4月", "2004年3月", "012345", 2, 1}));
  // The count follows the highest number, 4, not the three simulation rows present.
  ASSERT_EQ(second.simulationCount, 4) << "a free number keeps its place";
  std::vector<std::string> labels;
  for (const auto& s : second.simulations) labels.push_back(s.dataLabel);
  // Each label sits at its number minus one: 001, 002, the empty slot for 3, then 004.
  EXPECT_EQ(labels, (std::vector<std::string>{"増資案", "借入案", "", "飛び番"}));
  EXPECT_EQ(second.simulations[0].company.会社名, "A建設(案)") << "from the simulation's own row";
}

TEST(CatalogueBuild, AFileWithoutRealDataIsNoDataFileAndTheBuildFails) {
  Folder f;
  {
    auto a = f.newFile("A.jmb");
    fillTwoYears(a);
    auto z = f.newFile("Z.jmb");
    company(z, "ｼﾐｭﾚｰｼｮﾝ-001", 10, 0);
  }
  ScriptedDialogs dialogs;
  DataFileCatalogue cat;
  // An entry from an earlier catalogue; it shows that a failed build leaves cat untouched.
  cat.files.push_back(DataFileEntry{"前の一覧", false, {}, {}});
  EXPECT_FALSE(buildCatalogue(f.ctx, {{"A", false}, {"Z", false}}, ".jmb", f.pw, dialogs, cat));
  // Only Z lacks a real-data row, and it yields one message naming its full path.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].caption, "Q_Norde2 データベースを開く");
  EXPECT_EQ(dialogs.shown[0].text,
            (f.ctx.userDbFolder / "Z.jmb").string() + "はQ_Nordeのデータベースではありません。");
  ASSERT_EQ(cat.files.size(), 1u);
  EXPECT_EQ(cat.files[0].baseName, "前の一覧") << "a failed build keeps the catalogue";

  ScriptedDialogs again;
  // With no rejected-file list, the rebuild finds the files itself and fails on Z. It shows the
  // build's message and then a second one naming Z.jmb by its bare name.
  EXPECT_FALSE(rebuildCatalogue(f.ctx, f.pw, again, cat));
  EXPECT_EQ(again.texts(),
            (std::vector<std::string>{
                (f.ctx.userDbFolder / "Z.jmb").string() + "はQ_Nordeのデータベースではありません。",
                "データベースが不正です、プログラムを終了します。\r\nZ.jmb"}));
  ASSERT_EQ(cat.files.size(), 1u);
  EXPECT_EQ(cat.files[0].baseName, "前の一覧") << "a failed rebuild keeps the catalogue too";
}

struct PositionCase {
  CataloguePosition before, after;
};
void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << c.before.file << "/" << c.before.year << "/" << c.before.simulation;
}

class CataloguePositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(CataloguePositions, AreKeptWhileTheyPointAtAnEntry) {
  Folder f;
  {
    auto db = f.newFile("A.jmb");
    fillTwoYears(db);
  }
  ScriptedDialogs dialogs;
  DataFileCatalogue cat;
  cat.position = GetParam().before;
  ASSERT_TRUE(buildCatalogue(f.ctx, {{"A", false}}, ".jmb", f.pw, dialogs, cat));
  EXPECT_EQ(cat.position, GetParam().after);
}

// Numbers count from 1, with 0 meaning none, and a position falls back to the deepest level that
// still exists. Simulation 5 of year 2 is gone, so it drops to 0, the real data. Year 3 is gone,
// so year and simulation become 0. File 2 is gone, so all three do. The text becomes "実データ" in the
// first fallback and empty in the other two.
INSTANTIATE_TEST_SUITE_P(
    Positions, CataloguePositions,
    ::testing::Values(PositionCase{{1, 2, 4, "飛び番"}, {1, 2, 4, "飛び番"}},
                      PositionCase{{1, 2, 0, "実データ"}, {1, 2, 0, "実データ"}},
                      PositionCase{{1, 2, 5, "消えた案"}, {1, 2, 0, "実データ"}},
                      PositionCase{{1, 3, 0, "実データ"}, {1, 0, 0, ""}},
                      PositionCase{{2, 1, 0, "実データ"}, {0, 0, 0, ""}}));

// --- discovery and rebuild --------------------------------------------------------

TEST(Discovery, ListsTheFilesThatPassInNameOrder) {
  Folder f;
  // All six files hold real data, so only the names decide the listing: for ".jmb", NoName.jmb,
  // D.jmb.copying and the upper-case E.JMB are all left out.
  for (const char* name : {"B.jmb", "A.jmb", "NoName.jmb", "C.mdb", "D.jmb.copying", "E.JMB"}) {
    auto db = f.newFile(name);
    company(db, "実データ", 10, 0);
  }
  // newFile's Database is a temporary, destroyed at the end of this statement, leaving a file
  // without 企業情報.
  ASSERT_TRUE(f.newFile("broken.jmb").dropTable("企業情報"));
  std::ofstream(f.ctx.userDbFolder / "text.jmb") << "not a database";
  {
    // Version 1.1 marks B as old, and the inner block closes it before discovery runs.
    auto old = Database::open(f.ctx.userDbFolder / "B.jmb", OpenMode::ReadWrite, f.pw);
    Recordset v = old->openTable("version");
    v.edit();
    v.set("Version", S("1.1"));
    ASSERT_TRUE(v.update());
  }
  // A comes before B although B was made first, and only B carries true.
  EXPECT_EQ(discoverDataFiles(f.ctx, ".jmb", true, f.pw),
            (std::vector<DiscoveredFile>{{"A", false}, {"B", true}}));
  EXPECT_EQ(discoverDataFiles(f.ctx, ".mdb", false, f.pw),
            (std::vector<DiscoveredFile>{{"C", false}}));
}

TEST(Rebuild, GivenAListTheFilesLeftOutAreNamedThereAndTheOthersMakeTheCatalogue) {
  Folder f;
  {
    auto a = f.newFile("A.jmb");
    fillTwoYears(a);
    auto z = f.newFile("Z.jmb");
    company(z, "ｼﾐｭﾚｰｼｮﾝ-001", 10, 0);
  }
  ASSERT_TRUE(f.newFile("broken.jmb").dropTable("企業情報"));
  std::ofstream(f.ctx.userDbFolder / "text.jmb") << "not a database";
  ScriptedDialogs dialogs;
  DataFileCatalogue cat;
  std::vector<RejectedFile> rejected;
  // Given a list, the rebuild succeeds: it skips each bad file and records why, instead of
  // failing.
  ASSERT_TRUE(rebuildCatalogue(f.ctx, f.pw, dialogs, cat, &rejected));
  // Z comes last although in byte order "Z" sorts before lower-case letters.
  EXPECT_EQ(rejected, (std::vector<RejectedFile>{
                          {"broken.jmb", "テーブル「企業情報」がありません"},
                          {"text.jmb", "開けません (データベースではないか、パスワードが違います)"},
                          {"Z.jmb", "Q_Nordeのデータベースではありません"}}));
  ASSERT_EQ(cat.files.size(), 1u);
  EXPECT_EQ(cat.files[0].baseName, "A");
  EXPECT_TRUE(dialogs.texts().empty()) << "the caller tells";

  // With another password no file opens, and each says so.
  rejected.clear();
  // No file opens, so broken.jmb is reported as unopenable before its missing table is reached,
  // and A is rejected too, giving four.
  ASSERT_TRUE(rebuildCatalogue(f.ctx, f.pw + "x", dialogs, cat, &rejected));
  EXPECT_TRUE(cat.files.empty());
  ASSERT_EQ(rejected.size(), 4u);
  for (const auto& r : rejected)
    EXPECT_EQ(r.reason, "開けません (データベースではないか、パスワードが違います)") << r.fileName;
}

TEST(Rebuild, MovesTheOldJournalLinesOfAnUpgradedFileOnce) {
  Folder f;
  {
    auto db = f.newFile("A.jmb");
    fillTwoYears(db);
    // Version 1.1 makes this an upgraded file, whose 仕訳入力 lines the rebuild moves.
    Recordset v = db.openTable("version");
    v.edit();
    v.set("Version", S("1.1"));
    ASSERT_TRUE(v.update());
    auto line = [&](const char* title, int seq, int slip, const char* account) {
      ASSERT_TRUE(db.insertRow("仕訳入力", {{"ﾀｲﾄﾙ", S(title)},
                                            {"事業年度", I(11)},
                                            {"SeqNo", I(seq)},
                                            {"伝票番号", I(slip)},
                                            {"行番号", I(1)},
                                            {"借方科目", S(account)},
                                            {"借方金額", S("1500")}}));
    };
    // Only the year-11 simulation lines with SeqNo 1, matching the year's SeqNo, are expected in
    // 仕訳_2. The real-data line and the SeqNo 5 line stay behind.
    line("ｼﾐｭﾚｰｼｮﾝ-001", 1, 1, "現金");
    line("実データ", 1, 1, "実データの行");
    line("ｼﾐｭﾚｰｼｮﾝ-002", 1, 1, "預金");
    line("ｼﾐｭﾚｰｼｮﾝ-001", 5, 1, "ない年度");
  }
  ScriptedDialogs dialogs;
  DataFileCatalogue cat;
  ASSERT_TRUE(rebuildCatalogue(f.ctx, f.pw, dialogs, cat));
  ASSERT_EQ(cat.files.size(), 1u);
  EXPECT_TRUE(cat.files[0].upgraded);
  // The upgrade reports progress 0 and then -1 to the dialogs.
  EXPECT_EQ(dialogs.progress, (std::vector<int>{0, -1}));

  auto moved = [&] {
    auto db = Database::open(f.ctx.userDbFolder / "A.jmb", OpenMode::ReadOnly, f.pw);
    std::vector<std::string> out;
    Recordset rs = db->openTable("仕訳_2");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      out.push_back(rs.text("ﾀｲﾄﾙ") + "/" + rs.text("借方科目") + "/" + rs.text("借方金額"));
    return out;
  };
  const std::vector<std::string> expected = {"ｼﾐｭﾚｰｼｮﾝ-001/現金/1500", "ｼﾐｭﾚｰｼｮﾝ-002/預金/1500"};
  EXPECT_EQ(moved(), expected);

  // After the first rebuild the file's version is no longer old, so it is no longer flagged
  // upgraded.
  ASSERT_TRUE(rebuildCatalogue(f.ctx, f.pw, dialogs, cat));
  EXPECT_FALSE(cat.files[0].upgraded);
  EXPECT_EQ(moved(), expected) << "an up-to-date file is not moved again";
}

}  // namespace
