#include "finance/break_even.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "finance/break_even_lists.h"

namespace {

using qn::finance::損益計算書;
using qn::finance::BreakEvenEntry;
using qn::finance::BreakEvenFigure;
using qn::finance::breakEvenScale;
using qn::finance::BreakEvenSettings;
using qn::finance::computeBreakEven;

// A P/L whose costs are two items: materials and overheads.
損益計算書 plWith(double sales, double materials, double overheads) {
  損益計算書 pl;
  pl.p完成工事高(sales);
  pl.p材料費(materials);
  pl.p販売費及び一般管理費(overheads);
  pl.PLAcction();
  return pl;
}

// Overheads wholly fixed, materials wholly variable.
BreakEvenSettings oneItemEach() {
  BreakEvenSettings s;
  s.fixed = {{"販売費及び一般管理費", 100}};
  s.variable = {{"材料費", 100}};
  return s;
}

TEST(BreakEvenSettings, DefaultsSplitTheExpensesEightyToTwenty) {
  const BreakEvenSettings d = BreakEvenSettings::defaults();
  const std::vector<BreakEvenEntry> fixed = {
      {"労務費...", 100},          {"経費", 80},    {"販売費及び一般管理費", 100},
      {"当期減価償却実施額", 100}, {"交際費", 100}, {"金融費用", 100}};
  const std::vector<BreakEvenEntry> variable = {{"材料費", 100},
                                                {"（うち労務外注費）", 100},
                                                {"外注費", 100},
                                                {"経費", 20},
                                                {"兼業売上原価", 100}};
  EXPECT_EQ(d.fixed, fixed);
  EXPECT_EQ(d.variable, variable);
  for (const auto& e : d.fixed) EXPECT_TRUE(qn::finance::isBreakEvenItem(e.item)) << e.item;
  for (const auto& e : d.variable) EXPECT_TRUE(qn::finance::isBreakEvenItem(e.item)) << e.item;
  EXPECT_FALSE(qn::finance::isBreakEvenItem("売上高"));
  EXPECT_FALSE(qn::finance::isBreakEvenItem("金融費用.."));  // the result's name, not an item

  損益計算書 pl;
  pl.p完成工事高(5000);
  pl.p経費(1000);
  pl.PLAcction();
  const auto r = computeBreakEven(pl, d);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->fixedRows[1].item, "経費");
  EXPECT_EQ(r->fixedRows[1].balance, 1000);
  EXPECT_EQ(r->fixedRows[1].setValue, 800);
  EXPECT_EQ(r->variableRows[3].item, "経費");
  EXPECT_EQ(r->variableRows[3].setValue, 200);
  EXPECT_EQ(r->value(BreakEvenFigure::固定費), 800);
  EXPECT_EQ(r->value(BreakEvenFigure::変動費), 200);
}

// Each item's balance is the P/L's own, net of the notes the lists carry as
// items of their own; 金融費用 is net of the interest received.
TEST(BreakEvenRows, BalancesAreNetOfTheNotesListedApart) {
  損益計算書 pl;
  pl.p完成工事高(10000);
  pl.p労務費(1000);
  pl.pうち労務外注費(300);
  pl.p経費(900);
  pl.p当期減価償却費(100);
  pl.p販売費及び一般管理費(500);
  pl.p交際費(50);
  pl.p受取利息配当金(20);
  pl.pその他の営業外収益(10);
  pl.p支払利息割引料(60);
  pl.pその他の営業外費用(5);
  pl.PLAcction();
  const struct {
    const char* item;
    double balance;
  } cases[] = {
      {"労務費...", 700},
      {"（うち労務外注費）", 300},
      {"経費", 800},
      {"当期減価償却実施額", 100},
      {"販売費及び一般管理費", 450},
      {"交際費", 50},
      {"金融費用", 10 + 60 + 5 - 20},
      {"金融費用..", 10 + 60 + 5},
      {"材料費", 0},
      {"売上高ではない", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qn::finance::breakEvenBalance(pl, c.item), c.balance) << c.item;

  const auto rows = qn::finance::breakEvenRows(
      pl, {{"経費", 150}, {"交際費", 0}, {"経費", 50000}, {"経費", 999'999'999}});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].multiplier, 150);
  EXPECT_EQ(rows[0].setValue, 1200);
  EXPECT_EQ(rows[1].setValue, 0);
  // Every multiplier the row takes is the one computed with, beyond 16 bits
  // too.
  EXPECT_EQ(rows[2].multiplier, 50000);
  EXPECT_EQ(rows[2].setValue, 400000);
  EXPECT_EQ(rows[3].setValue, 800 * 0.01 * 999'999'999);
}

TEST(BreakEvenMultiplier, AWholePerCentUpToNineDigitsAndNothingElse) {
  const struct {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"0", 0},          {"80", 80},         {" 120 ", 120},      {"50000", 50000},
      {"999999999", 999'999'999},            {"1000000000", std::nullopt},
      {"-1", std::nullopt},                  {"1.5", std::nullopt},
      {"", std::nullopt},                    {"12a", std::nullopt},
      {"4294967346", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(qn::finance::breakEvenMultiplier(c.text), c.value) << c.text;
}

// S 10,000, F 3,000, V 6,000: operating profit 1,000.
TEST(BreakEvenResult, TheSeventeenFiguresInOrder) {
  const auto r = computeBreakEven(plWith(10000, 6000, 3000), oneItemEach());
  ASSERT_TRUE(r.ok());
  const struct {
    const char* name;
    double value;
    const char* text;
  } expected[] = {
      {"売上高", 10000, "10,000"},
      {"営業利益", 1000, "1,000"},
      {"受取利息配当金", 0, "0"},
      {"金融費用", 0, "0"},
      {"経常利益", 1000, "1,000"},
      {"経常利益率", 10, "10.00 %"},
      {"総費用", 9000, "9,000"},
      {"固定費", 3000, "3,000"},
      {"売上高固定費比率", 30, "30.00 %"},
      {"変動費", 6000, "6,000"},
      {"変動費率", 60, "60.00 %"},
      {"限界利益", 4000, "4,000"},
      {"限界利益率", 40, "40.00 %"},
      {"損益分岐点", 7500, "7,500"},
      {"損益分岐点比率", 75, "75.00 %"},
      {"MS比率", 25, "25.00 %"},
      {"DOL倍", 4, "4.00"},
  };
  ASSERT_EQ(std::size(expected), r->values.size());
  for (std::size_t k = 0; k < r->values.size(); ++k) {
    EXPECT_EQ(r->values[k].name, expected[k].name) << k;
    EXPECT_NEAR(r->values[k].value, expected[k].value, 1e-9) << expected[k].name;
    EXPECT_EQ(r->values[k].text, expected[k].text) << expected[k].name;
  }
}

// The non-operating items: the financing cost counts other non-operating
// revenue with the costs, and so does the total cost.
TEST(BreakEvenResult, FinancingCostAndTotalCost) {
  損益計算書 pl = plWith(10000, 6000, 3000);
  pl.p受取利息配当金(40);
  pl.pその他の営業外収益(10);
  pl.p支払利息割引料(200);
  pl.pその他の営業外費用(30);
  pl.PLAcction();
  const auto r = computeBreakEven(pl, oneItemEach());
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->value(BreakEvenFigure::受取利息配当金), 40);
  EXPECT_EQ(r->value(BreakEvenFigure::金融費用), 240);
  EXPECT_EQ(r->value(BreakEvenFigure::経常利益), 1000 + 40 + 10 - 200 - 30);
  EXPECT_EQ(r->value(BreakEvenFigure::総費用), 6000 + 3000 + 200 + 30 + 10 - 40);
}

TEST(BreakEvenResult, RefusedWithoutSales) {
  for (double sales : {0.0, -100.0}) {
    const auto r = computeBreakEven(plWith(sales, 60, 30), BreakEvenSettings::defaults());
    ASSERT_FALSE(r.ok()) << sales;
    EXPECT_EQ(r.failure().reason, qn::Reason::Refused);
    EXPECT_EQ(r.failure().message, "売上高がありません。");
  }
}

// Nothing divides by zero: without operating profit DOL倍 is 0; with the
// variable cost as high as the sales there is no break-even point.
TEST(BreakEvenResult, DegenerateSplitsShowZeroNeverNaN) {
  const struct {
    double materials, overheads;
    BreakEvenFigure figure;
    double value;
    const char* text;
  } cases[] = {
      {6000, 4000, BreakEvenFigure::DOL倍, 0, "0.00"},
      {10000, 0, BreakEvenFigure::損益分岐点, 0, "0"},
      {10000, 0, BreakEvenFigure::損益分岐点比率, 0, "0.00 %"},
      {10000, 0, BreakEvenFigure::MS比率, 100, "100.00 %"},
      {10000, 0, BreakEvenFigure::限界利益率, 0, "0.00 %"},
  };
  for (const auto& c : cases) {
    const auto r = computeBreakEven(plWith(10000, c.materials, c.overheads), oneItemEach());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->value(c.figure), c.value) << (*r)[c.figure].name;
    EXPECT_EQ((*r)[c.figure].text, c.text) << (*r)[c.figure].name;
    for (const auto& v : r->values) {
      EXPECT_TRUE(std::isfinite(v.value)) << v.name;
      EXPECT_EQ(v.text.find("nan"), std::string::npos) << v.name;
      EXPECT_EQ(v.text.find("inf"), std::string::npos) << v.name;
    }
  }
}

// The axis maximum is eight steps of one significant digit, rounded half up
// from an eighth of 1.5 × the sales (in 億円); it may end below that.
TEST(BreakEvenScale, EightStepsOfOneSignificantDigit) {
  const struct {
    double sales;
    double step, max;
    int decimals;
  } cases[] = {
      {12345, 0.02, 0.16, 2},    // first maximum 0.185175
      {800000, 2, 16, 0},        // 12 ÷ 8 = 1.5 rounds up
      {10000, 0.02, 0.16, 2},    // 0.15 ÷ 8 = 0.01875
      {53333.4, 0.1, 0.8, 1},    // an eighth of 0.1 exactly
      {51200, 0.1, 0.8, 1},      // 0.096 rounds up into the next decade
      {90000000, 200, 1600, 0},  // 1,350 ÷ 8 = 168.75
  };
  for (const auto& c : cases) {
    const auto s = breakEvenScale(c.sales);
    EXPECT_DOUBLE_EQ(s.step, c.step) << c.sales;
    EXPECT_DOUBLE_EQ(s.max, c.max) << c.sales;
    EXPECT_DOUBLE_EQ(s.unit, 18700 / c.max) << c.sales;
    EXPECT_EQ(s.decimals, c.decimals) << c.sales;
  }
}

TEST(BreakEvenScale, NoSalesGiveNoScale) {
  for (double sales : {0.0, -5.0}) {
    const auto s = breakEvenScale(sales);
    EXPECT_EQ(s.max, 0) << sales;
    EXPECT_EQ(s.step, 0) << sales;
    EXPECT_EQ(s.unit, 0) << sales;
  }
}

// The form's lists as one object: an edit of a row moves its balance and set
// value; a text that is no multiplier counts as 0 but stays as typed; a row
// moved to the other list keeps its item and multiplier; the settings and
// the analysis follow the rows.
TEST(BreakEvenLists, EditsMoveTheRowAndTheAnalysisTogether) {
  using L = qn::finance::BreakEvenLists;
  L lists(plWith(10000, 6000, 3000), oneItemEach());
  ASSERT_EQ(lists.rows(L::kFixed).size(), 1u);
  EXPECT_EQ(lists.rows(L::kFixed)[0].balance, 3000);
  EXPECT_EQ(lists.rows(L::kFixed)[0].setValue, 3000);

  ASSERT_TRUE(lists.setMultiplier(L::kFixed, 0, "50"));
  EXPECT_EQ(lists.rows(L::kFixed)[0].setValue, 1500);
  ASSERT_TRUE(lists.setMultiplier(L::kFixed, 0, "五十"));
  EXPECT_EQ(lists.rows(L::kFixed)[0].multiplierText, "五十");
  EXPECT_EQ(lists.rows(L::kFixed)[0].multiplier, 0);
  EXPECT_EQ(lists.rows(L::kFixed)[0].setValue, 0);
  ASSERT_TRUE(lists.setMultiplier(L::kFixed, 0, "50000"));
  EXPECT_EQ(lists.rows(L::kFixed)[0].setValue, 1'500'000) << "no 16-bit limit";

  ASSERT_TRUE(lists.transfer(L::kFixed, 0));
  EXPECT_TRUE(lists.rows(L::kFixed).empty());
  ASSERT_EQ(lists.rows(L::kVariable).size(), 2u);
  EXPECT_EQ(lists.rows(L::kVariable)[1].item, "販売費及び一般管理費");
  EXPECT_EQ(lists.rows(L::kVariable)[1].multiplier, 50000);

  lists.addRow(L::kFixed);
  ASSERT_EQ(lists.rows(L::kFixed).size(), 1u);
  EXPECT_EQ(lists.rows(L::kFixed)[0].multiplier, 100);
  EXPECT_FALSE(lists.setItem(L::kFixed, 0, "ない科目"));
  ASSERT_TRUE(lists.setItem(L::kFixed, 0, "材料費"));
  EXPECT_EQ(lists.rows(L::kFixed)[0].balance, 6000);
  EXPECT_FALSE(lists.removeRow(L::kVariable, 5));
  EXPECT_FALSE(lists.transfer(L::kFixed, -1));

  const BreakEvenSettings s = lists.settings();
  EXPECT_EQ(s.fixed, (std::vector<BreakEvenEntry>{{"材料費", 100}}));
  EXPECT_EQ(s.variable,
            (std::vector<BreakEvenEntry>{{"材料費", 100}, {"販売費及び一般管理費", 50000}}));
  auto byLists = lists.compute();
  auto direct = computeBreakEven(plWith(10000, 6000, 3000), s);
  ASSERT_TRUE(byLists);
  ASSERT_TRUE(direct);
  EXPECT_EQ(byLists->values.size(), direct->values.size());
  for (std::size_t i = 0; i < direct->values.size(); ++i)
    EXPECT_EQ(byLists->values[i].text, direct->values[i].text) << i;
}

}  // namespace
