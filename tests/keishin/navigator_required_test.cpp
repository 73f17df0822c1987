// The X2 tab's reverse calculation: the own capital or staff count that a
// score's band needs.
#include <gtest/gtest.h>

#include "keishin/navigator.h"
#include "navigator_fixture.h"

namespace {

using namespace qn::keishin;
using qn::testing::DemoNavigatorData;

// Completed works of 5億円 in every period: one work type, 500,000 thousand yen.
void fiveHundredMillion(qn::store::DataSet& ds) {
  for (auto& period : ds.workTypes) {
    period.works.amounts.fill(0);
    period.works.amounts[0] = 500000;
  }
}

TEST(NaviRequired, StaffForABand) {
  DemoNavigatorData d;
  fiveHundredMillion(d.ds);
  d.ds.company.激変緩和職員数 = 0;
  KeishinNavigator nav(d.tables(), d.ds);
  ASSERT_EQ(nav.scores().completedWorks, 500000);
  // Score 1 is the band from 76: 5 × 76 ÷ 100 = 3.8 staff, so 4 are needed;
  // 4 give a ratio of 80, 5 one of 100, past the band's 84.
  const auto r = nav.requiredX22(1);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->ratioLower, 76);
  EXPECT_EQ(r->ratioUpper, 84);
  EXPECT_DOUBLE_EQ(r->required, 3.8);
  EXPECT_DOUBLE_EQ(r->baseNeeded, 3.8);
  EXPECT_EQ(r->lowerBound, 4);
  EXPECT_EQ(r->upperBound, 4);
}

// With the two-period average the base date needs 2 × required − previous.
TEST(NaviRequired, StaffWithTheTwoPeriodAverage) {
  DemoNavigatorData d;
  fiveHundredMillion(d.ds);
  d.ds.company.激変緩和職員数 = 1;
  d.ds.company.建設業に従事する職員の数B = 1;
  KeishinNavigator nav(d.tables(), d.ds);
  const auto r = nav.requiredX22(1);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->previous, 1);
  EXPECT_DOUBLE_EQ(r->baseNeeded, 2 * 3.8 - 1);
  // (7 + 1) ÷ 2 = 4 staff give 80; (6 + 1) ÷ 2 = 3.5 give 70.
  EXPECT_EQ(r->lowerBound, 7);
  EXPECT_EQ(nav.x22For(7), 1);
  EXPECT_EQ(nav.x22For(6), 0);
}

TEST(NaviRequired, ScoresTheTableDoesNotHoldGiveNothing) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  EXPECT_FALSE(nav.requiredX21(0).has_value());  // the bottom band has no bound to aim for
  EXPECT_FALSE(nav.requiredX21(99).has_value());
  EXPECT_FALSE(nav.requiredX22(-1).has_value());
}

// For every band of both tables and both averaging choices: the lower bound
// found gives the score and one less does not; the upper bound gives the
// score and one more does not.
TEST(NaviRequired, BoundsRoundTrip) {
  for (std::int16_t averaged : {0, 1}) {
    DemoNavigatorData d;
    d.ds.company.激変緩和自己資本額 = averaged;
    d.ds.company.激変緩和職員数 = averaged;
    KeishinNavigator nav(d.tables(), d.ds);
    std::vector<double> upper, lower, scores;
    for (bool x21 : {true, false}) {
      int exact = 0;
      if (x21)
        d.tables().X21TableTran(upper, lower, scores);
      else
        d.tables().X22TableTran(upper, lower, scores);
      ASSERT_GT(scores.size(), 2u);
      for (std::size_t k = 0; k + 1 < scores.size(); ++k) {
        const double score = scores[k];
        const auto r = x21 ? nav.requiredX21(score) : nav.requiredX22(score);
        ASSERT_TRUE(r.has_value()) << score;
        const auto at = [&](double v) { return x21 ? nav.x21For(v) : nav.x22For(v); };
        const std::string what = std::string(x21 ? "X21 " : "X22 ") + std::to_string(score) +
                                 (averaged ? " averaged" : "");
        EXPECT_LT(at(r->lowerBound - 1), score) << what;
        EXPECT_EQ(r->openTop, k == 0) << what;
        if (r->exact) {
          EXPECT_EQ(at(r->lowerBound), score) << what;
          ++exact;
        } else {
          EXPECT_GT(at(r->lowerBound), score) << what;
        }
        if (k == 0) {
          EXPECT_FALSE(r->upperBound.has_value()) << what;
        } else {
          ASSERT_TRUE(r->upperBound.has_value()) << what;
          EXPECT_EQ(r->exact, *r->upperBound >= r->lowerBound) << what;
          EXPECT_LE(at(*r->upperBound), score) << what;
          EXPECT_GT(at(*r->upperBound + 1), score) << what;
        }
      }
      // Own capital counts in thousands of yen: every band is within reach.
      if (x21) {
        EXPECT_EQ(exact, static_cast<int>(scores.size()) - 1);
      }
    }
  }
}

// The bound found, reached through the measures, gives the score.
TEST(NaviRequired, OwnCapitalReachedByMeasures) {
  DemoNavigatorData d;
  d.ds.company.激変緩和自己資本額 = 0;
  KeishinNavigator nav(d.tables(), d.ds);
  const double target = nav.scores().X21 + 1;
  const auto r = nav.requiredX21(target);
  ASSERT_TRUE(r.has_value());
  const double gap = r->lowerBound - nav.scores().ownCapital;
  const NaviState opened = nav.snapshot();

  nav.stepMeasure(24, gap - 1);  // 資本の増加, one short
  EXPECT_LT(nav.scores().X21, target);
  nav.restore(opened);
  nav.stepMeasure(24, gap);
  EXPECT_EQ(nav.scores().X21, target);
}

}  // namespace
