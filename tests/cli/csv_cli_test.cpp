// The CSV exchange on the command line: every table goes out and comes back
// unchanged; an edited file changes the figure; a file that does not fit
// changes nothing.
#include <gtest/gtest.h>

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
