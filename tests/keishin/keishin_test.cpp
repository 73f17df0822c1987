/*
 * Tests computeKeishin, which evaluates one data set against the shipped score tables, along with
 * the helpers monthCounts, isNewStandard and overallScore. Each test builds a company with
 * company(), changes one input, and checks the figure that input drives. Results are compared
 * against hand-worked averages and ratios, against the ends of the X1 table, or against each
 * other. One test reuses a single table object across several computations and checks that each
 * whole result matches a computation on a fresh copy. Two tests check that the data set's work
 * types come back unchanged.
 */
#include "keishin/keishin.h"

#include <gtest/gtest.h>

#include <sstream>

#include "store/new_dataset.h"
#include "support/program_folder.h"
#include "support/score_tables_fixture.h"

namespace {

using namespace qn::keishin;
using qn::store::DataSet;

using Tables = qn::testing::ShippedScoreTables;

// A company applying for 土木一式 and 建築一式 with three twelve-month periods.
DataSet company(std::vector<double> civil) {
  // The first window count follows the number of amounts passed, so company({100000, 80000}) gives
  // only two periods of works; every period is twelve months.
  DataSet ds =
      qn::store::emptyDataSet(qn::HistoryWindow{static_cast<std::int16_t>(civil.size()), 2, 2, 2},
                              {12, 12, 12, 12, 12, 12});
  qn::store::keyNewDataSet(ds, 30);
  ds.company.会社名 = "試験建設";
  ds.company.法人または個人の区分 = "法人";
  ds.company.営業年度 = 20;
  ds.company.建設業に従事する職員の数A = 20;
  ds.company.審査基準年 = 15;
  ds.company.審査基準月 = 3;
  ds.company.審査基準日 = 31;
  // workTypes is indexed by period here and amounts by work type, so each period's amount goes to
  // work type 0, the one the results name 土木一式.
  for (std::size_t k = 0; k < civil.size(); ++k) ds.workTypes[k].works.amounts[0] = civil[k];
  // Applications for work types 0 and 2 make those two scored, and the results add index 31 after
  // them.
  ds.workTypes[0].permits.申請[0] = 1;
  ds.workTypes[0].permits.許可[0] = 2;
  ds.workTypes[0].permits.申請[2] = 1;
  // Three 1級 staff on work type 0, weighing 5 each, give the Zvalue of 15 checked below.
  ds.workTypes[0].staff.一級[0] = 3;
  // Own capital is 20,000 in the latest period and 10,000 in the previous one, so the two-period
  // average is 15,000.
  ds.bs[0].資本合計 = 20000;
  ds.bs[1].資本合計 = 10000;
  // The guard keeps an empty vector from indexing civil[0].
  ds.pl[0].完成工事高 = civil.empty() ? 0 : civil[0];
  return ds;
}

TEST(Keishin, AveragesOfCompletedWorksByTheChoice) {
  Tables tables;
  DataSet ds = company({100000, 80000, 60000});
  // m1 = 1 averages three periods, (100,000 + 80,000 + 60,000) ÷ 3 = 80,000; m1 = 0 averages the
  // latest two, (100,000 + 80,000) ÷ 2 = 90,000.
  EXPECT_EQ(computeKeishin(tables.t, {1, 0, 0}, ds).averageCompletedWorks, 80000);
  EXPECT_EQ(computeKeishin(tables.t, {0, 0, 0}, ds).averageCompletedWorks, 90000);
}

TEST(Keishin, MonthCountsOfZeroAreReturnedAsTwelveAndTheDataSetKeepsThem) {
  Tables tables;
  DataSet ds = company({100000, 80000, 60000});
  // LockFlag holds a period's month count: 6 is reported as 6, and 0 is reported as 12.
  ds.workTypes[0].works.key.LockFlag = 6;
  ds.workTypes[1].works.key.LockFlag = 0;
  const DataSet before = ds;
  auto r = computeKeishin(tables.t, {1, 0, 0}, ds);
  EXPECT_EQ(r.months, (std::vector<int>{6, 12, 12}));
  EXPECT_EQ(monthCounts(ds.workTypes), r.months);
  // Comparing against the copy shows that the 12 substituted for 0 is not written back.
  EXPECT_EQ(ds.workTypes, before.workTypes) << "nothing is written into the data set";
}

// Everything a computation derives, to compare two results whole.
std::string summary(const KeishinResult& r) {
  std::ostringstream s;
  // Seventeen significant digits, so any two doubles that differ also print differently and the
  // string comparison catches them.
  s.precision(17);
  s << r.averageCompletedWorks << ' ' << r.W1 << ' ' << r.W2 << ' ' << r.W2band << ' ' << r.W3
    << ' ' << r.W4 << ' ' << r.W << ' ' << r.ownCapital << ' ' << r.X21 << ' ' << r.staffCount
    << ' ' << r.X22 << ' ' << r.X2 << ' ' << r.y.Y.value;
  for (int m : r.months) s << " m" << m;
  for (const auto& w : r.workTypes)
    s << " | " << w.index << ' ' << w.X1 << ' ' << w.Z << ' ' << w.Zvalue << ' ' << w.P;
  return s.str();
}

// Two windows sharing one table object: each answer is the one its inputs
// give alone, whichever was computed first.
TEST(Keishin, ComputationsWithOtherChoicesAndScalesDoNotAffectEachOther) {
  DataSet raised = company({100000, 80000, 60000});
  raised.social.前年業務災害による死亡者の数 = "1";
  DataSet former = company({9000000, 7000000, 200000});
  former.social.前年業務災害による死亡者の数 = "1";
  former.company.審査基準年 = 13;
  former.company.建設業に従事する職員の数B = 40;
  former.workTypes[1].works.key.LockFlag = 0;
  // a and b differ in all three choices, and former also has an older review year, a second staff
  // count and a zero month count.
  const KeishinChoices a{1, 0, 0}, b{0, 1, 1};

  Tables shared;
  // Copies taken before any computation answer as tables on their own would.
  const Class経審Tables_Serach fresh = shared.t;
  auto alone = [&](const KeishinChoices& ch, const DataSet& ds) {
    const Class経審Tables_Serach own = fresh;
    return summary(computeKeishin(own, ch, ds));
  };
  const std::string aAlone = alone(a, raised), bAlone = alone(b, former);
  // If the two inputs gave equal summaries, the cross-checks below would prove nothing.
  ASSERT_NE(aAlone, bAlone);
  // a, b and a again on the same object; the last check pairs choice b with the other data set.
  EXPECT_EQ(summary(computeKeishin(shared.t, a, raised)), aAlone);
  EXPECT_EQ(summary(computeKeishin(shared.t, b, former)), bAlone);
  EXPECT_EQ(summary(computeKeishin(shared.t, a, raised)), aAlone);
  EXPECT_EQ(summary(computeKeishin(shared.t, b, raised)), alone(b, raised));
}

TEST(Keishin, LessThanThirtySixMonthsScoresTheLowestX1Band) {
  Tables tables;
  DataSet ds = company({100000, 80000});
  auto r = computeKeishin(tables.t, {1, 0, 0}, ds);
  // With only two periods, the three-year average asked for by m1 = 1 comes out as 0.
  EXPECT_EQ(r.averageCompletedWorks, 0);
  ASSERT_FALSE(r.workTypes.empty());
  // A zero average falls to the last entry of the X1 table, its lowest band.
  EXPECT_EQ(r.workTypes[0].X1, tables.t.tables().x1.back().score);
  EXPECT_EQ(r.X21ratio, 0) << "no completed works: no ratio";
}

TEST(Keishin, OnlyAppliedWorkTypesAndAlwaysTheOthersAreScored) {
  Tables tables;
  DataSet ds = company({100000, 80000, 60000});
  auto r = computeKeishin(tables.t, {1, 0, 0}, ds);
  std::vector<int> indexes;
  for (const auto& w : r.workTypes) indexes.push_back(w.index);
  EXPECT_EQ(indexes, (std::vector<int>{0, 2, 31}));
  EXPECT_EQ(r.workTypes[0].name, "土木一式");
  EXPECT_EQ(r.workTypes[0].permit, 2);
  EXPECT_EQ(r.workTypes[0].Zvalue, 15) << "three 1級 staff weigh 5 each";
  EXPECT_EQ(r.workTypes[0].amounts, (std::vector<double>{100000, 80000, 60000}));
}

TEST(Keishin, TheRatiosStopAt1200OkuYenButX1DoesNot) {
  Tables tables;
  // 2,000億円 a year.
  DataSet ds = company({200000000, 200000000, 200000000});
  auto r = computeKeishin(tables.t, {1, 0, 0}, ds);
  EXPECT_EQ(r.averageCompletedWorks, 200000000);
  EXPECT_EQ(r.X21ratio, 0) << "20,000 own capital over 1,200億円 rounds to 0‰";
  EXPECT_EQ(r.X22ratio, 2) << "20 staff per 1,200億円 × 100 = 1.67 → 2";
  // X1 is rated on the uncapped 2,000億円, so it reaches the first entry, the top band.
  EXPECT_EQ(r.workTypes[0].X1, tables.t.tables().x1.front().score);
}

TEST(Keishin, OwnCapitalAveragedOverTwoPeriodsAfterAppropriation) {
  Tables tables;
  DataSet ds = company({100000, 80000, 60000});
  // m2 = 1 averages 20,000 and 10,000 to 15,000.
  EXPECT_EQ(computeKeishin(tables.t, {1, 1, 0}, ds).ownCapital, 15000);
  ds.pl[0].配当金 = 1000;
  ds.pl[0].役員賞与 = 500;
  // m2 = 0 takes the base period after appropriation: 20,000 − 1,000 − 500 = 18,500.
  EXPECT_EQ(computeKeishin(tables.t, {1, 0, 0}, ds).ownCapital, 18500);
}

TEST(Keishin, TheReviewDateChoosesTheX1Scale) {
  Tables tables;
  DataSet ds = company({100000, 80000, 60000});
  ds.company.審査基準年 = 14;
  ds.company.審査基準月 = 3;
  ds.company.審査基準日 = 31;
  // Year 14, month 3, day 31 counts as the new standard, and one day earlier does not; the same
  // works then score a higher X1.
  EXPECT_TRUE(isNewStandard(ds.company));
  const double raised = computeKeishin(tables.t, {1, 0, 0}, ds).workTypes[0].X1;
  ds.company.審査基準日 = 30;
  EXPECT_FALSE(isNewStandard(ds.company));
  const double former = computeKeishin(tables.t, {1, 0, 0}, ds).workTypes[0].X1;
  EXPECT_GT(raised, former);
}

TEST(Keishin, PIsHeldBetween324And1822) {
  // The weighted sum 0.35 × 2565 + 0.1 × 1000 + 0.2 × 1500 + 0.2 × 2000 + 0.15 × 1000 = 1847.75 is
  // clamped to 1822, and all zeros are raised to 324.
  EXPECT_EQ(overallScore(2565, 1000, 1500, 2000, 1000), 1822);
  EXPECT_EQ(overallScore(0, 0, 0, 0, 0), 324);
  // Within the range the weights apply unchanged: 0.35 × 1000, 0.1 × 800, 0.2 × 700, 0.2 × 900 and
  // 0.15 × 600.
  EXPECT_DOUBLE_EQ(overallScore(1000, 800, 700, 900, 600), 350 + 80 + 140 + 180 + 90);
}

}  // namespace
