/*
 * Runs the cashflow and analysis commands on the demonstration data set and checks the JSON they
 * print. The cash-flow result is a list of rows numbered from 2 to 36, each with current,
 * simulation and difference columns and a commentary, while the analysis result has entries, a
 * balance flag, assets and profit-and-loss columns. Demo wraps the command-line harness so that
 * each run expects exit code 0 and parses standard output as JSON. The last test checks that a
 * missing year, simulation or data set is refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/cli_run.h"

namespace {

using Json = nlohmann::json;

const std::string kDemo = "デモ建設株式会社";

struct Demo : qn::testing::DemoHome {
  // Json::parse throws on output that is not JSON, so a failed command shows its error from the
  // EXPECT and then fails on the parse.
  Json run(std::vector<std::string> args) {
    auto r = call(std::move(args));
    EXPECT_EQ(r.code, 0) << r.err;
    return Json::parse(r.out);
  }
};

// Rows are numbered from 2, so row n sits at index n − 2: row 36 is index 34, the last of the 35
// rows.
const Json& row(const Json& cf, int n) {
  return cf["rows"][n - 2];
}

// The demonstration company's year 42 against year 41: 当期利益 17,700 +
// depreciation 6,000 − receivables 1,500 − 7,000 − advances paid ahead 250 +
// payables 6,500 = 21,450; depreciable assets renewed for 6,000; cash
// 147,820 → 163,270, which the B/S shows too.
TEST(ReportCli, CashFlowOfTheRealData) {
  Demo d;
  Json cf = d.run({"cashflow", kDemo, "--year", "42"});
  // 35 rows, numbered 2 through 36.
  ASSERT_EQ(cf["rows"].size(), 35u);
  EXPECT_EQ(row(cf, 2)["row"], 2);
  EXPECT_EQ(row(cf, 2)["label"], "（１）当期利益");
  EXPECT_EQ(row(cf, 36)["row"], 36);
  EXPECT_EQ(row(cf, 16)["current"], 21450.0);
  EXPECT_EQ(row(cf, 23)["current"], -6000.0);
  EXPECT_EQ(row(cf, 35)["current"], 163270.0);
  EXPECT_EQ(row(cf, 36)["current"], 163270.0);
  EXPECT_TRUE(row(cf, 3)["current"].is_null());  // a section line
  // Without --sim there is nothing to compare against, so every row's simulation and difference
  // are null.
  for (const auto& r : cf["rows"]) {
    EXPECT_TRUE(r["simulation"].is_null()) << r["row"];
    EXPECT_TRUE(r["difference"].is_null()) << r["row"];
  }
  EXPECT_EQ(cf["commentary"][0], "営業活動によるキャッシュ・フロー");
}

// The simulation raises 資本金 and cash by 20,000: only the capital, the
// financing total and cash move, beside the real data's own figures.
TEST(ReportCli, CashFlowOfASimulationBesideTheRealData) {
  Demo d;
  Json cf = d.run({"cashflow", kDemo, "--year", "42", "--sim", "1"});
  ASSERT_EQ(cf["rows"].size(), 35u);
  for (const auto& r : cf["rows"]) {
    const int n = r["row"];
    // Section lines carry no figures and are skipped.
    if (r["current"].is_null()) continue;
    // Capital, the financing total and cash on both cash rows each move by the 20,000; on row 36,
    // 163,270 becomes 183,270.
    const bool moves = n == 29 || n == 32 || n == 33 || n == 35 || n == 36;
    EXPECT_EQ(r["difference"].get<double>(), moves ? 20000.0 : 0.0) << n;
    EXPECT_EQ(r["difference"].get<double>(),
              r["simulation"].get<double>() - r["current"].get<double>())
        << n;
  }
  EXPECT_EQ(row(cf, 36)["current"], 163270.0);
  EXPECT_EQ(row(cf, 36)["simulation"], 183270.0);
  // The simulation's financing total (20,000) chooses the commentary.
  EXPECT_EQ(cf["commentary"].back(), "  ないように注意して下さい｡ ");
}

TEST(ReportCli, AnalysisStatementOfTheDemonstration) {
  Demo d;
  Json a = d.run({"analysis", kDemo, "--year", "42"});
  ASSERT_EQ(a["entries"].size(), 28u);
  EXPECT_EQ(a["entries"][0]["label"], "売上高計");
  EXPECT_EQ(a["entries"][0]["amount"], 800000.0);
  EXPECT_EQ(a["entries"][0]["shareText"], "99.8 %");  // of 800,000 + 2,000
  EXPECT_TRUE(a["balanced"].get<bool>());
  EXPECT_EQ(a["assets"].size(), 29u);
  EXPECT_EQ(a["profitAndLoss"][1]["label"], "完成工事高");
  EXPECT_EQ(a["profitAndLoss"][1]["previous"], 760000.0);
  EXPECT_EQ(a["profitAndLoss"][1]["base"], 800000.0);
  // The first profit-and-loss row has no base figure, only the rows below it do.
  EXPECT_TRUE(a["profitAndLoss"][0]["base"].is_null());
}

TEST(ReportCli, RefusesAMissingYearOrDataSet) {
  Demo d;
  // Without --year the command is refused; simulation 9 and an unknown company are refused as
  // well.
  EXPECT_NE(d.call({"cashflow", kDemo}).code, 0);
  EXPECT_NE(d.call({"cashflow", kDemo, "--year", "42", "--sim", "9"}).code, 0);
  EXPECT_NE(d.call({"analysis", "無い会社", "--year", "42"}).code, 0);
}

}  // namespace
