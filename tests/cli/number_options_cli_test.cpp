// Numbers on the command line are read whole and held to their range: a
// number beyond an int or a 16-bit field is refused, never wrapped onto
// another slip, sheet or resolution.
#include <gtest/gtest.h>

#include "support/cli_run.h"

namespace {

using qn::testing::lines;

// The demonstration company's data set; with() places it right after the command words, followed
// by year 42 and simulation 1.
const std::string kDemo = "デモ建設株式会社";

TEST(NumberOptionsCli, NumbersOutsideTheirRangeAreRefusedNotWrapped) {
  qn::testing::DemoHome h;
  const std::string png = (h.dir / "x.png").string();
  const std::vector<std::string> sim = {kDemo, "--year", "42", "--sim", "1"};
  // Builds each case as command words, then the data-set selection, then the option under test, so
  // cases differ only in that option; the jv notice case is written out in full instead.
  auto with = [&](std::vector<std::string> command, std::vector<std::string> options) {
    command.insert(command.end(), sim.begin(), sim.end());
    command.insert(command.end(), options.begin(), options.end());
    return command;
  };
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      // 2^32 + 1 would be slip 1, sheet 7, graph 1 and 150 dpi as an int.
      {with({"slip", "reverse"}, {"--slip", "4294967297"}), "--slip の値が範囲外です"},
      {with({"slip", "reverse"}, {"--slip", "0"}), "--slip の値が範囲外です"},
      {with({"render"}, {"--sheet", "4294967303", "--out", png}), "--sheet の値が範囲外です"},
      {with({"render"}, {"--graph", "4294967297", "--out", png}), "--graph の値が範囲外です"},
      {with({"render"}, {"--sheet", "7", "--out", png, "--dpi", "4294967446"}),
       "--dpi の値が範囲外です (10 から 1200 までの整数)"},
      {with({"render"}, {"--sheet", "-7", "--out", png}), "--sheet の値が範囲外です"},
      {{"jv", "notice", "甲", "--out", png, "--dpi", "9"}, "--dpi の値が範囲外です"},
      {with({"keishin"}, {"--m1", "4294967297"}), "--m1 の値が範囲外です (0 から 1 までの整数)"},
      {with({"navigate"}, {"--work-type", "1e300"}), "--work-type の値が範囲外です"},
      {with({"navigate"}, {"--work-type", "4294967327"}), "--work-type の値が範囲外です"},
      {with({"navigate"}, {"--work-type", "3.5"}), "--work-type の値が整数ではありません"},
      {with({"navigate"}, {"--work-type", "nan"}), "--work-type の値が整数ではありません"},
  };
  // Slip 1, which a wrapped 4294967297 would reverse.
  const auto slip = h.dir.write("slip.json", R"({"title": "材料の購入", "lines": [
      {"debit": "材料費", "debitAmount": 100, "credit": "現金預金", "creditAmount": 100}]})");
  // Posting first gives the file a slip 1, so a --slip value that wrapped to 1 would reverse a
  // real slip and change the file; the post must succeed or the byte comparison below proves
  // nothing.
  ASSERT_EQ(h.call(with({"slip", "post"}, {slip.string()})).code, 0);
  // Taken after the post, so only the refused commands are compared against it.
  const std::string before = qn::testing::bytesOf(h.demoFile());
  for (const auto& c : cases) {
    auto r = h.call(c.args);
    // Names the command and its last argument, e.g. "slip 4294967297" or "navigate 3.5", with the
    // error text, to tell the cases apart in a failure.
    const std::string where = c.args[0] + " " + c.args.back() + ": " + r.err;
    // Every refusal here, for range or for a non-integer, must give code 2; the selection tests
    // use 1 for a valid number the file does not have.
    EXPECT_EQ(r.code, 2) << where;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << where;
    // Exactly one error line and no standard output: the value is refused before the command
    // prints or writes anything.
    EXPECT_EQ(lines(r.err).size(), 1u) << where;
    EXPECT_TRUE(r.out.empty()) << where;
  }
  EXPECT_EQ(qn::testing::bytesOf(h.demoFile()), before) << "nothing was reversed";
  // Every render case and the jv notice case point at this same path, and each must be refused
  // before drawing.
  EXPECT_FALSE(std::filesystem::exists(png)) << "nothing was drawn";
}

}  // namespace
