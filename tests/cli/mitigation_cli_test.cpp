/*
 * Runs `mitigation` on the demo's year 42 and checks that it returns eight results, one for each
 * setting of the three choices m1, m2 and m3, in a fixed order. Each result has numeric scores and
 * work types with P within 324 to 1822, with その他 last; Y never changes, and the average completed
 * works depend only on m1. Bad arguments give one error line and no output.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using Json = nlohmann::json;
using qn::testing::qnorde;

const std::string kDemo = "デモ建設株式会社";

using Demo = qn::testing::DemoHome;

TEST(MitigationCli, EightResultsInTheListsOrder) {
  Demo d;
  auto r = qnorde({"--home", d.home, "mitigation", kDemo, "--year", "42"});
  ASSERT_EQ(r.code, 0) << r.err;
  const Json list = Json::parse(r.out);
  // m1 changes slowest and m2 fastest: entry 2 is (0, 1, 0) and entry 3 is (0, 0, 1).
  const int order[8][3] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1},
                           {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}};
  ASSERT_EQ(list.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k) {
    // Failures are labelled 1 to 8, matching the list's positions.
    SCOPED_TRACE(k + 1);
    const Json& e = list[k];
    EXPECT_EQ(e["m1"], order[k][0]);
    EXPECT_EQ(e["m2"], order[k][1]);
    EXPECT_EQ(e["m3"], order[k][2]);
    for (const char* key : {"averageCompletedWorks", "X2", "Y", "W"})
      EXPECT_TRUE(e[key].is_number()) << key;
    ASSERT_FALSE(e["workTypes"].empty());
    EXPECT_EQ(e["workTypes"].back()["name"], "その他") << "always scored, last in the list";
    for (const auto& w : e["workTypes"]) {
      EXPECT_GE(w["P"].get<double>(), 324);
      EXPECT_LE(w["P"].get<double>(), 1822);
      EXPECT_TRUE(w.contains("index") && w.contains("X1") && w.contains("Z"));
    }
    // Y comes from the base year's books, whatever the averaging choices.
    EXPECT_EQ(e["Y"], list[0]["Y"]);
    // The demo's year 42 sold 800,000, 760,000 and 720,000: two years average
    // 780,000; three years (780,000 × 2 + 720,000) ÷ 3 = 760,000.
    EXPECT_EQ(e["averageCompletedWorks"], k < 4 ? 780000.0 : 760000.0);
  }
}

TEST(MitigationCli, UnknownYearOrFileFailsWithOneLine) {
  Demo d;
  // An unknown year, an unknown file and a missing --year; each exits non-zero with empty stdout
  // and a single stderr line.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"mitigation", kDemo, "--year", "99"},
                                             {"mitigation", "無い会社", "--year", "42"},
                                             {"mitigation", kDemo}}) {
    std::vector<std::string> full{"--home", d.home};
    full.insert(full.end(), args.begin(), args.end());
    auto r = qnorde(full);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(qn::testing::lines(r.err).size(), 1u) << r.err;
  }
}

}  // namespace
