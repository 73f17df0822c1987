/*
 * Checks checkDataFile on data files made by copying the shipped source database. The quick check
 * (full false) only decides pass or fail and never writes. The full check may add missing columns,
 * copy missing navigator tables, replace an old file's tables with the source's, set the version
 * to 1.3, and also update the source database. Tests compare file bytes to prove nothing was
 * written, or a snapshot of every table to pin exactly what changed. A failing full check must
 * leave both the file and the source as they were.
 */
#include "store/data_file_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "app/context.h"
#include "store/records.h"
#include "store/source_db.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"
#include "support/value_literals.h"

namespace {

namespace fs = std::filesystem;
using namespace qn::store;
using qn::testing::readFile;
using qn::testing::TempDir;

using qn::testing::I;
using qn::testing::S;

// A program folder with the shipped source database; data files are made
// as the program makes them, as copies of the source.
struct Folder : qn::testing::ProgramFolder {
  const std::string& pw = password;
  // Creates the file at the program's path for name and adds one real-data row of 事業年度 10; the
  // Database closes when the function returns.
  fs::path newFile(const std::string& name) {
    fs::path p = ctx.dataFilePath(name);
    fs::copy_file(ctx.sourceDatabase(), p);
    auto db = open(p);
    EXPECT_TRUE(
        db.insertRow("企業情報", {{"ﾀｲﾄﾙ", S("実データ")}, {"事業年度", I(10)}, {"SeqNo", I(0)}}));
    return p;
  }
  Database open(const fs::path& p) {
    return std::move(*Database::open(p, OpenMode::ReadWrite, pw));
  }
  qn::Result<CheckedFile> check(const fs::path& p, bool full = true) {
    return checkDataFile(p, full, ctx, pw);
  }
};

using Table = std::pair<std::vector<std::string>, std::vector<Row>>;  // "name:type", rows

// Every table of a file with its columns and rows in stored order.
std::map<std::string, Table> snapshot(const fs::path& p, const std::string& pw) {
  // The std::map keys tables by name, so two snapshots compare equal whatever order tables() lists
  // them in; a file that does not open gives an empty map.
  std::map<std::string, Table> out;
  auto db = Database::open(p, OpenMode::ReadOnly, pw);
  if (!db) return out;
  for (const auto& t : db->tables()) {
    Table& tab = out[t];
    // Each column entry includes its declared type, so a changed type shows up as a difference.
    for (const auto& f : db->fields(t)) tab.first.push_back(f.name + ":" + f.declaredType);
    tab.second = db->openTable(t).rows();
  }
  return out;
}

void setVersion(Database& db, const char* version) {
  Recordset rs = db.openTable("version");
  rs.edit();
  rs.set("Version", S(version));
  ASSERT_TRUE(rs.update());
}

std::string versionOf(const fs::path& p, const std::string& pw) {
  return Database::open(p, OpenMode::ReadOnly, pw)->openTable("version").text("Version");
}

// Replaces a table by one without the named columns, as an older program
// made it (the engine cannot drop a column).
void withoutColumns(Database& db, const TableDef& def, const std::vector<std::string>& missing) {
  // Columns keep the definition's order and SQL types. The table is recreated empty, so rows must
  // be inserted after this call.
  std::vector<FieldInfo> cols;
  for (const auto& c : def.columns)
    if (std::find(missing.begin(), missing.end(), c.name) == missing.end())
      cols.push_back({c.name, sqlTypeName(c.type)});
  ASSERT_TRUE(db.dropTable(def.name));
  ASSERT_TRUE(db.createTable(def.name, cols));
}

// --- which files pass ---------------------------------------------------------

struct FileCase {
  const char* what;
  void (*make)(Folder&, const fs::path&);
  // The expected results of the quick and the full check.
  bool quick, full;
};
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.what;
}

class CheckOutcome : public ::testing::TestWithParam<FileCase> {};

TEST_P(CheckOutcome, PassOrFailAndAFailedFileIsNeverWritten) {
  Folder f;
  // Each make writes its file at p, either directly or through newFile with p's stem.
  const fs::path p = f.ctx.dataFilePath("x");
  GetParam().make(f, p);
  // The bytes before any check, compared after each check that must not write.
  const std::string bytes = readFile(p);
  EXPECT_EQ(f.check(p, false).ok(), GetParam().quick);
  EXPECT_EQ(readFile(p), bytes) << "the quick check never writes";
  auto full = f.check(p, true);
  EXPECT_EQ(full.ok(), GetParam().full) << (full ? "" : full.failure().message);
  // Only a failed full check must leave the bytes alone; a passing one may have written.
  if (!full) {
    EXPECT_EQ(readFile(p), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckOutcome,
    ::testing::Values(
        FileCase{"a data file", [](Folder& f, const fs::path& p) { f.newFile(p.stem()); }, true,
                 true},
        FileCase{"without 企業情報",
                 [](Folder& f, const fs::path& p) {
                   // The quick check passes without 企業情報; only the full check notices it is
                   // missing.
                   f.newFile(p.stem());
                   EXPECT_TRUE(f.open(p).dropTable("企業情報"));
                 },
                 true, false},
        FileCase{"a bare file with 企業情報 gets the rest from the source",
                 [](Folder& f, const fs::path& p) {
                   EXPECT_TRUE(Database::open(p, OpenMode::Create, f.pw)
                                   ->createTable("企業情報", {{"ﾀｲﾄﾙ", "TEXT"}}));
                 },
                 true, true},
        FileCase{"another password",
                 [](Folder&, const fs::path& p) {
                   // A file written with another password fails even the quick check.
                   EXPECT_TRUE(Database::open(p, OpenMode::Create, "other")
                                   ->createTable("企業情報", {{"ﾀｲﾄﾙ", "TEXT"}}));
                 },
                 false, false},
        FileCase{"not a database",
                 [](Folder&, const fs::path& p) {
                   std::ofstream(p, std::ios::binary) << "SQLite format 3 だけではない";
                 },
                 false, false},
        FileCase{"an empty file lists no table",
                 [](Folder&, const fs::path& p) { std::ofstream(p, std::ios::binary).flush(); },
                 false, false}));

// --- what the full check changes ---------------------------------------------

TEST(FullCheck, ACurrentFileGainsOnlyMissingColumnsAndNavigatorTables) {
  Folder f;
  const fs::path p = f.newFile("A");
  {
    auto db = f.open(p);
    // Rows are inserted after withoutColumns, which recreated the table empty.
    withoutColumns(db, plSchema().def, {"調整額", "役員報酬"});
    ASSERT_TRUE(
        db.insertRow("損益計算書", {{"ﾀｲﾄﾙ", S("実データ")}, {"完成工事高", Value(100.5)}}));
    ASSERT_TRUE(db.dropTable("税務Navi_欠損金"));
    // Present under another spelling: kept, not copied a second time.
    ASSERT_TRUE(db.dropTable("税務Navi_MAIN"));
    ASSERT_TRUE(db.createTable("税務NAVI_main", {{"項目", "TEXT"}}));
    ASSERT_TRUE(db.insertRow("税務NAVI_main", {{"項目", S("残す")}}));
    // A 仕訳_2 row in a current file survives, because only an upgrade replaces that table.
    ASSERT_TRUE(db.insertRow("仕訳_2", {{"ﾀｲﾄﾙ", S("ｼﾐｭﾚｰｼｮﾝ-001")}, {"伝票番号", I(1)}}));
  }
  auto before = snapshot(p, f.pw);
  auto r = f.check(p);
  ASSERT_TRUE(r) << r.failure().message;
  EXPECT_FALSE(r->upgraded);
  auto after = snapshot(p, f.pw);

  auto expected = before;
  Table& pl = expected["損益計算書"];
  // The missing columns are appended after the existing ones as DOUBLE, and each existing row
  // gains two default values.
  pl.first.push_back("調整額:DOUBLE");
  pl.first.push_back("役員報酬:DOUBLE");
  for (Row& row : pl.second) row.resize(row.size() + 2);
  // The dropped navigator table comes back as the source's whole table, rows included.
  expected["税務Navi_欠損金"] = snapshot(f.ctx.sourceDatabase(), f.pw)["税務Navi_欠損金"];
  EXPECT_EQ(after, expected);

  const std::string bytes = readFile(p);
  ASSERT_TRUE(f.check(p));
  EXPECT_EQ(readFile(p), bytes) << "an up-to-date file is not written at all";
}

struct VersionCase {
  const char* version;  // nullptr: the file has no "version" table
  // Whether the full check must report an upgrade.
  bool upgraded;
};
void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << (c.version ? c.version : "none");
}

class VersionUpgrade : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionUpgrade, OldFilesGetTheSourceTablesAndEveryFileEndsAtTheCurrentVersion) {
  Folder f;
  const fs::path p = f.newFile("A");
  {
    auto db = f.open(p);
    if (GetParam().version)
      setVersion(db, GetParam().version);
    else
      ASSERT_TRUE(db.dropTable("version"));
    ASSERT_TRUE(db.insertRow("仕訳_2", {{"ﾀｲﾄﾙ", S("ｼﾐｭﾚｰｼｮﾝ-001")}, {"伝票番号", I(1)}}));
    ASSERT_TRUE(db.insertRow("技術職員名簿", {{"氏名", S("古い名簿")}}));
  }
  auto r = f.check(p);
  ASSERT_TRUE(r) << r.failure().message;
  EXPECT_EQ(r->upgraded, GetParam().upgraded);
  EXPECT_EQ(versionOf(p, f.pw), "1.3");
  auto db = f.open(p);
  // On upgrade both tables are replaced by the source's, which hold no rows; otherwise the row
  // inserted above stays.
  const std::int64_t oldRows = GetParam().upgraded ? 0 : 1;
  EXPECT_EQ(db.rowCount("仕訳_2"), oldRows) << "replaced by the source's table on upgrade";
  EXPECT_EQ(db.rowCount("技術職員名簿"), oldRows);
  EXPECT_EQ(db.rowCount("企業情報"), 1) << "the data sets are never touched";
  // Even a file whose version table was dropped ends with one version row.
  EXPECT_EQ(db.rowCount("version"), 1);
}

// A missing table, an empty version and 1.1 count as old; 1.2 and 1.3 do not, yet every case ends
// at 1.3.
INSTANTIATE_TEST_SUITE_P(Versions, VersionUpgrade,
                         ::testing::Values(VersionCase{nullptr, true}, VersionCase{"", true},
                                           VersionCase{"1.1", true}, VersionCase{"1.2", false},
                                           VersionCase{"1.3", false}));

TEST(FullCheck, TheSourceGetsMissingColumnsAndTakesTheVersionOnlyFromAnOlderFile) {
  Folder f;
  const fs::path current = f.newFile("A");
  const fs::path older = f.newFile("B");
  {
    auto db = f.open(older);
    setVersion(db, "1.2");
    // The source also loses 評価差額金 from 貸借対照表 and is set to 1.2; both handles close at the end of
    // the block.
    auto src = f.open(f.ctx.sourceDatabase());
    withoutColumns(src, bsSchema().def, {"評価差額金"});
    setVersion(src, "1.2");
  }
  auto sourceHas = [&](const char* column) {
    auto names = f.open(f.ctx.sourceDatabase()).fieldNames("貸借対照表");
    return std::find(names.begin(), names.end(), column) != names.end();
  };
  // Checking a 1.3 file restores the column in the source but leaves its version at 1.2.
  ASSERT_TRUE(f.check(current));
  EXPECT_TRUE(sourceHas("評価差額金"));
  EXPECT_EQ(versionOf(f.ctx.sourceDatabase(), f.pw), "1.2") << "a 1.3 file leaves the version";

  // Checking the 1.2 file moves the source to 1.3.
  ASSERT_TRUE(f.check(older));
  EXPECT_EQ(versionOf(f.ctx.sourceDatabase(), f.pw), "1.3");
}

TEST(FullCheck, AFailedUpgradeLeavesTheFileAndTheSourceExactlyAsTheyWere) {
  Folder f;
  const fs::path p = f.newFile("A");
  {
    // Needs the navigator tables, then "version" and the replaced tables.
    auto db = f.open(p);
    ASSERT_TRUE(db.dropTable("version"));
    ASSERT_TRUE(db.dropTable("税務Navi_MAIN"));
    ASSERT_TRUE(db.dropTable("税務Navi_災害損金"));
    ASSERT_TRUE(db.insertRow("仕訳_2", {{"ﾀｲﾄﾙ", S("ｼﾐｭﾚｰｼｮﾝ-001")}, {"伝票番号", I(7)}}));
    // The file also lacks 土地, which the full check would otherwise add.
    withoutColumns(db, bsSchema().def, {"土地"});
  }
  {
    // A source that lost one of the later tables makes that copy fail.
    auto src = f.open(f.ctx.sourceDatabase());
    ASSERT_TRUE(src.dropTable("工種コード"));
    // The source lacks a column too, so the check would change it as well unless the change is
    // undone.
    withoutColumns(src, bsSchema().def, {"評価差額金"});
  }
  const auto file = snapshot(p, f.pw);
  const auto source = snapshot(f.ctx.sourceDatabase(), f.pw);
  auto r = f.check(p);
  ASSERT_FALSE(r);
  // The failure message names the table the source lacks.
  EXPECT_NE(r.failure().message.find("工種コード"), std::string::npos) << r.failure().message;
  // Both snapshots match, so every earlier step of the check was undone, in the file and in the
  // source.
  EXPECT_EQ(snapshot(p, f.pw), file);
  EXPECT_EQ(snapshot(f.ctx.sourceDatabase(), f.pw), source);
}

}  // namespace
