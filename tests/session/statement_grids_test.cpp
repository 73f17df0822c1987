/*
 * Tests the grids that show finance statements as rows and columns of text cells. CashFlowGrid is
 * filled from a CashFlowStatement of one period pair or a comparison of two pairs. AnalysisGrid is
 * filled from an AnalysisStatement whose blocks are laid out one under another. Figures are
 * checked against qn::formatNumber with the "###,###,##0" pattern used for the cells.
 */
#include "session/statement_grids.h"

#include <gtest/gtest.h>

#include "app/values.h"
#include "session/period_statements.h"

namespace {

using qn::finance::CashFlowStatement;
using qn::finance::PeriodPair;

// Cash of 1,000 at the previous year end and 1,500 now, nothing else: the
// flows arrive at the B/S's cash, so the tab's difference line is 0; a
// simulation with 200 more cash shows its column and the difference.
PeriodPair cashOnly(double previous, double now) {
  // Index 0 holds the current period and index 1 the previous one; capital equals cash, so each
  // B/S balances with no other items.
  qn::store::DataSet ds;
  ds.pl.resize(2);
  ds.bs.resize(2);
  ds.bs[0].現貯金 = now;
  ds.bs[0].資本金 = now;
  ds.bs[1].現貯金 = previous;
  ds.bs[1].資本金 = previous;
  return qn::session::periodPairOf(ds);
}

// Row 0 is the head row, so statement row 36 sits at grid row 35.
TEST(CashFlowGrid, RealDataShowsOneColumnAndSimulationsTheirComparison) {
  qn::session::CashFlowGrid grid;
  grid.update(CashFlowStatement::of(cashOnly(1000, 1500)));
  EXPECT_EQ(grid.columnCount(), 2);
  EXPECT_EQ(grid.rowCount(), 36) << "a head row and rows 2 … 36";
  EXPECT_EQ(grid.cell(0, 1).text, "金額");
  EXPECT_EQ(grid.cell(35, 1).text, "1,500") << "row 36: the B/S's cash";
  EXPECT_TRUE(grid.cell(35, 1).numeric);
  EXPECT_FALSE(grid.cell(35, 1).editable);
  EXPECT_TRUE(grid.cell(2, 0).heading) << "row 3 is a section head";
  EXPECT_EQ(grid.cell(2, 1).text, "");
  EXPECT_FALSE(grid.commentary().empty());

  // The comparison adds a simulation column and a difference column; 1,700 minus 1,500 gives the
  // 200 shown.
  grid.update(CashFlowStatement::compare(cashOnly(1000, 1500), cashOnly(1000, 1700)));
  EXPECT_EQ(grid.columnCount(), 4);
  EXPECT_EQ(grid.cell(0, 2).text, "シミュレーション");
  EXPECT_EQ(grid.cell(35, 2).text, "1,700");
  EXPECT_EQ(grid.cell(35, 3).text, "200");
}

TEST(CashFlowGrid, TheDifferenceLineComparesTheFlowsWithTheCash) {
  qn::session::CashFlowGrid grid;
  grid.update(CashFlowStatement::of(cashOnly(1000, 1500)));
  const auto flows = CashFlowStatement::amounts(cashOnly(1000, 1500));
  // amounts() starts at statement row 2, so row n is at index n - 2; the gap is row 35 minus row
  // 36.
  const double gap = flows[35 - 2] - flows[36 - 2];
  EXPECT_EQ(grid.differenceLine(), "C/F 差異　= " + qn::formatNumber(gap, "###,###,##0"));
}

// Columns are label, previous and base; the assets block starts at grid row 1.
TEST(AnalysisGrid, BlocksStandOneBelowTheOtherWithTheirFigures) {
  qn::session::AnalysisGrid grid;
  const auto pair = cashOnly(1000, 1500);
  const auto statement = qn::finance::AnalysisStatement::of(pair, false);
  grid.update(statement);
  EXPECT_EQ(grid.columnCount(), 3);
  EXPECT_EQ(grid.cell(0, 2).text, "基準決算");
  // Every figure row of the assets block is found with its two periods.
  int row = 1;
  for (const auto& r : statement.assets()) {
    EXPECT_EQ(grid.cell(row, 0).text, r.label);
    if (!r.heading) {
      EXPECT_EQ(grid.cell(row, 1).text, qn::formatNumber(r.previous, "###,###,##0"));
      EXPECT_EQ(grid.cell(row, 2).text, qn::formatNumber(r.base, "###,###,##0"));
    }
    ++row;
  }
  EXPECT_EQ(grid.cell(row, 0).text, "") << "a blank row before the next block";
  EXPECT_EQ(grid.cell(row + 1, 0).text, statement.liabilitiesAndCapital().front().label);
}

}  // namespace
