// --year and --sim name a fiscal year and a simulation of the file; a number
// that names none is refused, never read as another data set.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using qn::testing::CliRun;
using qn::testing::lines;

// The demonstration company's data set, named after the command words in every call.
const std::string kDemo = "デモ建設株式会社";

// what describes the case in failure messages; code is 2 for a value out of range or not an
// integer, and 1 for a valid number the file does not have.
struct BadSelection {
  const char* what;
  std::vector<std::string> options;
  int code;
  const char* message;  // part of the one error line
};

// The demonstration company has the years 40 … 42; year 42 has simulation 1.
const std::vector<BadSelection> kBadSelections = {
    {"a simulation the year does not have",
     {"--year", "42", "--sim", "9"},
     1,
     "ｼﾐｭﾚｰｼｮﾝ9 がありません"},
    {"a simulation of another year", {"--year", "41", "--sim", "1"}, 1, "ｼﾐｭﾚｰｼｮﾝ1 がありません"},
    {"a simulation number that a 16-bit field would cut to 1",
     {"--year", "42", "--sim", "65537"},
     2,
     "--sim の値が範囲外です (0 から 32767 までの整数)"},
    {"a negative simulation number",
     {"--year", "42", "--sim", "-1"},
     2,
     "--sim の値が範囲外です (0 から 32767 までの整数)"},
    {"a simulation number beyond any integer",
     {"--year", "42", "--sim", "99999999999999999999"},
     2,
     "--sim の値が範囲外です"},
    {"a year the file does not have", {"--year", "99"}, 1, "第99期のデータがありません"},
    {"a year that a 16-bit field would cut to 42",
     {"--year", "65578"},
     2,
     "--year の値が範囲外です (0 から 32767 までの整数)"},
    {"a negative year", {"--year", "-42"}, 2, "--year の値が範囲外です (0 から 32767 までの整数)"},
    {"a year that is not a number", {"--year", "四十二"}, 2, "--year の値が整数ではありません"},
};

// Each of the six commands is run with every bad selection, 6 × 9 = 54 runs.
TEST(SelectionCli, EveryCommandOnADataSetRefusesAYearOrSimulationThatIsNotThere) {
  qn::testing::DemoHome h;
  // Snapshots taken before the runs, to show afterwards that jv register registered nothing and no
  // command changed the data sets.
  const std::string list = h.call({"list"}).out;
  const std::string members = h.call({"jv", "list"}).out;
  const std::vector<std::vector<std::string>> commands = {
      {"show"}, {"keishin"}, {"tax"}, {"statements"}, {"mitigation"}, {"jv", "register"}};
  for (const auto& command : commands) {
    for (const auto& c : kBadSelections) {
      // Command words, then the company, then the year and simulation options.
      std::vector<std::string> args = command;
      args.push_back(kDemo);
      args.insert(args.end(), c.options.begin(), c.options.end());
      CliRun run = h.call(args);
      // command.back() is "register" for the jv command and the command itself otherwise.
      const std::string where = command.back() + ": " + c.what + ": " + run.err;
      EXPECT_EQ(run.code, c.code) << where;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << where;
      EXPECT_EQ(lines(run.err).size(), 1u) << where;
      // Standard output stays empty: the selection is refused before anything is printed.
      EXPECT_TRUE(run.out.empty()) << where;
    }
  }
  EXPECT_EQ(h.call({"jv", "list"}).out, members) << "nothing registered";
  EXPECT_EQ(h.call({"list"}).out, list);
}

TEST(SelectionCli, CommandsThatChangeTheFileRefuseASimulationNumberThatWouldWrap) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  // 65537 is 65536 + 1 and 65578 is 65536 + 42, so a 16-bit field would turn them into simulation
  // 1 and year 42, both of which exist.
  const std::vector<Case> cases = {
      {{"delete-simulation", kDemo, "--year", "42", "--sim", "65537", "--yes"}, 2, "0 から 32767"},
      {{"rename-simulation", kDemo, "--year", "42", "--sim", "65537", "--title", "別名"}, 2,
       "0 から 32767"},
      {{"delete-simulation", kDemo, "--year", "42", "--sim", "9", "--yes"}, 1,
       "ｼﾐｭﾚｰｼｮﾝ9 がありません"},
      {{"add-simulation", kDemo, "--year", "42", "--title", "写し", "--from", "65537"}, 2,
       "0 から 32767"},
      {{"add-simulation", kDemo, "--year", "42", "--title", "写し", "--from", "-1"}, 2,
       "0 から 32767"},
      {{"carry-over", kDemo, "--from-sim", "65537"}, 2, "0 から 32767"},
      {{"carry-over", kDemo, "--from-sim", "-1"}, 2, "0 から 32767"},
      {{"carry-over", kDemo, "--from-sim", "9"}, 1, "ｼﾐｭﾚｰｼｮﾝﾃﾞｰﾀがありません"},
      {{"delete-year", kDemo, "--year", "65578", "--yes"}, 2, "0 から 32767"},
  };
  qn::testing::DemoHome h;
  const std::string list = h.call({"list"}).out;
  for (const auto& c : cases) {
    CliRun run = h.call(c.args);
    EXPECT_EQ(run.code, c.code) << c.args[0] << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args[0] << ": " << run.err;
    // After every case, refused with code 1 or 2, the file's list of data sets must be unchanged.
    EXPECT_EQ(h.call({"list"}).out, list) << c.args[0] << ": nothing changed";
  }
}

}  // namespace
