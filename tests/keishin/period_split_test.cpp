/*
 * Checks how splitPeriods and splitPL restate period amounts of varying month lengths as three
 * twelve-month years, and how averageCompletedWorks averages those years. Periods fill the years
 * in order from the base period. A period that runs past the end of a year lends the rest to the
 * next year, and difference holds the amount taken from the following period. Fewer than 36 months
 * of periods give all zeros.
 */
#include "keishin/period_split.h"

#include <gtest/gtest.h>

namespace {

using namespace qn::keishin;

TEST(PeriodSplit, TwelveMonthYearsAreThePeriodsThemselves) {
  auto s = splitPeriods({100000, 80000, 60000}, {12, 12, 12}, 1);
  EXPECT_EQ(s.year1, 100000);
  EXPECT_EQ(s.year2, 80000);
  EXPECT_EQ(s.year3, 60000);
  EXPECT_EQ(s.difference, 0);
  EXPECT_EQ(s.average, 80000) << "three-year average";
  // Choice 0 averages the first two years, (100000 + 80000) / 2 = 90000, and choice 1 averages all
  // three, giving 80000.
  EXPECT_EQ(averageCompletedWorks(s, 0), 90000) << "two-year average";
  EXPECT_EQ(averageCompletedWorks(s, 2), 0) << "no such choice";
}

TEST(PeriodSplit, AShortPeriodSharesTheNextOnes) {
  const double a = 600, b = 1200, c = 2400, d = 4800;
  // The six-month first period borrows six months of b, so year1 = a + b/2. Each later year then
  // takes the second half of one period and the first half of the next.
  auto s = splitPeriods({a, b, c, d}, {6, 12, 12, 12}, 1);
  EXPECT_EQ(s.year1, a + b / 2);
  EXPECT_EQ(s.year2, b / 2 + c / 2);
  EXPECT_EQ(s.year3, c / 2 + d / 2);
  EXPECT_EQ(s.difference, b / 2);
}

TEST(PeriodSplit, LessThanThirtySixMonthsGivesNothing) {
  // These month totals are 24, 35, 30 and 0, all short of three years.
  for (const auto& months : std::vector<std::vector<int>>{{12, 12}, {12, 12, 11}, {6, 12, 12}, {}}) {
    auto s = splitPeriods(std::vector<double>(months.size(), 1000), months, 1);
    EXPECT_EQ(s.year1, 0);
    EXPECT_EQ(s.year3, 0);
    EXPECT_EQ(s.difference, 0);
    EXPECT_EQ(s.average, 0);
  }
}

TEST(PeriodSplit, AveragesRoundEachStepHalvesAwayFromZero) {
  PeriodSplit s;
  s.year1 = 100.5;  // 101
  s.year2 = 100.4;  // 100 → (101 + 100) / 2 = 100.5 → 101
  s.year3 = 99.5;   // 100 → (2 × 101 + 100) / 3 = 100.67 → 101
  EXPECT_EQ(averageCompletedWorks(s, 1), 101);
  EXPECT_EQ(averageCompletedWorks(s, 0), 101);
  s.year1 = -0.5;
  s.year2 = -0.4;
  EXPECT_EQ(averageCompletedWorks(s, 0), -1) << "(-1 + 0) / 2 = -0.5 → -1";
}

TEST(PLSplit, TwelveMonthPeriodsAreYearOneAndYearTwo) {
  qn::store::PLRecord base, previous;
  base.完成工事高 = 50000;
  base.材料費 = 30000;
  base.販売費及び一般管理費 = 5000;
  base.支払利息割引料 = 1000;
  base.配当金 = 300;
  previous.完成工事高 = 40000;
  // The expected profits follow from the inputs: 50000 − 30000 − 5000 = 15000, less 1000 interest
  // is 14000, and less the 300 dividend is what is carried forward.
  auto y = splitPL({base, previous}, {12, 12});
  EXPECT_EQ(y.year1.完成工事高, 50000);
  EXPECT_EQ(y.year2.完成工事高, 40000);
  EXPECT_EQ(y.year1.営業利益, 15000);
  EXPECT_EQ(y.year1.経常利益, 14000);
  EXPECT_EQ(y.year1.次期繰越利益, 14000 - 300);
  EXPECT_EQ(y.difference.完成工事高, 0);
}

TEST(PLSplit, AShortBasePeriodIsRestatedAndAnUncoveredSecondYearIsEmpty) {
  qn::store::PLRecord base, previous;
  base.完成工事高 = 30000;  // six months
  previous.完成工事高 = 48000;
  base.仕訳税 = 300;  // journal-slip tax is an input like the others
  previous.仕訳税 = 600;
  // Six months of base plus half of the twelve-month previous period gives 30000 + 48000/2 =
  // 54000, and 仕訳税 likewise gives 300 + 600/2.
  auto y = splitPL({base, previous}, {6, 12});
  EXPECT_EQ(y.year1.完成工事高, 30000 + 24000);
  EXPECT_EQ(y.difference.完成工事高, 24000);
  EXPECT_EQ(y.year1.仕訳税, 300 + 300);
  EXPECT_EQ(y.difference.仕訳税, 300);
  EXPECT_EQ(y.year2.完成工事高, 0) << "18 months do not reach a second year";
}

}  // namespace
