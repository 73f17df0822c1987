#include "journal/slip_grid.h"

#include <gtest/gtest.h>

#include "journal/appropriation_session.h"
#include "journal/journal_fixture.h"
#include "support/scripted_dialogs.h"

namespace {

using qn::finance::SlipLine;
using qn::journal::AppropriationGrid;
using qn::journal::AppropriationSession;
using qn::journal::JournalSlipGrid;
using qn::journal::Side;
using qn::session::Rgb;
using qn::testing::JournalFixture;
using namespace qn::journal;

constexpr int kTotals = 20;

// An appropriation of 300 on the debit, 100 on the credit (difference 200).
struct Appropriation {
  qn::testing::ScriptedDialogs dialogs;
  AppropriationSession session{
      {{"配当金（利益処分）", 300, "現金預金（利益処分）", 100, "配当"}}, 7, dialogs};
  AppropriationGrid grid{session};
};

// What typing into line 0's credit amount comes to (it holds 100, the
// difference being 200): accepted or refused with a beep, and what the cell
// then shows. Amounts are whole thousands here.
TEST(SlipGrid, AnAmountCellReadsWhatIsTyped) {
  struct Case {
    const char* typed;
    bool accepted;
    const char* shown;
  } cases[] = {
      {"1,200", true, "1,200"},
      {"  250 ", true, "250"},
      {"1234.5", true, "1,235"},
      {"999999999", true, "999,999,999"},
      {"-999999999", true, "-999,999,999"},
      {"", true, ""},  // a 0 is blank here
      {"=", true, "200"},
      {" = ", true, "200"},
      {"1000000000", false, "100"},
      {"-1000000000", false, "100"},
      {"abc", false, "100"},
      {"==", false, "100"},
  };
  for (const Case& c : cases) {
    Appropriation a;
    EXPECT_EQ(a.grid.setCell(0, kCreditAmount, c.typed, a.dialogs), c.accepted) << c.typed;
    EXPECT_EQ(a.grid.cell(0, kCreditAmount).text, c.shown) << c.typed;
    EXPECT_EQ(a.dialogs.beeps, c.accepted ? 0 : 1) << c.typed;
    EXPECT_TRUE(a.dialogs.shown.empty()) << c.typed << ": a refusal only beeps";
  }
}

// "=" takes the difference as it stands before the cell changes, on a line
// past the slip's too, and the slip then balances.
TEST(SlipGrid, EqualsTakesTheDifferenceBeforeTheCellChanges) {
  Appropriation a;
  ASSERT_TRUE(a.grid.setCell(0, kDebitAmount, "=", a.dialogs));
  EXPECT_EQ(a.session.lines()[0].debitAmount, 200) << "the difference was 200 before";
  ASSERT_TRUE(a.grid.setCell(3, kCreditAmount, "=", a.dialogs));
  ASSERT_EQ(a.session.lines().size(), 4u);
  EXPECT_EQ(a.session.lines()[3].creditAmount, 100);
  EXPECT_EQ(a.session.totals().difference, 0);
}

// Which cells take input: every cell of a line, never the totals row, which
// is not even entered; account cells offer their column's list behind a
// blank entry, other cells none.
TEST(SlipGrid, TheAppropriationsLinesTakeInputAndTheTotalsRowDoesNot) {
  Appropriation a;
  EXPECT_EQ(a.grid.rowCount(), kTotals + 1);
  EXPECT_EQ(a.grid.totalsRow(), kTotals);
  for (int column = 0; column < kSlipColumns; ++column) {
    EXPECT_TRUE(a.grid.cell(0, column).editable) << column;
    EXPECT_TRUE(a.grid.cell(kTotals - 1, column).editable) << column;
    EXPECT_FALSE(a.grid.cell(kTotals, column).editable) << column;
    EXPECT_FALSE(a.grid.cell(kTotals, column).enterable) << column;
    EXPECT_FALSE(a.grid.setCell(kTotals, column, "1", a.dialogs)) << column;
  }
  std::vector<std::string> debit{""};
  for (const auto& account : a.session.columnAccounts(Side::Debit)) debit.push_back(account);
  EXPECT_EQ(a.grid.cellChoices(0, kDebitAccount), debit);
  EXPECT_EQ(a.grid.cellChoices(5, kCreditAccount).front(), "");
  EXPECT_TRUE(a.grid.cellChoices(0, kDebitAmount).empty());
  EXPECT_TRUE(a.grid.cellChoices(0, kMemo).empty());
  EXPECT_TRUE(a.grid.cellChoices(kTotals, kDebitAccount).empty());
  EXPECT_EQ(a.grid.columnCaption(kMemo), "摘　　　　　　要");
  EXPECT_EQ(a.grid.columnCaption(kDebitAmount), "金　　額");
}

// A line past the slip's lines grows the slip; an account typed or chosen
// (the blank entry too) and a description go to the session as they are.
TEST(SlipGrid, AccountsAndDescriptionsGoToTheLine) {
  Appropriation a;
  ASSERT_TRUE(a.grid.setCell(2, kDebitAccount, "役員賞与（利益処分）", a.dialogs));
  ASSERT_TRUE(a.grid.setCell(2, kMemo, " 賞与 ", a.dialogs));
  ASSERT_EQ(a.session.lines().size(), 3u);
  EXPECT_EQ(a.session.lines()[2].debitAccount, "役員賞与（利益処分）");
  EXPECT_EQ(a.session.lines()[2].memo, " 賞与 ");
  EXPECT_EQ(a.grid.cell(2, kDebitAccount).toolTip, "役員賞与（利益処分）");
  EXPECT_EQ(a.grid.cell(2, kDebitAmount).text, "") << "a 0 is blank, an account beside it or not";
  EXPECT_EQ(a.grid.cell(2, kCreditAmount).text, "");
  ASSERT_TRUE(a.grid.setCell(2, kDebitAccount, "", a.dialogs));
  EXPECT_EQ(a.session.lines()[2].debitAccount, "");
}

// Amounts and totals show with the mask, right-aligned, a negative in red;
// the totals row sums every line and has the window's colour.
TEST(SlipGrid, AmountsTotalsAndRedNegatives) {
  Appropriation a;
  ASSERT_TRUE(a.grid.setCell(1, kDebitAccount, "役員賞与（利益処分）", a.dialogs));
  ASSERT_TRUE(a.grid.setCell(1, kDebitAmount, "-1500", a.dialogs));
  struct Case {
    int row, column;
    const char* text;
    bool negative;
  } cases[] = {
      {0, kDebitAmount, "300", false},
      {1, kDebitAmount, "-1,500", true},
      {kTotals, kDebitAmount, "-1,200", true},
      {kTotals, kCreditAmount, "100", false},
      {kTotals, kDebitAccount, "合　　計", false},
      {kTotals, kCreditAccount, "合　　計", false},
      {kTotals, kMemo, "", false},
  };
  for (const Case& c : cases) {
    const qn::session::CellView cell = a.grid.cell(c.row, c.column);
    EXPECT_EQ(cell.text, c.text) << c.row << "," << c.column;
    EXPECT_EQ(cell.negative, c.negative) << c.row << "," << c.column;
    const bool amount = c.column == kDebitAmount || c.column == kCreditAmount;
    EXPECT_EQ(cell.numeric, amount) << c.row << "," << c.column;
  }
  EXPECT_TRUE(a.grid.cell(kTotals, kDebitAccount).centred);
  EXPECT_EQ(a.grid.cell(kTotals, kDebitAmount).background, (Rgb{240, 240, 240}));
  EXPECT_EQ(a.grid.cell(0, kDebitAmount).background, std::nullopt);
  EXPECT_EQ(a.grid.cell(1, kDebitAmount).editText, "-1500");
  EXPECT_EQ(a.grid.cell(5, kDebitAmount).editText, "");
}

// The journal's grid shows the shown slip's 20 lines: the same reading of
// amounts, but "=" is no shortcut there, and an approved slip is read-only
// and grey. Its totals row is light yellow.
TEST(SlipGrid, TheJournalsGridFollowsTheShownSlip) {
  JournalFixture f(1, false);
  auto j = f.journal();
  JournalSlipGrid grid(j, false);
  EXPECT_EQ(grid.rowCount(), kTotals + 1);
  EXPECT_EQ(grid.rowCaption(0), "1");
  EXPECT_EQ(grid.rowCaption(kTotals - 1), "20");
  EXPECT_EQ(grid.rowCaption(kTotals), "");
  EXPECT_EQ(grid.cellChoices(0, kCreditAccount), columnAccounts(Side::Credit, false));

  EXPECT_EQ(grid.cell(0, kDebitAmount).text, "") << "an empty side is blank";
  ASSERT_TRUE(grid.setCell(0, kDebitAccount, " 材料費 ", f.dialogs));
  EXPECT_EQ(j.shown().lines[0].debit.account, "材料費");
  EXPECT_EQ(grid.cell(0, kDebitAmount).text, "0");
  ASSERT_TRUE(grid.setCell(0, kDebitAmount, "100", f.dialogs));
  ASSERT_TRUE(grid.setCell(0, kCreditAccount, "現金預金", f.dialogs));
  for (const char* refused : {"=", "1000000000", "x"}) {
    EXPECT_FALSE(grid.setCell(0, kCreditAmount, refused, f.dialogs)) << refused;
    EXPECT_EQ(j.shown().lines[0].credit.amount, 0) << refused;
  }
  EXPECT_EQ(f.dialogs.beeps, 3);
  ASSERT_TRUE(grid.setCell(0, kCreditAmount, "100", f.dialogs));
  EXPECT_EQ(grid.cell(kTotals, kCreditAmount).text, "100");
  EXPECT_EQ(grid.cell(kTotals, kDebitAmount).background, (Rgb{255, 255, 204}));
  EXPECT_FALSE(grid.cell(kTotals, kDebitAmount).enterable);
  EXPECT_TRUE(grid.cell(0, kMemo).editable);
  EXPECT_EQ(grid.cell(0, kMemo).background, std::nullopt);

  ASSERT_TRUE(j.approve());
  for (int column = 0; column < kSlipColumns; ++column) {
    EXPECT_FALSE(grid.cell(0, column).editable) << column;
    EXPECT_EQ(grid.cell(0, column).background, (Rgb{240, 240, 240})) << column;
    EXPECT_FALSE(grid.setCell(0, column, "1", f.dialogs)) << column;
  }
  EXPECT_EQ(j.shown().lines[0].debit.amount, 100);
}

// The one test for red and the one reading of typed amounts, which every
// grid of slips and of the distribution uses.
TEST(SlipGrid, TheSharedAmountRules) {
  EXPECT_EQ(readGridAmount(""), 0.0);
  EXPECT_EQ(readGridAmount("  "), 0.0);
  EXPECT_EQ(readGridAmount("-2,000"), -2000.0);
  EXPECT_EQ(readGridAmount("999999999"), 999999999.0);
  EXPECT_FALSE(readGridAmount("999999999.5"));
  EXPECT_FALSE(readGridAmount("1e300"));
  EXPECT_FALSE(readGridAmount("="));
  EXPECT_EQ(gridAmountText(-1234), "-1,234");
  EXPECT_TRUE(showsNegative(gridAmountText(-1)));
  EXPECT_FALSE(showsNegative(gridAmountText(0)));
  EXPECT_EQ(plainAmountText(1234.5), "1234.5");
  EXPECT_EQ(plainAmountText(0), "");
}

}  // namespace
