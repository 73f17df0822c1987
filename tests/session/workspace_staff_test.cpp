/*
 * Checks the staff-count grid. It is a 34-by-9 sheet with two frozen head rows. Its body rows are
 * work types shifted by kFirstWorkTypeRow, and its count columns are reached through
 * columnOf(period, grade). The Staff fixture marks six work types as applied and sends each
 * setCell through the fixture's dialogs. The tests cover the layout, which rows take counts, the
 * 0–9999 range, copying a parent's count to the row below it, and the row highlight.
 */
#include "session/workspace_staff.h"

#include <gtest/gtest.h>

#include "workspace_fixture.h"

namespace {

using qn::session::CellSpan;
using qn::session::kHighlightColour;
using qn::session::kLockedColour;
using qn::session::StaffGrid;
using G = StaffGrid;

// Work-type indices. The pairs 0/1, 5/6 and 12/13 are each a parent and the sub-entry right below
// it.
constexpr int k土木 = 0, kプレストレスト = 1, k建築 = 2, kとび = 5, k法面 = 6, k鋼構造物 = 12,
              k鋼橋 = 13;

int rowOf(int workType) {
  return G::kFirstWorkTypeRow + workType;
}

struct Staff : qn::testing::WorkspaceFixture {
  // The grid is built before the constructor body sets the permits, so the tests rely on it
  // reading 申請 when a cell is asked for.
  StaffGrid grid{ctx, edited};
  Staff() {
    // A 申請 of 9 marks a row as applied, shown as "申請". k建築 is left out as the unapplied case. The
    // sub-entries are included to show they stay locked even when applied.
    for (int wt : {k土木, kプレストレスト, kとび, k法面, k鋼構造物, k鋼橋})
      ds.workTypes[0].permits.申請[static_cast<std::size_t>(wt)] = 9;
  }
  bool set(int workType, int column, const std::string& text) {
    return grid.setCell(rowOf(workType), column, text, dialogs);
  }
};

TEST(StaffGrid, TwoHeadRowsOverTheTwoStaffPeriods) {
  Staff s;
  EXPECT_EQ(s.grid.rowCount(), 34);
  EXPECT_EQ(s.grid.columnCount(), 9);
  EXPECT_EQ(s.grid.frozenRows(), 2);
  // Spans read {row, column, rows, columns}, so each period head covers its three grade columns.
  EXPECT_EQ(s.grid.spans(), (std::vector<CellSpan>{{0, 3, 1, 3}, {0, 6, 1, 3}}));
  EXPECT_EQ(s.grid.cell(0, 3).text, "基準決算の前期");
  EXPECT_EQ(s.grid.cell(0, 6).text, "審査基準日");
  const std::vector<std::string> captions = {
      "業種コード", "建設工事の種類", "申請", "１級", "２級", "その他", "１級", "２級", "その他"};
  for (int c = 0; c < 9; ++c) {
    EXPECT_EQ(s.grid.cell(1, c).text, captions[static_cast<std::size_t>(c)]);
    EXPECT_TRUE(s.grid.cell(1, c).heading);
  }
  EXPECT_EQ(s.grid.cell(rowOf(31), G::kNameColumn).text, "その他");
  EXPECT_EQ(s.grid.cell(rowOf(k法面), G::kCodeColumn).text, "051");
  // Period 0 (審査基準日) is columns 6–8 and period 1 is columns 3–5. Grades 0–2 are １級, ２級 and その他, so
  // (0,0) gives 6 and (1,2) gives 5.
  EXPECT_EQ(s.grid.columnOf(0, 0), 6);
  EXPECT_EQ(s.grid.columnOf(1, 2), 5);
}

TEST(StaffGrid, OnlyAppliedWorkTypesTakeCountsAndSubEntriesNever) {
  Staff s;
  EXPECT_EQ(s.grid.cell(rowOf(k土木), G::kAppliedColumn).text, "申請");
  EXPECT_EQ(s.grid.cell(rowOf(k建築), G::kAppliedColumn).text, "");
  struct Case {
    int workType;
    bool editable;
  } cases[] = {{k土木, true}, {kプレストレスト, false}, {k建築, false}, {k鋼橋, false}};
  for (const auto& k : cases) {
    const auto cell = s.grid.cell(rowOf(k.workType), s.grid.columnOf(0, 0));
    EXPECT_EQ(cell.editable, k.editable) << k.workType;
    EXPECT_EQ(cell.background, k.editable ? std::nullopt : std::optional(kLockedColour));
    EXPECT_EQ(s.set(k.workType, s.grid.columnOf(0, 0), "1"), k.editable) << k.workType;
  }
}

TEST(StaffGrid, CountsFromZeroTo9999) {
  Staff s;
  const int column = s.grid.columnOf(1, 1);  // 2級 of the previous period
  struct Case {
    const char* typed;
    bool accepted;
    const char* shown;
  } cases[] = {{"12", true, "12"},    {"9999", true, "9999"}, {"10000", false, "9999"},
               {"-1", false, "9999"}, {"x", false, "9999"},   {"", true, "0"}};
  for (const auto& k : cases) {
    // A refused entry keeps the last accepted value (9999) on show, while empty text is accepted
    // and shown as 0.
    EXPECT_EQ(s.set(k土木, column, k.typed), k.accepted) << k.typed;
    EXPECT_EQ(s.grid.cell(rowOf(k土木), column).text, k.shown) << k.typed;
  }
  ASSERT_TRUE(s.set(k土木, column, "4"));
  // Period 1 writes workTypes[1], and grade 1 writes its 二級 array.
  EXPECT_EQ(s.ds.workTypes[1].staff.二級[k土木], 4);
  // Only accepted entries count: 12, 9999, the empty text and 4.
  EXPECT_EQ(s.edits, 4);
}

TEST(StaffGrid, AParentsCountGoesToItsSubEntryInTheSameColumn) {
  Staff s;
  struct Case {
    int parent, sub, period, grade;
  } cases[] = {{k土木, kプレストレスト, 0, 0}, {kとび, k法面, 1, 2}, {k鋼構造物, k鋼橋, 0, 1}};
  for (const auto& k : cases) {
    const int column = s.grid.columnOf(k.period, k.grade);
    ASSERT_TRUE(s.set(k.parent, column, "7"));
    EXPECT_EQ(s.grid.cell(rowOf(k.sub), column).text, "7") << k.sub;
    EXPECT_EQ(s.grid.cell(rowOf(k.sub + 1), column).text, "0") << "only the next row";
  }
  EXPECT_EQ(s.ds.workTypes[1].staff.その他[k法面], 7);
}

TEST(StaffGrid, TheRowBeingWorkedOnIsHighlighted) {
  Staff s;
  ASSERT_TRUE(s.set(k土木, s.grid.columnOf(0, 0), "3"));
  EXPECT_EQ(s.grid.highlightedRow(), rowOf(k土木));
  // The highlight starts at the applied column and leaves the name column plain.
  for (int c = G::kAppliedColumn; c < s.grid.columnCount(); ++c)
    EXPECT_EQ(s.grid.cell(rowOf(k土木), c).background, kHighlightColour) << c;
  EXPECT_EQ(s.grid.cell(rowOf(k土木), G::kNameColumn).background, std::nullopt);
  // enterRow moves the highlight, and the old row loses it.
  s.grid.enterRow(rowOf(k建築));
  EXPECT_EQ(s.grid.cell(rowOf(k土木), s.grid.columnOf(0, 0)).background, std::nullopt);
  EXPECT_EQ(s.grid.cell(rowOf(k建築), s.grid.columnOf(0, 0)).background, kHighlightColour);
}

}  // namespace
