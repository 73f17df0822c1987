/*
 * Checks TaxTab, the workspace's tax tab. It picks one of four TaxModes from whether the data is a
 * simulation and from the linkage and manual options. It shows the computation in a TaxGrid
 * (SpreadZeiBethu) and the year-end measures in a second grid (ZeiSymSpread). After each accepted
 * edit it recomputes and writes the computed record into the working DataSet's tax variants and,
 * when linked, into its P/L and B/S. company() builds the same small company as real data or as a
 * simulation, and the Tab fixture ties a context, eleven tip captions and the tab together. The
 * last test saves and reopens through Session.
 */
#include "session/workspace_taxtab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/values.h"
#include "session/session.h"
#include "finance/statement_totals.h"
#include "store/add_simulation.h"
#include "store/database.h"
#include "store/reference_lists.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace qn::session {
namespace {

using finance::TaxList;
using finance::TaxMode;
using G = TaxGrid;
using M = YearEndMeasuresGrid;

// 12 months from April 平成18 (after the 平成14 revision), 資本金 50,000,
// 税引前当期利益 10,000 and 交際費 5,000; the real data entered 3,000 of
// tax and owes 1,200 of it; the B/S balances. Its automatic estimate:
// non-deductible entertainment 1,800, 課税所得 11,800, 法人税 2,900,
// 事業税 856, 法人税割 501, total 4,257.
store::DataSet company(bool simulation) {
  store::DataSet ds;
  ds.key.title = simulation ? "ｼﾐｭﾚｰｼｮﾝ-001" : std::string(store::kRealDataTitle);
  ds.company.期初年 = 18;
  ds.company.期初月 = 4;
  ds.company.決算月数 = 12;
  ds.company.法人または個人の区分 = "法人";
  ds.pl.resize(2);
  ds.bs.resize(2);
  ds.pl[0].完成工事高 = 10000;
  ds.pl[0].交際費 = 5000;
  ds.pl[0].法人税住民税及び事業税 = 3000;
  ds.bs[0].資本金 = 50000;
  ds.bs[0].未払法人税等 = 1200;
  finance::recomputeStatements(ds);
  // The first recompute gives the totals. Adding the gap between 負債資本合計 and 資産合計 to 現貯金 balances
  // the B/S, and the second recompute carries the new cash into the derived figures.
  ds.bs[0].現貯金 += ds.bs[0].負債資本合計 - ds.bs[0].資産合計;
  finance::recomputeStatements(ds);

  ds.realTax = store::emptyTaxSet();
  ds.realTax.main.key.title = store::kRealDataTitle;
  if (simulation) {
    // A simulation gets one tax variant per suffix, keyed by its title plus the suffix. The tests
    // find the linked manual record at index 1 and the manual one at index 2. Real data keeps a
    // single variant, a copy of realTax.
    for (auto suffix : store::kTaxVariantSuffixes) {
      store::TaxSet v = ds.realTax;
      store::setKey(v, ds.key.title + std::string(suffix), 0, 30, "");
      ds.taxVariants.push_back(v);
    }
  } else {
    ds.taxVariants.push_back(ds.realTax);
  }
  // Every variant is marked for saving.
  ds.saveTaxVariant.assign(ds.taxVariants.size(), true);
  return ds;
}

// The options of each mode: (linkage, manual).
struct ModeOptions {
  TaxMode mode;
  bool simulation, linkage, manual;
};
constexpr ModeOptions kModes[] = {
    {TaxMode::RealData, false, true, true},
    {TaxMode::Automatic, true, true, false},
    {TaxMode::LinkedManual, true, true, true},
    {TaxMode::Manual, true, false, true},
};

struct Tab {
  AppContext app;
  // In a simulation the tab gets this record as the real data beside the working ds; for real data
  // ds serves as both.
  store::DataSet real = company(false);
  store::DataSet ds;
  WorkspaceContext ctx{ds, app};
  qn::testing::ScriptedDialogs dialogs;
  std::optional<TaxTab> tab;

  explicit Tab(const ModeOptions& m) : ds(company(m.simulation)) {
    ctx.simulation = m.simulation;
    // Eleven tips fill measure rows 1–11. With row 0 and the total row, that gives the 13 rows
    // checked later.
    for (int k = 1; k <= 11; ++k) app.lookups.taxTips.push_back({"対策" + std::to_string(k), 0});
    // Emplaced last, so the tab sees ctx.simulation already set.
    tab.emplace(ctx, m.simulation ? real : ds, m.linkage, m.manual);
  }
  bool type(int row, int column, const std::string& text) {
    return tab->SpreadZeiBethu().setCell(row, column, text, dialogs);
  }
  bool typeMeasure(int row, const std::string& text) {
    return tab->ZeiSymSpread().setCell(row, M::kAmountColumn, text, dialogs);
  }
  std::string amount(int row) const {
    return tab->SpreadZeiBethu().cell(row, G::kAmountColumn).text;
  }
  std::string label(int row) const { return tab->SpreadZeiBethu().cell(row, G::kLabelColumn).text; }
  const store::PLRecord& pl() const { return ds.pl[0]; }
  const store::BSRecord& bs() const { return ds.bs[0]; }
};

TEST(TaxTab, TheModeFollowsTheDataKindAndTheOptions) {
  for (const ModeOptions& m : kModes) {
    Tab t(m);
    EXPECT_EQ(t.tab->mode(), m.mode);
    EXPECT_EQ(t.tab->linksStatements(),
              m.mode == TaxMode::Automatic || m.mode == TaxMode::LinkedManual);
    EXPECT_EQ(t.tab->usesYearEndMeasures(),
              m.mode == TaxMode::LinkedManual || m.mode == TaxMode::Manual);
    // Only Automatic carries a note, and a status shows exactly when the tab links the statements.
    EXPECT_EQ(t.tab->note().empty(), m.mode != TaxMode::Automatic);
    EXPECT_EQ(t.tab->status().empty(), !t.tab->linksStatements());
  }
}

TEST(TaxTab, TheGridLaysOutTheComputationRowByRow) {
  Tab t(kModes[0]);
  const GridSheet& g = t.tab->SpreadZeiBethu();
  // Row 0 is the heading and rows 1–28 hold the computation.
  ASSERT_EQ(g.rowCount(), 29);
  ASSERT_EQ(g.columnCount(), 3);
  EXPECT_TRUE(g.cell(0, 1).heading);
  struct Row {
    int row;
    std::string section, item, amount;
  };
  // 課税所得 11,800 is 10,000 plus the 1,800 entertainment add-back. The grid shows the rate 4,257 /
  // 10,000 with one decimal (42.6 %), while resultLabels below show two.
  const Row rows[] = {
      {1, "", "税引前当期利益", "10,000"},
      {2, "加算項目", "交際費の不算入額", "1,800"},
      {3, "", "", "0"},
      {9, "", "", "0"},
      {10, "減算項目", "", "0"},
      {15, "", "", "0"},
      {16, "", "課税所得", "11,800"},
      {17, "", "", ""},
      {18, "税負担額", "法人税", "2,900"},
      {19, "", "法人事業税", "856"},
      {20, "", "法人住民税", "501"},
      {21, "", "合計", "4,257"},
      {22, "", "税引前当期利益に対する法人課税の実効税率", "42.6 %"},
      {23, "", "", ""},
      {24, "税額控除", "１．機械等の優遇税制（税額控除）　法人税", "0"},
      {25, "", "１．機械等の優遇税制（税額控除）　住民税", "0"},
      {26, "", "２．その他の税額控除　法人税", "0"},
      {27, "", "２．その他の税額控除　住民税", "0"},
      {28, "", "合計", "0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(g.cell(r.row, G::kSectionColumn).text, r.section);
    EXPECT_EQ(g.cell(r.row, G::kLabelColumn).text, r.item);
    EXPECT_EQ(g.cell(r.row, G::kAmountColumn).text, r.amount);
  }
  // resultLabels holds the final 法人税, 事業税, 住民税, total and rate after credits; with no credits they
  // match the grid.
  EXPECT_EQ(t.tab->resultLabels(),
            (std::array<std::string, 5>{"2,900", "856", "501", "4,257", "42.57 %"}));
}

// Which cells take typing in each mode; every other cell is locked and
// refuses what is typed.
TEST(TaxTab, EditableAndLockedCellsFollowTheMode) {
  struct Expect {
    bool items, credits, measures;
  };
  const Expect expected[] = {
      {true, true, false},    // real data
      {false, false, false},  // automatic: only the entertainment add-back
      {true, false, true},    // linked manual: the credits come from the navigator
      {true, true, true},     // manual
  };
  for (std::size_t i = 0; i < std::size(kModes); ++i) {
    SCOPED_TRACE(static_cast<int>(kModes[i].mode));
    Tab t(kModes[i]);
    const Expect& e = expected[i];
    const GridSheet& g = t.tab->SpreadZeiBethu();
    for (int row = 1; row < g.rowCount(); ++row) {
      // Item rows run from the first add-back up to the taxable-income row, and credit rows run up
      // to the credit total.
      const bool item = row >= G::kFirstAddBackRow && row < G::kTaxableIncomeRow;
      const bool credit = row >= G::kFirstCreditRow && row < G::kCreditTotalRow;
      const bool amountOpen = (item && e.items) || (credit && e.credits);
      const CellView amount = g.cell(row, G::kAmountColumn);
      EXPECT_EQ(amount.editable, amountOpen) << row;
      // Only locked cells that carry text are expected to take the locked colour.
      if (!amountOpen && !amount.text.empty()) {
        EXPECT_EQ(amount.background, kLockedColour) << row;
      }
      EXPECT_EQ(g.cell(row, G::kLabelColumn).editable, item && e.items) << row;
      EXPECT_FALSE(g.cell(row, G::kSectionColumn).editable);
      if (!amountOpen) {
        const std::string before = amount.text;
        // A refused entry leaves the shown text as it was.
        EXPECT_FALSE(t.type(row, G::kAmountColumn, "5")) << row;
        EXPECT_EQ(g.cell(row, G::kAmountColumn).text, before) << row;
      }
    }
    const GridSheet& m = t.tab->ZeiSymSpread();
    ASSERT_EQ(m.rowCount(), 13);
    for (int row = 1; row < M::kTotalRow; ++row) {
      EXPECT_EQ(m.cell(row, M::kAmountColumn).editable, e.measures) << row;
      // Measure labels come from app.lookups.taxTips in order.
      EXPECT_EQ(m.cell(row, M::kLabelColumn).text, "対策" + std::to_string(row));
    }
    EXPECT_FALSE(m.cell(M::kTotalRow, M::kAmountColumn).editable);
    EXPECT_EQ(m.cell(M::kTotalRow, M::kLabelColumn).text, "合計");
    EXPECT_EQ(t.typeMeasure(1, "100"), e.measures);
  }
}

// Typed into the real data's tab: taxable income and every tax follow.
TEST(TaxTab, AnAddBackRaisesTheTaxesAndADeductionLowersThem) {
  struct Case {
    int row;
    std::string text;
    std::string taxable, corporate, enterprise, inhabitant, total;
  };
  // A deduction of 800 lowers 課税所得 to 11,800 − 800 = 11,000. A deduction of −200 acts like an
  // add-back of 200. The offset rows check slots further down each list.
  const Case cases[] = {
      {G::kFirstAddBackRow, "200", "12,000", "2,960", "876", "512", "4,348"},
      {G::kFirstAddBackRow + 6, "200", "12,000", "2,960", "876", "512", "4,348"},
      {G::kFirstDeductionRow, "800", "11,000", "2,660", "780", "460", "3,900"},
      {G::kFirstDeductionRow + 5, "800", "11,000", "2,660", "780", "460", "3,900"},
      {G::kFirstDeductionRow, "-200", "12,000", "2,960", "876", "512", "4,348"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Tab t(kModes[0]);
    ASSERT_TRUE(t.type(c.row, G::kAmountColumn, c.text));
    EXPECT_EQ(t.amount(c.row), c.text);
    EXPECT_EQ(t.amount(G::kTaxableIncomeRow), c.taxable);
    EXPECT_EQ(t.amount(G::kCorporateTaxRow), c.corporate);
    EXPECT_EQ(t.amount(G::kEnterpriseTaxRow), c.enterprise);
    EXPECT_EQ(t.amount(G::kInhabitantTaxRow), c.inhabitant);
    EXPECT_EQ(t.amount(G::kTaxTotalRow), c.total);
    // finalTotal equals the pre-credit total while no credit is entered.
    EXPECT_EQ(formatNumber(t.tab->finalTotal(), "###,###,##0"), c.total);
    // The record a save writes is the computed one.
    EXPECT_EQ(t.ds.taxVariants[0], t.tab->record().stored);
    EXPECT_EQ(t.ds.realTax, t.tab->record().stored);
    EXPECT_EQ(formatNumber(t.ds.taxVariants[0].main.最終合計税額, "###,###,##0"), c.total);
  }
}

TEST(TaxTab, TypedAmountsBeyondTheCellOrNotNumbersAreRefused) {
  Tab t(kModes[0]);
  // Nine digits fit. 1,000,000,000, its negative and plain text are refused, and each leaves the
  // cell at 0.
  for (const char* text : {"abc", "1000000000", "-1000000000"})
    EXPECT_FALSE(t.type(G::kFirstAddBackRow, G::kAmountColumn, text)) << text;
  EXPECT_EQ(t.amount(G::kFirstAddBackRow), "0");
  EXPECT_TRUE(t.type(G::kFirstAddBackRow, G::kAmountColumn, "999,999,999"));
  // Empty text sets the amount back to 0.
  EXPECT_TRUE(t.type(G::kFirstAddBackRow, G::kAmountColumn, ""));
  EXPECT_EQ(t.amount(G::kFirstAddBackRow), "0");
}

TEST(TaxTab, LabelCellsOfferTheirListsAndTakeOnlyTheirEntries) {
  ASSERT_EQ(TaxTab::addBackLabels().size(), 14u);
  EXPECT_EQ(TaxTab::addBackLabels().front(), "交際費等の損金不算入額");
  EXPECT_EQ(TaxTab::addBackLabels().back(), "過大な役員退職給与金");
  ASSERT_EQ(TaxTab::deductionLabels().size(), 9u);
  EXPECT_EQ(TaxTab::deductionLabels().front(), "特別償却準備金積立額");
  EXPECT_EQ(TaxTab::deductionLabels().back(), "前期賞与引当金繰入超過額の当期容認額");

  Tab t(kModes[3]);
  const TaxGrid& g = t.tab->SpreadZeiBethu();
  // choices returns the shared static lists themselves, compared by address. The entertainment row
  // and the amount cells offer none.
  EXPECT_EQ(&g.choices(G::kFirstAddBackRow, G::kLabelColumn), &TaxTab::addBackLabels());
  EXPECT_EQ(&g.choices(G::kFirstDeductionRow + 5, G::kLabelColumn), &TaxTab::deductionLabels());
  EXPECT_TRUE(g.choices(G::kEntertainmentRow, G::kLabelColumn).empty());
  EXPECT_TRUE(g.choices(G::kFirstAddBackRow, G::kAmountColumn).empty());

  // A label is accepted only from its own row's list, and an empty label clears the cell.
  EXPECT_TRUE(t.type(G::kFirstAddBackRow, G::kLabelColumn, "寄付金損金不算入額"));
  EXPECT_EQ(t.label(G::kFirstAddBackRow), "寄付金損金不算入額");
  EXPECT_FALSE(t.type(G::kFirstAddBackRow, G::kLabelColumn, "受取配当等の益金不算入額"))
      << "a deduction label is not an add-back";
  EXPECT_FALSE(t.type(G::kFirstDeductionRow, G::kLabelColumn, "雑費"));
  EXPECT_TRUE(t.type(G::kFirstDeductionRow, G::kLabelColumn, "受取配当等の益金不算入額"));
  // In Manual mode the first deduction row is slot 0 of items[1] in taxVariants[2].
  EXPECT_EQ(t.ds.taxVariants[2].items[1].labels[0], "受取配当等の益金不算入額");
  EXPECT_TRUE(t.type(G::kFirstAddBackRow, G::kLabelColumn, ""));
  EXPECT_EQ(t.label(G::kFirstAddBackRow), "");
  // A label the record brought along stays acceptable in its own row.
  t.ds.taxVariants[2].items[0].labels[2] = "旧様式の加算";
  // compute() rereads the working record, so the label written straight into slot 2 shows in the
  // second add-back row and is accepted there.
  t.tab->compute();
  EXPECT_TRUE(t.type(G::kFirstAddBackRow + 1, G::kLabelColumn, "旧様式の加算"));
  // The entertainment row's label takes nothing.
  EXPECT_FALSE(t.type(G::kEntertainmentRow, G::kLabelColumn, "寄付金損金不算入額"));
}

TEST(TaxTab, CreditsComeOffTheFinalTaxes) {
  Tab t(kModes[0]);
  ASSERT_TRUE(t.type(G::kFirstAddBackRow, G::kAmountColumn, "200"));
  // Credits come off the final figures, not the grid's total: 2,960 − 100 = 2,860 and 4,348 − 100
  // = 4,248, a rate of 42.48 %.
  ASSERT_TRUE(t.type(G::kFirstCreditRow, G::kAmountColumn, "100"));
  EXPECT_EQ(t.amount(G::kCreditTotalRow), "100");
  EXPECT_EQ(t.amount(G::kTaxTotalRow), "4,348") << "before credits";
  EXPECT_EQ(t.tab->resultLabels(),
            (std::array<std::string, 5>{"2,860", "876", "512", "4,248", "42.48 %"}));
  // A credit beyond the inhabitant tax makes it negative.
  ASSERT_TRUE(t.type(G::kFirstCreditRow + 1, G::kAmountColumn, "600"));
  // The tax has no floor at zero: 512 − 600 = −88.
  EXPECT_EQ(t.tab->finalInhabitantTax(), 512 - 600);
}

// The year-end measures come off 税引前当期利益 in the modes that keep them,
// each in its own record.
TEST(TaxTab, YearEndMeasuresLowerTheBaseProfit) {
  struct Case {
    ModeOptions mode;
    std::size_t tips;
  };
  for (const Case& c : {Case{kModes[2], 0}, Case{kModes[3], 1}}) {
    SCOPED_TRACE(static_cast<int>(c.mode.mode));
    Tab t(c.mode);
    // The 600 + 400 = 1,000 comes off 税引前当期利益, leaving 9,000. Then 9,000 + 1,800 = 10,800 is
    // taxable, and the tax totals 3,809.
    ASSERT_TRUE(t.typeMeasure(1, "600"));
    ASSERT_TRUE(t.typeMeasure(11, "400"));
    EXPECT_EQ(t.tab->ZeiSymSpread().cell(M::kTotalRow, M::kAmountColumn).text, "1,000");
    EXPECT_EQ(t.amount(G::kBaseProfitRow), "9,000");
    EXPECT_EQ(t.amount(G::kTaxableIncomeRow), "10,800");
    EXPECT_EQ(t.amount(G::kTaxTotalRow), "3,809");
    // Linked manual writes taxTips[0] and Manual writes taxTips[1]. Rows 1–11 land in slots 0–10,
    // and slot 11 holds the total.
    const store::TaxTipsRecord& tips = t.ds.taxTips[c.tips];
    EXPECT_EQ(tips.amounts[0], 600);
    EXPECT_EQ(tips.amounts[10], 400);
    EXPECT_EQ(tips.amounts[11], 1000) << "the total's slot";
    EXPECT_EQ(t.ds.taxTips[1 - c.tips].amounts[11], 0);
    EXPECT_FALSE(t.tab->ZeiSymSpread().setCell(M::kTotalRow, M::kAmountColumn, "5", t.dialogs));
  }
}

// Real data identical to the simulation: the linked figures start at the
// real data's own (P/L tax 3,000, owed 1,200) and move by the change of the
// estimate. The B/S keeps balancing, 当期利益 follows the tax.
TEST(TaxTab, ALinkedSimulationCarriesTheTaxChangeIntoItsStatements) {
  struct Case {
    const char* what;
    int grid;  // 0 the tax grid, 1 the year-end measures
    int row;
    std::string text;
    double change;  // of the tax total before credits
  };
  // Each change is the new pre-credit total minus 4,257. For example, an add-back of 200 gives
  // 4,348 − 4,257 = 91, so the P/L tax becomes 3,091 and 未払法人税等 becomes 1,291.
  const Case cases[] = {
      {"add-back", 0, G::kFirstAddBackRow, "200", 4348 - 4257},
      {"deduction", 0, G::kFirstDeductionRow, "800", 3900 - 4257},
      {"year-end measure", 1, 1, "1000", 3809 - 4257},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tab t(kModes[2]);
    ASSERT_TRUE(t.tab->linkageFigures());
    EXPECT_EQ(t.pl().法人税住民税及び事業税, 3000);
    EXPECT_EQ(t.bs().未払法人税等, 1200);
    ASSERT_TRUE(c.grid == 0 ? t.type(c.row, G::kAmountColumn, c.text)
                            : t.typeMeasure(c.row, c.text));
    EXPECT_EQ(t.pl().法人税住民税及び事業税, 3000 + c.change);
    EXPECT_EQ(t.bs().未払法人税等, 1200 + c.change);
    EXPECT_EQ(t.tab->linkageFigures()->plTax, t.pl().法人税住民税及び事業税);
    // 当期利益 falls by as much as the tax rises, and the recomputed B/S still balances.
    EXPECT_EQ(t.pl().当期利益, 10000 - t.pl().法人税住民税及び事業税);
    EXPECT_EQ(t.bs().当期末処分利益, t.pl().当期未処分利益);
    EXPECT_EQ(t.bs().資産合計, t.bs().負債資本合計);
    // The message shows the new amount owed.
    EXPECT_EQ(t.tab->linkageFigures()->message,
              "税額計算連動(未払法人税)　= " + formatNumber(1200 + c.change, "###,###,##0"));
  }
}

// The linked manual variant links the tax before credits: a machine credit
// lowers the final tax but not what the statements carry.
TEST(TaxTab, TheNavigatorsMachineCreditsAreTakenWhereCreditsCount) {
  Tab linked(kModes[2]);
  // The navigator's credits fill the first two credit rows, so the final total is 4,257 − 120 =
  // 4,137. The statements keep the pre-credit 3,000.
  ASSERT_TRUE(linked.tab->setMachineCredits(100, 20));
  EXPECT_EQ(linked.amount(G::kFirstCreditRow), "100");
  EXPECT_EQ(linked.amount(G::kFirstCreditRow + 1), "20");
  EXPECT_EQ(linked.tab->finalTotal(), 4257 - 120);
  EXPECT_EQ(linked.pl().法人税住民税及び事業税, 3000);

  Tab automatic(kModes[1]);
  // Automatic takes no credits and its total stays 4,257.
  EXPECT_FALSE(automatic.tab->setMachineCredits(100, 20));
  EXPECT_EQ(automatic.tab->finalTotal(), 4257);
}

// The options window switches the mode: each mode shows its own record;
// with the linkage off the statements keep what they carry.
TEST(TaxTab, SwitchingTheModePreparesTheTabAgain) {
  Tab t(kModes[2]);
  ASSERT_TRUE(t.type(G::kFirstAddBackRow, G::kAmountColumn, "200"));
  // The linked add-back of 200 raised the P/L tax by 91.
  EXPECT_EQ(t.pl().法人税住民税及び事業税, 3091);

  // setMode takes (linkage, manual); linkage off with manual on gives Manual, with its own record
  // and no linkage figures.
  t.tab->setMode(false, true);
  EXPECT_EQ(t.tab->mode(), TaxMode::Manual);
  EXPECT_FALSE(t.tab->linkageFigures());
  EXPECT_EQ(t.amount(G::kFirstAddBackRow), "0") << "the manual variant's own rows";
  EXPECT_EQ(t.pl().法人税住民税及び事業税, 3091) << "left untouched";
  ASSERT_TRUE(t.type(G::kFirstAddBackRow, G::kAmountColumn, "5000"));
  EXPECT_EQ(t.pl().法人税住民税及び事業税, 3091);

  // The automatic estimate equals the real data's tax, so linking it sets the P/L back to 3,000.
  t.tab->setMode(true, false);
  EXPECT_EQ(t.tab->mode(), TaxMode::Automatic);
  EXPECT_EQ(t.pl().法人税住民税及び事業税, 3000) << "the automatic estimate is the real one";
  EXPECT_FALSE(t.tab->SpreadZeiBethu().cell(G::kFirstAddBackRow, G::kAmountColumn).editable);

  // Each variant kept its own rows: the linked manual's 200 comes back with 3,091, and the
  // manual's 5,000 stays in taxVariants[2].
  t.tab->setMode(true, true);
  EXPECT_EQ(t.amount(G::kFirstAddBackRow), "200");
  EXPECT_EQ(t.pl().法人税住民税及び事業税, 3091);
  EXPECT_EQ(t.ds.taxVariants[2].items[0].amounts[1], 5000);
}

// Through the session: what the tab wrote into the working copy is saved
// and comes back on the next open.
TEST(TaxTabSave, TheEditedRecordIsSavedAndReopened) {
  struct Case {
    int simulation;
    bool linkage, manual;
    std::size_t variant;
  };
  // The three cases are real data with both options (variant 0), a simulation in Manual (variant
  // 2) and a simulation in LinkedManual (variant 1).
  for (const Case& c : {Case{0, true, true, 0}, Case{1, false, true, 2}, Case{1, true, true, 1}}) {
    SCOPED_TRACE(c.variant);
    qn::testing::ProgramFolder pf;
    const auto file = pf.dataFileWithOneYear("山田建設");
    qn::testing::ScriptedDialogs dialogs;
    // Adds the simulation that the simulation cases open.
    ASSERT_TRUE(store::addSimulation(file, pf.password, 30, 0, "案1", 0).ok());
    pf.loadLookupLists();
    Session session{pf.ctx, pf.password};
    ASSERT_TRUE(session.open(file, 30, c.simulation));

    store::DataSet copy = session.dataSet();
    WorkspaceContext ctx{copy, session.context(), c.simulation > 0};
    double total = 0;
    {
      // The tab lives in its own block and writes into copy, which replaces the session's data set
      // once the tab is gone.
      TaxTab tab(ctx, session.realData(), c.linkage, c.manual);
      ASSERT_EQ(tab.ZeiSymSpread().cell(1, M::kLabelColumn).text,
                pf.ctx.lookups.taxTips.at(0).item);
      auto& g = tab.SpreadZeiBethu();
      // The first add-back row is slot 1 of items[0].
      ASSERT_TRUE(g.setCell(G::kFirstAddBackRow, G::kLabelColumn, "寄付金損金不算入額", dialogs));
      ASSERT_TRUE(g.setCell(G::kFirstAddBackRow, G::kAmountColumn, "250", dialogs));
      if (tab.usesYearEndMeasures()) {
        // Measure row 2 lands in slot 1 of taxTips[variant − 1].
        ASSERT_TRUE(tab.ZeiSymSpread().setCell(2, M::kAmountColumn, "70", dialogs));
      }
      total = tab.finalTotal();
      ASSERT_GT(total, 0);
    }
    session.replaceDataSet(copy);
    ASSERT_TRUE(session.save());

    ASSERT_TRUE(session.open(file, 30, c.simulation));
    const store::DataSet& back = session.dataSet();
    ASSERT_GT(back.taxVariants.size(), c.variant);
    const store::TaxSet& v = back.taxVariants[c.variant];
    EXPECT_EQ(v.items[0].labels[1], "寄付金損金不算入額");
    EXPECT_EQ(v.items[0].amounts[1], 250);
    // The saved 最終合計税額 is the tab's computed total.
    EXPECT_EQ(v.main.最終合計税額, total) << "the computed record, not the one loaded";
    if (c.simulation > 0) {
      EXPECT_EQ(back.taxTips[c.variant - 1].amounts[1], 70);
    }

    store::DataSet again = back;
    WorkspaceContext reopened{again, session.context(), c.simulation > 0};
    // A tab built from the reopened data shows the saved label and amount again.
    TaxTab tab(reopened, session.realData(), c.linkage, c.manual);
    EXPECT_EQ(tab.SpreadZeiBethu().cell(G::kFirstAddBackRow, G::kLabelColumn).text,
              "寄付金損金不算入額");
    EXPECT_EQ(tab.SpreadZeiBethu().cell(G::kFirstAddBackRow, G::kAmountColumn).text, "250");
  }
}

}  // namespace
}  // namespace qn::session
