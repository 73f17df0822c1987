/*
 * Tests the tax figures at three levels: the rounding cut, single operations of the engine object,
 * and whole runs that fill a TaxRecord. Engine tests build an engine with engineFor, set its
 * inputs, then call one or more operations and compare the returned figure or the one in 結果(). Run
 * tests build records with recordFor, pass them with an engine to runTaxComputation, and check
 * every stored figure against amounts worked by hand. Several tests reuse one engine across runs
 * and check that a run neither changes the engine's inputs nor carries figures into the next run.
 * The last groups check mode selection, title variants and the label lists.
 */
#include "finance/tax.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/rounding.h"
#include "finance/tax_labels.h"
#include "finance/tax_mode.h"
#include "finance/tax_run.h"
#include "store/database.h"
#include "store/reference_lists.h"
#include "support/temp_dir.h"

namespace {

using qn::finance::TaxFigures;
using qn::finance::TaxList;
using qn::finance::TaxMode;
using qn::finance::TaxRecord;
using qn::finance::税務;

// ---------------------------------------------------------------- the cut

TEST(TaxCut, RoundsToTwoDecimalsThenDropsTheFraction) {
  // One value in, and the whole number it must cut to.
  struct Case {
    double in, out;
  };
  // The value is first rounded to two decimals, and only then is the fraction dropped. So 1234.995
  // becomes 1235.00 and then 1235, while 856.8 keeps no rounding and drops to 856. Negatives go
  // toward zero after rounding: -0.4 gives 0, but -1234.996 first rounds to -1235.00.
  const std::vector<Case> cases = {{1234.567, 1234},         {1234.996, 1235}, {1234.995, 1235},
                                   {1234.994, 1234},         {856.8, 856},     {-1234.567, -1234},
                                   {-1234.996, -1235},       {-0.4, 0},        {0.996, 1},
                                   {999999999.99, 999999999}};
  for (const auto& c : cases) EXPECT_EQ(qn::cutToThousands(c.in), c.out) << c.in;
}

// ---------------------------------------------------------------- engine operations

// An engine with the figures of one company; the operations are then called
// in the run's order by each test.
税務 engineFor(double capital, double reserve, int months, bool heisei14 = true) {
  // Only capital, reserve, months and the revision flag are set. Every other input keeps the
  // engine's default, so each test sets the amounts it needs on top.
  税務 e;
  e.資本金 = capital;
  e.資本積立金 = reserve;
  e.決算月数 = months;
  e.平成14改正 = heisei14;
  return e;
}

TEST(TaxEngine, NonDeductibleEntertainment) {
  struct Case {
    const char* what;
    double expense, capital;
    int months;
    bool heisei14;
    double expected;
  };
  // The worked figure is the excess over the limit plus a fifth of the part within it. For 5,000
  // at limit 4,000: 1,000 + 800 = 1,800. At limit 3,000: 2,000 + 600 = 2,600. Six months halve the
  // limit to 2,000, giving 3,000 + 400 = 3,400. Nine months scale it to 3,000, giving 2,000 + 600
  // = 2,600. For 3,999.98 under the limit, a fifth is 799.996, which rounds to 800.00 and cuts to
  // 800.
  const std::vector<Case> cases = {
      {"limit 4,000 from 平成14", 5000, 50000, 12, true, 1800},
      {"limit 3,000 before 平成14", 5000, 50000, 12, false, 2600},
      {"capital up to 10,000 keeps 4,000 before 平成14", 5000, 10000, 12, false, 1800},
      {"capital just over 10,000 before 平成14", 5000, 10001, 12, false, 2600},
      {"capital over 50,000: the whole expense", 5000, 50001, 12, true, 5000},
      {"capital over 50,000: not cut", 1234.5625, 60000, 12, true, 1234.5625},
      {"within the limit: a fifth", 3000, 50000, 12, true, 600},
      {"no expense", 0, 50000, 12, true, 0},
      {"negative expense", -100, 50000, 12, true, 0},
      {"6 months halve the limit", 5000, 50000, 6, true, 3400},
      {"9 months", 5000, 10000, 9, true, 2600},
      {"cut: .996 rounds up", 3999.98, 10000, 12, true, 800},
      {"cut: .994 is dropped", 3999.97, 10000, 12, true, 799},
  };
  for (const auto& c : cases) {
    税務 e = engineFor(c.capital, 0, c.months, c.heisei14);
    e.交際費 = c.expense;
    EXPECT_EQ(e.交際費不算入額(), c.expected) << c.what;
  }
}

TEST(TaxEngine, CorporateTaxBeforeCredits) {
  struct Case {
    const char* what;
    double income, capital;
    int months;
    double expected;
  };
  // The traced split is 22% up to the bracket and 30% above it. 8,000 × 0.22 = 1,760. 7,999 × 0.22
  // = 1,759.78 cuts to 1,759. 8,001 adds only 0.3, so it stays 1,760. Six months halve the
  // bracket: 4,000 × 0.22 + 2,000 × 0.3 = 880 + 600 = 1,480.
  const std::vector<Case> cases = {
      {"at the reduced-rate limit", 8000, 10000, 12, 1760},
      {"just below it, cut", 7999, 10000, 12, 1759},
      {"just above it", 8001, 10000, 12, 1760},
      {"capital of exactly 100,000 keeps the reduced rate", 10000, 100000, 12, 2360},
      {"capital over 100,000: 30% on all", 10000, 100001, 12, 3000},
      {"6 months: limit 4,000", 6000, 10000, 6, 1480},
      {"no income", 0, 10000, 12, 0},
      {"loss", -100, 10000, 12, 0},
  };
  for (const auto& c : cases) {
    税務 e = engineFor(c.capital, 0, c.months);
    e.税引前当期利益 = c.income;
    // 課税所得() runs first so the tax is computed from the income just set. The same figure is then
    // read back through 結果().
    e.課税所得();
    EXPECT_EQ(e.控除前法人税額計算(), c.expected) << c.what;
    EXPECT_EQ(e.結果().法人税控除前額, c.expected) << c.what;
  }
}

TEST(TaxEngine, InhabitantTaxOnTheCorporateTax) {
  struct Case {
    const char* what;
    double tax, capital, reserve;
    int months;
    double expected;
  };
  // For example, 10,001 × 0.207 = 2,070.2 cuts to 2,070. The capital test adds capital and
  // reserve: 90,000 + 10,001 goes over 100,000, so 2,900 × 0.207 = 600.3 gives 600. At exactly
  // 100,000 the figure is 2,900 × 0.173 = 501.7, which gives 501. A reserve of -1,000 lowers
  // 100,500 to 99,500, so the lower rate holds.
  const std::vector<Case> cases = {
      {"17.3% up to 10,000", 10000, 10000, 0, 12, 1730},
      {"20.7% above 10,000", 10001, 10000, 0, 12, 2070},
      {"6 months: 17.3% up to 5,000", 5000, 10000, 0, 6, 865},
      {"6 months: 20.7% above 5,000", 5001, 10000, 0, 6, 1035},
      {"capital and reserve over 100,000", 2900, 90000, 10001, 12, 600},
      {"capital and reserve of exactly 100,000", 2900, 90000, 10000, 12, 501},
      {"a negative reserve (own shares) counts", 2900, 100500, -1000, 12, 501},
      {"no tax", 0, 10000, 0, 12, 0},
      {"negative tax", -5, 10000, 0, 12, 0},
  };
  for (const auto& c : cases) {
    税務 e = engineFor(c.capital, c.reserve, c.months);
    EXPECT_EQ(e.都民税法人税割(c.tax), c.expected) << c.what;
  }
}

TEST(TaxEngine, RetainedEarningsTaxForAGivenRetainedAmount) {
  struct Case {
    const char* what;
    double retained, profit, capital, change;
    int months;
    double deduction, expected;
  };
  // The deduction is the largest of a fixed 15,000, 35% of the profit, and a quarter of the
  // capital less the change (200,000 / 4 − 10,000 = 40,000). For retained 50,000: 35,000 is taxed
  // as 30,000 × 10% + 5,000 × 15% = 3,750. For retained 200,000: 3,000 + 70,000 × 15% + 85,000 ×
  // 20% = 30,500. Six months give 22,500 taxed as 1,500 + 7,500 × 15% = 2,625. 30,006.66 gives
  // 3,000 + 0.999, which rounds to 3,001.
  const std::vector<Case> cases = {
      {"nothing retained", 0, 10000, 50000, 0, 12, 15000, 0},
      {"retained within the deduction", 10000, 10000, 50000, 0, 12, 15000, 0},
      {"first two brackets", 50000, 10000, 50000, 0, 12, 15000, 3750},
      {"all three brackets", 200000, 10000, 50000, 0, 12, 15000, 30500},
      {"deduction from the profit", 50000, 100000, 50000, 0, 12, 35000, 1500},
      {"deduction from the capital less the change", 100000, 10000, 200000, 10000, 12, 40000, 7500},
      {"6 months halve the brackets and the fixed deduction", 30000, 10000, 10000, 0, 6, 7500,
       2625},
      {"cut: 3,000.999 reads 3,001", 45006.66, 10000, 50000, 0, 12, 15000, 3001},
  };
  for (const auto& c : cases) {
    税務 e = engineFor(c.capital, 0, c.months);
    e.税引前当期利益 = c.profit;
    e.留保金額 = c.retained;
    e.利益積立金増減額 = c.change;
    // The deduction is compared before the tax, so a wrong deduction shows as its own failure.
    EXPECT_DOUBLE_EQ(e.留保控除額(), c.deduction) << c.what;
    EXPECT_EQ(e.留保金税額計算(), c.expected) << c.what;
  }
}

// The inputs the run always leaves at 0, given to the engine directly.
TEST(TaxEngine, LossRetainedAndUndisclosedAmountsEnterTheCorporateTaxDetail) {
  // 使途不明金重課額 and 欠損金額 are set on the engine itself, because a run clears the matching record
  // fields, as the slot test further down shows.
  税務 e = engineFor(50000, 0, 12);
  e.税引前当期利益 = 10000;
  e.交際費 = 5000;
  e.加算金額 = e.交際費不算入額();
  e.欠損金額 = 1000;
  EXPECT_EQ(e.課税所得(), 10800);           // 10,000 + 1,800 − 1,000
  EXPECT_EQ(e.控除前法人税額計算(), 2600);  // 1,760 + 2,800 × 0.3
  e.留保金額 = 50000;
  EXPECT_EQ(e.留保金税額計算(), 3750);
  e.使途不明金重課額 = 100;
  // 2,600 corporate + 3,750 retained + 100 surcharge = 6,450.
  EXPECT_EQ(e.法人税明細計算(), 6450);
  // The inhabitant tax is levied on the whole detail total.
  EXPECT_EQ(e.都民税法人税割(e.結果().法人税明細計), 1115);  // 6,450 × 0.173 = 1,115.85
}

// The run works on a copy: the engine it is given keeps its own inputs, and
// its figures are those of its own inputs.
TEST(TaxEngine, TheRunLeavesTheEngineAsItWasAndIniKeepsInputsAndConstants) {
  // An optional that already holds a value, so the run must use this engine rather than create a
  // new one. The record carries its own capital and entertainment.
  std::optional<税務> engine;
  engine.emplace();
  engine->資本金 = 50000;
  TaxRecord r;
  r.figures = {.資本金 = 50000, .交際費 = 5000};
  r.stored.main.税引前当期利益 = 10000;
  // 4,257 = 2,900 corporate + 501 inhabitant + 856 enterprise, from the record's own 10,000
  // profit. The engine's profit stays 0, so these figures cannot come from it.
  qn::finance::runTaxComputation(engine, r);
  ASSERT_EQ(r.stored.main.最終合計税額, 4257);
  EXPECT_EQ(engine->税引前当期利益, 0);
  EXPECT_EQ(engine->税総額(), 0);
  EXPECT_EQ(engine->結果().課税所得, 0);
  const qn::finance::税務定数 before = engine->定数();

  // 税務Ini() is expected to keep the capital the caller set and leave the constants equal to those
  // read before it.
  engine->税務Ini();
  EXPECT_EQ(engine->資本金, 50000);
  EXPECT_EQ(engine->定数().法人事業税率ALF, before.法人事業税率ALF);
  EXPECT_EQ(engine->定数().交際費Bk3, before.交際費Bk3);
}

// Each operation computes the steps it builds on: called alone, before or
// after any other, it gives the figure of the full computation.
TEST(TaxEngine, EveryStepGivesItsFigureInAnyOrder) {
  // The figures come from one company with 1,800 added back. The interest levy of 40 and resident
  // credit of 200 make the inhabitant figures differ before and after credits.
  税務 e = engineFor(50000, 0, 12);
  e.税引前当期利益 = 10000;
  e.交際費 = 5000;
  e.加算金額 = e.交際費不算入額();
  e.利子割 = 40;
  e.税額控除住民税 = 200;
  const qn::finance::税務結果 all = e.最終税額計算();
  EXPECT_EQ(e.控除前税率計算(), all.控除前税率);
  EXPECT_EQ(e.控除前地方税計(), all.控除前地方税計);
  // 501 on the corporate tax, 856 enterprise, and the 40 levy.
  EXPECT_EQ(e.控除前地方税計(), 501 + 856 + 40);
  EXPECT_EQ(e.事業税額計算(), all.法人事業税控除前額);
  EXPECT_EQ(e.法人税明細計算(), all.法人税明細計);
  EXPECT_EQ(e.控除前法人税額計算(), 2900);
  EXPECT_EQ(e.課税所得(), 11800);
  // The resident credit is taken from the inhabitant total, not from the local total that includes
  // enterprise tax.
  EXPECT_EQ(e.法人住民税額(), 501 + 40 - 200);
  EXPECT_EQ(e.税総額(), all.税総額);
}

// ---------------------------------------------------------------- the run

struct RunInput {
  // Inputs of one run case, named for the record fields recordFor fills. Default zero amounts and
  // 12 months let each case name only what differs.
  double profit = 0, capital = 0, reserve = 0, entertainment = 0;
  int months = 12;
  bool heisei14 = true;
  double addBack = 0, deduction = 0, interestLevy = 0;
  double corporateCredit = 0, residentCredit = 0;
};

// Expected figures in the order the aggregate initializers list them. The "final" four are after
// credits; rates are percentages of the profit.
struct RunExpected {
  double nonDeductible, taxable;
  double corporate, inhabitantOnCorporate, enterprise;  // before credits
  double totalBeforeCredits, rateBeforeCredits;
  double finalCorporate, finalInhabitant, finalTotal, finalRate;
};

struct RunCase {
  const char* what;
  RunInput in;
  RunExpected out;
};

// addBack goes in slot 1 of the add-back list because the run rewrites slot 0 with the
// entertainment figure. Deduction and each credit use slot 0 of their lists.
TaxRecord recordFor(const RunInput& in) {
  TaxRecord r;
  r.figures = {.資本金 = in.capital,
               .資本積立金 = in.reserve,
               .交際費 = in.entertainment,
               .決算月数 = in.months,
               .平成14改正 = in.heisei14};
  r.stored.main.税引前当期利益 = in.profit;
  r.stored.main.利子割税額 = in.interestLevy;
  r.items(TaxList::加算).amounts[1] = in.addBack;
  r.items(TaxList::減算).amounts[0] = in.deduction;
  r.items(TaxList::特控除法人税).amounts[0] = in.corporateCredit;
  r.items(TaxList::特控除住民税).amounts[0] = in.residentCredit;
  return r;
}

// Rates are total tax over profit in percent: 4,257 / 10,000 → 42.57. When the profit is 0 or
// less, the final rate reads 0, while the rate before credits still divides. For example, 616 /
// -1,000 → -61.6. In the deductions case the final rate 1.0 is the 10 levy over the 1,000 profit,
// though taxable income is negative.
TEST(TaxRun, ComputesEveryFigureOfTheRecord) {
  // Amounts by hand from the brackets and rates; enterprise tax has no credit,
  // so its final amount is the one before credits.
  const std::vector<RunCase> cases = {
      {"12 months, from 平成14",
       {.profit = 10000, .capital = 50000, .entertainment = 5000},
       {1800, 11800, 2900, 501, 856, 4257, 42.57, 2900, 501, 4257, 42.57}},
      {"the same company before 平成14",
       {.profit = 10000, .capital = 50000, .entertainment = 5000, .heisei14 = false},
       {2600, 12600, 3140, 543, 933, 4616, 46.16, 3140, 543, 4616, 46.16}},
      {"capital over 50,000: the whole expense, uncut",
       {.profit = 10000, .capital = 60000, .entertainment = 1234.5625},
       {1234.5625, 11234.5625, 2730, 472, 802, 4004, 40.04, 2730, 472, 4004, 40.04}},
      {"6 months: income 5,000",
       {.profit = 5000, .capital = 10000, .months = 6},
       {0, 5000, 1180, 204, 342, 1726, 34.52, 1180, 204, 1726, 34.52}},
      {"6 months: halved entertainment limit and brackets",
       {.profit = 10000, .capital = 50000, .entertainment = 5000, .months = 6},
       {3400, 13400, 3700, 640, 1148, 5488, 54.88, 3700, 640, 5488, 54.88}},
      {"capital and reserve over 100,000: surcharge and 20.7%",
       {.profit = 10000, .capital = 90000, .reserve = 20000, .addBack = 1800},
       {0, 11800, 2900, 600, 899, 4399, 43.99, 2900, 600, 4399, 43.99}},
      {"capital and reserve of exactly 100,000: no surcharge",
       {.profit = 10000, .capital = 90000, .reserve = 10000, .addBack = 1800},
       {0, 11800, 2900, 501, 856, 4257, 42.57, 2900, 501, 4257, 42.57}},
      {"income over 25,000: surcharge for a small company",
       {.profit = 30000, .capital = 10000},
       {0, 30000, 8360, 1446, 2734, 12540, 41.8, 8360, 1446, 12540, 41.8}},
      {"income of exactly 25,000: no surcharge",
       {.profit = 25000, .capital = 10000},
       {0, 25000, 6860, 1186, 2124, 10170, 40.68, 6860, 1186, 10170, 40.68}},
      {"capital over 100,000: 30% on all income",
       {.profit = 10000, .capital = 200000},
       {0, 10000, 3000, 621, 718, 4339, 43.39, 3000, 621, 4339, 43.39}},
      {"loss: no tax, both rates 0",
       {.profit = -2000, .capital = 10000, .entertainment = 1000},
       {200, -1800, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"deductions over the profit: only the interest levy, final rate counts it",
       {.profit = 1000, .capital = 10000, .deduction = 2000, .interestLevy = 10},
       {0, -1000, 0, 0, 0, 10, 0, 0, 10, 10, 1.0}},
      {"zero profit: taxed income, rates 0",
       {.profit = 0, .capital = 10000, .addBack = 1000},
       {0, 1000, 220, 38, 50, 308, 0, 220, 38, 308, 0}},
      {"loss turned into income: negative rate before credits, final rate 0",
       {.profit = -1000, .capital = 10000, .addBack = 3000},
       {0, 2000, 440, 76, 100, 616, -61.6, 440, 76, 616, 0}},
      {"interest levy joins the inhabitant taxes",
       {.profit = 10000, .capital = 50000, .entertainment = 5000, .interestLevy = 30},
       {1800, 11800, 2900, 501, 856, 4287, 42.87, 2900, 531, 4287, 42.87}},
      {"corporate credit",
       {.profit = 10000, .capital = 50000, .entertainment = 5000, .corporateCredit = 600},
       {1800, 11800, 2900, 501, 856, 4257, 42.57, 2300, 501, 3657, 36.57}},
      {"corporate credit over the tax: floored at 0",
       {.profit = 10000, .capital = 50000, .entertainment = 5000, .corporateCredit = 3000},
       {1800, 11800, 2900, 501, 856, 4257, 42.57, 0, 501, 1357, 13.57}},
      {"resident credit",
       {.profit = 10000, .capital = 50000, .entertainment = 5000, .residentCredit = 200},
       {1800, 11800, 2900, 501, 856, 4257, 42.57, 2900, 301, 4057, 40.57}},
      {"resident credit over the tax: negative",
       {.profit = 10000, .capital = 50000, .entertainment = 5000, .residentCredit = 600},
       {1800, 11800, 2900, 501, 856, 4257, 42.57, 2900, -99, 3657, 36.57}},
  };
  // Each case uses a fresh engine, so one case cannot feed the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TaxRecord r = recordFor(c.in);
    税務 engine;
    qn::finance::runTaxComputation(engine, r);
    const auto& m = r.stored.main;
    const RunExpected& x = c.out;
    // Add-back slot 0 must hold the entertainment figure the run computed, including the uncut
    // 1,234.5625.
    EXPECT_EQ(r.items(TaxList::加算).amounts[0], x.nonDeductible);
    EXPECT_EQ(r.課税所得, x.taxable);
    EXPECT_EQ(m.法人税額, x.corporate);
    EXPECT_EQ(m.法人税明細計, x.corporate);
    EXPECT_EQ(m.道府県法人税割, x.inhabitantOnCorporate);
    EXPECT_EQ(m.道府県事業税, x.enterprise);
    // The detail total adds the levy to both local taxes. The figure before credits at the next
    // checks leaves enterprise tax out.
    EXPECT_EQ(m.法人住民税明細計, x.inhabitantOnCorporate + x.enterprise + c.in.interestLevy);
    EXPECT_EQ(r.控除前法人税, x.corporate);
    EXPECT_EQ(r.控除前法人事業税, x.enterprise);
    EXPECT_EQ(r.控除前法人住民税, x.inhabitantOnCorporate + c.in.interestLevy);
    EXPECT_EQ(r.控除前合計税額, x.totalBeforeCredits);
    // Exact double compare is used so a rate off by rounding noise fails.
    EXPECT_DOUBLE_EQ(r.控除前税率, x.rateBeforeCredits);
    EXPECT_EQ(m.法人税控除計, c.in.corporateCredit);
    EXPECT_EQ(m.住民税控除計, c.in.residentCredit);
    EXPECT_EQ(m.最終法人税額, x.finalCorporate);
    EXPECT_EQ(m.最終法人事業税額, x.enterprise);
    EXPECT_EQ(m.最終法人住民税額, x.finalInhabitant);
    EXPECT_EQ(m.最終合計税額, x.finalTotal);
    EXPECT_DOUBLE_EQ(m.最終税額実行税率, x.finalRate);
  }
}

// Exact equality with the literal 42.57 is checked here, not near-equality.
TEST(TaxRun, TheFirstExampleGivesExactlyTheRateOf4257Of10000) {
  TaxRecord r = recordFor({.profit = 10000, .capital = 50000, .entertainment = 5000});
  税務 engine;
  qn::finance::runTaxComputation(engine, r);
  EXPECT_EQ(r.控除前税率, 42.57);
  EXPECT_EQ(r.stored.main.最終税額実行税率, 42.57);
}

// The record starts with stale and extra entries. The check shows which the run recomputes, which
// it totals, which it zeroes, and which it leaves alone.
TEST(TaxRun, FillsTheItemSlotsAndTotalsAndClearsWhatTheEstimateLeavesOut) {
  TaxRecord r = recordFor({.profit = 10000, .capital = 50000, .entertainment = 5000});
  r.stored.main.key.title = "ｼﾐｭﾚｰｼｮﾝ-001:連動ON/手動";
  auto& addBacks = r.items(TaxList::加算);
  addBacks.labels[0] = "古い行";
  addBacks.amounts[0] = 999;  // a stale row 1 is recomputed
  addBacks.labels[1] = "寄付金損金不算入額";
  addBacks.amounts[1] = 100;
  // Add-backs 1,800 + 100 + 50 = 1,950 and deductions 30 + 20 = 50, so taxable income is 10,000 +
  // 1,950 − 50 = 11,900. The stale 999 in slot 0 does not count.
  addBacks.amounts[9] = 50;  // the last slot counts too
  auto& deductions = r.items(TaxList::減算);
  deductions.amounts[0] = 30;
  deductions.amounts[9] = 20;
  r.items(TaxList::特控除法人税).amounts = {10, 5};
  r.items(TaxList::特控除住民税).amounts = {3, 4};
  auto& m = r.stored.main;
  m.欠損金 = 500;
  m.留保金額 = 70000;
  m.使途不明金税額 = 8;
  m.道府県使途不明 = 7;
  m.市町村法人税割 = 6;
  m.重加算法人税 = 3;

  税務 engine;
  qn::finance::runTaxComputation(engine, r);
  // Slot 0's label is replaced along with its amount. Slot 1 keeps its label.
  EXPECT_EQ(addBacks.labels[0], "交際費の不算入額");
  EXPECT_EQ(addBacks.amounts[0], 1800);
  EXPECT_EQ(addBacks.labels[1], "寄付金損金不算入額");
  EXPECT_EQ(m.加算金額計, 1950);
  EXPECT_EQ(m.減算金額計, 50);
  EXPECT_EQ(r.課税所得, 11900);
  EXPECT_EQ(m.法人税控除計, 15);
  EXPECT_EQ(m.住民税控除計, 7);
  // These record fields are zeroed by the run whatever they held. 重加算法人税 and the title survive.
  EXPECT_EQ(m.欠損金, 0);
  EXPECT_EQ(m.留保金額, 0);
  EXPECT_EQ(m.留保金税額, 0);
  EXPECT_EQ(m.使途不明金税額, 0);
  EXPECT_EQ(m.道府県使途不明, 0);
  EXPECT_EQ(m.市町村法人税割, 0);
  EXPECT_EQ(m.重加算法人税, 3);
  EXPECT_EQ(m.key.title, "ｼﾐｭﾚｰｼｮﾝ-001:連動ON/手動");
}

// Starting from an empty optional, the first run must create the engine and the second must reuse
// it.
TEST(TaxRun, CreatesTheEngineOnceAndKeepsIt) {
  std::optional<税務> engine;
  TaxRecord r = recordFor({.profit = 10000, .capital = 50000, .entertainment = 5000});
  qn::finance::runTaxComputation(engine, r);
  ASSERT_TRUE(engine.has_value());
  // Survives the second run, which shows the engine is not rebuilt or reset. The second taxable
  // figure 5,000 + 1,800 = 6,800 shows the new profit was read.
  engine->利益積立金増減額 = 123;  // an input no run sets
  r.stored.main.税引前当期利益 = 5000;
  qn::finance::runTaxComputation(engine, r);
  EXPECT_EQ(engine->利益積立金増減額, 123);
  EXPECT_EQ(r.課税所得, 6800);
}

// Runs of different records on one engine, in either order, give what each
// gives alone.
TEST(TaxRun, RunsOfOtherRecordsDoNotAffectEachOther) {
  // The two records differ in every input the run reads, so any figure carried over between runs
  // would show.
  const TaxRecord small = recordFor({.profit = 10000, .capital = 50000, .entertainment = 5000});
  const TaxRecord large = recordFor({.profit = 90000,
                                     .capital = 200000,
                                     .reserve = 5000,
                                     .entertainment = 7000,
                                     .months = 6,
                                     .heisei14 = false,
                                     .interestLevy = 30,
                                     .corporateCredit = 100});
  // The one-argument overload works with no engine from the caller. Its results are the reference
  // for the shared-engine runs.
  auto alone = [](TaxRecord r) {
    qn::finance::runTaxComputation(r);
    return r;
  };
  const TaxRecord smallAlone = alone(small), largeAlone = alone(large);
  ASSERT_NE(smallAlone.stored.main.最終合計税額, largeAlone.stored.main.最終合計税額);
  税務 shared;
  // Order small, large, small: the second small run must match the first even after the large one.
  for (const TaxRecord* order : {&small, &large, &small}) {
    TaxRecord r = *order;
    qn::finance::runTaxComputation(shared, r);
    const TaxRecord& expected = order == &small ? smallAlone : largeAlone;
    EXPECT_EQ(r.stored.main, expected.stored.main);
    EXPECT_EQ(r.課税所得, expected.課税所得);
    EXPECT_EQ(r.控除前税率, expected.控除前税率);
  }
}

TEST(TaxRun, StartOfTheHeisei14Revision) {
  struct Case {
    int year, month;
    bool revised;
  };
  // The revision holds from year 14, month 4 on. Months 1 to 3 of year 14 are still before it.
  const std::vector<Case> cases = {{13, 12, false}, {14, 1, false}, {14, 3, false},
                                   {14, 4, true},   {14, 12, true}, {15, 1, true}};
  for (const auto& c : cases)
    EXPECT_EQ(qn::finance::平成14改正判定(c.year, c.month), c.revised) << c.year << "/" << c.month;
  // The match is not limited to the exact word: the word inside a longer name also counts, while
  // an empty string does not.
  EXPECT_TRUE(qn::finance::法人判定("法人"));
  EXPECT_TRUE(qn::finance::法人判定("株式会社（法人）"));
  EXPECT_FALSE(qn::finance::法人判定("個人"));
  EXPECT_FALSE(qn::finance::法人判定(""));
}

// ---------------------------------------------------------------- modes

TEST(TaxModes, ModeFromTheDataSetAndTheLinkageOptions) {
  struct Case {
    bool simulation, linkage, manual;
    TaxMode mode;
  };
  // Without a simulation data set the mode is RealData whatever the options say. With one, linkage
  // off always gives Manual, and linkage on picks Automatic or LinkedManual by the manual flag.
  const std::vector<Case> cases = {
      {false, false, false, TaxMode::RealData}, {false, true, true, TaxMode::RealData},
      {true, true, false, TaxMode::Automatic},  {true, true, true, TaxMode::LinkedManual},
      {true, false, false, TaxMode::Manual},    {true, false, true, TaxMode::Manual},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qn::finance::taxModeOf(c.simulation, c.linkage, c.manual), c.mode)
        << c.simulation << c.linkage << c.manual;
}

TEST(TaxModes, VariantTitlesAndBack) {
  struct Case {
    const char* dataSet;
    TaxMode mode;
    const char* title;
  };
  const std::vector<Case> cases = {
      {"実データ", TaxMode::RealData, "実データ"},
      {"ｼﾐｭﾚｰｼｮﾝ-001", TaxMode::Automatic, "ｼﾐｭﾚｰｼｮﾝ-001:連動ON/自動"},
      {"ｼﾐｭﾚｰｼｮﾝ-001", TaxMode::LinkedManual, "ｼﾐｭﾚｰｼｮﾝ-001:連動ON/手動"},
      {"ｼﾐｭﾚｰｼｮﾝ-012", TaxMode::Manual, "ｼﾐｭﾚｰｼｮﾝ-012:連動OFF/手動"},
  };
  using qn::store::DataSetTitle;
  for (const auto& c : cases) {
    EXPECT_EQ(qn::finance::taxTitle(*DataSetTitle::parse(c.dataSet), c.mode).text(), c.title);
    EXPECT_EQ(qn::finance::taxModeOfTitle(*DataSetTitle::parse(c.title)), c.mode) << c.title;
  }
  // Titles without a mode suffix, or with a different one, map to no mode.
  EXPECT_EQ(qn::finance::taxModeOfTitle(*DataSetTitle::parse("ｼﾐｭﾚｰｼｮﾝ-001:実データ(5)")),
            std::nullopt);
  EXPECT_EQ(qn::finance::taxModeOfTitle(*DataSetTitle::parse("ｼﾐｭﾚｰｼｮﾝ-001")), std::nullopt);
}

// Only RealData keeps the P/L profit 10,500; the other modes use 10,500 − 500 = 10,000. RealData:
// 10,500 + 1,800 + 500 − 200 = 12,600. Automatic drops the add-back row, the deduction and the
// credits: 10,000 + 1,800 = 11,800. The two manual modes keep them: 10,000 + 1,800 + 500 − 200 =
// 12,100.
TEST(TaxModes, BaseProfitRowsAndCreditsPerMode) {
  struct Case {
    TaxMode mode;
    double base, taxable, corporateCredits;
    bool creditsEditable;
  };
  // P/L profit 10,500, year-end measures 500; add-back row 2 = 500,
  // deduction row 1 = 200, a credit of 100 against each tax.
  const std::vector<Case> cases = {
      {TaxMode::RealData, 10500, 12600, 100, true},
      {TaxMode::Automatic, 10000, 11800, 0, false},
      {TaxMode::LinkedManual, 10000, 12100, 100, false},
      {TaxMode::Manual, 10000, 12100, 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TaxRecord r = recordFor({.capital = 50000,
                             .entertainment = 5000,
                             .addBack = 500,
                             .deduction = 200,
                             .corporateCredit = 100,
                             .residentCredit = 100});
    // applyTaxMode must run before runTaxComputation, so the mode's profit and cleared rows are in
    // the record when the figures are computed.
    qn::finance::applyTaxMode(c.mode, 10500, 500, r);
    税務 engine;
    qn::finance::runTaxComputation(engine, r);
    EXPECT_EQ(r.stored.main.税引前当期利益, c.base);
    EXPECT_EQ(r.課税所得, c.taxable);
    EXPECT_EQ(r.stored.main.法人税控除計, c.corporateCredits);
    EXPECT_EQ(r.stored.main.住民税控除計, c.corporateCredits);
    EXPECT_EQ(qn::finance::taxModeRules(c.mode).creditsEditable, c.creditsEditable);
  }
}

// ---------------------------------------------------------------- label lists

TEST(TaxLabels, TheStartUpLookupsCarryTheEngineLists) {
  // A newly created, empty database, so the lookups can only come from the built-in lists, not
  // from stored rows.
  qn::testing::TempDir dir;
  auto db = qn::store::Database::open(dir / "empty.jmb", qn::store::OpenMode::Create, "pw");
  ASSERT_TRUE(db);
  qn::LookupLists lookups;
  qn::store::loadLookupLists(*db, lookups);
  EXPECT_EQ(lookups.addBackLabels, std::vector<std::string>(qn::finance::kAddBackLabels.begin(),
                                                            qn::finance::kAddBackLabels.end()));
  EXPECT_EQ(lookups.deductionLabels, std::vector<std::string>(qn::finance::kDeductionLabels.begin(),
                                                              qn::finance::kDeductionLabels.end()));
  // Pins the first and last entries, so a reordered or shortened list fails even when the lookups
  // still match it.
  EXPECT_EQ(qn::finance::kAddBackLabels.front(), "交際費等の損金不算入額");
  EXPECT_EQ(qn::finance::kDeductionLabels.back(), "前期賞与引当金繰入超過額の当期容認額");
}

}  // namespace
