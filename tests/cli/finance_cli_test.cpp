#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using Json = nlohmann::json;
using qn::testing::qnorde;

const std::string kDemo = "デモ建設株式会社";

struct Demo : qn::testing::DemoHome {
  Json run(std::vector<std::string> args) {
    auto r = call(std::move(args));
    EXPECT_EQ(r.code, 0) << r.err;
    return Json::parse(r.out);
  }
};

TEST(FinanceCli, StatementsOfEveryPeriodWithTheBalanceCheck) {
  Demo d;
  Json s = d.run({"statements", kDemo, "--year", "42"});
  ASSERT_EQ(s["pl"].size(), 2u);
  ASSERT_EQ(s["bs"].size(), 2u);
  EXPECT_EQ(s["pl"][0]["p完成工事高"], 800000.0);
  EXPECT_EQ(s["pl"][1]["p完成工事高"], 760000.0);
  EXPECT_EQ(s["pl"][0]["p税引前当期利益"], 29500.0);
  EXPECT_TRUE(s["pl"][0].contains("pCashuFlow"));
  EXPECT_TRUE(s["bs"][0].contains("kpその他流動負債"));
  for (const auto& b : s["bs"]) EXPECT_TRUE(b["貸借一致"].get<bool>());
  EXPECT_EQ(s["bs"][0]["p資産合計"], s["bs"][0]["p負債資本合計"]);
}

// Every year of the demonstration company balances, its B/S carries the
// P/L's unappropriated profit and each P/L brings forward what the year
// before carried.
TEST(FinanceCli, TheDemonstrationCompanysStatementsAgreeYearToYear) {
  Demo d;
  double carried = -1;
  for (const char* year : {"40", "41", "42"}) {
    Json s = d.run({"statements", kDemo, "--year", year});
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_TRUE(s["bs"][k]["貸借一致"].get<bool>()) << year << " " << k;
      EXPECT_EQ(s["bs"][k]["p当期末処分利益"], s["pl"][k]["p当期未処分利益"]) << year << " " << k;
    }
    EXPECT_EQ(s["pl"][0]["p前期繰越利益"], s["pl"][1]["p次期繰越利益"]) << year;
    if (carried >= 0) {
      EXPECT_EQ(s["pl"][1]["p次期繰越利益"].get<double>(), carried) << year;
    }
    carried = s["pl"][0]["p次期繰越利益"];
  }
}

// The balance check compares the figures the command prints: a stored row
// whose totals were not brought up to date with its items is unbalanced.
TEST(FinanceCli, TheBalanceCheckUsesThePrintedTotals) {
  Demo d;
  auto exported = d.call({"export-json", kDemo});
  ASSERT_EQ(exported.code, 0) << exported.err;
  Json doc = Json::parse(exported.out);
  bool raised = false;
  for (auto& row : doc["tables"]["貸借対照表"])
    if (row["ﾀｲﾄﾙ"] == "実データ" && row["SeqNo"] == 2) {
      row["現貯金"] = row["現貯金"].get<double>() + 100;
      raised = true;
    }
  ASSERT_TRUE(raised);
  qn::testing::TempDir dir;
  const auto path = dir.path() / "raised.json";
  std::ofstream(path) << doc.dump();
  auto imported = d.call({"import-json", path.string(), "--replace"});
  ASSERT_EQ(imported.code, 0) << imported.err;
  Json s = d.run({"statements", kDemo, "--year", "42"});
  EXPECT_FALSE(s["bs"][0]["貸借一致"].get<bool>());
  EXPECT_EQ(s["bs"][0]["貸借差異"], 100.0);
  EXPECT_EQ(s["bs"][0]["p資産合計"].get<double>() - s["bs"][0]["p負債資本合計"].get<double>(), 100.0);
  EXPECT_TRUE(s["bs"][1]["貸借一致"].get<bool>());
}

TEST(FinanceCli, TheTaxOfTheRealDataAndTheLinkageOfASimulation) {
  Demo d;
  Json real = d.run({"tax", kDemo, "--year", "42"});
  EXPECT_EQ(real["税引前当期利益"], 29500.0);
  EXPECT_EQ(real["交際費の不算入額"], 600.0) << "entertainment over the deductible part";
  EXPECT_FALSE(real.contains("連動"));
  Json sim = d.run({"tax", kDemo, "--year", "42", "--sim", "1"});
  // The capital increase does not change the estimate: the entered tax stays.
  EXPECT_EQ(sim["連動"]["法人税､住民税及び事業税"], 11800.0);
  EXPECT_EQ(sim["連動"]["未払法人税等"], 7000.0);
  auto bad = qnorde({"--home", d.home, "tax", kDemo, "--year", "99"});
  EXPECT_NE(bad.code, 0);
}

}  // namespace
