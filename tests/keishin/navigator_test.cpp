#include "keishin/navigator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "navigator_fixture.h"

namespace {

using namespace qn::keishin;
using qn::testing::DemoNavigatorData;

constexpr int kIncrease = 0, kDecrease = kNaviItemCount;
constexpr int k受取勘定 = 12, k現預金 = 23, k資本 = 24;

TEST(KeishinNavigator, OpensWithTheEvaluationOfTheDataSet) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  const KeishinResult r = computeKeishin(d.tables(), storedChoices(d.ds.company), d.ds);
  ASSERT_FALSE(nav.workTypes().empty());
  ASSERT_EQ(nav.workTypes().size(), r.workTypes.size());
  EXPECT_TRUE(nav.balanced());
  const NaviScores& s = nav.scores();
  EXPECT_EQ(s.completedWorks, r.averageCompletedWorks);
  EXPECT_EQ(s.X21, r.X21);
  EXPECT_EQ(s.X22, r.X22);
  EXPECT_EQ(s.X2, r.X2);
  EXPECT_EQ(s.W, r.W);
  EXPECT_EQ(s.Z, r.workTypes[0].Z);
  EXPECT_EQ(s.X1, r.workTypes[0].X1);
  EXPECT_NEAR(s.Y, r.y.Y.value, 1);
  EXPECT_EQ(nav.selectedWorkType().P, std::round(s.P));
}

// The choices changed in the navigator give the scores a navigator opened
// with them gives, before and after a measure.
TEST(KeishinNavigator, ChoicesChangedInTheNavigatorAreThoseItComputesWith) {
  DemoNavigatorData d;
  const KeishinChoices cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {0, 0, 0}};
  for (const KeishinChoices& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m1 << c.m2 << c.m3);
    KeishinNavigator changed(d.tables(), d.ds, std::nullopt, KeishinChoices{0, 0, 0});
    changed.setChoices(c);
    KeishinNavigator opened(d.tables(), d.ds, std::nullopt, c);
    auto same = [&] {
      const NaviScores &a = changed.scores(), &b = opened.scores();
      EXPECT_EQ(a.X1, b.X1);
      EXPECT_EQ(a.X2, b.X2);
      EXPECT_EQ(a.Z, b.Z);
      EXPECT_EQ(a.W, b.W);
      EXPECT_DOUBLE_EQ(a.P, b.P);
      EXPECT_EQ(changed.state().choices.m1, c.m1);
    };
    same();
    changed.stepCompletedWorks(50000);
    opened.stepCompletedWorks(50000);
    same();
  }
  KeishinNavigator two(d.tables(), d.ds, std::nullopt, KeishinChoices{0, 0, 0});
  KeishinNavigator three(d.tables(), d.ds, std::nullopt, KeishinChoices{1, 0, 0});
  EXPECT_NE(two.scores().completedWorks, three.scores().completedWorks)
      << "the demonstration company's averages differ, so the check above means something";
}

// Starting from a balanced B/S, 受取勘定 +100 and then 現金預金 −100 balance
// again and make one slip; its title names the last measure newly chosen.
TEST(KeishinNavigator, TwoStepsThatBalanceMakeOneSlip) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  ASSERT_TRUE(nav.balanced());
  const double assets = nav.assetsTotal();

  const NaviStepResult first = nav.stepRow(NaviRow::受取勘定, 100);
  EXPECT_TRUE(first.posted);
  EXPECT_FALSE(first.balanced);
  EXPECT_FALSE(first.slipBuilt);
  EXPECT_EQ(nav.assetsTotal(), assets + 100);
  EXPECT_TRUE(nav.state().slips.empty());

  const NaviStepResult second = nav.stepRow(NaviRow::現金預金, -100);
  EXPECT_TRUE(second.balanced);
  EXPECT_TRUE(second.slipBuilt);
  EXPECT_EQ(nav.assetsTotal(), assets);
  ASSERT_EQ(nav.state().slips.size(), 1u);
  const NaviSlip& slip = nav.state().slips[0];
  EXPECT_EQ(slip.title, "経審ナビ仕訳 現預金の減少 ");
  EXPECT_EQ(slip.number, 1);
  ASSERT_EQ(slip.debit.size(), 1u);
  ASSERT_EQ(slip.credit.size(), 1u);
  EXPECT_EQ(slip.debit[0].account, "受取勘定");
  EXPECT_EQ(slip.debit[0].amount, 100);
  EXPECT_EQ(slip.credit[0].account, "現金預金");
  EXPECT_EQ(slip.credit[0].amount, 100);
  EXPECT_EQ(slip.lineCount, 1u);
  EXPECT_TRUE(nav.state().changed.slips);

  // The next group takes slip number 2; the title lists every number's title.
  nav.stepMeasure(k資本 + kIncrease, 300);
  nav.stepMeasure(k現預金 + kIncrease, 300);
  ASSERT_EQ(nav.state().slips.size(), 2u);
  EXPECT_EQ(nav.state().slips[1].number, 2);
  EXPECT_EQ(nav.state().slips[1].title, "経審ナビ仕訳 現預金の減少 現預金の増加 ");
  EXPECT_EQ(nav.state().slips[1].debit[0].account, "現金預金");
  EXPECT_EQ(nav.state().slips[1].credit[0].account, "増減資");
}

// Out of balance by 300, a step of +1000 on 現金預金 is cut to the 300 that
// balances the B/S.
TEST(KeishinNavigator, AStepPastTheBalanceIsCut) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  const double assets = nav.assetsTotal();
  nav.stepMeasure(k資本 + kIncrease, 300);
  EXPECT_EQ(nav.liabilitiesAndCapitalTotal(), assets + 300);
  EXPECT_FALSE(nav.balanced());

  const NaviStepResult r = nav.stepRow(NaviRow::現金預金, 1000);
  EXPECT_EQ(r.applied, 300);
  EXPECT_TRUE(r.balanced);
  EXPECT_TRUE(r.slipBuilt);
  EXPECT_EQ(nav.assetsTotal(), assets + 300);
  EXPECT_EQ(nav.state().slips.back().debit[0].amount, 300);

  // A step that stays on its side is not cut.
  nav.stepMeasure(k資本 + kIncrease, 500);
  EXPECT_EQ(nav.stepRow(NaviRow::現金預金, 200).applied, 200);
}

TEST(KeishinNavigator, TheBalancePromptAsksWhenTheSameItemNarrowsTheGap) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  nav.stepMeasure(k資本 + kIncrease, 500);
  EXPECT_TRUE(nav.stepRow(NaviRow::受取勘定, 100).question.empty());  // first step of the item
  EXPECT_EQ(nav.stepRow(NaviRow::受取勘定, 100).question, "科目 受取勘定 で貸借を一致させますか。");
  nav.setBalancePrompt(false);
  EXPECT_TRUE(nav.stepRow(NaviRow::受取勘定, 100).question.empty());
}

TEST(KeishinNavigator, OutOfRangeValuesBeep) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  const NaviState before = nav.snapshot();
  const NaviStepResult tooLarge = nav.stepRow(NaviRow::受取勘定, qn::kInputLimit);
  EXPECT_TRUE(tooLarge.beeped);
  EXPECT_FALSE(tooLarge.posted);
  EXPECT_EQ(nav.assetsTotal(), before.bs.p資産合計());

  // Below zero: the value becomes 0.
  const double cash = nav.balanceOf("現金預金");
  ASSERT_GT(cash, 0);
  const NaviStepResult tooSmall = nav.stepRow(NaviRow::現金預金, -(cash + 5000));
  EXPECT_TRUE(tooSmall.beeped);
  EXPECT_EQ(tooSmall.applied, -cash);
  EXPECT_EQ(nav.balanceOf("現金預金"), 0);
}

// With counter mode the amount is spread over the enabled counter accounts
// in proportion to their balances and booked on the other side.
TEST(KeishinNavigator, CounterModeSpreadsOverTheCounterAccounts) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  const NaviMeasure& m = nav.state().measures[0];
  std::vector<double> balances;
  for (const NaviCounter& c : m.counters) balances.push_back(nav.balanceOf(c.account));
  const std::vector<double> shares = distributeNaviAmount(1000, 1, balances, {});
  const double cash = nav.balanceOf("現金預金");

  EXPECT_TRUE(nav.postMeasure(0, 1000, 0, true));
  const NaviMeasure& posted = nav.state().measures[0];
  EXPECT_EQ(posted.selected, 1);
  double total = 0;
  for (std::size_t k = 0; k < posted.counters.size(); ++k) {
    EXPECT_EQ(posted.counters[k].amount, shares[k]) << posted.counters[k].account;
    EXPECT_EQ(posted.counters[k].balance, balances[k]);
    total += posted.counters[k].amount;
  }
  EXPECT_EQ(total, 1000);
  EXPECT_EQ(nav.balanceOf("現金預金"), cash + shares[2]);
  EXPECT_EQ(nav.state().increasePosted.title, "完成工事高の増加経審ナビ");
  EXPECT_EQ(nav.state().increasePosted.lines.size(), 6u);

  // Without an enabled counter account the measure is refused.
  NaviState s = nav.snapshot();
  for (NaviCounter& c : s.measures[k受取勘定].counters) c.enabled = false;
  nav.restore(s);
  const auto refused = nav.postMeasure(k受取勘定, 100, 0, true);
  EXPECT_EQ(refused.reason(), qn::Reason::Refused);
  EXPECT_EQ(refused.failure().message, "おかしい仕訳け");
  EXPECT_EQ(nav.state().measures[k受取勘定].selected, 0);
}

// A capital increase of the demonstration company raises own capital and
// with it X21, X2 and P of the chosen work type; the cash side balances it.
TEST(KeishinNavigator, ACapitalIncreaseRaisesP) {
  DemoNavigatorData d;
  d.ds.company.激変緩和自己資本額 = 0;
  KeishinNavigator nav(d.tables(), d.ds);
  const NaviScores before = nav.scores();
  const auto band = nav.requiredX21(before.X21 + 2);
  ASSERT_TRUE(band.has_value());
  const double increase = band->lowerBound - before.ownCapital;
  ASSERT_GT(increase, 0);

  nav.stepMeasure(k資本 + kIncrease, increase);
  const NaviStepResult r = nav.stepMeasure(k現預金 + kIncrease, increase);
  EXPECT_TRUE(r.slipBuilt);
  EXPECT_EQ(nav.scores().ownCapital, before.ownCapital + increase);
  EXPECT_EQ(nav.scores().X21, before.X21 + 2);
  EXPECT_GT(nav.scores().X2, before.X2);
  EXPECT_GT(nav.scores().P, before.P);
  EXPECT_GT(nav.selectedWorkType().P, std::round(before.P));
}

TEST(KeishinNavigator, MoreTechnicalStaffRaiseZAndP) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  ASSERT_TRUE(nav.selectWorkType(nav.workTypes().back().index));
  const NaviWorkType w = nav.selectedWorkType();
  const NaviScores before = nav.scores();
  nav.setStaff(static_cast<std::int16_t>(w.staff[0] + 20), w.staff[1], w.staff[2]);
  EXPECT_TRUE(nav.state().changed.staff);
  EXPECT_GT(nav.scores().Zvalue, before.Zvalue);
  EXPECT_GT(nav.scores().Z, before.Z);
  EXPECT_GT(nav.scores().P, before.P);
  // Only the staff figures moved.
  EXPECT_EQ(nav.scores().X2, before.X2);
  EXPECT_EQ(nav.scores().Y, before.Y);
  EXPECT_FALSE(nav.state().changed.financial);
  EXPECT_FALSE(nav.selectWorkType(-1));
}

TEST(KeishinNavigator, CompletedWorksMoveX1AndTheSelectedWorkType) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  const NaviWorkType w = nav.selectedWorkType();
  const double sales = nav.balanceOf("完成工事高");
  const NaviState opened = nav.snapshot();
  const NaviStepResult r = nav.stepCompletedWorks(500000);
  EXPECT_TRUE(r.posted);
  EXPECT_EQ(nav.selectedWorkType().amounts[0], w.amounts[0] + 500000);
  EXPECT_EQ(nav.balanceOf("完成工事高"), sales + 500000);
  EXPECT_GE(nav.scores().X1, w.X1);
  EXPECT_EQ(nav.state().measures[0].selected, 1);

  // Never below zero: the work type's amount is the floor (from a balanced
  // B/S, so that no balance cut applies).
  nav.restore(opened);
  const NaviStepResult down = nav.stepCompletedWorks(-1e9 + 1);
  EXPECT_TRUE(down.beeped);
  EXPECT_EQ(nav.selectedWorkType().amounts[0], 0);
}

TEST(KeishinNavigator, SocialEditsMoveW) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  const NaviScores before = nav.scores();
  NaviSocial s = nav.social();
  s.record.雇用保険加入の有無 = s.record.雇用保険加入の有無 == "有" ? "無" : "有";
  nav.setSocial(s);
  EXPECT_TRUE(nav.state().changed.social);
  EXPECT_NE(nav.scores().W1, before.W1);
  nav.setSocial(NaviSocial{d.ds.social, d.ds.company.営業年度});
  EXPECT_EQ(nav.scores(), before);
}

// "元に戻す" builds the state again from the data set: the selection stays,
// measures and slips go. A snapshot restored undoes every step since.
TEST(KeishinNavigator, SnapshotRestoreAndReset) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  ASSERT_TRUE(nav.selectWorkType(nav.workTypes().back().index));
  const NaviScores opened = nav.scores();
  const NaviState snap = nav.snapshot();

  nav.stepMeasure(k資本 + kIncrease, 50000);
  nav.stepMeasure(k現預金 + kIncrease, 50000);
  nav.setStaff(50, 0, 0);
  ASSERT_EQ(nav.state().slips.size(), 1u);
  ASSERT_NE(nav.scores(), opened);

  nav.restore(snap);
  EXPECT_EQ(nav.scores(), opened);
  EXPECT_TRUE(nav.state().slips.empty());

  nav.stepMeasure(k資本 + kDecrease, 100);
  nav.reset();
  EXPECT_EQ(nav.selectedWorkType().index, nav.workTypes().back().index);
  EXPECT_EQ(nav.scores(), opened);
  EXPECT_EQ(nav.state().slipNumber, 0);
  EXPECT_EQ(nav.state().measures, buildNaviMeasures());
  EXPECT_EQ(nav.state().changed, NaviChanged{});
}

// A slip's line on an aggregate account becomes lines on its accounts,
// spread by their balances.
TEST(KeishinNavigator, JournalLinesSplitAggregates) {
  DemoNavigatorData d;
  KeishinNavigator nav(d.tables(), d.ds);
  nav.stepRow(NaviRow::受取勘定, 1000);
  nav.stepRow(NaviRow::現金預金, -1000);
  const std::vector<qn::finance::Slip> slips = nav.journalSlips();
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_EQ(slips[0].title, "経審ナビ仕訳 現預金の減少 ");
  EXPECT_EQ(slips[0].number, 1);
  const std::vector<qn::finance::SlipLine>& lines = slips[0].lines;
  ASSERT_FALSE(lines.empty());
  for (const qn::finance::SlipLine& l : lines) EXPECT_NE(l.debitAccount, "受取勘定");
  const qn::finance::SlipTotals t = qn::finance::slipTotals(lines);
  EXPECT_EQ(t.debit, 1000);
  EXPECT_EQ(t.credit, 1000);
  EXPECT_EQ(lines[0].creditAccount, "現金預金");
}

// In a simulation each step's tax change goes to the P/L tax and to
// 未払法人税等: the liabilities and capital grow by the whole step.
TEST(KeishinNavigator, SimulationStepsCarryTheTaxChange) {
  DemoNavigatorData d(1);
  ASSERT_TRUE(d.linkage.has_value());
  KeishinNavigator nav(d.tables(), d.ds, d.linkage);
  const double tax = nav.state().pl.p法人税住民税及び事業税();
  const double unpaid = nav.state().bs.p未払法人税等();
  const double total = nav.liabilitiesAndCapitalTotal();
  nav.stepMeasure(8, 100000);  // 特別利益の増加
  const double taxAfter = nav.state().pl.p法人税住民税及び事業税();
  EXPECT_GT(taxAfter, tax);
  EXPECT_EQ(nav.state().bs.p未払法人税等() - unpaid, taxAfter - tax);
  EXPECT_NEAR(nav.liabilitiesAndCapitalTotal(), total + 100000, 1e-6);

  // The real data does not link.
  KeishinNavigator real(d.tables(), d.real);
  const double realTax = real.state().pl.p法人税住民税及び事業税();
  real.stepMeasure(8, 100000);
  EXPECT_EQ(real.state().pl.p法人税住民税及び事業税(), realTax);
}

}  // namespace
