/*
 * Tests the equipment-investment navigator session by building it on a journal fixture and
 * checking the slip lines, result rows, benefits and hand-over it produces. Each test builds a
 * Navigator, which writes capital, sales, unpaid tax and tax expense into the fixture's data set
 * before opening the session. The test then types field values, picks a financing mode and a
 * benefit, and calls showResults. Only a successful showResults enables handOver, which passes the
 * slip to a journal made by the fixture; approving that journal saves it, and journalClosed then
 * finishes or resets the navigator.
 */
#include "journal/equipment_navigator.h"

#include <gtest/gtest.h>

#include "journal/slip_store.h"
#include "session/workspace.h"
#include "journal_fixture.h"

namespace {

using qn::journal::Benefit;
using qn::journal::EquipmentField;
using qn::journal::EquipmentNavigatorSession;
using qn::journal::Financing;
using qn::testing::JournalFixture;

// The fixture's simulation: 資本金 0 (capital class 1), 現預金 10,000,
// 完成工事高 10,000 and no costs; 法人税､住民税及び事業税 3,000 and
// 未払法人税等 1,000, which a tax credit lowers.
struct Navigator {
  JournalFixture f;
  // Declared after f, so it is built on the fixture's session and dialogs once they exist.
  EquipmentNavigatorSession nav{f.session, f.dialogs};

  // The figures go through replaceDataSet before open, so the session opens on them; the default
  // capital 0 falls in the class that offers both benefits from 1,600.
  explicit Navigator(double capital = 0, double sales = 10000) {
    qn::store::DataSet ds = f.session.dataSet();
    ds.bs[0].資本金 = capital;
    ds.pl[0].完成工事高 = sales;
    ds.bs[0].未払法人税等 = 1000;
    ds.pl[0].法人税住民税及び事業税 = 3000;
    f.session.replaceDataSet(ds);
    auto r = nav.open();
    // failure() is read only when open fails, because the message is needed only then.
    EXPECT_TRUE(r) << (r ? "" : r.failure().message);
  }
};

// One expected slip line; an empty account with amount 0 marks the unused side.
struct Expected {
  const char* memo;
  const char* debit;
  double debitAmount;
  const char* credit;
  double creditAmount;
};

void expectLines(const EquipmentNavigatorSession& nav, const std::vector<Expected>& expected) {
  // The count is asserted first, so the loop never indexes past lines(); each mismatch names its
  // index.
  ASSERT_EQ(nav.lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& l = nav.lines()[i];
    const Expected& e = expected[i];
    EXPECT_EQ(l.memo, e.memo) << i;
    EXPECT_EQ(l.debit.account, e.debit) << i;
    EXPECT_DOUBLE_EQ(l.debit.amount, e.debitAmount) << i;
    EXPECT_EQ(l.credit.account, e.credit) << i;
    EXPECT_DOUBLE_EQ(l.credit.amount, e.creditAmount) << i;
  }
}

// Normal depreciation is 1,000 × 0.369 = 369. The purchase line debits the asset net of it, 1,000
// − 369 = 631, while cash falls by the full 1,000 (10,000 to 9,000).
TEST(EquipmentNavigator, OwnFundsPurchaseWithNormalDepreciation) {
  Navigator n;
  auto& nav = n.nav;
  EXPECT_TRUE(nav.navigatorOpenFlag());
  EXPECT_EQ(nav.percentage(0), 100);
  ASSERT_TRUE(nav.type(EquipmentField::Purchase, "1000"));
  EXPECT_EQ(nav.text(EquipmentField::Purchase), "1,000");
  EXPECT_EQ(nav.procured(0), 1000);
  EXPECT_EQ(nav.normalFirstYear(), 369);
  EXPECT_EQ(nav.normalNextYear(), 233) << "(1,000 − 369) × 0.369 = 232.839";
  // Hand-over stays disabled until showResults has succeeded.
  EXPECT_FALSE(nav.handOverEnabled());
  ASSERT_EQ(nav.showResults().reason(), std::nullopt);
  EXPECT_TRUE(nav.handOverEnabled());
  EXPECT_EQ(nav.slipTitle(), "設備投資ｼﾐｭﾚｰｼｮﾝ。(自己資本による購入)");
  expectLines(nav, {{"購入", "有形固定資産", 631, "現金預金", 1000},
                    {"通常減価償却", "当期減価償却実施額", 369, "", 0}});
  ASSERT_EQ(nav.resultRows().size(), 3u);
  const auto& cash = nav.resultRows()[1];
  EXPECT_EQ(cash.account, "現金預金");
  EXPECT_EQ(cash.current, 10000);
  EXPECT_EQ(cash.change, -1000);
  EXPECT_EQ(cash.result, 9000);
  EXPECT_EQ(nav.resultRows()[0].change, 631);
  EXPECT_EQ(nav.resultRows()[2].account, "当期減価償却実施額");
  EXPECT_EQ(nav.resultRows()[2].change, 369);
  EXPECT_TRUE(n.f.dialogs.shown.empty());
}

TEST(EquipmentNavigator, FundingPercentagesNeverExceed100AndMustCoverThePurchase) {
  Navigator n;
  auto& nav = n.nav;
  // Own funds start at 100 %, so any further share would make 110 and is refused, leaving that
  // share at 0.
  EXPECT_FALSE(nav.setPercentage(1, 10)) << "100 + 10";
  EXPECT_EQ(nav.percentage(1), 0);
  ASSERT_TRUE(nav.setPercentage(0, 50));
  ASSERT_TRUE(nav.setPercentage(1, 50));
  ASSERT_TRUE(nav.type(EquipmentField::ShortRate, "2"));
  ASSERT_TRUE(nav.type(EquipmentField::Purchase, "1001"));
  // 1,001 split 50/50 gives 500.5, which shows as 501 in both rows, and showResults answers
  // Invalid. The failure is returned and not shown as a dialog, and no lines are made.
  EXPECT_EQ(nav.procured(0), 501);
  EXPECT_EQ(nav.procured(1), 501);
  const auto wrong = nav.showResults();
  EXPECT_EQ(wrong.reason(), qn::Reason::Invalid);
  EXPECT_TRUE(n.f.dialogs.shown.empty());
  EXPECT_EQ(wrong.failure().caption, "設備投資ｼﾐｭﾚｰｼｮﾝ(仕訳伝票の作成準備)");
  EXPECT_EQ(wrong.failure().message, "資金調達方法の設定に誤りがあります。");
  EXPECT_TRUE(nav.lines().empty());
  EXPECT_FALSE(nav.handOverEnabled());

  // 1,000 on the same split: a loan line, then its interest.
  ASSERT_TRUE(nav.type(EquipmentField::Purchase, "1000"));
  // On 1,000 each half is 500; the short loan at 2 % costs 10, booked as its own line after the
  // funding line.
  ASSERT_EQ(nav.showResults().reason(), std::nullopt);
  expectLines(nav, {{"購入", "有形固定資産", 631, "現金預金", 1000},
                    {"購入資金調達", "現金預金", 500, "短期借入金", 500},
                    {"購入資金払い出し。(調達利息等)", "支払利息割引料", 10, "現金預金", 10},
                    {"通常減価償却", "当期減価償却実施額", 369, "", 0}});
}

TEST(EquipmentNavigator, ALoanWithoutInterestIsAskedAbout) {
  for (bool ok : {false, true}) {
    Navigator n;
    auto& nav = n.nav;
    // All of the purchase on a long-term loan with no rate typed asks a question. A scripted "no"
    // cancels with no lines; "yes" books the loan with no interest line.
    ASSERT_TRUE(nav.setPercentage(0, 0));
    ASSERT_TRUE(nav.setPercentage(2, 100));
    ASSERT_TRUE(nav.type(EquipmentField::Purchase, "1000"));
    n.f.dialogs.answers = {ok};
    EXPECT_EQ(nav.showResults().reason(),
              ok ? std::nullopt : std::optional<qn::Reason>(qn::Reason::Cancelled));
    ASSERT_EQ(n.f.dialogs.shown.size(), 1u);
    EXPECT_EQ(n.f.dialogs.shown[0].caption, "Q_Norde 設備ナビ資金調達");
    EXPECT_EQ(n.f.dialogs.shown[0].text, "長期借入金の借入利率は、ゼロでよろしいですか？");
    if (ok)
      expectLines(nav, {{"購入", "有形固定資産", 631, "現金預金", 1000},
                        {"購入資金調達", "現金預金", 1000, "長期借入金", 1000},
                        {"通常減価償却", "当期減価償却実施額", 369, "", 0}});
    else
      EXPECT_TRUE(nav.lines().empty());
  }
}

// Capital below 30,000 opens both benefits from 1,600. From 30,000 up to 99,999 special
// depreciation opens from 1,600 but the credit only from 2,000, and 100,000 opens neither.
// Choosing the credit succeeds only where it is enabled, and the credit base is then the purchase.
TEST(EquipmentNavigator, BenefitsOfferedByCapitalClassAndAmount) {
  struct Case {
    double capital, amount;
    bool special, credit;
  } cases[] = {
      {29999, 1599, false, false},  {29999, 1600, true, true},    {30000, 1600, true, false},
      {30000, 1999, true, false},   {30000, 2000, true, true},    {99999, 5000, true, true},
      {100000, 5000, false, false}, {100000, 1600, false, false},
  };
  for (const Case& c : cases) {
    Navigator n(c.capital);
    // The amounts are whole, so the cast gives the exact text to type.
    ASSERT_TRUE(n.nav.type(EquipmentField::Purchase, std::to_string(static_cast<int>(c.amount))));
    EXPECT_EQ(n.nav.benefitEnabled(Benefit::SpecialDepreciation), c.special)
        << c.capital << " " << c.amount;
    EXPECT_EQ(n.nav.benefitEnabled(Benefit::TaxCredit), c.credit) << c.capital << " " << c.amount;
    EXPECT_EQ(n.nav.chooseBenefit(Benefit::TaxCredit), c.credit);
    EXPECT_EQ(n.nav.value(EquipmentField::CreditBase), c.credit ? c.amount : 0);
  }
}

TEST(EquipmentNavigator, SpecialDepreciationAndItsNextYearLimits) {
  Navigator n;
  auto& nav = n.nav;
  // On 2,000 the default 30 % special rate gives 600 in the first year and leaves next year empty.
  // Normal depreciation is 2,000 × 0.369 = 738.
  ASSERT_TRUE(nav.type(EquipmentField::Purchase, "2000"));
  ASSERT_TRUE(nav.chooseBenefit(Benefit::SpecialDepreciation));
  EXPECT_TRUE(nav.specialFrameShown());
  EXPECT_EQ(nav.specialFirstYear(), 600);
  EXPECT_FALSE(nav.specialNextYear()) << "30 % leaves the field empty";
  EXPECT_EQ(nav.normalFirstYear(), 738);
  EXPECT_EQ(nav.normalNextYear(), 244) << "(2,000 − (738 + 600)) × 0.369 = 244.278";
  // At 20 % the special amount is 400 and next year gets 200; the asset line is 2,000 − 738 − 400
  // = 862.
  ASSERT_TRUE(nav.type(EquipmentField::SpecialRate, "20"));
  EXPECT_EQ(nav.specialFirstYear(), 400);
  EXPECT_EQ(nav.specialNextYear(), 200) << "10 % of the base";
  ASSERT_EQ(nav.showResults().reason(), std::nullopt);
  expectLines(nav, {{"購入", "有形固定資産", 862, "現金預金", 2000},
                    {"通常減価償却", "当期減価償却実施額", 738, "", 0},
                    {"特別償却", "当期減価償却実施額", 400, "", 0}});

  // Dropping the benefit removes the special amount from next year's base and clears the results,
  // so hand-over must wait for a new showResults.
  ASSERT_TRUE(nav.chooseBenefit(Benefit::None));
  EXPECT_FALSE(nav.specialFirstYear());
  EXPECT_FALSE(nav.specialFrameShown());
  EXPECT_EQ(nav.normalNextYear(), 466) << "(2,000 − 738) × 0.369 = 465.678";
  EXPECT_TRUE(nav.resultRows().empty()) << "a new choice clears the results";
  EXPECT_FALSE(nav.handOverEnabled());
}

TEST(EquipmentNavigator, TaxCreditIsSevenPercentCappedAtAFifthOfTheCorporateTax) {
  {
    Navigator n;
    auto& nav = n.nav;
    ASSERT_TRUE(nav.type(EquipmentField::Purchase, "2000"));
    ASSERT_TRUE(nav.chooseBenefit(Benefit::TaxCredit));
    ASSERT_TRUE(nav.credit());
    // The local credit is 140 × 0.173 = 24.22, cut to 24.
    EXPECT_EQ(nav.credit()->corporate, 140) << "2,000 × 7 %";
    EXPECT_EQ(nav.credit()->local, 24) << "140 × 0.173 = 24.22, decimals cut";
    EXPECT_EQ(nav.credit()->corporateCarried, 0);
    // A 50 % rate books 70 and carries the other 70; the local part is 12 booked and 12 carried.
    ASSERT_TRUE(nav.type(EquipmentField::CreditRate, "50"));
    EXPECT_EQ(nav.credit()->corporate, 70);
    EXPECT_EQ(nav.credit()->corporateCarried, 70);
    EXPECT_EQ(nav.credit()->local, 12);
    EXPECT_EQ(nav.credit()->localCarried, 12);
    // The rate is held to 100, so the full 140 and 24 are booked. The asset line is 2,000 − 738 =
    // 1,262, and each credit line debits the unpaid taxes and credits the tax expense.
    ASSERT_TRUE(nav.type(EquipmentField::CreditRate, "150"));
    EXPECT_EQ(nav.text(EquipmentField::CreditRate), "100") << "above 100 becomes 100";
    ASSERT_EQ(nav.showResults().reason(), std::nullopt);
    expectLines(nav, {{"購入", "有形固定資産", 1262, "現金預金", 2000},
                      {"通常減価償却", "当期減価償却実施額", 738, "", 0},
                      {"税額控除法人税", "未払法人税等", 140, "法人税､住民税及び事業税", 140},
                      {"税額控除地方税", "未払法人税等", 24, "法人税､住民税及び事業税", 24}});
  }
  {
    // A small profit: a fifth of the corporate tax is less than 7 %.
    Navigator n(0, 1000);
    ASSERT_TRUE(n.nav.type(EquipmentField::Purchase, "2000"));
    ASSERT_TRUE(n.nav.chooseBenefit(Benefit::TaxCredit));
    // The test computes the tax itself with the automatic mode, then lowers the pretax profit by
    // the 738 of normal depreciation to match the profit the navigator uses.
    qn::finance::TaxRecord r =
        qn::finance::computeDataSetTax(n.f.session.dataSet(), qn::finance::TaxMode::Automatic);
    r.stored.main.税引前当期利益 -= 738;
    qn::finance::runTaxComputation(r);
    const double T = r.stored.main.法人税明細計;
    ASSERT_GT(T, 0.1);
    ASSERT_LT(T * 0.2, 140);
    EXPECT_NEAR(n.nav.credit()->corporate, T * 0.2, 1);
    // The credit may not go above a fifth of the tax beyond rounding.
    EXPECT_LE(n.nav.credit()->corporate, T * 0.2 + 0.005);
  }
  {
    // No profit after the depreciation: no corporate tax, no credit.
    Navigator n(0, 0);
    // With no sales there is no corporate tax, so the whole 140 is carried.
    ASSERT_TRUE(n.nav.type(EquipmentField::Purchase, "2000"));
    ASSERT_TRUE(n.nav.chooseBenefit(Benefit::TaxCredit));
    EXPECT_EQ(n.nav.credit()->corporate, 0);
    EXPECT_EQ(n.nav.credit()->corporateCarried, 140);
  }
}

TEST(EquipmentNavigator, InstalmentsSplitTheDebtByWhatFallsDueWithinAYear) {
  struct Case {
    const char* count;
    double paid, dueSoon, later;
  } cases[] = {{"36", 400, 400, 400}, {"24", 600, 600, 0}};
  // 1,200 over 36 instalments pays 400 this year, and of the 800 left 400 falls due within a year
  // and 400 later. Over 24 instalments it pays 600 and leaves 600, all due within a year.
  for (const Case& c : cases) {
    Navigator n;
    auto& nav = n.nav;
    nav.chooseMode(Financing::Instalments);
    ASSERT_TRUE(nav.type(EquipmentField::InstalmentCount, c.count));
    ASSERT_TRUE(nav.type(EquipmentField::InstalmentAmount, "1200"));
    EXPECT_EQ(nav.currentPayment(), c.paid) << c.count;
    // A 30 fee on 1,200 is 2.50 %. Depreciation runs on the full 1,200: 1,200 × 0.369 = 442.8,
    // shown as 443, leaving an asset line of 757.
    ASSERT_TRUE(nav.type(EquipmentField::InstalmentFee, "30"));
    EXPECT_EQ(nav.feeRateText(), "2.50 %");
    ASSERT_EQ(nav.showResults().reason(), std::nullopt) << c.count;
    EXPECT_EQ(nav.slipTitle(), "設備投資ｼﾐｭﾚｰｼｮﾝ。(割賦による購入)");
    expectLines(nav, {{"購入資金払い出し", "有形固定資産", 757, "現金預金", c.paid},
                      {"割賦手数料", "販売費及び一般管理費", 30, "現金預金", 30},
                      {"未払金の計上", "", 0, "未払金", c.dueSoon},
                      {"その他固定負債計上", "", 0, "その他固定負債", c.later},
                      {"通常減価償却", "当期減価償却実施額", 443, "", 0}});
  }
}

TEST(EquipmentNavigator, FinanceLeaseCreditOnlyForFiveYearsOnSixtyPercentOfTheTotal) {
  Navigator n;
  auto& nav = n.nav;
  nav.chooseMode(Financing::FinanceLease);
  EXPECT_FALSE(nav.normalFrameShown());
  // 50 a month makes 600 a year, and 3,000 over the default term; the credit base is 60 % of that
  // total, 1,800.
  ASSERT_TRUE(nav.type(EquipmentField::MonthlyLease, "50"));
  EXPECT_EQ(nav.currentLease(), 600);
  EXPECT_EQ(nav.leaseTotal(), 3000);
  EXPECT_TRUE(nav.benefitEnabled(Benefit::TaxCredit));
  EXPECT_FALSE(nav.benefitEnabled(Benefit::SpecialDepreciation)) << "never for a lease";
  EXPECT_EQ(nav.value(EquipmentField::CreditBase), 1800);
  // Four years closes the credit and five opens it again.
  ASSERT_TRUE(nav.type(EquipmentField::LeaseYears, "4"));
  EXPECT_FALSE(nav.benefitEnabled(Benefit::TaxCredit));
  ASSERT_TRUE(nav.type(EquipmentField::LeaseYears, "5"));
  ASSERT_TRUE(nav.chooseBenefit(Benefit::TaxCredit));
  // The local part is 126 × 0.173 = 21.798, cut to 21. Six lease months pay 50 × 6 = 300, booked
  // as an expense with no asset or depreciation line.
  EXPECT_EQ(nav.credit()->corporate, 126) << "1,800 × 7 %";
  ASSERT_TRUE(nav.type(EquipmentField::LeaseMonths, "6"));
  ASSERT_EQ(nav.showResults().reason(), std::nullopt);
  EXPECT_EQ(nav.slipTitle(), "設備投資ｼﾐｭﾚｰｼｮﾝ。(ﾌｧｲﾅﾝｽﾘｰｽによる購入)");
  expectLines(nav, {{"購入資金払い出し", "経費", 300, "現金預金", 300},
                    {"税額控除法人税", "未払法人税等", 126, "法人税､住民税及び事業税", 126},
                    {"税額控除地方税", "未払法人税等", 21, "法人税､住民税及び事業税", 21}});

  // Below 2,100 in total: no credit.
  ASSERT_TRUE(nav.type(EquipmentField::MonthlyLease, "34"));
  EXPECT_EQ(nav.leaseTotal(), 2040);
  EXPECT_FALSE(nav.benefitEnabled(Benefit::TaxCredit));
  EXPECT_EQ(nav.benefit(), Benefit::None);
}

TEST(EquipmentNavigator, RentalHasNoBenefits) {
  Navigator n;
  auto& nav = n.nav;
  // A rental books its annual 240 as an expense in one line, and None is the only benefit it
  // takes.
  nav.chooseMode(Financing::Rental);
  EXPECT_FALSE(nav.benefitsShown());
  EXPECT_TRUE(nav.chooseBenefit(Benefit::None)) << "its only state";
  EXPECT_FALSE(nav.chooseBenefit(Benefit::SpecialDepreciation));
  ASSERT_TRUE(nav.type(EquipmentField::AnnualRental, "240"));
  ASSERT_EQ(nav.showResults().reason(), std::nullopt);
  EXPECT_EQ(nav.slipTitle(), "設備投資ｼﾐｭﾚｰｼｮﾝ。(レンタルによる購入)");
  expectLines(nav, {{"購入資金払い出し", "経費", 240, "現金預金", 240}});
}

TEST(EquipmentNavigator, EachModeRefusesAMissingAmount) {
  // With nothing typed, every mode returns Invalid with the same message and makes no lines.
  for (Financing mode :
       {Financing::OwnFunds, Financing::Instalments, Financing::FinanceLease, Financing::Rental}) {
    Navigator n;
    n.nav.chooseMode(mode);
    const auto r = n.nav.showResults();
    EXPECT_EQ(r.reason(), qn::Reason::Invalid) << static_cast<int>(mode);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure().message, "資金調達方法の設定に誤りがあります。");
    EXPECT_TRUE(n.nav.lines().empty());
  }
}

TEST(EquipmentNavigator, TypedTextOtherThanDigitsIsRefusedAndRangesAreKept) {
  Navigator n;
  auto& nav = n.nav;
  // The purchase field takes a thousands separator. Letters, a minus sign, an exponent and
  // full-width digits are refused with one beep each, and the value stays at 1,000.
  ASSERT_TRUE(nav.type(EquipmentField::Purchase, "1,000"));
  for (const char* bad : {"12a", "-5", "1e3", "１０"}) {
    EXPECT_FALSE(nav.type(EquipmentField::Purchase, bad)) << bad;
    EXPECT_EQ(nav.value(EquipmentField::Purchase), 1000) << bad;
  }
  EXPECT_EQ(n.f.dialogs.beeps, 4);
  // Months above 12 are held to 12; six months halve the first year, 184.5 shown as 185.
  ASSERT_TRUE(nav.type(EquipmentField::DepreciationMonths, "18"));
  EXPECT_EQ(nav.text(EquipmentField::DepreciationMonths), "12") << "above 12 becomes 12";
  EXPECT_EQ(nav.normalFirstYear(), 369);
  ASSERT_TRUE(nav.type(EquipmentField::DepreciationMonths, "6"));
  EXPECT_EQ(nav.normalFirstYear(), 185) << "1,000 × 0.369 × 6 ÷ 12 = 184.5";
}

// The rule left open: negative rows that do not count raise no warning, and
// the slip may go to the journal.
TEST(EquipmentNavigator, CashShortOnlyWhileTheLoanIsNotYetInRaisesNoWarning) {
  {
    Navigator n;
    // 30,000 bought from 10,000 of cash leaves −20,000. showResults returns Refused without a
    // dialog and keeps hand-over disabled.
    ASSERT_TRUE(n.nav.type(EquipmentField::Purchase, "30000"));
    const auto shortage = n.nav.showResults();
    EXPECT_EQ(shortage.reason(), qn::Reason::Refused);
    EXPECT_TRUE(n.f.dialogs.shown.empty());
    EXPECT_EQ(shortage.failure().caption, "警告　仕訳伝票の起票の際に、残高不足が発生しました。");
    EXPECT_EQ(shortage.failure().message, "現金預金の残高が不足です。");
    EXPECT_FALSE(n.nav.handOverEnabled());
    ASSERT_EQ(n.nav.negativeRows().size(), 1u);
    EXPECT_EQ(n.nav.negativeRows()[0].result, -20000);
  }
  {
    Navigator n;
    // With 80 % borrowed, cash dips only on the purchase line before the loan line; the row is
    // still listed, but the result succeeds and hand-over is enabled.
    ASSERT_TRUE(n.nav.setPercentage(0, 20));
    ASSERT_TRUE(n.nav.setPercentage(1, 80));
    ASSERT_TRUE(n.nav.type(EquipmentField::ShortRate, "2"));
    ASSERT_TRUE(n.nav.type(EquipmentField::Purchase, "30000"));
    EXPECT_EQ(n.nav.showResults().reason(), std::nullopt);
    EXPECT_TRUE(n.f.dialogs.shown.empty());
    ASSERT_EQ(n.nav.negativeRows().size(), 1u) << "the purchase line before the loan";
    EXPECT_EQ(n.nav.resultRows().back().account, "当期減価償却実施額");
    EXPECT_TRUE(n.nav.handOverEnabled());
  }
}

TEST(EquipmentNavigator, AnApprovedHandOverStoresTheSlipAndTheCredit) {
  Navigator n;
  auto& nav = n.nav;
  const double assets = n.f.session.dataSet().bs[0].有形固定資産;
  ASSERT_TRUE(nav.type(EquipmentField::Purchase, "2000"));
  ASSERT_TRUE(nav.chooseBenefit(Benefit::TaxCredit));
  ASSERT_EQ(nav.showResults().reason(), std::nullopt);
  auto journal = n.f.journal({.navigator = true});
  // After a hand-over the navigator's open flag is cleared and the hand-over is pending, so a
  // second hand-over is refused.
  const auto number = nav.handOver(journal);
  ASSERT_TRUE(number);
  EXPECT_FALSE(nav.navigatorOpenFlag());
  EXPECT_TRUE(nav.handOverPending());
  EXPECT_FALSE(nav.handOver(journal)) << "the button is disabled";
  EXPECT_EQ(journal.shown().title, "設備投資ｼﾐｭﾚｰｼｮﾝ。(自己資本による購入)");
  auto approved = journal.approve();
  ASSERT_TRUE(approved) << approved.failure().message;
  EXPECT_EQ(n.f.session.dataSet().bs[0].有形固定資産, assets + 1262);

  // The approval's one save holds the posting, the slip and the credit: the
  // file has them all before the journal window closes.
  auto db = qn::store::Database::open(n.f.file, qn::store::OpenMode::ReadOnly, n.f.pf.password);
  ASSERT_TRUE(db);
  auto slips = qn::journal::readSlips(*db, n.f.session.dataSet().key);
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_EQ(slips[0].title, "設備投資ｼﾐｭﾚｰｼｮﾝ。(自己資本による購入)");
  EXPECT_EQ(slips[0].lines[0].memo, "税額控除法人税") << "the tax lines come first";
  const auto& tax = n.f.session.dataSet().taxVariants.at(0);
  EXPECT_EQ(tax.items[qn::store::kCorporateCreditList].labels[0], "機械等の優遇税制（税額控除額）");
  EXPECT_EQ(tax.items[qn::store::kCorporateCreditList].amounts[0], 140);
  EXPECT_EQ(tax.items[qn::store::kInhabitantCreditList].amounts[0], 24);

  // The bytes are kept to show that journalClosed adds no write after the approval's save.
  const std::string saved = qn::testing::fileBytes(n.f.file);
  ASSERT_TRUE(nav.journalClosed(journal));
  EXPECT_FALSE(nav.isOpen());
  EXPECT_EQ(qn::testing::fileBytes(n.f.file), saved) << "closing writes nothing more";
}

// The credit stays with the data set once the window's workspace stands on
// it: the automatic estimate leaves it out of its run but keeps it, so the
// next slip writes it back; with "手入力" chosen it goes into the linked
// manual record, which counts it, and the tax tab shows it.
TEST(EquipmentNavigator, TheCreditOutlivesTheWorkspacesTaxRunAndTheNextSlip) {
  using qn::store::kCorporateCreditList;
  using qn::store::kInhabitantCreditList;
  // The automatic estimate keeps the credit in variant 0 and the linked manual record in variant
  // 1; only the manual record adds it to its totals.
  for (const bool manual : {false, true}) {
    SCOPED_TRACE(manual ? "linked manual" : "automatic");
    Navigator n;
    n.f.session.setTaxManual(manual);
    ASSERT_TRUE(n.nav.type(EquipmentField::Purchase, "2000"));
    ASSERT_TRUE(n.nav.chooseBenefit(Benefit::TaxCredit));
    ASSERT_EQ(n.nav.showResults().reason(), std::nullopt);
    auto journal = n.f.journal({.navigator = true});
    ASSERT_TRUE(n.nav.handOver(journal));
    ASSERT_TRUE(journal.approve());
    ASSERT_TRUE(n.nav.journalClosed(journal));
    const std::size_t variant = manual ? 1 : 0;

    // A workspace built after the approval must show the credit in the variant of the current tax
    // mode.
    qn::session::Workspace ws(n.f.session);
    ASSERT_NE(ws.tax(), nullptr);
    EXPECT_EQ(ws.tax()->mode(),
              manual ? qn::finance::TaxMode::LinkedManual : qn::finance::TaxMode::Automatic);
    const auto& credits = ws.data().taxVariants.at(variant).items;
    EXPECT_EQ(credits[kCorporateCreditList].amounts[0], 140);
    EXPECT_EQ(credits[kInhabitantCreditList].amounts[0], 24);
    if (manual) {
      EXPECT_EQ(ws.tax()->record().stored.main.法人税控除計, 140) << "counted and shown";
      EXPECT_EQ(ws.tax()->record().stored.main.住民税控除計, 24);
    }

    // The window hands its working copy on before the next slip.
    ws.commit();
    auto next = n.f.journal();
    JournalFixture::line(next, 0, "材料費", 100, "現金預金", 100);
    ASSERT_TRUE(next.approve());
    // Closing and reopening the session reads the credits back from the file after the next slip's
    // save.
    n.f.session.close();
    ASSERT_TRUE(n.f.session.open(n.f.file, 30, 1));
    const auto& stored = n.f.session.dataSet().taxVariants.at(variant).items;
    EXPECT_EQ(stored[kCorporateCreditList].amounts[0], 140);
    EXPECT_EQ(stored[kInhabitantCreditList].amounts[0], 24);
  }
}

// One rule per field for the window and the command line: which characters
// a field takes, and the range a value is held to.
TEST(EquipmentNavigator, EachFieldTakesItsCharactersAndHoldsItsRange) {
  // Each case gives the text typed into one field, whether it is taken, and the text shown after;
  // a refused text beeps once and leaves the earlier text.
  struct Case {
    EquipmentField field;
    const char* typed;
    bool taken;
    const char* shown;
  } cases[] = {
      {EquipmentField::ShortRate, "1,5", false, ""},  // a rate has no separators
      {EquipmentField::ShortRate, "1.5", true, "1.5"},
      {EquipmentField::ShortRate, "150", true, "100"},
      {EquipmentField::DepreciationMonths, "13", true, "12"},
      {EquipmentField::DepreciationMonths, "0", true, "1"},
      {EquipmentField::DepreciationMonths, "6.5", false, "12"},
      {EquipmentField::CreditRate, "150", true, "100"},
      {EquipmentField::LeaseYears, "9", true, "6"},
      {EquipmentField::Purchase, "1,000", true, "1,000"},
  };
  for (const Case& c : cases) {
    Navigator n;
    const int beeps = n.f.dialogs.beeps;
    const std::string before = n.nav.text(c.field);
    EXPECT_EQ(n.nav.type(c.field, c.typed), c.taken) << c.typed;
    EXPECT_EQ(n.f.dialogs.beeps, beeps + (c.taken ? 0 : 1)) << c.typed;
    EXPECT_EQ(n.nav.text(c.field), c.taken ? std::string(c.shown) : before) << c.typed;
  }
  Navigator rental;
  rental.nav.chooseMode(Financing::Rental);
  EXPECT_TRUE(rental.nav.chooseBenefit(Benefit::None)) << "the rental's only state";
  EXPECT_FALSE(rental.nav.chooseBenefit(Benefit::TaxCredit));

  Navigator own;
  ASSERT_TRUE(own.nav.type(EquipmentField::Purchase, "2000"));
  // Under own funds the credit base follows the purchase, so a typed base is taken without error
  // but has no effect.
  ASSERT_TRUE(own.nav.type(EquipmentField::CreditBase, "123"));
  EXPECT_EQ(own.nav.creditBase(), 2000) << "own funds: the purchase";
}

TEST(EquipmentNavigator, InstalmentLinesArePackedForTheJournal) {
  Navigator n;
  auto& nav = n.nav;
  nav.chooseMode(Financing::Instalments);
  ASSERT_TRUE(nav.type(EquipmentField::InstalmentCount, "36"));
  ASSERT_TRUE(nav.type(EquipmentField::InstalmentAmount, "1200"));
  ASSERT_EQ(nav.showResults().reason(), std::nullopt);
  auto journal = n.f.journal({.navigator = true});
  ASSERT_TRUE(nav.handOver(journal));
  const auto& lines = journal.shown().lines;
  EXPECT_EQ(lines[0].debit.account, "有形固定資産");
  EXPECT_EQ(lines[0].credit.account, "現金預金");
  EXPECT_EQ(lines[1].debit.account, "当期減価償却実施額");
  EXPECT_EQ(lines[1].credit.account, "未払金");
  EXPECT_EQ(lines[1].memo, "未払金の計上");
  EXPECT_EQ(lines[2].debit.account, "");
  EXPECT_EQ(lines[2].credit.account, "その他固定負債");
  EXPECT_EQ(lines[3].memo, "通常減価償却");
  EXPECT_FALSE(lines[3].hasAccount());
  EXPECT_EQ(journal.totals().difference, 0);
}

TEST(EquipmentNavigator, ARefusedHandOverLeavesTheFileAndResetsTheFields) {
  Navigator n;
  auto& nav = n.nav;
  const std::string before = qn::testing::fileBytes(n.f.file);
  ASSERT_TRUE(nav.type(EquipmentField::Purchase, "1000"));
  ASSERT_EQ(nav.showResults().reason(), std::nullopt);
  auto journal = n.f.journal({.navigator = true});
  ASSERT_TRUE(nav.handOver(journal));
  // The journal window is closed without approving.
  ASSERT_TRUE(nav.journalClosed(journal));
  EXPECT_TRUE(nav.isOpen());
  EXPECT_TRUE(nav.navigatorOpenFlag());
  EXPECT_FALSE(nav.handOverPending());
  EXPECT_EQ(nav.value(EquipmentField::Purchase), 0);
  EXPECT_TRUE(nav.lines().empty());
  EXPECT_EQ(qn::testing::fileBytes(n.f.file), before);
  // Closing the navigator afterwards still stores no slip.
  ASSERT_TRUE(nav.close());
  auto db = qn::store::Database::open(n.f.file, qn::store::OpenMode::ReadOnly, n.f.pf.password);
  EXPECT_TRUE(qn::journal::readSlips(*db, n.f.session.dataSet().key).empty());
}

TEST(EquipmentNavigator, ClearAndCancel) {
  Navigator n;
  auto& nav = n.nav;
  const auto pl = n.f.session.dataSet().pl[0];
  ASSERT_TRUE(nav.type(EquipmentField::Purchase, "2000"));
  ASSERT_TRUE(nav.chooseBenefit(Benefit::SpecialDepreciation));
  ASSERT_TRUE(nav.type(EquipmentField::DepreciationMonths, "6"));
  // clear sets the purchase back to 0 and the months to 12. With no purchase the benefit falls to
  // None and special depreciation closes.
  nav.clear();
  EXPECT_EQ(nav.value(EquipmentField::Purchase), 0);
  EXPECT_EQ(nav.text(EquipmentField::DepreciationMonths), "12");
  EXPECT_EQ(nav.benefit(), Benefit::None);
  EXPECT_FALSE(nav.benefitEnabled(Benefit::SpecialDepreciation));

  // The profit and loss changed after open is put back by cancel to what it was when the navigator
  // opened, and the navigator stays open.
  qn::store::DataSet changed = n.f.session.dataSet();
  changed.pl[0].材料費 += 500;
  n.f.session.replaceDataSet(changed);
  ASSERT_TRUE(nav.cancel());
  EXPECT_EQ(n.f.session.dataSet().pl[0], pl);
  EXPECT_TRUE(nav.isOpen());
}

}  // namespace
