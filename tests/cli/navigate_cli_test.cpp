/*
 * Tests `navigate`, which prints one JSON line at the start, one per step given by --measure,
 * --staff and --social, and a last line with the journal slips; --required instead reports the
 * band for a score. The `keishin` result for the same data set is the baseline the start line must
 * match. Bad options are refused with a message naming the problem.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/cli_run.h"

namespace {

using Json = nlohmann::json;
using qn::testing::DemoHome;
using qn::testing::lines;

const std::string kDemo = "デモ建設株式会社";

// Each stdout line is parsed as its own JSON value; a line that is not JSON makes parse throw and
// the test fail.
std::vector<Json> jsonLines(const std::string& out) {
  std::vector<Json> v;
  for (const auto& l : lines(out)) v.push_back(Json::parse(l));
  return v;
}

TEST(NavigateCli, StepsPrintTheScoresAfterEach) {
  DemoHome home;
  auto keishin = home.call({"keishin", kDemo, "--year", "42"});
  ASSERT_EQ(keishin.code, 0) << keishin.err;
  const Json base = Json::parse(keishin.out);

  auto run = home.call({"navigate", kDemo, "--year", "42", "--work-type", "31", "--measure",
                        "資本の増加=100000", "--measure", "現預金の増加=100000", "--staff",
                        "30,0,0", "--social", "営業年度=40"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<Json> out = jsonLines(run.out);
  // Six lines: start, two measures, staff, social and the closing slips line.
  ASSERT_EQ(out.size(), 6u) << run.out;
  const Json& start = out[0];
  EXPECT_EQ(start["step"], "開始");
  EXPECT_EQ(start["workType"], 31);
  for (const char* key : {"X1", "Z", "X21", "X22", "X2", "Y", "W", "P"})
    EXPECT_TRUE(start.contains(key)) << key;
  EXPECT_EQ(start["X2"], base["X2"]);
  EXPECT_EQ(start["W"], base["W"]);
  // The start line's P is the rounded P of the fourth work type in the keishin result, the one
  // with index 31.
  EXPECT_EQ(start["P"], std::round(base["workTypes"][3]["P"].get<double>()));

  // The capital increase is booked on its own, the cash step balances it.
  EXPECT_EQ(out[1]["step"], "--measure 資本の増加=100000");
  EXPECT_EQ(out[1]["balanced"], false);
  EXPECT_EQ(out[2]["balanced"], true);
  EXPECT_EQ(out[2]["slip"], "経審ナビ仕訳 現預金の増加 ");
  // Once the books balance, the capital increase shows as a higher X21 and a higher P.
  EXPECT_GT(out[2]["X21"].get<double>(), start["X21"].get<double>());
  EXPECT_GT(out[2]["P"].get<double>(), start["P"].get<double>());
  // More technical staff raise Z and P; more years raise W.
  EXPECT_GT(out[3]["Z"].get<double>(), out[2]["Z"].get<double>());
  EXPECT_GT(out[3]["P"].get<double>(), out[2]["P"].get<double>());
  EXPECT_GE(out[4]["W"].get<double>(), out[3]["W"].get<double>());

  const Json& slips = out[5]["slips"];
  // The two measures make a single slip: 現金預金 debited and 増減資 credited with 100000.
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_EQ(slips[0]["debit"][0]["account"], "現金預金");
  EXPECT_EQ(slips[0]["credit"][0]["account"], "増減資");
  EXPECT_EQ(slips[0]["credit"][0]["amount"], 100000);
}

TEST(NavigateCli, RequiredBand) {
  DemoHome home;
  // Asks for the ratio band that gives an X21 score of 15 on the real data.
  auto run = home.call({"navigate", kDemo, "--year", "42", "--required", "x21", "15"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<Json> out = jsonLines(run.out);
  const Json& r = out.back();
  EXPECT_EQ(r["required"], "x21");
  EXPECT_EQ(r["score"], 15);
  EXPECT_LE(r["lower"].get<double>(), r["upper"].get<double>());
  EXPECT_EQ(r["exact"], true);

  // On simulation 1, an X22 score of 22 falls in the top band, which has no upper limit.
  auto staff =
      home.call({"navigate", kDemo, "--year", "42", "--sim", "1", "--required", "x22", "22"});
  ASSERT_EQ(staff.code, 0) << staff.err;
  const Json top = jsonLines(staff.out).back();
  EXPECT_TRUE(top["upper"].is_null()) << "the open top band";
  EXPECT_TRUE(top["ratioUpper"].is_null());

  // A score that x21 cannot take is refused, and the message repeats it.
  auto missing = home.call({"navigate", kDemo, "--year", "42", "--required", "x21", "99"});
  EXPECT_NE(missing.code, 0);
  EXPECT_NE(missing.err.find("99"), std::string::npos) << missing.err;
}

TEST(NavigateCli, BadInputIsRefused) {
  DemoHome home;
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Each case is added to a run on year 42's real data. They cover a misspelled measure name, a
  // non-number value, a missing "=", --staff with two values, a social value the table does not
  // know, a social field that cannot be set, work type 7, an unknown --required name, and
  // --write-back on real data.
  const Case cases[] = {
      {{"--measure", "資本の増資=100"}, "資本の増資"},
      {{"--measure", "資本の増加=abc"}, "abc"},
      {{"--measure", "資本の増加"}, "名前=値"},
      {{"--staff", "1,2"}, "--staff"},
      {{"--social", "雇用保険加入の有無=たぶん"}, "適用除外"},
      {{"--social", "会社名=x"}, "会社名"},
      {{"--work-type", "7"}, "申請業種"},
      {{"--required", "x23", "5"}, "x21"},
      {{"--write-back"}, "実データ"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"navigate", kDemo, "--year", "42"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto run = home.call(args);
    EXPECT_NE(run.code, 0) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
