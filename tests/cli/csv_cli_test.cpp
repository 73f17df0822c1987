// The CSV exchange on the command line: every table goes out and comes back
// unchanged; an edited file changes the figure; a file that does not fit
// changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/values.h"
#include "support/cli_run.h"

namespace {

const std::string kDemo = "デモ建設株式会社";

std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// An import works as typing into the grids: the staff counts of a parent
// work type are copied into its sub-entry row, so that table settles after
// its first import; every other table comes back as it went out.
TEST(CsvCli, EveryTableGoesOutAndComesBackUnchanged) {
  qn::testing::DemoHome d;
  for (const std::string table : {"完工高", "技術職員", "損益計算書", "貸借対照表"}) {
    const auto file = std::filesystem::path(d.home) / (table + ".csv");
    auto exported = [&] {
      auto out = d.call(
          {"csv", "export", kDemo, "--year", "42", "--table", table, "--out", file.string()});
      EXPECT_EQ(out.code, 0) << table << out.err;
      EXPECT_EQ(out.out, "完了\n");
      return readBytes(file);
    };
    auto imported = [&] {
      auto in = d.call({"csv", "import", kDemo, "--year", "42", "--table", table, file.string()});
      EXPECT_EQ(in.code, 0) << table << in.err;
    };
    const std::string first = exported();
    // Shift-JIS with CR LF.
    EXPECT_FALSE(qn::looksLikeUtf8(first)) << table;
    EXPECT_NE(first.find("\r\n"), std::string::npos) << table;
    imported();
    const std::string second = exported();
    if (table != "技術職員") {
      EXPECT_EQ(second, first) << table;
    }
    imported();
    EXPECT_EQ(exported(), second) << table;
  }
}

TEST(CsvCli, AnEditedAmountIsTakenAndABadFileChangesNothing) {
  qn::testing::DemoHome d;
  const auto file = std::filesystem::path(d.home) / "損益計算書.csv";
  ASSERT_EQ(d.call({"csv", "export", kDemo, "--year", "42", "--table", "損益計算書", "--out",
                    file.string()})
                .code,
            0);
  std::string text = qn::cp932ToUtf8(readBytes(file)).value();
  // The base period is the last field of the 兼業売上高 line.
  const auto line = text.find("兼業売上高,");
  ASSERT_NE(line, std::string::npos);
  const auto end = text.find("\r\n", line);
  const auto lastComma = text.rfind(',', end);
  text.replace(lastComma + 1, end - lastComma - 1, "4321");
  writeBytes(file, qn::utf8ToCp932(text).value());
  ASSERT_EQ(
      d.call({"csv", "import", kDemo, "--year", "42", "--table", "損益計算書", file.string()}).code,
      0);
  auto statements = d.call({"statements", kDemo, "--year", "42"});
  EXPECT_NE(statements.out.find("4321"), std::string::npos);

  const std::string before = d.call({"show", kDemo, "--year", "42"}).out;
  writeBytes(file, text);  // UTF-8
  auto refused =
      d.call({"csv", "import", kDemo, "--year", "42", "--table", "損益計算書", file.string()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.err, "qnorde: 入力ﾃﾞｰﾀの読み込みが失敗しました。\n");
  EXPECT_EQ(d.call({"show", kDemo, "--year", "42"}).out, before);

  const auto oddName = std::filesystem::path(d.home) / "data.csv";
  writeBytes(oddName, qn::utf8ToCp932(text).value());
  auto asked =
      d.call({"csv", "import", kDemo, "--year", "42", "--table", "損益計算書", oddName.string()});
  EXPECT_EQ(asked.code, 1);
  EXPECT_NE(asked.err.find("ﾌｧｲﾙ名の間違いがありませんか??"), std::string::npos) << asked.err;
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A file named on the command line is read only when it is a plain file,
// and an export never takes the place of a data file.
TEST(CsvCli, FilesThatAreNoPlainFilesOrAreDataFilesAreRefusedUntouched) {
  qn::testing::DemoHome d;
  const fs::path home = d.home;
  const fs::path userDb = home / "DataBase" / "userDb";
  const fs::path source = home / "DataBase" / "SourceDb" / "Q_Norde.jmb";
  const fs::path fifo = home / "pipe_損益計算書.csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = home / "folder_損益計算書.csv";
  fs::create_directory(folder);
  const fs::path slip = home / "slip.json";
  const std::string data = readBytes(d.demoFile());
  const std::string sourceBytes = readBytes(source);

  auto exportTo = [&](const fs::path& out) -> std::vector<std::string> {
    return {"csv", "export", kDemo, "--year", "42", "--table", "損益計算書", "--out", out.string()};
  };
  auto importFrom = [&](const fs::path& in) -> std::vector<std::string> {
    return {"csv", "import", kDemo, "--year", "42", "--table", "損益計算書", in.string()};
  };
  auto post = [&](const fs::path& in) -> std::vector<std::string> {
    return {"slip", "post", kDemo, "--year", "42", "--sim", "1", in.string()};
  };
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {exportTo(d.demoFile()), "プログラムのデータファイルです"},
      {exportTo(userDb / "新しい.JMB"), "プログラムのデータファイルです"},
      {exportTo(userDb / ".." / "userDb" / "デモ建設株式会社.jmb-journal"),
       "プログラムのデータファイルです"},
      {exportTo(source), "プログラムのデータファイルです"},
      {exportTo(fifo), fifo.string() + ": 通常のファイルではありません"},
      {exportTo(folder), folder.string() + ": フォルダです"},
      {importFrom(fifo), fifo.string() + ": 通常のファイルではありません"},
      {importFrom(folder), folder.string() + ": フォルダです"},
      {post(fifo), fifo.string() + ": 通常のファイルではありません"},
      {post(folder), folder.string() + ": フォルダです"},
      {post(slip), slip.string() + ": ファイルがありません"},
  };
  for (const auto& c : cases) {
    auto r = d.call(c.args);
    const std::string where = c.args[1] + " " + c.args.back() + ": " + r.err;
    EXPECT_EQ(r.code, 1) << where;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << where;
    EXPECT_EQ(qn::testing::lines(r.err).size(), 1u) << where;
  }
  EXPECT_EQ(readBytes(d.demoFile()), data);
  EXPECT_EQ(readBytes(source), sourceBytes);
  EXPECT_FALSE(fs::exists(userDb / "新しい.JMB"));
  EXPECT_FALSE(fs::exists(userDb / "デモ建設株式会社.jmb-journal"));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));

  // An export over an earlier one replaces it whole and leaves nothing else.
  const fs::path csv = home / "out" / "損益計算書.csv";
  fs::create_directory(csv.parent_path());
  writeBytes(csv, "old");
  ASSERT_EQ(d.call(exportTo(csv)).code, 0);
  EXPECT_NE(readBytes(csv), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(csv.parent_path()), fs::directory_iterator()), 1);
}

}  // namespace
