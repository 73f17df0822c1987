#include "finance/cash_flow_statement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qn::finance::損益計算書;
using qn::finance::貸借対照表;
using qn::finance::CashFlowStatement;
using qn::finance::PeriodPair;

// Two periods with a little of everything the statement reads. The rows
// below were worked out by hand from these figures (thousands of yen).
PeriodPair handWorkedPeriods() {
  PeriodPair d;
  貸借対照表& bp = d.bsPrevious;
  bp.p現預金(1000);
  bp.p受取手形(200);
  bp.p売掛金(100);
  bp.p完成工事未収入金(300);
  bp.p未成工事支出金(150);
  bp.p未成工事受入金(50);
  bp.p有価証券(40);
  bp.pその他流動資産(60);
  bp.p有形固定資産(900);
  bp.p土地(400);
  bp.p投資有価証券(100);
  bp.p保険積立金(50);
  bp.pその他固定資産(10);
  bp.p支払手形(100);
  bp.p工事未払金(200);
  bp.p未払金(30);
  bp.pその他流動負債(20);
  bp.p未払法人税等(40);
  bp.p短期借入金(500);
  bp.p長期借入金(800);
  bp.p資本金(1000);
  bp.BsAcction();

  貸借対照表& b = d.bs;
  b.p現預金(1234);
  b.p受取手形(250);
  b.p売掛金(120);
  b.p完成工事未収入金(280);
  b.p未成工事支出金(210);
  b.p未成工事受入金(60);
  b.p有価証券(40);
  b.pその他流動資産(90);
  b.p短期貸付金(10);
  b.p評価差額金(5);
  b.p有形固定資産(1000);
  b.p土地(450);
  b.p投資有価証券(130);
  b.p長期貸付金(25);
  b.p保険積立金(65);
  b.pその他固定資産(10);
  b.p無形固定資産(7);
  b.p繰延資産合計(3);
  b.p支払手形(130);
  b.p工事未払金(190);
  b.p買掛金(15);
  b.p未払金(35);
  b.pその他流動負債(25);
  b.p未払法人税等(60);
  b.pその他固定負債(12);
  b.p債務免除益(8);
  b.p短期借入金(450);
  b.p長期借入金(900);
  b.p社債(100);
  b.p資本金(1200);
  b.p資本準備金(50);
  b.p自己株式(-30);
  b.BsAcction();

  // The previous closing decided a dividend of 50 and bonuses of 20.
  損益計算書& pp = d.plPrevious;
  pp.p受取手形割引高(100);
  pp.p配当金F(50);
  pp.p役員賞与F(20);
  // What the base period itself decides is paid only in the next one.
  pp.p配当金(999);
  pp.p役員賞与(999);
  pp.PLAcction();

  // 完成工事高 1,000 − 材料費 700 = 営業利益 300; − tax 100 = 当期利益 200.
  損益計算書& p = d.pl;
  p.p完成工事高(1000);
  p.p材料費(700);
  p.p法人税住民税及び事業税(100);
  p.p当期減価償却費(70);
  p.p引当金増減額(15);
  p.p受取手形割引高(130);
  p.p調整額(5);
  p.p配当金F(777);
  p.p役員賞与F(777);
  p.PLAcction();
  return d;
}

TEST(CashFlowStatement, HandWorkedRows) {
  const CashFlowStatement cf = CashFlowStatement::of(handWorkedPeriods());
  struct Expected {
    int row;
    double amount;
  };
  const Expected expected[] = {
      {2, 200},    // 当期利益
      {4, 70},     // 減価償却費
      {5, 15},     // 引当金増減額
      {7, -8},     // − 債務免除益
      {9, -100},   // −[(250 + 120 + 130) − (200 + 100 + 100)]
      {10, 20},    // −(280 − 300)
      {11, -50},   // −[(210 − 60) − (150 − 50)]
      {12, -35},   // −[(40 + 90 + 10 − 5) − (40 + 60)]
      {13, 35},    // (130 + 190 + 15) − (100 + 200)
      {14, 50},    // (35 + 25 + 12 + 60 + 8) − (30 + 20 + 40)
      {15, -20},   // − the previous closing's 役員賞与
      {16, 177},   // 2, 4, 5, 7, 9 … 15
      {17, -120},  // −[70 + (1,000 − 450) − (900 − 400)]
      {18, -50},   // −(450 − 400)
      {19, -30},   // −(130 − 100)
      {20, -25},   // −(25 − 0)
      {21, -15},   // −(65 − 50)
      {22, -10},   // −[(10 + 7 + 3) − 10]
      {23, -250},  // 17 … 22
      {24, -73},   // 177 − 250
      {25, -50},   // 450 − 500
      {26, 30},    // 130 − 100
      {27, 100},   // 900 − 800
      {28, 100},   // 100 − 0
      {29, 250},   // (1,200 + 50) − 1,000
      {30, -30},   // −30 − 0
      {31, -55},   // −(50 + 5)
      {32, 345},   // 25 … 31
      {33, 272},   // 177 − 250 + 345
      {34, 1000},  // previous 現金預金
      {35, 1272},  // 272 + 1,000
      {36, 1234},  // base 現金預金, printed beside row 35 for the reader
  };
  for (const Expected& e : expected) EXPECT_DOUBLE_EQ(cf.line(e.row).current, e.amount) << e.row;
  for (int heading : {3, 6, 8}) {
    EXPECT_TRUE(cf.line(heading).heading);
    EXPECT_EQ(cf.line(heading).current, 0);
  }
}

TEST(CashFlowStatement, RowsTwoToThirtySixWithTheirLabels) {
  const CashFlowStatement cf = CashFlowStatement::of(PeriodPair{});
  ASSERT_EQ(cf.lines().size(), 35u);
  for (int row = 2; row <= 36; ++row) EXPECT_EQ(cf.lines()[row - 2].row, row);
  EXPECT_EQ(cf.line(2).label, "（１）当期利益");
  EXPECT_EQ(cf.line(11).label, "３．立替工事等の増減（△）");
  EXPECT_EQ(cf.line(24).label, "フリーC／F合計（Ⅰ＋Ⅱ）");
  EXPECT_EQ(cf.line(33).label, "キャッシュの増減 (Ⅰ + Ⅱ + Ⅲ)");
  EXPECT_EQ(cf.line(36).label, "検算 (B / Sの現金預金と照合)");
  EXPECT_FALSE(cf.line(2).heading);
  EXPECT_THROW(cf.line(1), std::out_of_range);
  EXPECT_THROW(cf.line(37), std::out_of_range);
}

// A rise of 100 in one B/S item of the base period, all else equal: an
// asset that grows has absorbed cash (△), a liability or capital that grows
// has brought it in. Each item moves its own row and its section's total.
TEST(CashFlowStatement, SignsOfTheMovements) {
  struct Case {
    const char* item;
    std::function<void(貸借対照表&)> raise;
    int row;
    int total;
    double sign;
  };
  const Case cases[] = {
      {"受取手形", [](貸借対照表& b) { b.p受取手形(b.p受取手形() + 100); }, 9, 16, -1},
      {"売掛金", [](貸借対照表& b) { b.p売掛金(b.p売掛金() + 100); }, 9, 16, -1},
      {"完成工事未収入金", [](貸借対照表& b) { b.p完成工事未収入金(b.p完成工事未収入金() + 100); },
       10, 16, -1},
      {"未成工事支出金", [](貸借対照表& b) { b.p未成工事支出金(b.p未成工事支出金() + 100); }, 11,
       16, -1},
      {"未成工事受入金", [](貸借対照表& b) { b.p未成工事受入金(b.p未成工事受入金() + 100); }, 11,
       16, 1},
      {"その他流動資産", [](貸借対照表& b) { b.pその他流動資産(b.pその他流動資産() + 100); }, 12,
       16, -1},
      {"評価差額金", [](貸借対照表& b) { b.p評価差額金(b.p評価差額金() + 100); }, 12, 16, 1},
      {"工事未払金", [](貸借対照表& b) { b.p工事未払金(b.p工事未払金() + 100); }, 13, 16, 1},
      {"未払法人税等", [](貸借対照表& b) { b.p未払法人税等(b.p未払法人税等() + 100); }, 14, 16, 1},
      {"その他固定負債", [](貸借対照表& b) { b.pその他固定負債(b.pその他固定負債() + 100); }, 14,
       16, 1},
      {"有形固定資産", [](貸借対照表& b) { b.p有形固定資産(b.p有形固定資産() + 100); }, 17, 23, -1},
      {"投資有価証券", [](貸借対照表& b) { b.p投資有価証券(b.p投資有価証券() + 100); }, 19, 23, -1},
      {"長期貸付金", [](貸借対照表& b) { b.p長期貸付金(b.p長期貸付金() + 100); }, 20, 23, -1},
      {"保険積立金", [](貸借対照表& b) { b.p保険積立金(b.p保険積立金() + 100); }, 21, 23, -1},
      {"無形固定資産", [](貸借対照表& b) { b.p無形固定資産(b.p無形固定資産() + 100); }, 22, 23, -1},
      {"繰延資産合計", [](貸借対照表& b) { b.p繰延資産合計(b.p繰延資産合計() + 100); }, 22, 23, -1},
      {"短期借入金", [](貸借対照表& b) { b.p短期借入金(b.p短期借入金() + 100); }, 25, 32, 1},
      {"長期借入金", [](貸借対照表& b) { b.p長期借入金(b.p長期借入金() + 100); }, 27, 32, 1},
      {"社債", [](貸借対照表& b) { b.p社債(b.p社債() + 100); }, 28, 32, 1},
      {"資本準備金", [](貸借対照表& b) { b.p資本準備金(b.p資本準備金() + 100); }, 29, 32, 1},
      // Treasury stock is held negative: buying 100 more takes it to −100.
      {"自己株式", [](貸借対照表& b) { b.p自己株式(b.p自己株式() - 100); }, 30, 32, -1},
  };
  const PeriodPair before = handWorkedPeriods();
  const CashFlowStatement was = CashFlowStatement::of(before);
  for (const Case& c : cases) {
    PeriodPair after = before;
    c.raise(after.bs);
    after.bs.BsAcction();
    const CashFlowStatement now = CashFlowStatement::of(after);
    EXPECT_DOUBLE_EQ(now.line(c.row).current - was.line(c.row).current, c.sign * 100) << c.item;
    EXPECT_DOUBLE_EQ(now.line(c.total).current - was.line(c.total).current, c.sign * 100) << c.item;
    EXPECT_DOUBLE_EQ(now.line(33).current - was.line(33).current, c.sign * 100) << c.item;
  }
}

// Land bought is an investment of its own, not a depreciable asset: 有形
// 固定資産 contains it, so row 17 leaves it out.
TEST(CashFlowStatement, LandMovesRowEighteenOnly) {
  PeriodPair d = handWorkedPeriods();
  const CashFlowStatement was = CashFlowStatement::of(d);
  d.bs.p土地(d.bs.p土地() + 100);
  d.bs.p有形固定資産(d.bs.p有形固定資産() + 100);
  d.bs.BsAcction();
  const CashFlowStatement now = CashFlowStatement::of(d);
  EXPECT_DOUBLE_EQ(now.line(17).current, was.line(17).current);
  EXPECT_DOUBLE_EQ(now.line(18).current, was.line(18).current - 100);
}

TEST(CashFlowStatement, AnEmptyPreviousPeriodShowsTheBalancesAsMovements) {
  PeriodPair d = handWorkedPeriods();
  d.plPrevious = 損益計算書{};
  d.bsPrevious = 貸借対照表{};
  const CashFlowStatement cf = CashFlowStatement::of(d);
  EXPECT_DOUBLE_EQ(cf.line(18).current, -450);  // − 土地
  EXPECT_DOUBLE_EQ(cf.line(25).current, 450);   // 短期借入金
  EXPECT_DOUBLE_EQ(cf.line(15).current, 0);     // no earlier decision to pay out
  EXPECT_DOUBLE_EQ(cf.line(31).current, -5);    // only the base period's 調整額
  EXPECT_DOUBLE_EQ(cf.line(34).current, 0);
}

TEST(CashFlowStatement, NothingChangedMeansEveryRowZeroAndTheFavourableCommentary) {
  PeriodPair d;
  d.bs.p現預金(500);
  d.bs.p資本金(500);
  d.bs.BsAcction();
  d.bsPrevious = d.bs;
  const CashFlowStatement cf = CashFlowStatement::of(d);
  for (const auto& l : cf.lines()) {
    if (l.row < 34) {
      EXPECT_EQ(l.current, 0) << l.row;
    }
  }
  EXPECT_EQ(cf.line(34).current, 500);
  EXPECT_EQ(cf.line(35).current, 500);
  EXPECT_EQ(cf.commentary(), qn::finance::cashFlowCommentary(1, 1, 1, 1));
}

// A movement no line covers (the allowance) makes the closing cash differ
// from the B/S's; both are printed as they are.
TEST(CashFlowStatement, TheCheckRowIsPrintedAsItIsWhenItDiffers) {
  PeriodPair d = handWorkedPeriods();
  const CashFlowStatement was = CashFlowStatement::of(d);
  d.bs.p貸倒引当金(-40);
  d.bs.BsAcction();
  const CashFlowStatement now = CashFlowStatement::of(d);
  EXPECT_DOUBLE_EQ(now.line(35).current, was.line(35).current);
  EXPECT_DOUBLE_EQ(now.line(36).current, 1234);
  EXPECT_NE(now.line(35).current, now.line(36).current);
}

TEST(CashFlowStatement, ASimulationStandsBesideTheRealData) {
  const PeriodPair real = handWorkedPeriods();
  PeriodPair sim = real;
  // A capital increase of 2,000 paid in cash.
  sim.bs.p資本金(sim.bs.p資本金() + 2000);
  sim.bs.p現預金(sim.bs.p現預金() + 2000);
  sim.bs.BsAcction();

  const CashFlowStatement alone = CashFlowStatement::of(real);
  EXPECT_FALSE(alone.hasSimulation());
  for (const auto& l : alone.lines()) {
    EXPECT_FALSE(l.simulation.has_value()) << l.row;
    EXPECT_FALSE(l.difference.has_value()) << l.row;
  }

  const CashFlowStatement cf = CashFlowStatement::compare(real, sim);
  ASSERT_TRUE(cf.hasSimulation());
  for (const auto& l : cf.lines()) {
    EXPECT_EQ(l.current, alone.line(l.row).current) << l.row;
    ASSERT_TRUE(l.simulation && l.difference) << l.row;
    EXPECT_DOUBLE_EQ(*l.difference, *l.simulation - l.current) << l.row;
  }
  EXPECT_DOUBLE_EQ(*cf.line(29).simulation, 2250);
  EXPECT_DOUBLE_EQ(*cf.line(29).difference, 2000);
  EXPECT_DOUBLE_EQ(*cf.line(32).difference, 2000);
  EXPECT_DOUBLE_EQ(*cf.line(35).difference, 2000);
  EXPECT_DOUBLE_EQ(*cf.line(36).difference, 2000);
  EXPECT_DOUBLE_EQ(*cf.line(16).difference, 0);
  EXPECT_EQ(cf.shown(29), 2250);
}

}  // namespace
