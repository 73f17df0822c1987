/*
 * Tests the completed-works grid, which shows one row per work type with its code, name, permit
 * kind, applied flag and three periods of amounts, followed by a total row. The grid is built over
 * the fixture's context and data set, and each accepted setCell writes into that data set at once.
 * Whether amount cells can be edited depends on the applied flag and on ctx.simulation, which the
 * grid reads at the moment it is asked. Row highlighting, the sub-entry rows that follow a parent,
 * and the optional linkage of the totals to the P/L's completed works are each checked by their
 * own test.
 */
#include "session/workspace_works.h"

#include <gtest/gtest.h>

#include "workspace_fixture.h"

namespace {

using qn::session::CompletedWorksGrid;
using qn::session::kHighlightColour;
using qn::session::kLockedColour;
using qn::session::Rgb;
using G = CompletedWorksGrid;

// Work-type indices as the grid's rows order them; プレストレスト, 法面 and 鋼橋 are the sub-entries that
// directly follow 土木, とび and 鋼構造物.
constexpr int k土木 = 0, kプレストレスト = 1, k建築 = 2, kとび = 5, k法面 = 6, k鋼構造物 = 12,
              k鋼橋 = 13;

// Maps a work-type index to its grid row; for example 建築 (2) is the third row after the heading
// rows.
int rowOf(int workType) {
  return G::kFirstWorkTypeRow + workType;
}

struct Works : qn::testing::WorkspaceFixture {
  // The grid shares the fixture's ctx and edited, so tests can flip ctx flags and see the grid
  // respond without rebuilding it.
  CompletedWorksGrid grid{ctx, edited};
  // The base period's column, which is 6 as checked below.
  int base() const { return grid.columnOfPeriod(0); }
  bool set(int workType, int column, const std::string& text) {
    return grid.setCell(rowOf(workType), column, text, dialogs);
  }
  std::string text(int workType, int column) const {
    return grid.cell(rowOf(workType), column).text;
  }
};

TEST(CompletedWorksGrid, HeadWorkTypesWithTheirCodesAndTotals) {
  Works w;
  EXPECT_EQ(w.grid.rowCount(), 34);
  EXPECT_EQ(w.grid.columnCount(), 7);
  const std::vector<std::string> head = {
      "業種\r\nコード",       "建設工事の種類",     "許可",    "申請",
      "基準決算の\r\n前々期", "基準決算の\r\n前期", "基準決算"};
  for (int c = 0; c < w.grid.columnCount(); ++c) {
    EXPECT_EQ(w.grid.cell(0, c).text, head[static_cast<std::size_t>(c)]) << c;
    EXPECT_TRUE(w.grid.cell(0, c).heading) << c;
    EXPECT_FALSE(w.grid.cell(0, c).editable) << c;
  }
  struct Row {
    int workType;
    const char* code;
    const char* name;
  } rows[] = {{0, "010", "土木一式工事"},
              {1, "011", "プレストレストコンクリート工事"},
              {5, "050", "とび・土工・コンクリート工事"},
              {6, "051", "法面処理工事"},
              {7, "060", "石工事"},
              {13, "111", "鋼橋上部工事"},
              {30, "280", "清掃施設工事"},
              {31, "", "その他"}};
  for (const auto& r : rows) {
    EXPECT_EQ(w.text(r.workType, G::kCodeColumn), r.code);
    EXPECT_EQ(w.text(r.workType, G::kNameColumn), r.name);
    EXPECT_FALSE(w.grid.cell(rowOf(r.workType), G::kNameColumn).editable);
  }
  EXPECT_EQ(w.grid.cell(G::kTotalRow, G::kNameColumn).text, "合　　　計");
  EXPECT_EQ(w.grid.frozenRows(), 1);
  EXPECT_EQ(w.grid.frozenColumns(), 2);
  EXPECT_EQ(w.base(), 6);
  // The amount headings run from 前々期 to 基準決算, so period 2 is the leftmost amount column and period
  // 0 is the rightmost.
  EXPECT_EQ(w.grid.columnOfPeriod(2), G::kFirstAmountColumn) << "the oldest period on the left";
}

TEST(CompletedWorksGrid, PermitKindsAndAppliedFlagsTakeOnlyTheirValues) {
  Works w;
  struct Case {
    int column;
    const char* typed;
    const char* shown;
    int stored;
  } cases[] = {
      {G::kPermitColumn, " 1", " 1", 1},  {G::kPermitColumn, "2", " 2", 2},
      {G::kPermitColumn, "5", " 0", 0},   {G::kPermitColumn, "般", " 0", 0},
      {G::kAppliedColumn, " 9", " 9", 9}, {G::kAppliedColumn, "1", " 0", 0},
      {G::kAppliedColumn, "9", " 9", 9},  {G::kAppliedColumn, " 0", " 0", 0},
  };
  const auto& permits = w.ds.workTypes[0].permits;
  for (const auto& k : cases) {
    EXPECT_TRUE(w.set(k建築, k.column, k.typed)) << k.typed;
    EXPECT_EQ(w.text(k建築, k.column), k.shown) << k.typed;
    EXPECT_EQ(k.column == G::kPermitColumn ? permits.許可[k建築] : permits.申請[k建築], k.stored)
        << k.typed;
  }
  // All eight accepted calls count as edits, including the ones whose value was coerced to 0.
  EXPECT_EQ(w.edits, 8);
}

TEST(CompletedWorksGrid, RealDataTakesAmountsOnlyForWorkTypesAppliedFor) {
  Works w;
  auto amount = [&](int wt) { return w.grid.cell(rowOf(wt), w.base()); };
  // In real data the amounts of a row that is not applied for are locked and drawn in the locked
  // colour, and setCell refuses them.
  EXPECT_FALSE(amount(k建築).editable);
  EXPECT_EQ(amount(k建築).background, kLockedColour);
  EXPECT_FALSE(w.set(k建築, w.base(), "100")) << "locked";
  EXPECT_TRUE(w.set(k建築, G::kAppliedColumn, " 9"));
  EXPECT_TRUE(amount(k建築).editable);
  // Setting the applied flag entered the row, so it is drawn in the highlight colour until another
  // row is entered.
  EXPECT_EQ(amount(k建築).background, kHighlightColour) << "the row being worked on";
  w.grid.enterRow(rowOf(k土木));
  EXPECT_EQ(amount(k建築).background, std::nullopt) << "unlocked: white";
  // Once the row is applied for, every period's amount is open, not only the base one.
  EXPECT_TRUE(w.set(k建築, w.grid.columnOfPeriod(2), "100"));
  EXPECT_TRUE(w.set(k建築, G::kAppliedColumn, " 0"));
  // Clearing the flag takes effect when the row is left: its amount cells turn back to the locked
  // colour.
  w.grid.enterRow(rowOf(k土木));
  EXPECT_EQ(w.grid.cell(rowOf(k建築), G::kFirstAmountColumn).background, kLockedColour);

  // A simulation's amounts are always open.
  w.ctx.simulation = true;
  // Setting the flag alone, with no refresh, unlocks the cell, because the grid reads
  // ctx.simulation when asked.
  EXPECT_TRUE(amount(k建築).editable);
  EXPECT_TRUE(w.set(k建築, w.base(), "5"));
}

TEST(CompletedWorksGrid, AParentsPermitAndApplicationGoToItsSubEntry) {
  struct Case {
    int parent, sub;
  } cases[] = {{k土木, kプレストレスト}, {kとび, k法面}, {k鋼構造物, k鋼橋}};
  for (const auto& k : cases) {
    // A fresh grid for each case, so one parent's values cannot leak into the next case.
    Works w;
    EXPECT_TRUE(w.set(k.parent, G::kAppliedColumn, " 9"));
    EXPECT_TRUE(w.set(k.parent, G::kPermitColumn, " 2"));
    EXPECT_EQ(w.text(k.sub, G::kAppliedColumn), " 9") << k.sub;
    EXPECT_EQ(w.text(k.sub, G::kPermitColumn), " 2") << k.sub;
    EXPECT_TRUE(w.grid.cell(rowOf(k.sub), w.base()).editable) << "both rows unlocked";
    EXPECT_TRUE(w.grid.cell(rowOf(k.parent), w.base()).editable);
    EXPECT_EQ(w.text(k.sub + 1, G::kAppliedColumn), " 0") << "only the next row";
  }
  Works w;
  // After the loop a separate grid checks the other direction.
  EXPECT_TRUE(w.set(kプレストレスト, G::kAppliedColumn, " 9"));
  EXPECT_EQ(w.text(k土木, G::kAppliedColumn), " 0") << "a sub-entry passes nothing back";
  EXPECT_TRUE(w.set(k建築, G::kAppliedColumn, " 9"));
  EXPECT_EQ(w.text(k建築 + 1, G::kAppliedColumn), " 0") << "建築一式 has no sub-entry";
}

TEST(CompletedWorksGrid, AmountsWithSeparatorsRedNegativesAndALimit) {
  Works w;
  w.ctx.simulation = true;
  struct Case {
    const char* typed;
    bool accepted;
    const char* shown;
    bool negative;
  } cases[] = {
      {"1234567", true, "1,234,567", false},
      {"-500", true, "-500", true},
      {"999,999,999", true, "999,999,999", false},
      {"1,000,000,000", false, "999,999,999", false},
      {"12abc", false, "999,999,999", false},
      {"12.5", true, "13", false},
      {"", true, "0", false},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(w.set(k建築, w.base(), k.typed), k.accepted) << k.typed;
    const auto cell = w.grid.cell(rowOf(k建築), w.base());
    EXPECT_EQ(cell.text, k.shown) << k.typed;
    EXPECT_EQ(cell.negative, k.negative) << k.typed;
    EXPECT_TRUE(cell.numeric);
  }
  // Only work-type rows at editable columns take input; the total row, the heading row and the
  // name column all refuse it.
  EXPECT_FALSE(w.grid.setCell(G::kTotalRow, w.base(), "1", w.dialogs)) << "totals are computed";
  EXPECT_FALSE(w.grid.setCell(0, w.base(), "1", w.dialogs));
  EXPECT_FALSE(w.set(k建築, G::kNameColumn, "x"));
}

TEST(CompletedWorksGrid, TotalsLeaveTheSubEntriesOut) {
  Works w;
  w.ctx.simulation = true;
  ASSERT_TRUE(w.set(k土木, w.base(), "1000"));
  ASSERT_TRUE(w.set(kプレストレスト, w.base(), "300"));  // inside 土木一式's 1000
  ASSERT_TRUE(w.set(k建築, w.base(), "-200"));
  ASSERT_TRUE(w.set(k建築, G::kFirstAmountColumn, "50"));
  const auto total = w.grid.cell(G::kTotalRow, w.base());
  // The base total is 1000 + (-200) = 800; the 300 typed under プレストレスト is part of 土木一式's 1000 and
  // is left out.
  EXPECT_EQ(total.text, "800");
  EXPECT_FALSE(total.editable);
  EXPECT_EQ(w.grid.cell(G::kTotalRow, G::kFirstAmountColumn).text, "50");
  // workTypes is indexed by period and amounts by work type, so the leftmost column's 50 lands in
  // workTypes[2].amounts[2].
  EXPECT_EQ(w.ds.workTypes[2].works.amounts[k建築], 50) << "the oldest column is record 3";
}

TEST(CompletedWorksGrid, TheHighlightRunsFromThePermitColumnToTheLast) {
  Works w;
  w.grid.enterRow(rowOf(k建築));
  EXPECT_EQ(w.grid.highlightedRow(), rowOf(k建築));
  // The code and name columns are never highlighted.
  EXPECT_EQ(w.grid.cell(rowOf(k建築), G::kCodeColumn).background, std::nullopt);
  EXPECT_EQ(w.grid.cell(rowOf(k建築), G::kNameColumn).background, std::nullopt);
  for (int c = G::kPermitColumn; c < w.grid.columnCount(); ++c)
    EXPECT_EQ(w.grid.cell(rowOf(k建築), c).background, kHighlightColour) << c;
  w.grid.enterRow(rowOf(k土木));
  EXPECT_EQ(w.grid.cell(rowOf(k建築), G::kPermitColumn).background, std::nullopt);
  // After the highlight moves away, a locked amount cell shows the locked colour again.
  EXPECT_EQ(w.grid.cell(rowOf(k建築), w.base()).background, kLockedColour);
  w.grid.enterRow(G::kTotalRow);
  // Entering the total row clears the highlight, reported as -1.
  EXPECT_EQ(w.grid.highlightedRow(), -1);
}

TEST(CompletedWorksGrid, WithTheLinkageTheTotalsBecomeThePLsCompletedWorks) {
  for (bool linked : {false, true}) {
    Works w;
    w.ctx.simulation = true;
    w.ctx.worksLinkage = linked;
    // Set to -1 so any write by the grid shows up, and its absence proves that nothing was written
    // without the linkage.
    w.ds.pl[0].完成工事高 = w.ds.pl[1].完成工事高 = -1;
    int heard = 0;
    w.grid.onPLLinked([&] { ++heard; });
    ASSERT_TRUE(w.set(k土木, w.base(), "1000"));
    ASSERT_TRUE(w.set(k建築, w.grid.columnOfPeriod(1), "400"));
    ASSERT_TRUE(w.set(kプレストレスト, w.base(), "300")) << "no change of the totals";
    if (linked) {
      EXPECT_EQ(w.ds.pl[0].完成工事高, 1000);
      EXPECT_EQ(w.ds.pl[1].完成工事高, 400);
      // The base total of 1000 goes to pl[0] and the previous period's 400 to pl[1]; the
      // sub-entry's edit leaves the totals unchanged, so the callback fires twice, not three
      // times.
      EXPECT_EQ(heard, 2);
    } else {
      EXPECT_EQ(w.ds.pl[0].完成工事高, -1);
      EXPECT_EQ(heard, 0);
    }
  }
}

}  // namespace
