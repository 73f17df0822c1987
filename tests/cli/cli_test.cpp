/*
 * Runs the qnorde executable through qnorde() and checks exit codes and output. init builds a home
 * folder whose source database lists its tables and rows, installs any given manuals into Doc/,
 * and may run again. Errors give exactly one line on stderr, nothing on stdout and a non-zero
 * code.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using qn::testing::CliRun;
using qn::testing::lines;
using qn::testing::qnorde;

using qn::testing::TempDir;



TEST(Cli, InitBuildsAFolderWhoseSourceDatabaseShowsItsTables) {
  TempDir dir;
  const std::string home = dir.path().string();
  CliRun init = qnorde({"--home", home, "init"});
  ASSERT_EQ(init.code, 0) << init.err;
  // A second init on the same home must succeed, here with the options in the other order.
  ASSERT_EQ(qnorde({"init", "--home", home}).code, 0) << "init is idempotent";

  const std::string src = (dir / "DataBase/SourceDb/Q_Norde.jmb").string();
  CliRun tables = qnorde({"--home", home, "db", "tables", src});
  ASSERT_EQ(tables.code, 0) << tables.err;
  auto names = lines(tables.out);
  for (const char* t : {"企業情報", "申請許可", "完工高", "技術職員", "社会性等", "損益計算書",
                        "貸借対照表", "税務2_MAIN", "仕訳_2", "version", "大臣・知事コード",
                        "北海道知事コード", "税務の勘どころ", "仕訳ｻﾝﾌﾟﾙ", "X1", "W4"})
    EXPECT_NE(std::find(names.begin(), names.end(), t), names.end()) << t;

  CliRun rows = qnorde({"--home", home, "db", "rows", src, "大臣・知事コード"});
  ASSERT_EQ(rows.code, 0) << rows.err;
  auto r = lines(rows.out);
  // The output is a header line plus 48 rows, each tab-separated.
  ASSERT_EQ(r.size(), 49u);
  EXPECT_EQ(r[0], "大臣知事名\tコードNO");
  EXPECT_EQ(r[48], "沖縄県知事\t47");
  EXPECT_TRUE(rows.err.empty());
}

// init puts the manuals it is given into Doc/, a newer build over an older
// copy; without them Doc/ is still made.
TEST(Cli, InitInstallsTheManualsIntoDoc) {
  TempDir dir;
  const std::string home = (dir / "home").string();
  const std::filesystem::path docs = dir / "docs";
  std::filesystem::create_directories(docs);
  ASSERT_EQ(qnorde({"--home", home, "init", "--docs", docs.string()}).code, 0);
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(home) / "Doc"));
  // With an empty docs folder, Doc/ exists but holds no manual.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(home) / "Doc" / "取り説.pdf"));

  dir.write("docs/取り説.pdf", "%PDF manual");
  dir.write("docs/関連資料.pdf", "%PDF reference");
  CliRun init = qnorde({"--home", home, "init", "--docs", docs.string()});
  ASSERT_EQ(init.code, 0) << init.err;
  EXPECT_EQ(qn::testing::bytesOf(std::filesystem::path(home) / "Doc" / "取り説.pdf"), "%PDF manual");
  EXPECT_EQ(qn::testing::bytesOf(std::filesystem::path(home) / "Doc" / "関連資料.pdf"),
            "%PDF reference");
  EXPECT_NE(init.out.find("取り説.pdf"), std::string::npos);
}

// One refused call: its arguments, the exit code expected and a fragment of the error line.
struct ErrorCase {
  const char* what;
  std::vector<std::string> args;  // "$SRC" and "$HOME" are replaced
  int code;
  const char* message;  // part of the one error line
};

TEST(Cli, ErrorsAreOneLineOnStderrAndANonZeroExit) {
  TempDir dir;
  const std::string home = dir.path().string();
  ASSERT_EQ(qnorde({"--home", home, "init"}).code, 0);
  const std::string src = (dir / "DataBase/SourceDb/Q_Norde.jmb").string();
  dir.write("plain.jmb", "not a database");
  // Usage mistakes exit with 2, and failures on files or data exit with 1.
  const std::vector<ErrorCase> cases = {
      {"unknown command", {"frobnicate"}, 2, "不明なコマンド"},
      {"missing file", {"db", "tables", "$HOME/none.jmb"}, 1, "ファイルがありません"},
      {"not a database", {"db", "tables", "$HOME/plain.jmb"}, 1, "開けません"},
      {"unknown table", {"db", "rows", "$SRC", "ない表"}, 1, "テーブルがありません"},
      {"missing argument", {"db", "rows", "$SRC"}, 2, "使い方"},
      {"unknown option", {"init", "--bogus"}, 2, "不明なオプション"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--home", home};
    for (std::string a : c.args) {
      if (a == "$SRC") a = src;
      // "$HOME" is a prefix, so "$HOME/none.jmb" keeps "/none.jmb" after the home path.
      if (a.rfind("$HOME", 0) == 0) a = home + a.substr(5);
      args.push_back(a);
    }
    CliRun run = qnorde(args);
    EXPECT_EQ(run.code, c.code) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(lines(run.err).size(), 1u) << c.what;
    EXPECT_TRUE(run.out.empty()) << c.what;
  }
}

TEST(Cli, AFolderWithoutItsIniFileCannotOpenData) {
  TempDir dir;
  // This home was never initialised, so the error points to qnorde init.
  CliRun run = qnorde({"--home", dir.path().string(), "db", "tables", (dir / "x.jmb").string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("qnorde init"), std::string::npos) << run.err;
}

TEST(Cli, VersionAndHelp) {
  CliRun v = qnorde({"--version"});
  EXPECT_EQ(v.code, 0);
  // rfind from position 0 matches only at 0, so this checks that the output starts with the text.
  EXPECT_EQ(v.out.rfind("qnorde (Q_Norde2) ", 0), 0u);
  CliRun none = qnorde({});
  // With no arguments the usage goes to stderr and the exit code is 2, as for other usage
  // mistakes.
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.err.find("db rows FILE TABLE"), std::string::npos);
}

}  // namespace
