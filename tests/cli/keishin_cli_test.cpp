/*
 * Runs `keishin` for the demo company's year 42 in a fresh home made by `init` and `demo`, and
 * checks the JSON result: every top-level key, the stored choices, the months, the average
 * completed works under the two-year and three-year choice, the work types and the bounds of P.
 * Setting --m1 to 1 switches to the three-year average, and 2 is refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using Json = nlohmann::json;
using qn::testing::qnorde;

const std::string kDemo = "デモ建設株式会社";

TEST(KeishinCli, TheDemonstrationCompanyGetsACompleteResult) {
  qn::testing::TempDir dir;
  const std::string home = dir.path().string();
  ASSERT_EQ(qnorde({"--home", home, "init"}).code, 0);
  ASSERT_EQ(qnorde({"--home", home, "demo"}).code, 0);
  auto run = qnorde({"--home", home, "keishin", kDemo, "--year", "42"});
  ASSERT_EQ(run.code, 0) << run.err;
  Json r = Json::parse(run.out);
  for (const char* key :
       {"label", "year", "company", "choices", "averageCompletedWorks", "months", "totalSplit", "W1",
        "averageDeaths", "injuryTerm", "W2", "accidentIndex", "W3", "accountingStaff", "W4", "Wsum",
        "W", "ownCapital", "X21ratio", "X21", "staffCount", "X22ratio", "X22", "X2sum", "X2", "Y",
        "workTypes"})
    EXPECT_TRUE(r.contains(key)) << key;
  EXPECT_EQ(r["company"], kDemo);
  EXPECT_EQ(r["year"], "42");
  EXPECT_EQ(r["choices"]["m1"], 0) << "the choices stored with the data set";
  EXPECT_EQ(r["months"], Json::array({12, 12, 12}));
  // Two-year average of the main work types: (800,000 + 760,000) / 2.
  EXPECT_EQ(r["averageCompletedWorks"], 780000.0);
  // Four work types in this order; the last has index 31.
  ASSERT_EQ(r["workTypes"].size(), 4u) << "土木一式, 建築一式, ほ装 and その他";
  EXPECT_EQ(r["workTypes"][0]["name"], "土木一式");
  EXPECT_EQ(r["workTypes"][3]["index"], 31);
  for (const auto& w : r["workTypes"]) {
    const double P = w["P"];
    EXPECT_GE(P, 324);
    EXPECT_LE(P, 1822);
  }
  for (const char* y : {"X1", "X12", "収益性", "健全性"})
    EXPECT_TRUE(r["Y"][y].contains("scale")) << y;

  auto three = qnorde({"--home", home, "keishin", kDemo, "--year", "42", "--m1", "1"});
  ASSERT_EQ(three.code, 0) << three.err;
  // Three-year average: a = (800,000 + 760,000) / 2, (2a + 720,000) / 3.
  EXPECT_EQ(Json::parse(three.out)["averageCompletedWorks"], 760000.0);
  // A value of 2 for --m1 is refused.
  EXPECT_NE(qnorde({"--home", home, "keishin", kDemo, "--year", "42", "--m1", "2"}).code, 0);
}

}  // namespace
