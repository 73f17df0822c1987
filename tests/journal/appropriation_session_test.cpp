#include "journal/appropriation_session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "journal/journal_fixture.h"
#include "support/scripted_dialogs.h"

namespace {

using qn::finance::SlipLine;
using qn::journal::AppropriationSession;
using qn::journal::Side;

bool offers(const std::vector<std::string>& list, const std::string& account) {
  return std::find(list.begin(), list.end(), account) != list.end();
}

// The special-reserve notes are offered only with the extended item set, on
// the side where they book.
TEST(AppropriationSession, ItsColumnsFollowTheItemSet) {
  qn::testing::ScriptedDialogs dialogs;
  const AppropriationSession plain({}, 1, dialogs);
  const AppropriationSession extended({}, 1, dialogs, true);
  const std::string reserve = "（特別償却準備金積立額（利益処分））";
  EXPECT_FALSE(offers(plain.columnAccounts(Side::Debit), reserve));
  EXPECT_TRUE(offers(extended.columnAccounts(Side::Debit), reserve));
  EXPECT_TRUE(offers(extended.columnAccounts(Side::Credit), "任意積立金（特別償却準備金）"));
  EXPECT_FALSE(offers(extended.columnAccounts(Side::Debit), "任意積立金（特別償却準備金）"));
}

// The journal opens the window on its own item set.
TEST(AppropriationSession, TheJournalOpensItOnItsItemSet) {
  qn::testing::JournalFixture f(1, false);
  auto j = f.journal({.extendedItems = true});
  qn::testing::JournalFixture::line(j, 0, "配当金（利益処分）", 300, "現金預金", 300);
  ASSERT_TRUE(j.approve());
  EXPECT_TRUE(offers(f.prompts.appropriationDebitAccounts, "（特別償却準備金積立額（利益処分））"));
}

// "=" fills the cell with the difference shown before it, on an existing
// line or on a new one, and the slip then balances.
TEST(AppropriationSession, EqualsFillsTheCellWithTheDifference) {
  qn::testing::ScriptedDialogs dialogs;
  AppropriationSession s({{"配当金（利益処分）", 300, "現金預金（利益処分）", 100, ""}}, 1,
                         dialogs);
  s.enterDifference(1, Side::Credit);
  ASSERT_EQ(s.lines().size(), 2u);
  EXPECT_DOUBLE_EQ(s.lines()[1].creditAmount, 200);
  EXPECT_DOUBLE_EQ(s.difference(), 0);
  EXPECT_TRUE(s.ok());
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
