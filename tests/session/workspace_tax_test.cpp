/*
 * Checks TaxView, a read-only sheet that lays out a finished tax computation as section, item and
 * amount under a heading row. computed() fills a record and runs finance::runTaxComputation before
 * the view sees it. linesOf reads every row below the heading. A linkage in the figures, shown in
 * the automatic mode, adds rows for what flows into the P/L and B/S.
 */
#include "session/workspace_tax.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/tax_run.h"
#include "support/scripted_dialogs.h"

namespace qn::session {
namespace {

// 12 months, 資本金 50,000, 税引前当期利益 10,000, 交際費 5,000, after the
// 平成14 revision, one add-back row and a machine credit of 100 against 法人税.
TaxFigures computed() {
  TaxFigures t;
  t.record.figures.資本金 = 50000;
  t.record.figures.交際費 = 5000;
  t.record.stored = store::emptyTaxSet();
  t.record.stored.main.税引前当期利益 = 10000;
  auto& addBacks = t.record.items(finance::TaxList::加算);
  // Slot 1 shows on the line after the entertainment add-back.
  addBacks.labels[1] = "寄付金損金不算入額";
  addBacks.amounts[1] = 200;
  // Slot 0 of the 法人税 credit list is the machine-credit line.
  t.record.items(finance::TaxList::特控除法人税).amounts[0] = 100;
  finance::runTaxComputation(t.record);
  return t;
}

struct Line {
  std::string section, item, amount;
  bool operator==(const Line&) const = default;
};

std::vector<Line> linesOf(const GridSheet& g) {
  std::vector<Line> out;
  for (int r = 1; r < g.rowCount(); ++r)
    out.push_back({g.cell(r, 0).text, g.cell(r, 1).text, g.cell(r, 2).text});
  return out;
}

TEST(TaxView, ShowsTheComputationAsTheTabLaysItOut) {
  TaxView v(computed(), finance::TaxMode::RealData);
  const std::vector<Line> lines = linesOf(v);
  ASSERT_EQ(lines.size(), 31u);
  // Non-deductible entertainment 1,800; 課税所得 10,000 + 1,800 + 200 =
  // 12,000; 法人税 2,960, 法人税割 512 and 事業税 876 before credits.
  EXPECT_EQ(lines[0], (Line{"", "税引前当期利益", "10,000"}));
  EXPECT_EQ(lines[1], (Line{"加算項目", "交際費の不算入額", "1,800"}));
  EXPECT_EQ(lines[2], (Line{"", "寄付金損金不算入額", "200"}));
  // An unused add-back slot shows a blank item and 0.
  EXPECT_EQ(lines[8], (Line{"", "", "0"}));
  EXPECT_EQ(lines[9].section, "減算項目");
  EXPECT_EQ(lines[15], (Line{"", "課税所得", "12,000"}));
  EXPECT_EQ(lines[16], (Line{"税負担額", "法人税", "2,960"}));
  EXPECT_EQ(lines[17], (Line{"", "法人事業税", "876"}));
  EXPECT_EQ(lines[18], (Line{"", "法人住民税", "512"}));
  EXPECT_EQ(lines[19], (Line{"", "合計", "4,348"}));
  // The rate is the tax total over 税引前当期利益. Here 4,348 / 10,000 shows one decimal, while the final
  // 4,248 / 10,000 below shows two.
  EXPECT_EQ(lines[20], (Line{"", "税引前当期利益に対する法人課税の実効税率", "43.5 %"}));
  EXPECT_EQ(lines[21], (Line{"税額控除", "１．機械等の優遇税制（税額控除）　法人税", "100"}));
  EXPECT_EQ(lines[25], (Line{"", "合計", "100"}));
  // The credit comes off 法人税 only.
  EXPECT_EQ(lines[26], (Line{"最終税負担額", "法人税", "2,860"}));
  // 4,348 − 100.
  EXPECT_EQ(lines[29], (Line{"", "合計", "4,248"}));
  EXPECT_EQ(lines[30], (Line{"", "税引前当期利益に対する法人課税の実効税率", "42.48 %"}));
}

TEST(TaxView, IsReadOnly) {
  TaxView v(computed(), finance::TaxMode::RealData);
  qn::testing::ScriptedDialogs d;
  for (int r = 0; r < v.rowCount(); ++r) {
    for (int c = 0; c < v.columnCount(); ++c) {
      EXPECT_FALSE(v.cell(r, c).editable);
      EXPECT_FALSE(v.setCell(r, c, "1", d));
    }
  }
}

TEST(TaxView, ALinkedSimulationShowsWhatTheLinkageWrites) {
  TaxFigures t = computed();
  t.linkage = finance::TaxTabLinkage{1500, -20, 300, "税額計算連動(未払法人税)　= 1,480"};
  TaxView v(t, finance::TaxMode::Automatic);
  const std::vector<Line> lines = linesOf(v);
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[31], (Line{"税->PL->BS連動", "法人税､住民税及び事業税", "1,500"}));
  EXPECT_EQ(lines[32], (Line{"", "未払法人税等", "-20"}));
  EXPECT_TRUE(v.cell(33, 2).negative);
  EXPECT_EQ(lines[33], (Line{"", "その他流動資産", "300"}));
  EXPECT_EQ(lines[34], (Line{"", "税額計算連動(未払法人税)　= 1,480", ""}));
  EXPECT_EQ(lines[35].item, "課税所得＝税引前当期利益＋交際費等の損金不算入額");

  v.update(computed(), finance::TaxMode::Manual);
  EXPECT_EQ(v.rowCount(), 32);
}

}  // namespace
}  // namespace qn::session
