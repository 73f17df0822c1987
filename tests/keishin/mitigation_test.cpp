/*
 * Tests mitigationResults, which evaluates one data set under all eight combinations of the three
 * choices m1, m2 and m3 and numbers the results from 1. The company is built so that every choice
 * shifts a figure of its own. This lets the expected table name each combination's average, own
 * capital, staff count and Z. A further test recomputes every combination on freshly initialised
 * tables and requires identical scores. The last test checks that every part of the data set is
 * left as it was.
 */
#include "keishin/mitigation.h"

#include <gtest/gtest.h>

#include "store/new_dataset.h"
#include "support/program_folder.h"
#include "support/score_tables_fixture.h"

namespace {

using namespace qn::keishin;
using qn::store::DataSet;

using Tables = qn::testing::ShippedScoreTables;

// Every choice moves its own figure: completed works 100,000 / 80,000 /
// 60,000 (three-year 80,000, two-year 90,000), own capital 20,000 and 10,000
// (two-period 15,000), staff 20 and 10 (two-count 15), and technical staff
// that differ between the periods.
DataSet company() {
  // Three periods of works and two of each other record, all twelve months long.
  DataSet ds = qn::store::emptyDataSet(qn::HistoryWindow{3, 2, 2, 2}, {12, 12, 12, 12, 12, 12});
  qn::store::keyNewDataSet(ds, 30);
  ds.company.会社名 = "試験建設";
  ds.company.法人または個人の区分 = "法人";
  ds.company.営業年度 = 20;
  ds.company.建設業に従事する職員の数A = 20;
  ds.company.建設業に従事する職員の数B = 10;
  ds.company.審査基準年 = 15;
  ds.company.審査基準月 = 3;
  ds.company.審査基準日 = 31;
  const double civil[] = {100000, 80000, 60000};
  for (std::size_t k = 0; k < 3; ++k) ds.workTypes[k].works.amounts[0] = civil[k];
  ds.workTypes[0].permits.申請[0] = 1;
  // Six 1級 in the latest period score 30 and two in the previous period score 10, so the average
  // taken under m3 = 1 is 20.
  ds.workTypes[0].staff.一級[0] = 6;
  ds.workTypes[1].staff.一級[0] = 2;
  ds.bs[0].資本合計 = 20000;
  ds.bs[1].資本合計 = 10000;
  ds.pl[0].完成工事高 = 100000;
  ds.pl[1].完成工事高 = 80000;
  return ds;
}

TEST(Mitigation, EightCombinationsInTheListsOrderEachWithItsOwnFigures) {
  Tables tables;
  DataSet ds = company();
  const auto results = mitigationResults(tables.t, ds);
  struct Expected {
    std::int16_t m1, m2, m3;
    double average, ownCapital, staffCount;
  };
  // m1 changes slowest, then m3, while m2 alternates on every row.
  const Expected expected[] = {
      {0, 0, 0, 90000, 20000, 20},
      {0, 1, 0, 90000, 15000, 20},
      {0, 0, 1, 90000, 20000, 15},
      {0, 1, 1, 90000, 15000, 15},
      {1, 0, 0, 80000, 20000, 20},
      // 6: three-year average, two-period own capital, the base date's staff.
      {1, 1, 0, 80000, 15000, 20},
      {1, 0, 1, 80000, 20000, 15},
      {1, 1, 1, 80000, 15000, 15},
  };
  ASSERT_EQ(results.size(), std::size(expected));
  for (std::size_t k = 0; k < results.size(); ++k) {
    SCOPED_TRACE("combination " + std::to_string(k + 1));
    const auto& m = results[k];
    const auto& e = expected[k];
    // Numbers run from 1 in the list's order.
    EXPECT_EQ(m.number, static_cast<int>(k + 1));
    EXPECT_EQ((std::array<std::int16_t, 3>{m.choices.m1, m.choices.m2, m.choices.m3}),
              (std::array<std::int16_t, 3>{e.m1, e.m2, e.m3}));
    // The result also records the triple it was computed with.
    EXPECT_EQ(m.result.choices, (std::array<std::int16_t, 3>{e.m1, e.m2, e.m3}));
    EXPECT_EQ(m.result.averageCompletedWorks, e.average);
    EXPECT_EQ(m.result.ownCapital, e.ownCapital);
    EXPECT_EQ(m.result.staffCount, e.staffCount);
    // Only work type 0 was applied for, so besides it only the always-scored その他 appears.
    ASSERT_EQ(m.result.workTypes.size(), 2u) << "土木一式 and その他";
    // Z of 土木一式: six 1級 (30), averaged with two 1級 (10) under m3 = 1.
    EXPECT_EQ(m.result.workTypes[0].Zvalue, e.m3 == 1 ? 20 : 30);
  }
}

TEST(Mitigation, EachResultIsTheEvaluationOfItsCombinationAlone) {
  // The combinations are computed one after another on one table object:
  // none may leak into the next (the X1 scale, the works W2 is rated against).
  Tables tables;
  DataSet ds = company();
  const auto results = mitigationResults(tables.t, ds);
  for (auto it = results.rbegin(); it != results.rend(); ++it) {
    SCOPED_TRACE("combination " + std::to_string(it->number));
    DataSet fresh = company();
    // A separate table object initialised from the fixture's password and source database, with 0
    // from ClsInitalize required before use.
    Class経審Tables_Serach alone;
    alone.SetPassWord(tables.pf.password);
    alone.DataBaseName(tables.pf.ctx.sourceDatabase());
    ASSERT_EQ(alone.ClsInitalize(), 0);
    const KeishinResult r = computeKeishin(alone, it->choices, fresh);
    EXPECT_EQ(it->result.X2, r.X2);
    EXPECT_EQ(it->result.W, r.W);
    ASSERT_EQ(it->result.workTypes.size(), r.workTypes.size());
    for (std::size_t i = 0; i < r.workTypes.size(); ++i) {
      EXPECT_EQ(it->result.workTypes[i].X1, r.workTypes[i].X1);
      EXPECT_EQ(it->result.workTypes[i].P, r.workTypes[i].P);
    }
  }
}

TEST(Mitigation, TheDataSetIsLeftAsItWas) {
  Tables tables;
  DataSet ds = company();
  // Zero month counts must read as 12 in the results while staying 0 in the data set.
  for (auto& w : ds.workTypes) w.works.key.LockFlag = 0;
  const DataSet expected = ds;
  const auto results = mitigationResults(tables.t, ds);
  EXPECT_EQ(results.front().result.months, (std::vector<int>{12, 12, 12}));
  EXPECT_EQ(ds.workTypes, expected.workTypes);
  EXPECT_EQ(ds.company, expected.company);
  EXPECT_EQ(ds.pl, expected.pl);
  EXPECT_EQ(ds.bs, expected.bs);
  EXPECT_EQ(ds.social, expected.social);
}

}  // namespace
