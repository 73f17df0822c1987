/*
 * Tests the `jv` subcommands against the demo home: registering data sets, listing, evaluating a
 * venture, deleting, and failing cleanly when JvGrp.dat cannot be written or read. Demo adds ok(),
 * which records a failure on a non-zero exit and returns stdout, and list(), which splits each
 * line of `jv list` into columns at its tabs. registerBoth registers year 42's real data and
 * simulation 1, which the list then names kReal and kSim.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using Json = nlohmann::json;
using qn::testing::lines;
using qn::testing::qnorde;

// The names the list shows: company, 第42期, and the data label in parentheses.
const std::string kReal = "デモ建設株式会社第42期(実データ)";
const std::string kSim = "デモ建設株式会社第42期(増資2,000万円)";

struct Demo : qn::testing::DemoHome {
  // EXPECT rather than ASSERT, so the test goes on with whatever output came back.
  std::string ok(std::vector<std::string> args) {
    auto r = call(std::move(args));
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
  }
  void registerBoth() {
    ok({"jv", "register", "デモ建設株式会社", "--year", "42"});
    ok({"jv", "register", "デモ建設株式会社", "--year", "42", "--sim", "1"});
  }
  // The list's columns of each member, split at the tabs.
  std::vector<std::vector<std::string>> list() {
    std::vector<std::vector<std::string>> out;
    for (const auto& l : lines(ok({"jv", "list"}))) {
      std::vector<std::string> cols;
      std::size_t from = 0;
      // Each tab ends a column and the text after the last tab is the final one, so "1\tA\tB"
      // gives {"1", "A", "B"} and a line without tabs gives one column.
      for (std::size_t tab; (tab = l.find('\t', from)) != std::string::npos; from = tab + 1)
        cols.push_back(l.substr(from, tab - from));
      cols.push_back(l.substr(from));
      out.push_back(cols);
    }
    return out;
  }
};

TEST(JvCli, RegisteredDataSetsAreNamedByYearAndLabel) {
  Demo d;
  EXPECT_TRUE(d.list().empty());
  d.registerBoth();
  // Registering the same year again replaces the entry, so the list still has two.
  d.ok({"jv", "register", "デモ建設株式会社", "--year", "42"});  // again: replaced
  auto list = d.list();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0][0], "1");
  EXPECT_EQ(list[0][1], kReal);
  EXPECT_EQ(list[1][1], kSim);
  // Six columns per member; the test uses column 0 as the number, 1 as the name, 2 as P and 4 as
  // 自己資本額.
  ASSERT_EQ(list[0].size(), 6u);
  EXPECT_NE(list[0][2], "0") << "the demo firm has a positive P";
  EXPECT_NE(list[0][4], list[1][4]) << "the capital increase shows in 自己資本額";
  EXPECT_TRUE(std::filesystem::exists(d.dir / "JvGrp.dat"));

  // An unknown year or company exits non-zero and must leave the two entries as they were.
  EXPECT_NE(d.call({"jv", "register", "デモ建設株式会社", "--year", "99"}).code, 0);
  EXPECT_NE(d.call({"jv", "register", "無い会社", "--year", "42"}).code, 0);
  EXPECT_EQ(d.list().size(), 2u) << "a failed registration changes nothing";
}

TEST(JvCli, AVentureSumsItsMembersAndListsThemInListOrder) {
  Demo d;
  d.registerBoth();
  const Json real = Json::parse(d.ok({"jv", "evaluate", kReal}));
  const Json sim = Json::parse(d.ok({"jv", "evaluate", kSim}));
  // kSim is passed twice, yet 会社名 lists kReal then kSim once each and the sums add each member
  // once, so duplicates are dropped and the list's order is used.
  const Json jv = Json::parse(d.ok({"jv", "evaluate", kSim, kReal, kSim}));

  EXPECT_EQ(jv["データラベル"], "経常ＪＶ");
  EXPECT_EQ(jv["会社名"], "経常ＪＶ\r\n" + kReal + "\r\n" + kSim);
  for (const char* sum : {"自己資本額", "建設業従事職員数", "完工高"})
    EXPECT_EQ(jv[sum].get<double>(), real[sum].get<double>() + sim[sum].get<double>()) << sum;
  // Y is the members' mean; the 0.5 tolerance allows for rounding of the result.
  const double Y = (real["Y"].get<double>() + sim["Y"].get<double>()) / 2;
  EXPECT_LE(std::abs(jv["Y"].get<double>() - Y), 0.5);
  EXPECT_GT(jv["X2"].get<double>(), 0);

  ASSERT_FALSE(jv["工種"].empty());
  for (const auto& w : jv["工種"]) {
    EXPECT_NE(w["工事の種類"], "その他");
    EXPECT_GE(w["P"].get<double>(), 324);
    EXPECT_LE(w["P"].get<double>(), 1822);
  }
  // The same work types with each member's completed works added.
  ASSERT_EQ(jv["工種"].size(), real["工種"].size());
  for (std::size_t i = 0; i < jv["工種"].size(); ++i)
    EXPECT_EQ(
        jv["工種"][i]["完成工事高"].get<double>(),
        real["工種"][i]["完成工事高"].get<double>() + sim["工種"][i]["完成工事高"].get<double>());

  EXPECT_NE(d.call({"jv", "evaluate", "無い会社"}).code, 0);
  // Evaluating with no member names is refused.
  EXPECT_NE(d.call({"jv", "evaluate"}).code, 0);
}

TEST(JvCli, DeletingAsksAndNeedsYes) {
  Demo d;
  d.registerBoth();
  // Without --yes the prompt goes to stderr and the command exits non-zero, deleting nothing.
  auto refused = d.call({"jv", "delete", kReal});
  EXPECT_NE(refused.code, 0);
  EXPECT_NE(refused.err.find(kReal + "を削除しますか？"), std::string::npos) << refused.err;
  EXPECT_EQ(d.list().size(), 2u);

  d.ok({"jv", "delete", kReal, "--yes"});
  auto list = d.list();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0][1], kSim);
  EXPECT_NE(d.call({"jv", "delete", kReal, "--yes"}).code, 0) << "no longer listed";

  d.ok({"jv", "delete", kSim, "--yes"});
  EXPECT_TRUE(d.list().empty());
  // Deleting the last member removes JvGrp.dat instead of leaving an empty file.
  EXPECT_FALSE(std::filesystem::exists(d.dir / "JvGrp.dat")) << "an empty list leaves no file";
}

}  // namespace

namespace {

// A list that cannot be written is an error, never a success.
TEST(JvCli, AListThatCannotBeWrittenIsReportedNotIgnored) {
  Demo d;
  d.registerBoth();
  std::filesystem::remove(d.dir / "JvGrp.dat.lock");  // the lock file a write left
  // A directory at the lock path means no lock file can be made there, so both write commands must
  // fail.
  std::filesystem::create_directory(d.dir / "JvGrp.dat.lock");
  const std::vector<std::vector<std::string>> cases = {
      {"jv", "register", "デモ建設株式会社", "--year", "41"},
      {"jv", "delete", kReal, "--yes"},
  };
  for (const auto& args : cases) {
    auto r = d.call(args);
    EXPECT_NE(r.code, 0) << args[1];
    EXPECT_NE(r.err.find("JvGrp.dat"), std::string::npos) << r.err;
    // Exactly one stderr line, naming JvGrp.dat, and the list keeps both members.
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
  }
  EXPECT_EQ(d.list().size(), 2u) << "the file is as it was";
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A list file that cannot be read is refused by every command, reading or
// writing, and stays as it was: it is never taken for an empty list.
TEST(JvCli, AnUnreadableListIsRefusedNeverReplaced) {
  Demo d;
  d.registerBoth();
  const fs::path file = d.dir / "JvGrp.dat";
  const std::string whole = qn::testing::bytesOf(file);
  const fs::path member = d.dir / "member.json";
  // Only 企業名 and 年度 are given; the end of the test shows add-member accepts such a member.
  std::ofstream(member) << R"({"企業名": "乙建設", "年度": 2024})";

  const struct {
    const char* what;
    std::function<void()> make;
  } places[] = {
      {"cut by two bytes",
       [&] { std::ofstream(file, std::ios::binary) << whole.substr(0, whole.size() - 2); }},
      {"a folder", [&] { fs::create_directory(file); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
  };
  const std::vector<std::vector<std::string>> commands = {
      {"jv", "list"},
      {"jv", "register", "デモ建設株式会社", "--year", "42"},
      {"jv", "add-member", "--file", member.string()},
      {"jv", "delete", kReal, "--yes"},
      {"jv", "evaluate", kReal},
  };
  for (const auto& p : places) {
    fs::remove(file);
    p.make();
    // The type is taken before the commands run, so the check below shows that no command swapped
    // the path for a new file.
    const auto type = fs::symlink_status(file).type();
    // Only a regular file has bytes to compare; the directory and the FIFO get an empty string
    // that is never checked.
    const std::string bytes = fs::is_regular_file(file) ? qn::testing::bytesOf(file) : "";
    for (const auto& args : commands) {
      auto r = d.call(args);
      EXPECT_NE(r.code, 0) << p.what << ": " << args[1];
      EXPECT_EQ(lines(r.err).size(), 1u) << p.what << ": " << r.err;
      // The message names the full path and asks for the file to be moved aside, rather than
      // treating it as an empty list.
      EXPECT_NE(r.err.find(file.string() + ": JVリストのファイルが壊れているか読めません"),
                std::string::npos)
          << p.what << ": " << r.err;
      EXPECT_NE(r.err.find("別の場所へ移して"), std::string::npos) << r.err;
      EXPECT_EQ(fs::symlink_status(file).type(), type) << p.what << ": " << args[1];
      if (fs::is_regular_file(file)) {
        EXPECT_EQ(qn::testing::bytesOf(file), bytes) << p.what;
      }
    }
    // Cleared after each case so the next make() starts with nothing at the path.
    fs::remove(file);
  }
  // Moved aside, the list starts empty again.
  EXPECT_TRUE(d.list().empty());
  d.ok({"jv", "add-member", "--file", member.string()});
  EXPECT_EQ(d.list().size(), 1u);
}

}  // namespace
