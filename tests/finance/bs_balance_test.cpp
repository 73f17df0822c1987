/*
 * Checks the balance-sheet balance logic on BSRecord rows. bsDifference is 資産合計 less 負債・資本合計 once
 * recomputeBsTotals has refreshed the totals. BsBalanceMonitor keeps an apart flag for each period
 * and returns face captions, colours and status lines, plus the change of provisions.
 * checkBeforeSaving relinks and pauses before it gives notices. adjustBsDifference books a
 * difference to the short side after an OK/Cancel box. ScriptedDialogs records every status line
 * and box and answers boxes from its answers list, so each test reads back what was shown.
 */
#include "finance/bs_balance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "finance/bs_adjustment.h"
#include "finance/bs_statement.h"
#include "support/scripted_dialogs.h"

namespace qn::finance {
namespace {

using qn::testing::ScriptedDialogs;
using store::BSRecord;

// Assets 4,470 against liabilities 3,020 and capital 1,450.
BSRecord balancedRow() {
  BSRecord r;
  r.現貯金 = 1000;
  r.完成工事未収入金 = 2000;
  r.貸倒引当金 = -20;
  r.有形固定資産 = 1500;
  r.引当金固定資産 = -10;
  r.工事未払金 = 1200;
  r.短期借入金 = 800;
  r.引当金1 = 50;
  r.長期借入金 = 900;
  r.引当金2 = 70;
  r.資本金 = 1000;
  r.当期末処分利益 = 450;
  // The totals are stored fields; without recomputing them they would not reflect the items set
  // above.
  recomputeBsTotals(r);
  return r;
}

// The same row, apart by d (資産合計 − 負債・資本合計) through the profit
// copied in from the P/L.
BSRecord rowApartBy(double d) {
  BSRecord r = balancedRow();
  // Lowering the profit by d lowers 負債・資本合計 by d, so the difference becomes +d: rowApartBy(-12)
  // gives −12.
  r.当期末処分利益 -= d;
  recomputeBsTotals(r);
  return r;
}

TEST(BsBalance, TheRowsOfTheTestsBalanceAsIntended) {
  EXPECT_EQ(balancedRow().資産合計, 4470);
  EXPECT_EQ(bsDifference(balancedRow()), 0);
  EXPECT_EQ(bsDifference(rowApartBy(-12)), -12);
}

const std::string kBase = "基準決算";
// Captions carry a CRLF line break; an apart period gets kApart put in front of its caption.
const std::string kPrevious = "基準決算の\r\n前期";
const std::string kApart = "(貸借不一致)\r\n";

struct TickCase {
  const char* what;
  double baseD, previousD;
  std::string baseCaption, previousCaption;
  // Point change of the previous face's font: 0 while balanced, −2 when apart.
  int previousFont;
  std::vector<std::string> status;
};

// −1,234.4 shows as -1,234: the status line rounds to a whole number and groups thousands.
TEST(BsBalanceMonitor, MarksEachUnbalancedPeriodAndShowsTheDifference) {
  // clang-format off
  const TickCase cases[] = {
      {"both balanced", 0, 0, kBase, kPrevious, 0, {}},
      {"base apart", 37, 0, kApart + kBase, kPrevious, 0, {"1:貸借差異　= 37"}},
      {"previous apart", 0, -1234.4, kBase, kApart + kPrevious, -2, {"1:貸借差異　= -1,234"}},
      {"both apart", 5, -3, kApart + kBase, kApart + kPrevious, -2,
       {"1:貸借差異　= 5", "1:貸借差異　= -3"}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs dialogs;
    BsBalanceMonitor monitor;
    const auto r = monitor.check(rowApartBy(c.baseD), rowApartBy(c.previousD), dialogs);
    // faces is indexed by BsPeriod cast to int; the base face is faces[0] in the next test.
    const auto& base = r.faces[static_cast<int>(BsPeriod::Base)];
    const auto& previous = r.faces[static_cast<int>(BsPeriod::Previous)];
    EXPECT_EQ(base.caption, c.baseCaption);
    EXPECT_EQ(base.red, c.baseD != 0);
    EXPECT_EQ(base.fontPointDelta, 0);
    EXPECT_EQ(previous.caption, c.previousCaption);
    EXPECT_EQ(previous.red, c.previousD != 0);
    EXPECT_EQ(previous.fontPointDelta, c.previousFont);
    EXPECT_EQ(monitor.unbalanced(BsPeriod::Base), c.baseD != 0);
    EXPECT_EQ(monitor.unbalanced(BsPeriod::Previous), c.previousD != 0);
    EXPECT_EQ(dialogs.status, c.status);
    // Imbalance goes to the status line only; no box is shown.
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

TEST(BsBalanceMonitor, ClearsTheMarkWhenThePeriodBalancesAgain) {
  ScriptedDialogs dialogs;
  BsBalanceMonitor monitor;
  const BSRecord previous = balancedRow();

  // changed is set only when a period's mark flips: on the first apart check and on the check that
  // balances again, not on repeats.
  auto r = monitor.check(rowApartBy(8), previous, dialogs);
  EXPECT_TRUE(r.faces[0].changed);
  EXPECT_FALSE(r.faces[1].changed);
  r = monitor.check(rowApartBy(8), previous, dialogs);
  EXPECT_FALSE(r.faces[0].changed);
  EXPECT_TRUE(r.faces[0].red);

  r = monitor.check(balancedRow(), previous, dialogs);
  EXPECT_TRUE(r.faces[0].changed);
  EXPECT_FALSE(r.faces[0].red);
  EXPECT_EQ(r.faces[0].caption, kBase);
  EXPECT_FALSE(monitor.unbalanced(BsPeriod::Base));
  r = monitor.check(balancedRow(), previous, dialogs);
  EXPECT_FALSE(r.faces[0].changed);
  // One status line for each of the two checks while apart; balanced checks add none.
  EXPECT_EQ(dialogs.status.size(), 2u);  // only while it was apart
}

TEST(BsBalanceMonitor, GivesTheChangeOfProvisionsForTheProfitAndLoss) {
  // Provisions 50 + 70 − (−10) − (−20) = 150 now, 40 + 60 + 5 + 15 = 120 before.
  BSRecord previous = balancedRow();
  previous.引当金1 = 40;
  previous.引当金2 = 60;
  previous.引当金固定資産 = -5;
  previous.貸倒引当金 = -15;
  ScriptedDialogs dialogs;
  BsBalanceMonitor monitor;
  // 150 − 120 = 30 with the current row first; swapping the arguments gives −30.
  EXPECT_EQ(monitor.check(balancedRow(), previous, dialogs).provisionChange, 30);
  EXPECT_EQ(bsProvisionChange(previous, balancedRow()), -30);
}

struct SaveCase {
  const char* what;
  double previousD;
  int baseBalancesAfter;  // linkage runs needed; 0 = balanced from the start, 4 = never
  int relinks;
  std::vector<std::string> notices;
};

TEST(BsCheckBeforeSaving, ReportsButNeverRefuses) {
  const std::string previousNotice = "前期の貸借が一致していません、無視します。";
  const std::string baseNotice = "基準決算期の貸借が一致していません、無視します。";
  const SaveCase cases[] = {
      {"both balanced", 0, 0, 0, {}},
      {"previous apart", 6, 0, 0, {previousNotice}},
      {"base caught up by the first linkage", 0, 1, 1, {}},
      {"base caught up by the third linkage", 0, 3, 3, {}},
      {"base stays apart", 0, 4, 3, {baseNotice}},
      {"both apart", -6, 4, 3, {previousNotice, baseNotice}},
  };
  // The relink callback balances the base on its nth call. At most three relinks run, each
  // followed by a 200 ms pause, so a value of 4 is never reached and the base notice follows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BSRecord base = c.baseBalancesAfter == 0 ? balancedRow() : rowApartBy(15);
    const BSRecord previous = rowApartBy(c.previousD);
    int relinks = 0;
    std::vector<std::chrono::milliseconds> pauses;
    ScriptedDialogs dialogs;
    BsBalanceMonitor monitor;
    monitor.checkBeforeSaving(
        base, previous, dialogs,
        [&] {
          // Counts every relink; the base becomes balanced exactly on the scripted call.
          if (++relinks == c.baseBalancesAfter) base = balancedRow();
        },
        [&](std::chrono::milliseconds ms) { pauses.push_back(ms); });

    EXPECT_EQ(relinks, c.relinks);
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(static_cast<std::size_t>(c.relinks),
                                                             std::chrono::milliseconds(200)));
    // Notices come previous first, then base; saving goes ahead either way.
    EXPECT_EQ(dialogs.texts(), c.notices);
    for (const auto& s : dialogs.shown) {
      EXPECT_EQ(s.kind, "box");
      EXPECT_EQ(s.caption, "Q_Norde貸借対照表");
      EXPECT_EQ(s.icon, Icon::Information);
    }
  }
}

const std::string kMessageHead =
    "千円単位での入力のため、貸借が一致しない場合があります。\r\n"
    "差額が大きすぎる場合は、入力データを見直して下さい。\r\n\r\n\r\n";

struct AdjustCase {
  const char* what;
  double d;
  BsPeriod period;
  std::string tail;
  double otherAssets, otherLiabilities, journalOther;  // added on OK
};

// A negative difference books its size to その他流動資産, a positive one to その他流動負債; only a base-period
// liabilities booking is also reported in journalOtherLiabilities.
TEST(BsAdjustment, BooksTheDifferenceToTheShortSide) {
  const AdjustCase cases[] = {
      {"assets short", -12, BsPeriod::Base,
       "差額 12 千円を科目｢その他流動資産｣に加算しますがいいですか？", 12, 0, 0},
      {"liabilities short, base period", 25, BsPeriod::Base,
       "差額 25 千円を科目｢その他流動負債｣に加算しますがいいですか？", 0, 25, 25},
      {"liabilities short, previous period", 25, BsPeriod::Previous,
       "差額 25 千円を科目｢その他流動負債｣に加算しますがいいですか？", 0, 25, 0},
      {"a large difference", -1234567, BsPeriod::Previous,
       "差額 1,234,567 千円を科目｢その他流動資産｣に加算しますがいいですか？", 1234567, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BSRecord before = rowApartBy(c.d);
    BSRecord row = before;
    ScriptedDialogs dialogs;
    dialogs.answers = {true};
    const auto result = adjustBsDifference(row, c.period, dialogs);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "okcancel");
    EXPECT_EQ(dialogs.shown[0].caption, "貸借対照表の 借方/貸方 端数の調整");
    EXPECT_EQ(dialogs.shown[0].text, kMessageHead + c.tail);
    EXPECT_TRUE(result.applied);
    EXPECT_EQ(result.journalOtherLiabilities, c.journalOther);
    EXPECT_EQ(row.その他流動資産, before.その他流動資産 + c.otherAssets);
    EXPECT_EQ(row.その他流動負債, before.その他流動負債 + c.otherLiabilities);
    EXPECT_EQ(bsDifference(row), 0);
    // Only an assets booking raises 資産合計; a liabilities booking leaves it at 4,470.
    EXPECT_EQ(row.資産合計, 4470 + c.otherAssets);
  }
}

TEST(BsAdjustment, TheProposalCarriesWhatTheDialogShows) {
  const auto base = proposeBsAdjustment(rowApartBy(-12), BsPeriod::Base);
  ASSERT_TRUE(base.has_value());
  EXPECT_EQ(base->periodCaption, "基準決算期");
  EXPECT_EQ(base->assets, 4470);
  // 4,470 + 12 = 4,482; the amount booked is the difference's size, 12.
  EXPECT_EQ(base->liabilitiesAndCapital, 4482);
  EXPECT_EQ(base->difference, -12);
  EXPECT_EQ(base->amount, 12);
  EXPECT_EQ(base->account, "その他流動資産");

  const auto previous = proposeBsAdjustment(rowApartBy(3), BsPeriod::Previous);
  ASSERT_TRUE(previous.has_value());
  EXPECT_EQ(previous->periodCaption, "基準決算の前期");
  EXPECT_EQ(previous->account, "その他流動負債");
}

TEST(BsAdjustment, EqualTotalsAskNothingAndChangeNothing) {
  for (BsPeriod period : {BsPeriod::Base, BsPeriod::Previous}) {
    BSRecord row = balancedRow();
    ScriptedDialogs dialogs;
    dialogs.answers = {true};
    // Equal totals give no proposal, so no box is shown and the row stays as it was.
    EXPECT_FALSE(proposeBsAdjustment(row, period).has_value());
    const auto result = adjustBsDifference(row, period, dialogs);
    EXPECT_FALSE(result.applied);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(row, balancedRow());
  }
}

TEST(BsAdjustment, CancelLeavesTheRowAsItWas) {
  const BSRecord before = rowApartBy(25);
  BSRecord row = before;
  ScriptedDialogs dialogs;
  dialogs.answers = {false};
  const auto result = adjustBsDifference(row, BsPeriod::Base, dialogs);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(result.applied);
  EXPECT_EQ(result.journalOtherLiabilities, 0);
  // Cancel books nothing and reports no journal amount.
  EXPECT_EQ(row, before);
}

// The shown amount is a whole number; the booked one is the difference itself.
TEST(BsAdjustment, AFractionalDifferenceIsBookedExactly) {
  BSRecord row = balancedRow();
  row.現貯金 += 0.4;
  recomputeBsTotals(row);
  // Adding 0.4 to cash makes the difference 0.4 after recomputing.
  const double d = bsDifference(row);
  ScriptedDialogs dialogs;
  dialogs.answers = {true};
  adjustBsDifference(row, BsPeriod::Base, dialogs);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The box rounds 0.4 to 0, but the booking takes the exact 0.4 on the liabilities side.
  EXPECT_EQ(dialogs.shown[0].text,
            kMessageHead + "差額 0 千円を科目｢その他流動負債｣に加算しますがいいですか？");
  EXPECT_EQ(row.その他流動負債, d);
  EXPECT_NEAR(row.その他流動負債, 0.4, 1e-9);
}

}  // namespace
}  // namespace qn::finance
