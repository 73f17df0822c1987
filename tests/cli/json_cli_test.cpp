/*
 * Exercises export-json and import-json through the qnorde executable, each test using folders
 * made by `qnorde init`. Home owns a temporary folder. addDataFile writes a data file through the
 * store library by copying the source database and saving a fresh dataset, so no demonstration
 * data is needed. listing reads the userDb names so a test can see files appear or vanish. A round
 * trip exports from one Home, imports into another and expects byte-equal text on re-export.
 * Failing runs must print one stderr line, nothing on stdout, and leave userDb and the file's
 * bytes as they were.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "app/context.h"
#include "cli/cli.h"
#include "store/database.h"
#include "store/dataset.h"
#include "store/new_dataset.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using qn::testing::CliRun;
using qn::testing::lines;
using qn::testing::qnorde;

namespace fs = std::filesystem;
using qn::testing::TempDir;


// A program folder made by `qnorde init`, optionally with one data file.
struct Home {
  // dir must stay the first member: home and userDb are initialised from it in declaration order.
  TempDir dir;
  std::string home = dir.path().string();
  fs::path userDb = dir / "DataBase/userDb";
  Home() {
    // ADD_FAILURE does not stop construction, so a failed init is reported and the test goes on to
    // fail later.
    CliRun r = qnorde({"--home", home, "init"});
    if (r.code != 0) ADD_FAILURE() << r.err;
  }
  // Every call is pointed at this folder by prepending --home.
  CliRun run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--home", home});
    return qnorde(std::move(args));
  }
  // A data file of one fiscal year that loads, as the program saves one.
  void addDataFile(const std::string& name) const {
    qn::AppContext ctx;
    qn::setFolders(ctx, dir.path());
    // std::filesystem::copy_file with default options fails when the target exists, so each name
    // can be added only once per Home.
    fs::copy_file(ctx.sourceDatabase(), ctx.dataFilePath(name));
    auto db = qn::store::Database::open(ctx.dataFilePath(name), qn::store::OpenMode::ReadWrite,
                                        qn::dataPassword(ctx));
    ASSERT_TRUE(db);
    qn::store::DataSet ds = qn::store::emptyDataSet(qn::HistoryWindow{}, {12, 12, 12, 12, 12, 12});
    qn::store::keyNewDataSet(ds, 24);
    ds.company.会社名 = "山田建設";
    // A negative fractional figure is used so the export at 648 proves that sign and decimals
    // survive verbatim.
    ds.pl[0].完成工事高 = -1234.5678;
    // ASSERT inside a void member only returns from addDataFile; the calling test continues.
    ASSERT_TRUE(qn::store::saveDataSet(*db, ds, qn::store::SaveMode::Insert));
  }
  std::set<std::string> listing() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(userDb)) names.insert(e.path().filename().string());
    return names;
  }
};

TEST(JsonCli, ExportImportExportThroughAFileAndReplaceOnlyWhenAsked) {
  Home a, b;
  a.addDataFile("山田建設");
  CliRun exported = a.run({"export-json", "山田建設"});
  ASSERT_EQ(exported.code, 0) << exported.err;
  EXPECT_NE(exported.out.find("\"完成工事高\": -1234.5678"), std::string::npos);
  const fs::path json = b.dir.write("backup.json", exported.out);

  CliRun imported = b.run({"import-json", json.string()});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(imported.out, "山田建設 を作成しました。\n");
  EXPECT_TRUE(imported.err.empty());
  CliRun again = b.run({"export-json", "山田建設"});
  ASSERT_EQ(again.code, 0) << again.err;
  // Importing then exporting must reproduce the first export exactly, so no field may be lost or
  // reformatted.
  EXPECT_EQ(again.out, exported.out);

  // Without --replace an existing data file is refused with code 1. With it the import succeeds
  // and userDb ends with the one file, so replacing leaves no extra or temporary file.
  CliRun refused = b.run({"import-json", json.string()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("既にあります"), std::string::npos) << refused.err;
  CliRun replaced = b.run({"import-json", "--replace", json.string()});
  EXPECT_EQ(replaced.code, 0) << replaced.err;
  EXPECT_EQ(b.listing(), (std::set<std::string>{"山田建設.jmb"}));
}

TEST(JsonCli, ADashReadsTheDocumentFromStandardInput) {
  const char* exe = std::getenv("QN_QNORDE");
  // Needs the real executable because stdin is fed by a shell redirect; paths are single-quoted
  // for the shell.
  if (!exe) GTEST_SKIP() << "QN_QNORDE names the qnorde executable (set by ctest)";
  Home a, b;
  a.addDataFile("山田建設");
  CliRun exported = a.run({"export-json", "山田建設"});
  ASSERT_EQ(exported.code, 0) << exported.err;
  const fs::path json = a.dir.write("backup.json", exported.out);
  const fs::path out = a.dir / "out.txt";
  std::string command = "'" + std::string(exe) + "' --home '" + b.home + "' import-json - < '" +
                        json.string() + "' > '" + out.string() + "'";
  int status = std::system(command.c_str());
  // WEXITSTATUS is only meaningful after WIFEXITED confirms a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(qn::testing::readFile(out), "山田建設 を作成しました。\n");
  EXPECT_EQ(b.run({"export-json", "山田建設"}).out, exported.out);
}

struct ErrorCase {
  const char* what;
  std::vector<std::string> args;  // "$JSON" is a document of the folder's own data file
  int code;
  const char* message;  // part of the one error line
};

TEST(JsonCli, ErrorsAreOneLineOnStderrAndLeaveUserDbAlone) {
  Home h;
  h.addDataFile("山田建設");
  CliRun exported = h.run({"export-json", "山田建設"});
  ASSERT_EQ(exported.code, 0) << exported.err;
  const std::string json = h.dir.write("own.json", exported.out).string();
  std::string escaping = exported.out;
  const std::string named = "\"file\": \"山田建設\"";
  ASSERT_NE(escaping.find(named), std::string::npos);
  escaping.replace(escaping.find(named), named.size(), "\"file\": \"../x\"");
  const std::string bad = h.dir.write("bad.json", escaping).string();
  // A second data file missing its 技術職員 table, for the export that must name the missing table.
  h.addDataFile("壊れた会社");
  {
    qn::AppContext ctx;
    qn::setFolders(ctx, h.dir.path());
    auto db = qn::store::Database::open(ctx.dataFilePath("壊れた会社"),
                                        qn::store::OpenMode::ReadWrite, qn::dataPassword(ctx));
    ASSERT_TRUE(db && db->dropTable("技術職員"));
  }

  const std::vector<ErrorCase> cases = {
      {"export leaving userDb", {"export-json", "../山田建設"}, 1, "ファイル名に使えない"},
      {"export from a sub-folder", {"export-json", "a/b"}, 1, "ファイル名に使えない"},
      {"export of a device", {"export-json", "CON"}, 1, "装置名"},
      {"export of a missing file", {"export-json", "ない会社"}, 1, "「ない会社」がありません"},
      {"export of a file without a table", {"export-json", "壊れた会社"}, 1,
       "技術職員: テーブルがありません"},
      {"export without a name", {"export-json"}, 2, "使い方: qnorde export-json NAME"},
      {"import of a missing file",
       {"import-json", (h.dir / "none.json").string()},
       1,
       "読めません"},
      {"import leaving userDb", {"import-json", bad, "--replace"}, 1, "\"file\": ファイル名"},
      {"import over a file", {"import-json", json}, 1, "データファイル「山田建設」は既にあります"},
      {"import with an unknown option", {"import-json", json, "--force"}, 2, "不明なオプション"},
  };
  // The listing and bytes are taken after all setup, so each case is compared against the same
  // state.
  const auto before = h.listing();
  const std::string bytes = qn::testing::readFile(h.userDb / "山田建設.jmb");
  for (const auto& c : cases) {
    CliRun run = h.run(c.args);
    EXPECT_EQ(run.code, c.code) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    // Exactly one newline: the error is one line, whatever the exit code 1 or 2.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.what;
    EXPECT_EQ(h.listing(), before) << c.what;
  }
  EXPECT_EQ(qn::testing::readFile(h.userDb / "山田建設.jmb"), bytes);
  EXPECT_FALSE(fs::exists(h.dir / "DataBase/x.jmb"));
}

}  // namespace
