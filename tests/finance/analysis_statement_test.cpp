/*
 * Tests AnalysisStatement, which is built from a PeriodPair of current and previous P/L and
 * balance sheet. handWorked gives a base period whose totals were worked out by hand, and previous
 * periods with one figure each. This lets every amount, share and block row be checked against
 * known numbers. entry() returns labelled totals with their shares, and the five blocks list rows
 * carrying a previous and a base figure.
 */
#include "finance/analysis_statement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qn::finance::AnalysisRow;
using qn::finance::AnalysisStatement;
using qn::finance::PeriodPair;

// A base period worked out by hand (thousands of yen):
//   売上高計 800 + 200 = 1,000; the sheet's 売上原価計 300 + 100 + 200 + 50 + 50
//   = 700, 売上総利益 300; 販管費 100 → 営業利益 200; 営業外 +50 −50;
//   特別利益 50 → 税引前 250; tax 50 → 当期利益 200.
//   収入合計 1,000 + 50 + 50 = 1,100; 支出合計 700 + 100 + 50 + 0 + 50 = 900.
//   B/S 1,000 = 負債 600 (300 + 200 + 100) + 資本 400.
PeriodPair handWorked() {
  PeriodPair d;
  auto& p = d.pl;
  p.p完成工事高(800);
  p.p兼業売上高(200);
  p.p材料費(300);
  p.p労務費(100);
  p.pうち労務外注費(40);
  p.p外注費(200);
  p.p経費(50);
  p.p兼業売上原価(50);
  p.p販売費及び一般管理費(100);
  p.p受取利息配当金(30);
  p.pその他の営業外収益(20);
  p.p支払利息割引料(40);
  p.pその他の営業外費用(10);
  p.p特別利益(50);
  p.p法人税住民税及び事業税(50);
  p.p受取手形割引高(25);
  p.p配当金F(30);  // this closing's own decision
  p.p配当金(999);  // the previous closing's, paid in this period
  p.p交際費(12);
  // PLAcction runs before p当期未処分利益 is read below for the balance sheet.
  p.PLAcction();

  auto& b = d.bs;
  b.p現預金(600);
  b.p有形固定資産(400);
  b.p短期借入金(300);
  b.p長期借入金(200);
  b.p社債(100);
  b.p資本金(200);
  b.p資本準備金(50);
  b.p利益準備金(30);
  b.p任意積立金(20);
  b.p当期末処分利益(p.p当期未処分利益() - 90);  // 110
  b.p自己株式(-10);
  // BsAcction is called only after every balance-sheet input is set.
  b.BsAcction();

  // Each previous period gets one figure, enough to show that the previous column reads from it.
  d.plPrevious.p完成工事高(700);
  d.plPrevious.PLAcction();
  d.bsPrevious.p現預金(900);
  d.bsPrevious.BsAcction();
  return d;
}

TEST(AnalysisStatement, EntriesWithTheirShares) {
  const AnalysisStatement a = AnalysisStatement::of(handWorked(), false);
  struct Expected {
    const char* label;
    double amount;
    double share;
    const char* text;
  };
  // Income-side entries are shares of 収入合計 1,100, cost-side ones of 支出合計 900, the bracketed profit
  // lines of sales 1,000, and balance-sheet ones of 資産合計 1,000. Texts round to one decimal, for
  // example 1,000 / 1,100 = 90.909… → "90.9 %".
  const Expected expected[] = {
      {"売上高計", 1000, 1000.0 / 1100 * 100, "90.9 %"},
      {"営業外収益", 50, 50.0 / 1100 * 100, "4.5 %"},
      {"特別利益", 50, 50.0 / 1100 * 100, "4.5 %"},
      {"収入合計", 1100, 100, "100.0 %"},
      // The sheet's cost of sales: 販売費及び一般管理費 stays out of it.
      {"売上原価計", 700, 700.0 / 900 * 100, "77.8 %"},
      {"（売上総利益）", 300, 30, "30.0 %"},
      {"販管費", 100, 100.0 / 900 * 100, "11.1 %"},
      {"（営業利益）", 200, 20, "20.0 %"},
      {"営業外費用", 50, 50.0 / 900 * 100, "5.6 %"},
      {"特別損失", 0, 0, "0.0 %"},
      {"（税引前当期利益）", 250, 25, "25.0 %"},
      {"法人税・住民税及び事業税", 50, 50.0 / 900 * 100, "5.6 %"},
      {"支出合計", 900, 100, "100.0 %"},
      {"当期利益", 200, 200.0 / 1100 * 100, "18.2 %"},
      {"流動資産合計", 600, 60, "60.0 %"},
      {"固定資産合計", 400, 40, "40.0 %"},
      {"資産合計", 1000, 100, "100.0 %"},
      {"流動負債合計", 300, 30, "30.0 %"},
      {"負債合計", 600, 60, "60.0 %"},
      {"資本剰余金", 50, 5, "5.0 %"},
      {"利益剰余金", 160, 16, "16.0 %"},  // 30 + 20 + 110
      {"自己株式", -10, -1, "-1.0 %"},
      {"資本合計", 400, 40, "40.0 %"},
  };
  for (const Expected& e : expected) {
    const auto& entry = a.entry(e.label);
    EXPECT_DOUBLE_EQ(entry.amount, e.amount) << e.label;
    ASSERT_TRUE(entry.share.has_value()) << e.label;
    EXPECT_DOUBLE_EQ(*entry.share, e.share) << e.label;
    EXPECT_EQ(entry.shareText, e.text) << e.label;
  }
  // There are 28 labelled entries in all.
  EXPECT_EQ(a.entries().size(), 28u);
  EXPECT_EQ(a.entry("負債・資本合計").amount, 1000);
  // The total of the right side of the sheet has no share and an empty text.
  EXPECT_FALSE(a.entry("負債・資本合計").share.has_value());
  EXPECT_EQ(a.entry("負債・資本合計").shareText, "");
  EXPECT_EQ(a.entry("有利子負債").amount, 625);  // 300 + 200 + 100 + 割引高 25
  // entry throws std::out_of_range for a label it does not have.
  EXPECT_THROW(a.entry("売上高"), std::out_of_range);
}

TEST(AnalysisStatement, AShareOfNothingIsZero) {
  // With an all-zero PeriodPair, every entry that has a share must show 0 rather than a division
  // by zero.
  const AnalysisStatement a = AnalysisStatement::of(PeriodPair{}, false);
  for (const auto& e : a.entries()) {
    if (!e.share) continue;
    EXPECT_EQ(*e.share, 0) << e.label;
    EXPECT_EQ(e.shareText, "0.0 %") << e.label;
  }
  EXPECT_EQ(qn::finance::shareOf(0, 100), 0);
  // shareOf gives 0 whenever the part or the whole is 0; 25 of 200 gives 12.5.
  EXPECT_EQ(qn::finance::shareOf(100, 0), 0);
  EXPECT_EQ(qn::finance::shareOf(25, 200), 12.5);
}

// Returns the first row with the label, or throws out_of_range as entry does; when labels repeat,
// only the first row is found.
const AnalysisRow& rowOf(const std::vector<AnalysisRow>& rows, std::string_view label) {
  for (const auto& r : rows)
    if (r.label == label) return r;
  throw std::out_of_range(std::string(label));
}

TEST(AnalysisStatement, TheBlocksListEveryRowPreviousPeriodFirst) {
  const AnalysisStatement a = AnalysisStatement::of(handWorked(), false);
  EXPECT_EQ(a.assets().size(), 29u);
  EXPECT_EQ(a.liabilitiesAndCapital().size(), 29u);
  EXPECT_EQ(a.profitAndLoss().size(), 30u);
  EXPECT_EQ(a.appropriation().size(), 7u);
  EXPECT_EQ(a.notes().size(), 8u);
  // Passing true adds three rows to the notes.
  EXPECT_EQ(AnalysisStatement::of(handWorked(), true).notes().size(), 11u);

  EXPECT_EQ(a.assets().front().label, "（資産の部）");
  EXPECT_TRUE(a.assets().front().heading);
  EXPECT_EQ(a.assets().back().label, "資産合計");
  EXPECT_EQ(a.liabilitiesAndCapital().back().label, "負債・資本合計");
  EXPECT_EQ(a.profitAndLoss().back().label, "当期未処分利益");
  EXPECT_EQ(a.notes().back().label, "交際費");

  const AnalysisRow& sales = rowOf(a.profitAndLoss(), "完成工事高");
  EXPECT_EQ(sales.previous, 700);
  EXPECT_EQ(sales.base, 800);
  // The previous column comes from bsPrevious: its 900 of cash.
  EXPECT_EQ(rowOf(a.assets(), "現金預金").previous, 900);
  EXPECT_EQ(rowOf(a.profitAndLoss(), "売上原価計").base, 700);
  EXPECT_EQ(rowOf(a.profitAndLoss(), "売上総利益").base, 300);
  EXPECT_EQ(rowOf(a.profitAndLoss(), "営業利益").base, 200);
  EXPECT_EQ(rowOf(a.notes(), "受取手形割引高").base, 25);
  EXPECT_EQ(rowOf(a.notes(), "交際費").base, 12);
  // The appropriation block is the period's own decision: 200 − 30.
  EXPECT_EQ(rowOf(a.appropriation(), "配当金").base, 30);
  EXPECT_EQ(rowOf(a.appropriation(), "次期繰越利益").base, 170);
  // The liabilities block has a current and a fixed 引当金.
  int provisions = 0;
  // Labels are not unique in this block, so the rows are counted instead of looked up with rowOf.
  for (const auto& r : a.liabilitiesAndCapital()) provisions += r.label == "引当金";
  EXPECT_EQ(provisions, 2);
}

TEST(AnalysisStatement, EmptyPreviousPeriodsAreZeroInEveryRow) {
  PeriodPair d = handWorked();
  d.plPrevious = {};
  d.bsPrevious = {};
  // Both previous periods are emptied.
  const AnalysisStatement a = AnalysisStatement::of(d, true);
  for (const auto* block : {&a.assets(), &a.liabilitiesAndCapital(), &a.profitAndLoss(),
                            &a.appropriation(), &a.notes()})
    for (const auto& r : *block) EXPECT_EQ(r.previous, 0) << r.label;
}

TEST(AnalysisStatement, AnUnbalancedSheetIsMarkedAndStillHasItsFigures) {
  PeriodPair d = handWorked();
  EXPECT_TRUE(AnalysisStatement::of(d, false).balanced());
  // Adding 5 to cash puts assets at 1,005 against 1,000 on the other side.
  d.bs.p現預金(605);
  d.bs.BsAcction();
  const AnalysisStatement a = AnalysisStatement::of(d, false);
  EXPECT_FALSE(a.balanced());
  // balanceDifference is assets minus liabilities and capital: 1,005 − 1,000 = 5.
  EXPECT_EQ(a.balanceDifference(), 5);
  EXPECT_EQ(rowOf(a.assets(), "資産合計").base, 1005);
  EXPECT_EQ(rowOf(a.liabilitiesAndCapital(), "負債・資本合計").base, 1000);
}

}  // namespace
