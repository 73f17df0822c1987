#include <gtest/gtest.h>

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
