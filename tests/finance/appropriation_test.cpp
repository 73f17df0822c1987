/*
 * Checks the appropriation slip in the order its calls require: prepareAppropriationSlip screens a
 * slip and renames its accounts, acceptAppropriation compares the debit and credit totals and
 * returns the lines to post, and postAppropriation moves one side of one line into an
 * AppropriationItems cell or a deduction or add-back tax row. nextCarriedProfit then lowers the
 * carried profit by the posted items. The last test posts an accepted slip into a 損益計算書 loaded
 * from a base and a previous period record.
 */
#include "finance/appropriation.h"

#include <gtest/gtest.h>

namespace {

using namespace qn::finance;

TEST(AppropriationSlip, ADividendPaidInCashMovesOnlyTheAppropriation) {
  // The credit names the plain 現金預金; preparation renames it to its （利益処分） memo form, which posts
  // to no cell.
  std::vector<SlipLine> slip = {{"配当金（利益処分）", 300, "現金預金", 300, "期末配当"}};
  ASSERT_FALSE(prepareAppropriationSlip(slip).has_value());
  EXPECT_EQ(slip[0].creditAccount, "現金預金（利益処分）") << "stored as the memo account";
  auto accepted = acceptAppropriation(slip);
  ASSERT_TRUE(accepted.accepted);

  AppropriationItems items;
  qn::store::TaxItemsRecord deductions, addBacks;
  // Each accepted line is posted credit side, then debit side; the memo credit matches no cell, so
  // only the dividend's debit of 300 lands.
  for (const auto& l : accepted.lines) {
    postAppropriation(l.creditAccount, l.creditAmount, true, items, deductions, addBacks);
    postAppropriation(l.debitAccount, l.debitAmount, false, items, deductions, addBacks);
  }
  EXPECT_EQ(items.配当金, 300);
  // 5,000 carried in, less the 300 dividend, leaves 4,700.
  EXPECT_EQ(nextCarriedProfit(5000, items), 4700);
  EXPECT_EQ(deductions, qn::store::TaxItemsRecord{}) << "no tax row moves";
}

TEST(AppropriationSlip, OrdinaryAccountsCannotBeMixedIn) {
  std::vector<SlipLine> slip = {{"配当金（利益処分）", 300, "現金預金", 300, ""},
                                {"材料費", 50, "未払金", 50, ""}};
  // One appropriation line next to an ordinary one such as 材料費 refuses the whole slip with this
  // message.
  EXPECT_EQ(prepareAppropriationSlip(slip), std::optional<std::string>("利益処分と通常仕訳は混在できません。"));
  std::vector<SlipLine> reserve = {{"[特別償却準備金]", 100, "", 0, ""}};
  EXPECT_FALSE(prepareAppropriationSlip(reserve).has_value()) << "the reserve row may stand alone";
}

TEST(AppropriationSlip, UnequalTotalsAreRefusedButBracketLinesDoNotCount) {
  std::vector<SlipLine> slip = {{"配当金（利益処分）", 300, "現金預金（利益処分）", 200, ""}};
  auto r = acceptAppropriation(slip);
  EXPECT_FALSE(r.accepted);
  EXPECT_EQ(r.message, "貸借が不一致です。");
  // A refused slip returns no lines, so nothing can be posted from it.
  EXPECT_TRUE(r.lines.empty());
  slip[0].creditAmount = 300;
  // The bracketed line adds 100 to the debit side alone, yet the difference stays 0: bracketed
  // lines are left out of the totals.
  slip.push_back({"[特別償却準備金]", 100, "", 0, ""});
  EXPECT_EQ(slipTotals(slip).difference, 0);
  EXPECT_TRUE(acceptAppropriation(slip).accepted);
}

TEST(AppropriationSlip, TaxLinesComeFirst) {
  std::vector<SlipLine> slip = {{"配当金（利益処分）", 100, "現金預金（利益処分）", 100, "a"},
                                {"法人税､住民税及び事業税", 50, "未払金（利益処分）", 50, "b"}};
  // The tax line was second on the slip; its memo b coming back first shows that acceptance moves
  // tax lines ahead of the rest.
  auto r = acceptAppropriation(slip);
  ASSERT_TRUE(r.accepted);
  EXPECT_EQ(r.lines[0].memo, "b");
  EXPECT_EQ(r.lines[1].memo, "a");
}

TEST(AppropriationPosting, EachAccountMovesItsCellOnItsSide) {
  struct Case {
    const char* account;
    bool credit;
    double AppropriationItems::*cell;
    double expected;
  } cases[] = {{"配当金（利益処分）", false, &AppropriationItems::配当金, 100},
               {"役員賞与（利益処分）", false, &AppropriationItems::役員賞与, 100},
               {"利益準備金積立額（利益処分）", false, &AppropriationItems::利益準備金積立額, 100},
               {"任意積立金積立額（利益処分）", false, &AppropriationItems::任意積立金積立額, 100},
               {"積立金取崩額（利益処分）", true, &AppropriationItems::積立金取崩額, 100},
               {"積立金取崩額（利益処分）", false, &AppropriationItems::積立金取崩額, -100},
               {"（特別償却準備金積立額（利益処分））", false,
                &AppropriationItems::特別償却準備金積立額, 100},
               {"（特別償却準備金取崩額（利益処分））", true,
                &AppropriationItems::特別償却準備金取崩額, 100}};
  // Each case posts 100 once into fresh items. 積立金取崩額 appears on both sides: a credit adds 100, a
  // debit gives −100.
  for (const auto& c : cases) {
    AppropriationItems items;
    qn::store::TaxItemsRecord d, a;
    postAppropriation(c.account, 100, c.credit, items, d, a);
    EXPECT_EQ(items.*c.cell, c.expected) << c.account << (c.credit ? " credit" : " debit");
  }
  // Memo, reserve-side and ordinary accounts make postAppropriation return false and leave every
  // cell at its default.
  for (const char* memo : {"現金預金（利益処分）", "未払金（利益処分）", "当期未処分利益",
                           "特別損失（特別償却準備金繰入）", "任意積立金（特別償却準備金）", "材料費"}) {
    AppropriationItems items;
    qn::store::TaxItemsRecord d, a;
    EXPECT_FALSE(postAppropriation(memo, 100, false, items, d, a));
    EXPECT_EQ(items, AppropriationItems{}) << memo;
  }
}

TEST(AppropriationPosting, SpecialReserveTaxRows) {
  qn::store::TaxItemsRecord deductions, addBacks;
  deductions.labels[0] = "受取配当等の益金不算入額";
  deductions.amounts[0] = 10;
  AppropriationItems items;
  // No such row yet: the last empty row takes it.
  EXPECT_TRUE(postAppropriation("[特別償却準備金]", 100, false, items, deductions, addBacks));
  // Row 0 already holds another label and rows 1 to 9 are empty, so index 9 is the last empty row.
  EXPECT_EQ(deductions.labels[9], "特別償却準備金");
  EXPECT_EQ(deductions.amounts[9], 100);
  // Found: a debit adds, a credit subtracts.
  postAppropriation("[特別償却準備金]", 30, true, items, deductions, addBacks);
  // The credit of 30 takes the row from 100 to 70.
  EXPECT_EQ(deductions.amounts[9], 70);
  postAppropriation("（特別償却準備金積立額（利益処分））", 40, false, items, deductions, addBacks);
  // Index 9 is taken now, so the new label goes to index 8.
  EXPECT_EQ(deductions.labels[8], "特別償却準備金積立額");
  EXPECT_EQ(deductions.amounts[8], 40);
  // The add-back row follows the reversal: a credit adds, a debit subtracts.
  postAppropriation("（特別償却準備金取崩額（利益処分））", 25, true, items, deductions, addBacks);
  EXPECT_EQ(addBacks.labels[9], "特別償却準備金取崩額");
  EXPECT_EQ(addBacks.amounts[9], 25);
  postAppropriation("（特別償却準備金取崩額（利益処分））", 5, false, items, deductions, addBacks);
  // 25 − 5 = 20, and the items cell nets the same two postings to 20.
  EXPECT_EQ(addBacks.amounts[9], 20);
  EXPECT_EQ(items.特別償却準備金取崩額, 20);
}

TEST(AppropriationWindow, AccountListsFollowTheExtendedItemSet) {
  auto debit = appropriationAccounts(false, true);
  EXPECT_EQ(debit, (std::vector<std::string>{
                       "配当金（利益処分）", "役員賞与（利益処分）", "利益準備金積立額（利益処分）",
                       "任意積立金積立額（利益処分）", "（特別償却準備金積立額（利益処分））",
                       "[特別償却準備金]", "積立金取崩額（利益処分）",
                       "（特別償却準備金取崩額（利益処分））", "特別損失（特別償却準備金繰入）",
                       "----------", "現金預金（利益処分）", "未払金（利益処分）", "当期未処分利益"}));
  auto credit = appropriationAccounts(true, false);
  EXPECT_EQ(credit.size(), 11u);
  EXPECT_EQ(credit[6], "任意積立金（特別償却準備金）");
  EXPECT_TRUE(isAppropriationAccount("配当金（利益処分）"));
  // The bracketed reserve row is offered in the list but does not count as an appropriation
  // account.
  EXPECT_FALSE(isAppropriationAccount("[特別償却準備金]"));
}

}  // namespace

#include "finance/appropriation_statement.h"

namespace {

TEST(AppropriationStatement, AnAcceptedSlipMovesTheBasePeriodsDecisionOnly) {
  qn::store::PLRecord base, previous;
  base.完成工事高 = 50000;
  base.材料費 = 40000;
  base.前期繰越利益 = 2000;
  base.配当金 = 100;      // the base period's own decision
  previous.配当金 = 250;  // the previous period's, which this period carries out
  qn::finance::損益計算書 pl;
  pl.loadFrom(base, &previous);
  std::vector<qn::finance::SlipLine> slip = {{"配当金（利益処分）", 300, "現金預金", 300, ""}};
  ASSERT_FALSE(qn::finance::prepareAppropriationSlip(slip).has_value());
  auto accepted = qn::finance::acceptAppropriation(slip);
  ASSERT_TRUE(accepted.accepted);
  qn::store::TaxItemsRecord deductions, addBacks;
  EXPECT_FALSE(qn::finance::postAppropriationSlip(accepted.lines, pl, deductions, addBacks));
  // The base period's own 100 plus the slip's 300 gives 400.
  EXPECT_EQ(pl.p配当金F(), 400);
  EXPECT_EQ(pl.p配当金(), 250) << "the previous period's decision is untouched";
  // Carried profit with the posted items is exactly 400 below carried profit with none, so the
  // previous period's 250 does not reach it.
  EXPECT_EQ(qn::finance::nextCarriedProfit(pl.p当期未処分利益(), qn::finance::appropriationOf(pl)),
            qn::finance::nextCarriedProfit(pl.p当期未処分利益(), {}) - 400);
}

}  // namespace
