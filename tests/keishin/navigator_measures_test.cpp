/*
 * Tests the measure table from buildNaviMeasures, the title lookup naviMeasureIndex, and
 * distributeNaviAmount. Entries 0 to 24 are the increase measures and entries 25 and on the
 * matching decreases, so 完成工事高 sits at 0 and 25. Every entry must have a title, open in mode 1 and
 * be unselected. The expected counter counts and enabled flags are checked entry by entry. The
 * distribution cases trace how an amount is split over balances or weights and where a rounding
 * remainder lands.
 */
#include "keishin/navigator_measures.h"

#include <gtest/gtest.h>

namespace {

using namespace qn::keishin;

TEST(NaviMeasures, TableHasOneEntryPerItemAndDirection) {
  const NaviMeasureTable t = buildNaviMeasures();
  struct Case {
    int entry;
    const char* title;
    int side;
    const char* account;
    std::size_t counters;
  };
  const Case cases[] = {
      {0, "完成工事高の増加", 0, "完成工事高", 5},
      {25, "完成工事高の減少", 1, "完成工事高", 5},
      {2, "流出原価の増加", 1, "流出原価", 4},
      {6, "営業外費用の減少", 0, "その他営業外収益", 1},
      {31, "営業外収益の増加", 1, "その他営業外収益", 1},
      {10, "配当賞与の増加", 1, "配当賞与", 1},
      {11, "減価償却の増加", 1, "当期減価償却実施額", 1},
      {16, "長期借入金の増加", 0, "長期借入金.", 1},
      {44, "未成工事受入金の減少", 1, "未成工事受入金", 2},
      {48, "現預金の減少", 0, "現金預金", 1},
      {49, "資本の減少", 1, "増減資", 1},
  };
  for (const Case& c : cases) {
    // Entries are addressed by position, so the table's order is part of what is checked.
    const NaviMeasure& m = t[static_cast<std::size_t>(c.entry)];
    EXPECT_EQ(m.title, c.title) << c.entry;
    EXPECT_EQ(m.side, c.side) << c.entry;
    EXPECT_EQ(m.line.account, c.account) << c.entry;
    EXPECT_EQ(m.counters.size(), c.counters) << c.entry;
    EXPECT_EQ(m.mode, 1) << c.entry;
    EXPECT_EQ(m.selected, 0) << c.entry;
  }
  for (const NaviMeasure& m : t) EXPECT_FALSE(m.title.empty());
}

TEST(NaviMeasures, CountersOffWhereTheTableSaysSo) {
  const NaviMeasureTable t = buildNaviMeasures();
  // 流出原価 and 内部原価: the two income accounts are off, cash and payables on.
  for (int entry : {2, 3, 27, 28}) {
    const auto& c = t[static_cast<std::size_t>(entry)].counters;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].account, "現金預金");
    EXPECT_TRUE(c[0].enabled && c[1].enabled);
    EXPECT_EQ(c[2].account, "営業外収益");
    EXPECT_FALSE(c[2].enabled || c[3].enabled);
  }
  EXPECT_FALSE(t[14].counters[0].enabled);
  // Depreciation: the increase charges the internal costs, the decrease does not.
  EXPECT_TRUE(t[11].counters[0].enabled);
  EXPECT_FALSE(t[36].counters[0].enabled);
  EXPECT_EQ(t[36].counters[0].weight, 1);
  EXPECT_EQ(t[10].counters[0].account, "現金預金（利益処分）");
}

TEST(NaviMeasures, TitleLookupAnswersTheFirstEntry) {
  const NaviMeasureTable t = buildNaviMeasures();
  // The lookup scans from entry 0, so a title used twice answers its first position.
  EXPECT_EQ(naviMeasureIndex(t, "営業外費用の減少"), 6);  // entry 32 has the same title
  EXPECT_EQ(t[32].title, "営業外費用の減少");
  EXPECT_EQ(naviMeasureIndex(t, "資本の増加"), 24);
  EXPECT_EQ(naviMeasureIndex(t, "現預金の減少"), 48);
  // A title that is not in the table answers −1.
  EXPECT_EQ(naviMeasureIndex(t, "資本の増資"), -1);
}

TEST(NaviMeasures, Distribution) {
  struct Case {
    const char* what;
    double amount;
    std::int16_t mode;
    std::vector<double> balances, weights, shares;
  };
  // 100 over three balances of 1 gives 33 each, and the remaining 1 goes to the first. Over 1, 2
  // and 2 it divides exactly into 20, 40 and 40. A negative amount gives positive shares. Zero
  // balances split evenly. Weights 50 and 30 leave 20, which goes to the larger balance, 5.
  const Case cases[] = {
      {"in proportion to the balances", 1000, 1, {600, 400, 0, 0, 0}, {}, {600, 400, 0, 0, 0}},
      {"the rest to the first largest balance", 100, 1, {1, 1, 1}, {}, {34, 33, 33}},
      {"the rest to the largest, not the first", 100, 1, {1, 2, 2}, {}, {20, 40, 40}},
      {"a decrease spreads its size", -100, 1, {1, 1, 1}, {}, {34, 33, 33}},
      {"balances summing to zero", 100, 1, {0, 0}, {}, {50, 50}},
      {"by weight, the rest to the largest balance", 100, 0, {1, 5}, {50, 30}, {50, 50}},
      {"by weight, weights missing read 0", 10, 2, {3, 1}, {25}, {10, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(distributeNaviAmount(c.amount, c.mode, c.balances, c.weights), c.shares) << c.what;
  // No balances give no shares.
  EXPECT_TRUE(distributeNaviAmount(100, 1, {}, {}).empty());
}

}  // namespace
