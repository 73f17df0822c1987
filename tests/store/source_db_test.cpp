/*
 * Tests CSV loading into typed tables, building the source database from embedded files, and
 * laying out the program folder. Each test works in a fresh TempDir and opens databases with the
 * same password they were built with. The CSV tests share one three-column schema. The build tests
 * check that a failed build leaves no file behind and keeps an existing database. The folder test
 * checks that repeating init, with or without a rebuild, keeps a row the user added.
 */
#include "store/source_db.h"

#include <gtest/gtest.h>

#include <set>

#include "app/context.h"
#include "store/database.h"
#include "support/temp_dir.h"

namespace {

using namespace qn::store;
using qn::testing::TempDir;

// Build and open calls must pass the same password, so every test uses this one.
const std::string kPw = "pw";

// Text, R8 and I2 columns; the I2 column is what the 16-bit range and fraction cases hit.
TableDef tipsTable() {
  return TableDef{"税務の勘どころ",
                  TableKind::Reference,
                  {{"項目", ColType::Text}, {"計上費用", ColType::R8}, {"順", ColType::I2}}};
}

struct BadCsv {
  const char* what;
  const char* content;
  // Matched as a substring, because the message also carries the file name in front.
  const char* expected;  // part of the error line
};

// Lets gtest label each case by its short description in test names and failure output.
void PrintTo(const BadCsv& c, std::ostream* os) {
  *os << c.what;
}

class CsvLoadErrors : public ::testing::TestWithParam<BadCsv> {};

TEST_P(CsvLoadErrors, NameTheFileLineAndProblemAndWriteNothing) {
  TempDir dir;
  auto db = Database::open(dir / "s.jmb", OpenMode::Create, kPw);
  ASSERT_TRUE(db->createTable(tipsTable()));
  auto r = loadCsvIntoTable(*db, tipsTable(), "税務の勘どころ.csv", GetParam().content);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.failure().message.find(GetParam().expected), std::string::npos)
      << GetParam().what << ": " << r.failure().message;
  // rfind at position 0 only succeeds when the message starts with the file name, giving the
  // "file:line: problem" form.
  EXPECT_EQ(r.failure().message.rfind("税務の勘どころ.csv", 0), 0u) << r.failure().message;
  EXPECT_EQ(db->rowCount("税務の勘どころ"), 0) << "a bad file adds no row";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvLoadErrors,
    ::testing::Values(
        BadCsv{"field count", "項目,計上費用,順\n賞与,100,1\n交際費,200\n", ":3: 項目数が 2 です"},
        BadCsv{"header name", "項目,計上費,順\n", ":1: 2 列目"},
        BadCsv{"header width", "項目,計上費用\n", ":1: 見出しの列数が 2 です"},
        BadCsv{"number", "項目,計上費用,順\n賞与,百,1\n", ":2: 列「計上費用」"},
        BadCsv{"16-bit range", "項目,計上費用,順\n賞与,1,40000\n", "16 ビット"},
        BadCsv{"fraction in an integer", "項目,計上費用,順\n賞与,1,1.5\n", "列「順」"},
        BadCsv{"quoting", "項目,計上費用,順\n\"賞与,1,1\n", ":2: 引用符が閉じられていません"},
        BadCsv{"empty file", "", ":1: 見出しの行がありません"}));

TEST(CsvLoad, TypedValuesNullsAndAProvenanceColumn) {
  TempDir dir;
  auto db = Database::open(dir / "s.jmb", OpenMode::Create, kPw);
  ASSERT_TRUE(db->createTable(tipsTable()));
  // The quoted first field keeps its comma, the extra provenance column is accepted, and the
  // all-empty second row must load as nulls.
  auto r =
      loadCsvIntoTable(*db, tipsTable(), "t.csv",
                       "項目,計上費用,順,provenance\n\"賞与, 決算\",1200.5,-3,verified\n,,,x\n");
  ASSERT_TRUE(r.ok()) << r.failure().message;
  Recordset rs = db->openTable("税務の勘どころ");
  ASSERT_EQ(rs.recordCount(), 2u);
  EXPECT_EQ(rs.text("項目"), "賞与, 決算");
  EXPECT_EQ(rs.value("計上費用"), Value(1200.5));
  // I2 values read back as 64-bit integers.
  EXPECT_EQ(rs.value("順"), Value(std::int64_t{-3}));
  EXPECT_EQ(rs.fieldNames().size(), 3u) << "provenance is not stored";
  rs.moveNext();
  // Empty fields become null rather than empty text or zero.
  EXPECT_TRUE(isNull(rs.value(0)));
  EXPECT_TRUE(isNull(rs.value(1)));
}

TEST(SourceBuild, EveryKnownTableIsCreatedAndAFailedBuildLeavesNoFile) {
  TempDir dir;
  // The non-CSV entry does not make the build fail.
  const std::vector<EmbeddedFile> good = {{"税務の勘どころ.csv", "項目,計上費用\n決算賞与,1000\n"},
                                          {"README.md", "ignored"}};
  auto ok = buildSourceDatabase(dir / "Q_Norde.jmb", kPw, good);
  ASSERT_TRUE(ok.ok()) << ok.failure().message;
  auto db = Database::open(dir / "Q_Norde.jmb", OpenMode::ReadOnly, kPw);
  ASSERT_TRUE(db);
  // Every known table must exist with its declared columns, even those with no file given.
  for (const TableDef* def : allTables()) {
    std::vector<std::string> expected;
    for (auto& c : def->columns) expected.push_back(c.name);
    EXPECT_EQ(db->fieldNames(def->name), expected) << def->name;
  }
  EXPECT_EQ(db->rowCount("税務の勘どころ"), 1);

  // A file naming no known table fails, and neither the target nor its ".building" file may
  // remain.
  const std::vector<EmbeddedFile> unknown = {{"ない表.csv", "a\n1\n"}};
  auto bad = buildSourceDatabase(dir / "other.jmb", kPw, unknown);
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.failure().message.find("ない表.csv"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "other.jmb"));
  EXPECT_FALSE(std::filesystem::exists(dir / "other.jmb.building"));

  // A failed rebuild keeps the database that was there.
  auto again = buildSourceDatabase(dir / "Q_Norde.jmb", kPw,
                                   {{"税務の勘どころ.csv", "項目,計上費用\nx,y\n"}});
  EXPECT_FALSE(again.ok());
  auto still = Database::open(dir / "Q_Norde.jmb", OpenMode::ReadOnly, kPw);
  ASSERT_TRUE(still);
  EXPECT_EQ(still->rowCount("税務の勘どころ"), 1);
}

TEST(SourceBuild, TheShippedDataBuilds) {
  // The real content of data/, as compiled into the program.
  TempDir dir;
  // The counts below depend on the embedded data files.
  auto r = buildSourceDatabase(dir / "Q_Norde.jmb", kPw, embeddedDataFiles());
  ASSERT_TRUE(r.ok()) << r.failure().message;
  auto db = Database::open(dir / "Q_Norde.jmb", OpenMode::ReadOnly, kPw);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->rowCount("大臣・知事コード"), 48);
  Recordset authorities = db->openTable("大臣・知事コード");
  EXPECT_EQ(authorities.text("コードNO"), "00") << "the minister's row comes first";
  // Row 0 is code "00", so position 13 holds code "13".
  authorities.moveTo(13);
  EXPECT_EQ(authorities.text("大臣知事名"), "東京都知事");
  EXPECT_EQ(authorities.text("コードNO"), "13");
  EXPECT_GT(db->rowCount("北海道知事コード"), 0);
  EXPECT_EQ(db->rowCount("税務の勘どころ"), 11);
  Recordset version = db->openTable("version");
  EXPECT_EQ(version.text("Version"), "1.3");
  Recordset samples = db->openTable("仕訳ｻﾝﾌﾟﾙ");
  std::set<std::string> categories;
  for (samples.moveFirst(); !samples.eof(); samples.moveNext())
    if (!samples.text("分類").empty()) categories.insert(samples.text("分類"));
  EXPECT_EQ(categories, (std::set<std::string>{"経審", "税務", "CF", "設備", "原価"}));
}

TEST(ProgramFolder, InitLaysOutTheFolderAndKeepsWhatIsThere) {
  TempDir dir;
  qn::AppContext ctx;
  // Derives every folder and database path from the temp directory.
  qn::setFolders(ctx, dir.path());
  auto r = initProgramFolder(ctx, false);
  ASSERT_TRUE(r.ok()) << r.failure().message;
  EXPECT_TRUE(std::filesystem::is_directory(ctx.userDbFolder));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Doc"));
  const std::string pw = qn::dataPassword(ctx);
  ASSERT_FALSE(pw.empty());
  {
    // A user's own journal sample lives in the source database.
    auto db = Database::open(ctx.sourceDatabase(), OpenMode::ReadWrite, pw);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->insertRow("仕訳ｻﾝﾌﾟﾙ", {{"分類", Value(std::string("ﾕｰｻﾞ"))}}));
  }
  // Reopens on each call so the count reflects the file on disk.
  auto rows = [&] {
    return Database::open(ctx.sourceDatabase(), OpenMode::ReadOnly, pw)->rowCount("仕訳ｻﾝﾌﾟﾙ");
  };
  const auto before = rows();
  ASSERT_TRUE(initProgramFolder(ctx, false).ok());
  EXPECT_EQ(rows(), before) << "init again keeps the source database";
  ASSERT_TRUE(initProgramFolder(ctx, true).ok());
  EXPECT_EQ(rows(), before) << "a rebuild replaces the shipped rows and keeps the user's sample";

  // An INI file without the password stops init with a clear error.
  dir.write("Q_NORDE.ini", "[USERS]\r\nTestCode=\r\n");
  auto noPw = initProgramFolder(ctx, false);
  EXPECT_FALSE(noPw.ok());
  EXPECT_NE(noPw.failure().message.find("Password"), std::string::npos) << noPw.failure().message;
}

}  // namespace
