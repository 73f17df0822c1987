/*
 * Tests computeY and navigatorY. computeY turns a P/L, this and last year's B/S and a business
 * kind into twelve indicators X1–X12, four weighted elements and the Y score. navigatorY builds
 * the same YResult from BusinessAmounts plus the B/S. A hand-worked small contractor anchors the
 * exact values; the other tests change one input at a time. They check clamping to each
 * indicator's bounds, three-decimal rounding of indicators, two-decimal rounding of y, zero
 * denominators, the base chosen by kind, and the edges where the two computations part. Each
 * YIndicator carries value, first (the worst bound), second (the best bound) and scale.
 */
#include "keishin/y_score.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qn::keishin;
using qn::store::BSRecord;
using qn::store::PLRecord;

// Holds the three statements and the kind so a test can change one field and recompute; kind
// defaults to 法人, whose base is 720.
struct Books {
  PLRecord pl;
  BSRecord bs, previous;
  std::string kind = "法人";

  YResult y() const { return computeY(pl, bs, previous, kind); }
};

// A small general contractor, thousands of yen: 250 million yen of sales, a
// modest profit, bank loans, a little more fixed assets than a year ago.
Books smallContractor() {
  Books b;
  PLRecord& p = b.pl;
  p.完成工事高 = 250000;
  p.売上高計 = 250000;
  p.材料費 = 40000;
  p.外注費 = 110000;
  p.うち労務外注費 = 20000;
  p.営業利益 = 6200;
  p.受取利息配当金 = 150;
  p.支払利息割引料 = 900;
  p.経常利益 = 5500;
  p.当期利益 = 3300;
  p.法人税等調整額 = 200;
  p.当期減価償却 = 4000;
  p.引当金増加額 = 500;
  p.配当金 = 1000;
  p.役員賞与 = 500;
  // 受取手形割引高 joins the two loans in X8's interest-bearing debt: 15000 + 25000 + 3000.
  p.受取手形割引高 = 3000;

  BSRecord& s = b.bs;
  s.受取手形 = 10000;
  s.完成工事未収入金 = 35000;
  s.売掛金 = 2000;
  s.未完工事支出金 = 8000;
  s.支払手形 = 12000;
  s.工事未払金 = 20000;
  s.買掛金 = 1000;
  s.未完工事受入金 = 9000;
  s.短期借入金 = 15000;
  s.長期借入金 = 25000;
  s.その他固定負債 = 5000;
  s.固定資産合計 = 50000;
  s.固定負債合計 = 30000;
  s.負債合計 = 90000;
  s.資本合計 = 60000;

  // Last year's totals add to 140000, averaged with this year's 150000 in X2's denominator; last
  // year's 46000 fixed assets are averaged into F.
  b.previous.資本合計 = 55000;
  b.previous.負債合計 = 85000;
  b.previous.固定資産合計 = 46000;
  return b;
}

// Worked by hand from the definitions:
//   受取勘定 = 10000 + 35000 + 2000 = 47000
//   E = 60000 − 1000 − 500 = 58500; 総資本 150000, previous 140000
//   CF = 3300 + 200 + 4000 + 500 − 1000 − 500 = 6500
//   V = 250000 − 40000 − 110000 − 20000 = 80000; F = (50000 + 46000) / 2 = 48000
TEST(YScore, SmallContractorWorkedByHand) {
  const YResult r = smallContractor().y();
  EXPECT_EQ(r.CF, 6500);
  EXPECT_EQ(r.V, 80000);

  // Each label shows the division behind the expected value, which is rounded to three decimals;
  // the ratios to sales and to capital are in percent, while X4, X6 and X8 are over a month of
  // sales.
  const std::pair<const char*, std::pair<YIndicator YResult::*, double>> indicators[] = {
      {"X1 6200 / 250000", {&YResult::X1, 2.48}},
      {"X2 5500 / 145000 = 3.7931…", {&YResult::X2, 3.793}},
      {"X3 6500 / 250000", {&YResult::X3, 2.6}},
      {"X4 (47000 + 8000 − 12000 − 20000 − 1000 − 9000) / (250000 / 12)", {&YResult::X4, 0.624}},
      {"X5 (47000 + 8000 − 9000) / 258000 = 17.8294…", {&YResult::X5, 17.829}},
      {"X6 47000 / (250000 / 12)", {&YResult::X6, 2.256}},
      {"X7 58500 / 150000", {&YResult::X7, 39}},
      {"X8 (15000 + 25000 + 3000) / (250000 / 12)", {&YResult::X8, 2.064}},
      {"X9 (900 − 150) / 250000", {&YResult::X9, 0.3}},
      {"X10 58500 / 50000", {&YResult::X10, 117}},
      {"X11 (58500 + 30000) / 50000", {&YResult::X11, 177}},
      {"X12 80000 / 48000 = 166.666…", {&YResult::X12, 166.667}},
  };
  for (const auto& [name, entry] : indicators) {
    // An exact comparison works because the values are already rounded to three decimals and so
    // match the literals.
    EXPECT_DOUBLE_EQ((r.*entry.first).value, entry.second) << name;
  }

  // Elements from the rounded indicators, unrounded:
  //   収益性 = 0.10403 × 2.48 + 0.03219 × 3.793 + 0.06474 × 2.6 − 0.52301
  //   流動性 = 0.13201 × 0.624 + 0.06263 × 17.829 + 0.16302 × 2.256 − 1.21835
  //   安定性 = 0.00969 × 39 − 0.16104 × 2.064 − 0.36901 × 0.3 + 0.43437
  //   健全性 = 0.00107 × 117 + 0.00229 × 177 + 0.00071 × 166.667 − 0.94023
  EXPECT_NEAR(r.収益性.value, 0.02540507, 1e-12);
  EXPECT_NEAR(r.流動性.value, 0.34842763, 1e-12);
  EXPECT_NEAR(r.安定性.value, 0.36919044, 1e-12);
  EXPECT_NEAR(r.健全性.value, -0.29137643, 1e-12);

  // y = 0.0179867896 − 0.1013924403 + 0.2661863072 − 0.1220867242 + 0.255
  //   = 0.3156939… → 0.32; Y = 0.32 × 215.3 + 720 = 788.896 → 789
  EXPECT_EQ(r.base, 720);
  // The two-decimal step matters here: an unrounded y would give 0.3156939 × 215.3 + 720 = 787.97
  // → 788, not 789.
  EXPECT_EQ(r.Y.value, 789);
}

TEST(YScore, BoundsElementBoundsAndScales) {
  struct Case {
    const char* name;
    YIndicator YResult::*member;
    double first, second, scale;
  };
  // Element bounds are the element formulas over all worst and all best
  // indicators, e.g. 収益性 worst = 0.10403 × −9.5 + 0.03219 × −13.1 +
  // 0.06474 × −7.5 − 0.52301.
  const Case cases[] = {
      {"X1", &YResult::X1, -9.5, 7.4, 1000},
      {"X2", &YResult::X2, -13.1, 15.8, 1000},
      {"X3", &YResult::X3, -7.5, 6.7, 1000},
      {"X4", &YResult::X4, 3.4, -1.6, 1000},
      {"X5", &YResult::X5, 37.9, 0, 100},
      {"X6", &YResult::X6, 4.3, 0, 1000},
      {"X7", &YResult::X7, -23.5, 68.4, 100},
      {"X8", &YResult::X8, 10.8, 0, 1000},
      {"X9", &YResult::X9, 3.1, 0, 1000},
      {"X10", &YResult::X10, -76.5, 529.3, 1},
      {"X11", &YResult::X11, 26.9, 754.5, 1},
      {"X12", &YResult::X12, 61.5, 1430.6, 1},
      {"収益性", &YResult::収益性, -2.418534, 1.189172, 1000},
      {"流動性", &YResult::流動性, 2.305147, -1.429566, 1000},
      {"安定性", &YResult::安定性, -2.676508, 1.097166, 1000},
      {"健全性", &YResult::健全性, -0.916819, 2.369652, 1000},
  };
  const YResult r = smallContractor().y();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The element bounds are exact six-decimal sums of the indicator bounds times the weights, so
    // 1e-12 leaves room only for floating error.
    EXPECT_NEAR((r.*c.member).first, c.first, 1e-12);
    EXPECT_NEAR((r.*c.member).second, c.second, 1e-12);
    EXPECT_EQ((r.*c.member).scale, c.scale);
  }

  // Best y = 0.708 × 1.189172 + 0.291 × 1.429566 + 0.721 × 1.097166 +
  // 0.419 × 2.369652 + 0.255 = 3.2968784 (not cut to two decimals);
  // × 215.3 = 709.818 → 1430 for a company, 1130 for a sole proprietor.
  EXPECT_EQ(r.Y.first, 0);
  EXPECT_EQ(r.Y.second, 1430);
  EXPECT_EQ(r.Y.scale, 1);
  // Only the base follows the kind, so the best Y drops by 720 − 420 = 300.
  Books proprietor = smallContractor();
  proprietor.kind = "個人";
  EXPECT_EQ(proprietor.y().Y.second, 1130);
}

TEST(YScore, NoSalesGivesTheWorstOfEverySalesRatio) {
  Books b = smallContractor();
  b.pl.売上高計 = 0;
  b.pl.完成工事高 = 0;
  // X5 divides by sales plus work in progress, so work in progress is zeroed too to make its
  // denominator zero.
  b.bs.未完工事支出金 = 0;
  YResult r = b.y();
  EXPECT_EQ(r.X1.value, -9.5);
  EXPECT_EQ(r.X3.value, -7.5);
  EXPECT_EQ(r.X4.value, 3.4);
  EXPECT_EQ(r.X5.value, 37.9);
  EXPECT_EQ(r.X6.value, 4.3);
  EXPECT_EQ(r.X8.value, 10.8);
  EXPECT_EQ(r.X9.value, 3.1);

  // X5 divides by sales + work in progress: (0 + 8000 − 9000) / 8000 is
  // below 0 and clamps to the best value.
  b.bs.受取手形 = b.bs.完成工事未収入金 = b.bs.売掛金 = 0;
  b.bs.未完工事支出金 = 8000;
  r = b.y();
  EXPECT_EQ(r.X5.value, 0);
  EXPECT_EQ(r.X4.value, 3.4);
}

// The small contractor as the navigator's amounts.
BusinessAmounts contractorAmounts() {
  BusinessAmounts a;
  a.売上高 = 250000;
  a.流出原価 = 170000;  // 材料費 + 外注費 + うち労務外注費
  a.営業利益 = 6200;
  a.経常利益 = 5500;
  a.当期利益 = 3300;
  a.償却費 = 4000;
  a.受取勘定 = 47000;
  a.支払勘定 = 33000;
  // Work in progress less advances received: 8000 − 9000 = −1000.
  a.立替工事 = 8000 - 9000;
  a.未成工事支出金 = 8000;
  a.利子負債 = 15000 + 25000 + 3000;
  // Net interest: 900 − 150 = 750, X9's numerator.
  a.支払利息 = 900 - 150;
  a.自己資本 = 58500;
  a.総資本 = 150000;
  a.固定資産 = 50000;
  a.CF = 6500;
  return a;
}

// Loads the navigator's balance sheet from the same BSRecord that computeY reads, so both see one
// B/S.
qn::finance::貸借対照表 navigatorBs(const BSRecord& record) {
  qn::finance::貸借対照表 bs;
  bs.loadFrom(record);
  return bs;
}

// One change to the small contractor, and what one indicator becomes.
struct EdgeCase {
  const char* name;
  std::function<void(Books&)> change;
  YIndicator YResult::*member;
  double expected;
};

// Each case starts from a fresh smallContractor, so no change carries over to the next case.
void runEdgeCases(const std::vector<EdgeCase>& cases) {
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Books b = smallContractor();
    c.change(b);
    EXPECT_DOUBLE_EQ((b.y().*c.member).value, c.expected);
  }
}

TEST(YScore, IndicatorsAreClampedThenRoundedToThreeDecimals) {
  // Clamping comes before rounding: 18625 / 250000 = 7.45 % is above the best 7.4 and stays 7.4.
  // Rounding is symmetric about zero: ±1.2345 → ±1.235. −12 % is below −9.5 and clamps to it.
  runEdgeCases({
      {"margin 7.45 % clamps to 7.4 before rounding", [](Books& b) { b.pl.営業利益 = 18625; },
       &YResult::X1, 7.4},
      {"margin 7.12345 %", [](Books& b) { b.pl.営業利益 = 17808.625; }, &YResult::X1, 7.123},
      {"margin 1.2345 % rounds the half up", [](Books& b) { b.pl.営業利益 = 3086.25; },
       &YResult::X1, 1.235},
      {"margin −1.2345 % rounds the half away from zero",
       [](Books& b) { b.pl.営業利益 = -3086.25; }, &YResult::X1, -1.235},
      {"margin −12 %", [](Books& b) { b.pl.営業利益 = -30000; }, &YResult::X1, -9.5},
      {"ordinary profit over the average of both totals, 140000 / 145000",
       [](Books& b) { b.pl.経常利益 = 140000; }, &YResult::X2, 15.8},
      {"X4 better than its best, which is its smaller number: −37000 / (250000 / 12)",
       [](Books& b) { b.bs.工事未払金 = 70000; }, &YResult::X4, -1.6},
      {"X4 worse than its worst: 78000 / (250000 / 12)",
       [](Books& b) { b.bs.完成工事未収入金 = 100000; }, &YResult::X4, 3.4},
      {"X5 below 0 when advances exceed receivables", [](Books& b) { b.bs.未完工事受入金 = 60000; },
       &YResult::X5, 0},
      {"X7 over 68.4: 58500 / 70000", [](Books& b) { b.bs.負債合計 = 10000; }, &YResult::X7, 68.4},
      {"X8 over 10.8", [](Books& b) { b.bs.長期借入金 = 250000; }, &YResult::X8, 10.8},
      {"X9 below 0 when interest received exceeds interest paid",
       [](Books& b) { b.pl.受取利息配当金 = 2000; }, &YResult::X9, 0},
      {"X9 1.2345 % rounds the half up: 3086.25 / 250000",
       [](Books& b) { b.pl.支払利息割引料 = 3236.25; }, &YResult::X9, 1.235},
      {"X12 over 1430.6", [](Books& b) { b.bs.固定資産合計 = b.previous.固定資産合計 = 5000; },
       &YResult::X12, 1430.6},
  });
}

// E = 資本合計 − 1500 (dividends and bonuses).
void withoutFixedAssets(Books& b, double capital) {
  // With this year's fixed assets at 0, X10 and X11 have no denominator. The cases show the sign
  // of the numerator picks the bound: positive gives the best, zero or negative the worst. E +
  // 30000 = 1400 − 1500 + 30000 = 29900 gives X11's best 754.5.
  b.bs.固定資産合計 = 0;
  b.bs.資本合計 = capital;
}

TEST(YScore, ZeroDenominatorsAndNoFixedAssets) {
  runEdgeCases({
      {"no total capital in either period",
       [](Books& b) {
         // Zero in both periods is what makes X2 take its worst; with last year's 140000 alone it
         // gives 5500 / (140000 / 2) = 7.857.
         b.bs.資本合計 = b.bs.負債合計 = 0;
         b.previous.資本合計 = b.previous.負債合計 = 0;
       },
       &YResult::X2, -13.1},
      {"the previous total alone still gives a ratio: 5500 / 70000",
       [](Books& b) { b.bs.資本合計 = b.bs.負債合計 = 0; }, &YResult::X2, 7.857},
      {"no total capital", [](Books& b) { b.bs.資本合計 = b.bs.負債合計 = 0; }, &YResult::X7,
       -23.5},
      {"no own capital is a ratio of 0", [](Books& b) { b.bs.資本合計 = 1500; }, &YResult::X7, 0},
      {"E −100 without fixed assets", [](Books& b) { withoutFixedAssets(b, 1400); }, &YResult::X10,
       -76.5},
      {"E 0 without fixed assets", [](Books& b) { withoutFixedAssets(b, 1500); }, &YResult::X10,
       -76.5},
      {"E 100 without fixed assets", [](Books& b) { withoutFixedAssets(b, 1600); }, &YResult::X10,
       529.3},
      {"E + fixed liabilities −100 without fixed assets",
       [](Books& b) {
         withoutFixedAssets(b, 1500);
         b.bs.固定負債合計 = -100;
       },
       &YResult::X11, 26.9},
      {"E −100 + fixed liabilities 30000 without fixed assets",
       [](Books& b) { withoutFixedAssets(b, 1400); }, &YResult::X11, 754.5},
      {"no value added with fixed assets", [](Books& b) { b.pl.外注費 = 190000; }, &YResult::X12,
       61.5},
      {"no value added without fixed assets",
       [](Books& b) {
         // V = 250000 − 40000 − 190000 − 20000 = 0, so X12 takes its worst 61.5 whether or not
         // there are fixed assets.
         b.pl.外注費 = 190000;
         b.bs.固定資産合計 = b.previous.固定資産合計 = 0;
       },
       &YResult::X12, 61.5},
      {"value added without fixed assets",
       [](Books& b) { b.bs.固定資産合計 = b.previous.固定資産合計 = 0; }, &YResult::X12, 1430.6},
  });
}

// y is rounded to two decimals, halves away from zero, before it is scaled: the
// books below make y exactly ±0.005 (every indicator 0 but X1 = −5.805 or
// −5.354, X7 = X10 = 20, X11 = 99.8 or 74.2 and X12 = 65.98 or 70.504).
//   −0.005: 0.708 × −1.12690415 + 0.291 × 1.21835 + 0.721 × 0.62817
//           + 0.419 × −0.6434422 + 0.255
Books halfCentBooks(double operatingProfit, double fixedLiabilities, double materials) {
  // Unset fields stay zero. Sales of 100000 make X1 the operating profit over 1000, and own
  // capital 20000 over total 100000 makes X7 = X10 = 20. Fixed assets of 100000 make X11 (20000 +
  // fixed liabilities) / 1000, e.g. 99800 / 1000 = 99.8. V = 100000 − materials makes X12 e.g.
  // 65980 / 1000 = 65.98.
  Books b;
  b.pl.売上高計 = 100000;
  b.pl.営業利益 = operatingProfit;
  b.pl.材料費 = materials;
  b.bs.資本合計 = 20000;
  b.bs.負債合計 = 80000;
  b.bs.固定資産合計 = 100000;
  b.bs.固定負債合計 = fixedLiabilities;
  b.previous.資本合計 = 20000;
  b.previous.負債合計 = 80000;
  b.previous.固定資産合計 = 100000;
  return b;
}

TEST(YScore, YIsRoundedToTwoDecimalsAtTheHalfCent) {
  struct Case {
    const char* name;
    Books books;
    double companyY, proprietorY;
  };
  // −0.01 × 215.3 = −2.153 and +0.01 × 215.3 = 2.153; an unrounded y would
  // give 719 / 721, a half cut towards zero or to even 720.
  const Case cases[] = {
      {"y −0.005", halfCentBooks(-5805, 79800, 34020), 718, 418},
      {"y +0.005", halfCentBooks(-5354, 54200, 29496), 722, 422},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Books b = c.books;
    // The same books are scored for both kinds; only the base moves, by 300.
    EXPECT_EQ(b.y().Y.value, c.companyY);
    b.kind = "個人";
    EXPECT_EQ(b.y().Y.value, c.proprietorY);
  }
}

TEST(YScore, KindSetsTheBase) {
  struct Case {
    std::string kind;
    std::int16_t scoreBase, navigatorBase;
  };
  // The score computation looks for a sole proprietor, the navigator for a
  // company: anything else falls to opposite sides.
  const Case cases[] = {
      {"法人", 720, 720}, {"個人", 420, 420},   {" 個人　", 420, 420},  {"　法人 ", 720, 720},
      {"", 720, 420},     {"その他", 720, 420}, {"個人事業", 720, 420},
  };
  // The cases show spaces of either width around the word are ignored for both computations; any
  // other text gives 720 from the score and 420 from the navigator.
  Books b = smallContractor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    b.kind = c.kind;
    const YResult r = b.y();
    EXPECT_EQ(r.base, c.scoreBase);
    // y is 0.32 for every kind, so Y is 68.896 plus the base: 788.896 → 789 or 488.896 → 489.
    EXPECT_EQ(r.Y.value, c.scoreBase == 720 ? 789 : 489) << "y 0.32 × 215.3 = 68.896";
    YResult nav;
    // navigatorY fills nav through its last argument from the same B/S and last year's record, so
    // only its kind rule can differ.
    navigatorY(contractorAmounts(), navigatorBs(b.bs), b.previous, c.kind, nav);
    EXPECT_EQ(nav.base, c.navigatorBase);
    EXPECT_EQ(nav.Y.value, c.navigatorBase == 720 ? 789 : 489);
  }
}

TEST(YScore, EmptyBooksScoreTheFloor) {
  // Every indicator at its worst: y = −4.442029… → −4.44; −4.44 × 215.3 + 720
  // = −235.9, which becomes 0.
  const YResult r = Books{}.y();
  // Empty books put every indicator and element at its first, worst bound.
  for (auto m :
       {&YResult::X1, &YResult::X2, &YResult::X3, &YResult::X4, &YResult::X5, &YResult::X6,
        &YResult::X7, &YResult::X8, &YResult::X9, &YResult::X10, &YResult::X11, &YResult::X12,
        &YResult::収益性, &YResult::流動性, &YResult::安定性, &YResult::健全性}) {
    EXPECT_EQ((r.*m).value, (r.*m).first);
  }
  EXPECT_EQ(r.Y.value, 0);
  EXPECT_EQ(r.Y.first, 0);

  YResult nav;
  // navigatorY returns its Y as well as storing it, and zero amounts also give 0.
  EXPECT_EQ(navigatorY({}, qn::finance::貸借対照表{}, BSRecord{}, "法人", nav), 0);
  EXPECT_EQ(nav.Y.value, 0);
  EXPECT_EQ(nav.Y.first, 0);
}

TEST(NavigatorY, AgreesWithTheScoreAwayFromTheEdges) {
  const Books b = smallContractor();
  YResult nav;
  const double y = navigatorY(contractorAmounts(), navigatorBs(b.bs), b.previous, "法人", nav);
  EXPECT_EQ(y, 789);
  // Away from zero denominators and clamps, the navigator's amounts and computeY's books give
  // YResults that compare equal as a whole.
  EXPECT_EQ(nav, b.y());
}

TEST(NavigatorY, EdgesWhereItDiffersFromTheScore) {
  struct Case {
    const char* name;
    std::function<void(BusinessAmounts&, BSRecord& bs, BSRecord& previous)> change;
    YIndicator YResult::*member;
    double expected;
    std::optional<double> V = {};  // the value added it records, when the case is about it
  };
  const Case cases[] = {
      // The score divides by the average of both totals and gives 7.857 here.
      {"no current total capital, a previous one",
       [](BusinessAmounts& a, BSRecord&, BSRecord&) { a.総資本 = 0; }, &YResult::X2, -13.1},
      {"totals that average to 0",
       [](BusinessAmounts& a, BSRecord&, BSRecord&) { a.総資本 = -140000; }, &YResult::X2, -13.1},
      // The score gives 0 and −23.5 for these two.
      {"no own capital", [](BusinessAmounts& a, BSRecord&, BSRecord&) { a.自己資本 = 0; },
       &YResult::X7, -23.5},
      {"own capital without total capital",
       [](BusinessAmounts& a, BSRecord&, BSRecord&) { a.総資本 = 0; }, &YResult::X7, 0},
      // 61.5 stands in for the value added and is divided by F = 48000.
      {"no value added", [](BusinessAmounts& a, BSRecord&, BSRecord&) { a.流出原価 = 250000; },
       &YResult::X12, 61.5, 61.5},
      {"no value added, tiny fixed assets: 61.5 / 10 × 100",
       [](BusinessAmounts& a, BSRecord&, BSRecord& previous) {
         a.流出原価 = 260000;
         a.固定資産 = 10;
         previous.固定資産合計 = 10;
       },
       &YResult::X12, 615, 61.5},
      // The score gives 1430.6; here 1430.6 stands in and no assets give 0.
      {"value added without fixed assets",
       [](BusinessAmounts& a, BSRecord&, BSRecord& previous) {
         a.固定資産 = 0;
         previous.固定資産合計 = 0;
       },
       &YResult::X12, 61.5, 1430.6},
      // Over the B/S's 8000 the ratio would be (0 + 0 − 9000) / 8000, i.e. 0.
      {"X5 tests the amounts' work in progress, not the B/S's",
       [](BusinessAmounts& a, BSRecord&, BSRecord&) {
         a.売上高 = 0;
         a.未成工事支出金 = 0;
         a.受取勘定 = 0;
       },
       &YResult::X5, 37.9},
      {"X5 with a zero denominator the test does not see",
       [](BusinessAmounts& a, BSRecord& bs, BSRecord&) {
         // The amounts still hold 8000 work in progress while the B/S's is 0, so the zero check
         // sees no zero. The sign of the numerator then picks the clamp: positive here gives the
         // worst 37.9, and advances of 60000 in the next case make it negative and give 0.
         a.売上高 = 0;
         bs.未完工事支出金 = 0;
       },
       &YResult::X5, 37.9},
      {"X5 over a zero the test does not see, a negative numerator: divided and clamped to 0",
       [](BusinessAmounts& a, BSRecord& bs, BSRecord&) {
         a.売上高 = 0;
         bs.未完工事支出金 = 0;
         bs.未完工事受入金 = 60000;
       },
       &YResult::X5, 0},
      {"X5 takes the advances from the B/S: (47000 + 8000 − 60000) < 0",
       [](BusinessAmounts&, BSRecord& bs, BSRecord&) { bs.未完工事受入金 = 60000; }, &YResult::X5,
       0},
      {"X11 takes the fixed liabilities from the B/S: (58500 + 25000) / 50000",
       [](BusinessAmounts&, BSRecord& bs, BSRecord&) { bs.その他固定負債 = 0; }, &YResult::X11,
       167},
      {"X4 is receivables − payables + advances: 46000 / (250000 / 12)",
       [](BusinessAmounts& a, BSRecord&, BSRecord&) { a.支払勘定 = 0; }, &YResult::X4, 2.208},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Books b = smallContractor();
    BusinessAmounts a = contractorAmounts();
    c.change(a, b.bs, b.previous);
    YResult nav;
    // The kind stays 法人 so only the changed field moves the result; each case also checks that the
    // returned y equals the stored Y.
    const double y = navigatorY(a, navigatorBs(b.bs), b.previous, "法人", nav);
    EXPECT_DOUBLE_EQ((nav.*c.member).value, c.expected);
    if (c.V) {
      EXPECT_EQ(nav.V, *c.V);
    }
    EXPECT_EQ(y, nav.Y.value);
  }
}

}  // namespace
