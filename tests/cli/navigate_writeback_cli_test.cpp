#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "support/cli_run.h"

namespace {

using Json = nlohmann::json;
using qn::testing::DemoHome;
using qn::testing::lines;

const std::string kDemo = "デモ建設株式会社";

std::vector<Json> jsonLines(const std::string& out) {
  std::vector<Json> v;
  for (const auto& l : lines(out)) v.push_back(Json::parse(l));
  return v;
}

double keishinP(const DemoHome& home, int workType) {
  auto run = home.call({"keishin", kDemo, "--year", "42", "--sim", "1"});
  EXPECT_EQ(run.code, 0) << run.err;
  const Json result = Json::parse(run.out);
  for (const Json& w : result["workTypes"])
    if (w["index"] == workType) return std::round(w["P"].get<double>());
  ADD_FAILURE() << "no work type " << workType;
  return 0;
}

TEST(NavigateWriteBackCli, TheWrittenBackSimulationScoresWhatTheNavigatorShowed) {
  DemoHome home;
  auto run =
      home.call({"navigate", kDemo, "--year", "42", "--sim", "1", "--measure", "資本の増加=50000",
                 "--measure", "現預金の増加=50000", "--staff", "30,0,0", "--write-back"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<Json> out = jsonLines(run.out);
  ASSERT_EQ(out.size(), 6u) << run.out;
  const int workType = out[0]["workType"];
  const double startP = out[0]["P"];
  const double lastP = out[3]["P"];
  // Each measure raises the chosen work type's P: the capital through X21,
  // the staff through Z.
  EXPECT_GT(out[2]["P"].get<double>(), startP);
  EXPECT_GT(lastP, out[2]["P"].get<double>());

  const Json& written = out[5]["writtenBack"];
  EXPECT_EQ(written["staff"], true);
  EXPECT_EQ(written["social"], false);
  ASSERT_EQ(written["journalSlips"].size(), 1u);
  EXPECT_EQ(written["messages"][0], "技術員データを反映しました。");

  EXPECT_EQ(keishinP(home, workType), lastP);

  // The slip is the journal's now: listed, approved, in plain accounts.
  auto list = home.call({"slip", "list", kDemo, "--year", "42", "--sim", "1"});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("経審ナビ仕訳 現預金の増加 "), std::string::npos) << list.out;

  // A navigator opened again starts where the write-back left the data set.
  auto again = home.call(
      {"navigate", kDemo, "--year", "42", "--sim", "1", "--work-type", std::to_string(workType)});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(jsonLines(again.out)[0]["P"], lastP);
}

// A capital increase this large lifts the company out of the small-company
// tax rates: the navigator must see the higher tax the journal books when it
// spreads the increase over the capital accounts, or Y differs after writing.
TEST(NavigateWriteBackCli, ACapitalIncreaseThatRaisesTheTaxScoresTheSameWrittenBack) {
  DemoHome home;
  auto run = home.call({"navigate", kDemo, "--year", "42", "--sim", "1", "--measure",
                        "資本の増加=100000", "--measure", "現預金の増加=100000", "--write-back"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<Json> out = jsonLines(run.out);
  ASSERT_GE(out.size(), 3u) << run.out;
  const Json& last = out[2];
  ASSERT_EQ(last["balanced"], true) << run.out;

  auto keishin = home.call({"keishin", kDemo, "--year", "42", "--sim", "1"});
  ASSERT_EQ(keishin.code, 0) << keishin.err;
  const Json written = Json::parse(keishin.out);
  EXPECT_EQ(written["Y"]["Y"].get<double>(), last["Y"].get<double>());
  EXPECT_EQ(written["X2"].get<double>(), last["X2"].get<double>());
  EXPECT_EQ(keishinP(home, last["workType"]), last["P"].get<double>());
  EXPECT_GT(last["Y"].get<double>(), out[0]["Y"].get<double>());
}

TEST(NavigateWriteBackCli, RefusedWithoutAChange) {
  DemoHome home;
  const auto keishin = [&] {
    return home.call({"keishin", kDemo, "--year", "42", "--sim", "1"}).out;
  };
  const std::string before = keishin();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      // The real data is never written by the navigator.
      {{"navigate", kDemo, "--year", "42", "--measure", "資本の増加=100000", "--measure",
        "現預金の増加=100000", "--write-back"},
       "実データ"},
      // A group that does not balance is no slip yet.
      {{"navigate", kDemo, "--year", "42", "--sim", "1", "--measure", "資本の増加=100000",
        "--staff", "30,0,0", "--write-back"},
       "貸借が一致していない"},
  };
  for (const Case& c : cases) {
    auto run = home.call(c.args);
    EXPECT_NE(run.code, 0) << run.out;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(keishin(), before);
  auto list = home.call({"slip", "list", kDemo, "--year", "42", "--sim", "1"});
  EXPECT_EQ(list.out.find("経審ナビ"), std::string::npos) << list.out;
}

}  // namespace
