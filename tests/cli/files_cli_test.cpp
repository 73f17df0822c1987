// Data files reached by name from the command line, and the one-line
// messages of what goes wrong with them.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <fstream>

#include "support/cli_run.h"

namespace {

namespace fs = std::filesystem;
using qn::testing::DemoHome;

const std::string kDemo = "デモ建設株式会社";

struct Case {
  std::vector<std::string> args;
  int code;            // 0, or non-zero for any failure
  std::string output;  // a part of the output (success) or of the error line
};

TEST(FilesCli, NamesAreLookedUpAlikeAndFailuresSayWhatAndWhy) {
  DemoHome d;
  const fs::path userDb = d.dir / "DataBase" / "userDb";
  const fs::path demo = userDb / (kDemo + ".jmb");
  fs::copy_file(demo, userDb / "DEMO.jmb");
  fs::copy_file(demo, userDb / "-x.jmb");
  fs::copy_file(demo, userDb / "Cafe\u0301.jmb");  // decomposed é, as some systems store it
  const std::string fifo = (d.dir / "pipe.jmb").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::copy_file(demo, d.dir / "ｄｅｍｏ.jmb");
  const std::string missing = (d.dir / "ない.jmb").string();

  const std::vector<Case> cases = {
      {{"show", "demo", "--year", "42"}, 0, "\"事業年度\": 42"},
      {{"show", "ｄｅｍｏ", "--year", "42"}, 0, "\"事業年度\": 42"},
      {{"export-json", "demo"}, 0, "\"file\": \"DEMO\""},
      {{"show", "Caf\u00E9", "--year", "42"}, 0, "\"事業年度\": 42"},
      {{"export-json", "--", "-x"}, 0, "\"file\": \"-x\""},
      {{"show", "--year", "42", "--", "-x"}, 0, "\"事業年度\": 42"},
      {{"show", "a\u202Eb", "--year", "42"}, 1, "U+202E"},
      {{"read", missing}, 1, missing + ": ファイルがありません"},
      {{"read", fifo}, 1, "通常のファイルではありません"},
      {{"read", (d.dir / "ｄｅｍｏ.jmb").string()}, 1, "は、既に存在しています"},
      {{"backup", "DEMO", fifo}, 1, "通常のファイルではない"},
  };
  for (const auto& c : cases) {
    auto r = d.call(c.args);
    const std::string& text = c.code == 0 ? r.out : r.err;
    EXPECT_EQ(r.code != 0, c.code != 0) << c.args[0] << " " << c.args[1] << ": " << r.err;
    EXPECT_NE(text.find(c.output), std::string::npos) << c.args[0] << " " << c.args[1] << ": " << text;
    if (c.code != 0) {
      EXPECT_EQ(qn::testing::lines(r.err).size(), 1u) << r.err;
    }
  }

  // delete-file takes the journal an interrupted write left with the file.
  { std::ofstream(userDb / "DEMO.jmb-journal") << "interrupted"; }
  EXPECT_EQ(d.call({"delete-file", "demo", "--yes"}).code, 0);
  EXPECT_FALSE(fs::exists(userDb / "DEMO.jmb"));
  EXPECT_FALSE(fs::exists(userDb / "DEMO.jmb-journal"));

  // Without its source database the evaluation names the file it misses.
  fs::remove(d.dir / "DataBase" / "SourceDb" / "Q_Norde.jmb");
  auto r = d.call({"keishin", kDemo, "--year", "42"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("Q_Norde.jmb"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// A catalogue check, and any use of the joint-venture list, first removes
// the temporary files that interrupted copies and writes left.
TEST(FilesCli, LeftoversOfInterruptedWritesGoAtTheNextCheck) {
  DemoHome d;
  const fs::path userDb = d.dir / "DataBase" / "userDb";
  const fs::path copy = userDb / (kDemo + ".jmb.tmp0123456789ab");
  const fs::path jv = d.dir / "JvGrp.dat.tmp0123456789ab";
  const fs::path theirs = userDb / "notes.txt.tmp0123456789ab";
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& f : {copy, jv, theirs}) {
    std::ofstream(f) << "x";
    fs::last_write_time(f, anHourAgo);
  }
  EXPECT_EQ(d.call({"list"}).code, 0);
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(fs::exists(jv)) << "the list's folder is not the catalogue's";
  EXPECT_EQ(d.call({"jv", "list"}).code, 0);
  EXPECT_FALSE(fs::exists(jv));
  EXPECT_TRUE(fs::exists(theirs)) << "not a name the program makes";
  EXPECT_TRUE(fs::exists(d.demoFile()));
}

}  // namespace
