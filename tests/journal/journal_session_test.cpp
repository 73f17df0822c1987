/*
 * Tests the journal session's slip editing, approval, reversal and browsing against a fixture data
 * file that holds one simulation. Each test builds a JournalFixture, opens a journal with
 * f.journal(), which opens it and starts a new slip, enters lines with JournalFixture::line, then
 * calls approve, reverse or the browsing calls. It then compares the session's data set, the
 * file's bytes or the slips read back from the file with figures taken before. Dialogs and prompts
 * answer from scripted queues, so counts such as prompts.asked and dialogs.shown tell which
 * windows the engine opened.
 */
#include "journal/journal_session.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/values.h"
#include "journal/approval_posting.h"
#include "journal/slip_store.h"
#include "journal_fixture.h"
#include "session/workspace_taxtab.h"

namespace {

using qn::journal::Entry;
using qn::journal::Side;
using qn::testing::JournalFixture;

// The figures as the statements compute them (the fixture's stored totals
// are not filled in).
qn::finance::PLItems plOf(const qn::store::DataSet& ds) {
  // Serves as the reference for totals: the statements recompute them from the items, while the
  // fixture's stored totals are left unfilled.
  return qn::session::statementsOf(ds).pl[0].items();
}

// The records as a posting leaves them: totals recomputed from the items,
// and the tax of the session's mode with them.
qn::store::DataSet normalised(qn::session::Session& s) {
  qn::store::DataSet ds = s.dataSet();
  // Runs the posting's finishing steps on a copy, so a snapshot taken before any slip can compare
  // equal to the records after a slip and its reversal; raw stored totals would differ from
  // recomputed ones.
  qn::journal::finishPosting(ds, s.linkageMemory());
  qn::session::recomputeDerivedFigures(ds, s.realData(), s.context(), s.taxLinkage(),
                                       s.taxManual());
  return ds;
}

TEST(JournalSession, AnAmountThatWouldOverdrawACheckedAccountIsSetBackToZero) {
  JournalFixture f;
  auto j = f.journal();
  ASSERT_TRUE(j.chooseAccount(0, Side::Debit, "材料費"));
  EXPECT_EQ(j.enterAmount(0, Side::Debit, 20000), Entry::Accepted);
  ASSERT_TRUE(j.chooseAccount(0, Side::Credit, "現金預金"));
  // The credit side shows the account's balance as soon as the account is chosen, before any
  // amount is entered.
  EXPECT_EQ(j.shown().lines[0].credit.balance, 10000) << "現貯金 of the base period";
  EXPECT_TRUE(j.shown().lines[0].credit.checked);
  // 20000 exceeds the checked balance of 10000, so the entry is refused and the amount is reset to
  // zero rather than kept.
  EXPECT_EQ(j.enterAmount(0, Side::Credit, 20000), Entry::Overdrawn);
  EXPECT_EQ(j.shown().lines[0].credit.amount, 0);
  // The balance check raises its own message box, unlike the approval refusals below, which come
  // back as failures.
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].caption, "Q_Norde2 仕訳の残高チェック");
  EXPECT_EQ(f.dialogs.shown[0].text, "指定された科目の残高が不足します。\n再入力して下さい。");
  EXPECT_EQ(j.enterAmount(0, Side::Credit, 10000), Entry::Accepted) << "the whole balance may go";
}

TEST(JournalSession, EveryRefusalOfApprovalHasItsMessageAndLeavesTheFileAsItWas) {
  struct Line {
    const char* debit;
    double da;
    const char* credit;
    double ca;
  };
  // Each case gives the lines to enter and the exact refusal message approve must return.
  struct Case {
    const char* name;
    std::vector<Line> lines;
    const char* message;
  } cases[] = {
      {"unbalanced", {{"材料費", 100, "現金預金", 90}}, "貸借が一致していません。"},
      {"no account", {}, "科目が設定されていません。"},
      {"separator", {{"----------", 100, "現金預金", 100}}, "借方 ----------  科目が不正です。"},
      {"unknown", {{"材料費", 100, "謎の科目", 100}}, "貸方 謎の科目  科目が不正です。"},
      {"blank account with an amount",
       {{"材料費", 100, "", 100}},
       "勘定科目の貸借設定が不正です。"},
      {"only debit sides",
       {{"材料費", 100, "", 0}, {"法人税等調整額", -100, "", 0}},
       "勘定科目の貸借設定が不正です。"},
  };
  // A fresh fixture per case keeps one case's entries out of the next; the file bytes and the
  // shown P/L record are captured before the journal opens.
  for (const Case& c : cases) {
    JournalFixture f;
    const std::string before = qn::testing::fileBytes(f.file);
    const auto shownBefore = f.session.dataSet().pl[0];
    auto j = f.journal();
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const Line& l = c.lines[i];
      const int n = static_cast<int>(i);
      // Unlike JournalFixture::line, amounts are entered even when zero, and only empty account
      // names are skipped, so a case can leave a side blank while still entering an amount on it.
      if (*l.debit) j.chooseAccount(n, Side::Debit, l.debit);
      j.enterAmount(n, Side::Debit, l.da);
      if (*l.credit) j.chooseAccount(n, Side::Credit, l.credit);
      j.enterAmount(n, Side::Credit, l.ca);
    }
    auto r = j.approve();
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.failure().message, c.message) << c.name;
    EXPECT_EQ(r.failure().caption, "仕訳の承認") << c.name;
    // A refusal must show no dialog, leave the slip unapproved, and change neither the session's
    // records nor a byte of the file.
    EXPECT_TRUE(f.dialogs.shown.empty()) << c.name << ": the window shows the refusal, not the engine";
    EXPECT_FALSE(j.shown().approved) << c.name;
    EXPECT_EQ(f.session.dataSet().pl[0], shownBefore) << c.name;
    EXPECT_EQ(qn::testing::fileBytes(f.file), before) << c.name;
  }
}

TEST(JournalSession, ApprovalPostsBothSidesStoresTheSlipAndSavesTheDataSet) {
  // Linkage off keeps the tax out of the figures checked below.
  JournalFixture f(1, false);
  const auto pl = f.session.dataSet().pl[0];
  const auto bs = f.session.dataSet().bs[0];
  auto j = f.journal();
  j.setTitle("材料の仕入");
  JournalFixture::line(j, 0, "材料費", 100, "現金預金", 100);
  j.setMemo(0, "現金仕入");
  EXPECT_EQ(j.totals().difference, 0);
  auto r = j.approve();
  ASSERT_TRUE(r) << r.failure().message;
  // The first approved slip is numbered 1.
  EXPECT_EQ(*r, 1);
  EXPECT_FALSE(j.clearEnabled());
  EXPECT_TRUE(j.shown().approved);
  const auto& ds = f.session.dataSet();
  EXPECT_EQ(ds.pl[0].材料費, pl.材料費 + 100);
  EXPECT_EQ(ds.pl[0].税引前当期利益, plOf(f.session.dataSet()).税引前当期利益)
      << "the totals follow";
  // Pre-tax profit starts at 10000 in the fixture by this check; 100 of material cost lowers it to
  // 9900.
  EXPECT_EQ(ds.pl[0].税引前当期利益, 10000 - 100);
  EXPECT_EQ(ds.bs[0].現貯金, bs.現貯金 - 100);
  EXPECT_EQ(ds.bs[0].当期末処分利益, ds.pl[0].当期未処分利益);

  // What the file holds: the figures and the slip with its posted flags.
  qn::session::Session again(f.pf.ctx, f.pf.password);
  ASSERT_TRUE(again.open(f.file, 30, 1));
  EXPECT_EQ(again.dataSet().pl[0].材料費, pl.材料費 + 100);
  auto db = qn::store::Database::open(f.file, qn::store::OpenMode::ReadOnly, f.pf.password);
  ASSERT_TRUE(db);
  auto slips = qn::journal::readSlips(*db, again.dataSet().key);
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_EQ(slips[0].title, "材料の仕入");
  EXPECT_EQ(slips[0].lines[0].debit.account, "材料費");
  EXPECT_EQ(slips[0].lines[0].credit.amount, 100);
  EXPECT_EQ(slips[0].lines[0].memo, "現金仕入");
  // Both sides carry the posted flag once approval has moved their figures.
  EXPECT_TRUE(slips[0].lines[0].debit.processed);
  EXPECT_TRUE(slips[0].lines[0].credit.processed);

  // The next slip is numbered after it.
  j.newSlip();
  // After an approved slip, newSlip starts number 2 with the placeholder title, and the counter
  // shows it as the second of two.
  EXPECT_EQ(j.shownNumber(), 2);
  EXPECT_EQ(j.counterText(), "2/2");
  EXPECT_EQ(j.shown().title, "タイトルを入力して下さい。");
}

// The status panels show each side's balance with the amounts entered so far.
TEST(JournalSession, TheStatusBalancesFollowTheAmountsEntered) {
  JournalFixture f(1, false);
  const double cash = f.session.dataSet().bs[0].現貯金;
  const double materials = f.session.dataSet().pl[0].材料費;
  auto j = f.journal();
  // Zero amounts are skipped by line, so this only chooses the accounts; the status shows the
  // account and its unchanged balance.
  JournalFixture::line(j, 0, "材料費", 0, "現金預金", 0);
  EXPECT_EQ(j.status(0, qn::journal::Side::Credit),
            std::make_pair(std::string("現金預金"), qn::formatNumber(cash, qn::kAmountMask)));
  // Empty names keep the chosen accounts; 100 on each side lowers the credited cash by 100 and
  // raises the debited cost by 100.
  JournalFixture::line(j, 0, "", 100, "", 100);
  EXPECT_EQ(j.status(0, qn::journal::Side::Credit).second, qn::formatNumber(cash - 100, qn::kAmountMask));
  EXPECT_EQ(j.status(0, qn::journal::Side::Debit).second,
            qn::formatNumber(materials + 100, qn::kAmountMask));
  // A new amount replaces the earlier 100 rather than adding to it, so the balance is cash minus
  // 40.
  j.enterAmount(0, qn::journal::Side::Credit, 40);
  EXPECT_EQ(j.status(0, qn::journal::Side::Credit).second, qn::formatNumber(cash - 40, qn::kAmountMask));
  // A line with nothing chosen shows an empty name and an empty balance.
  EXPECT_EQ(j.status(1, qn::journal::Side::Credit), std::make_pair(std::string(), std::string()));
}

TEST(JournalSession, ALabourLineWithABreakdownRaisesLabourAndItsSubcontractedPart) {
  JournalFixture f(1, false);
  const auto pl = f.session.dataSet().pl[0];
  f.prompts.breakdowns = {300.0};
  // breakdownAlways makes the prompt appear; the queue answers 300 for the subcontracted part.
  auto j = f.journal({.breakdownAlways = true});
  JournalFixture::line(j, 0, "労務費...", 1000, "現金預金", 1000);
  ASSERT_EQ(f.prompts.asked.size(), 1u);
  EXPECT_EQ(f.prompts.asked[0].title, "労務費うち労務外注費の変更");
  EXPECT_EQ(j.shown().lines[0].debit.breakdown, 300);
  EXPECT_EQ(j.totals().debit, 1000) << "the breakdown is no amount of its own";
  EXPECT_EQ(j.totals().difference, 0);
  ASSERT_TRUE(j.approve());
  EXPECT_EQ(f.session.dataSet().pl[0].労務費, pl.労務費 + 1000);
  // Approval adds the line's 1000 to labour and the breakdown's 300 to its sub-item.
  EXPECT_EQ(f.session.dataSet().pl[0].うち労務外注費, pl.うち労務外注費 + 300);
}

TEST(JournalSession, WithoutTheOptionABreakdownOfAnEmptySubItemIsNotAsked) {
  JournalFixture f(1, false);
  auto j = f.journal();
  JournalFixture::line(j, 0, "労務費...", 1000, "現金預金", 1000);
  EXPECT_TRUE(f.prompts.asked.empty());
  // Cancelling the dialog takes the amount back.
  JournalFixture g(1, false);
  auto k = g.journal({.breakdownAlways = true});
  k.chooseAccount(0, Side::Debit, "労務費...");
  EXPECT_EQ(k.enterAmount(0, Side::Debit, 1000), Entry::Cancelled);
  EXPECT_EQ(k.shown().lines[0].debit.amount, 0);
}

TEST(JournalSession, TheTaxLineIsPostedFirstAndOnlyMovesTheLinkageMemory) {
  JournalFixture f;
  auto j = f.journal();
  JournalFixture::line(j, 0, "材料費", 100, "現金預金", 100);
  JournalFixture::line(j, 1, "法人税､住民税及び事業税", 50, "現金預金", 50);
  ASSERT_TRUE(j.approve());
  // Approval moves the tax line ahead of the line entered before it.
  EXPECT_EQ(j.shown().lines[0].debit.account, "法人税､住民税及び事業税");
  EXPECT_EQ(j.shown().lines[1].debit.account, "材料費");
  // The tax line's 50 goes into the linkage memory and into 仕訳税, and the memory is stored so that
  // a reopened session reads the same value.
  EXPECT_EQ(f.session.linkageMemory().J_tax, 50);
  EXPECT_EQ(f.session.dataSet().pl[0].仕訳税, 50);
  qn::session::Session again(f.pf.ctx, f.pf.password);
  ASSERT_TRUE(again.open(f.file, 30, 1));
  EXPECT_EQ(again.linkageMemory().J_tax, 50);
  EXPECT_EQ(again.dataSet().pl[0].法人税住民税及び事業税,
            f.session.dataSet().pl[0].法人税住民税及び事業税)
      << "opening again links to the same tax";
}

TEST(JournalSession, PostingAndReversingRestoresEveryFigure) {
  // A simulation without the tax linkage, and one whose linkage follows
  // every slip. The linked one leaves out the tax accounts: in this small
  // company the linked tax is a refund, and a refund the linkage once wrote
  // into その他流動資産 stays there when the tax becomes payable again.
  for (bool linkage : {false, true}) {
    JournalFixture f(1, linkage);
    // The linkage memory and the normalised records are captured before the slip, as the reference
    // the reversal must restore.
    const auto memory = f.session.linkageMemory();
    const qn::store::DataSet before = normalised(f.session);
    auto j = f.journal();
    JournalFixture::line(j, 0, "材料費", 700, "現金預金", 700);
    JournalFixture::line(j, 1, "有形固定資産", 2000, "長期借入金", 2000);
    if (!linkage) {
      JournalFixture::line(j, 2, "法人税､住民税及び事業税", 40, "現金預金", 40);
      JournalFixture::line(j, 3, "その他流動資産", 30, "未払法人税等", 30);
    }
    ASSERT_TRUE(j.approve());
    // The slip must first change the B/S, or equality after the reversal would prove nothing.
    EXPECT_NE(f.session.dataSet().bs[0], before.bs[0]);
    // Reversing creates an unapproved slip 2 with each line's sides swapped, keeping the approved
    // order with the tax line first.
    ASSERT_TRUE(j.reverse());
    EXPECT_EQ(j.shownNumber(), 2);
    EXPECT_FALSE(j.shown().approved);
    if (!linkage) {
      EXPECT_EQ(j.shown().lines[0].credit.account, "法人税､住民税及び事業税")
          << "the tax line came first and is reversed first";
      EXPECT_EQ(j.shown().lines[1].debit.account, "現金預金");
      EXPECT_EQ(j.shown().lines[1].credit.account, "材料費");
    }
    // Approving the reversal must bring the P/L, B/S, work types, tax variants and the three
    // linkage memory fields back to their values before the first slip.
    auto r = j.approve();
    ASSERT_TRUE(r) << r.failure().message;
    const auto& after = f.session.dataSet();
    EXPECT_EQ(after.pl, before.pl) << linkage;
    EXPECT_EQ(after.bs, before.bs) << linkage;
    EXPECT_EQ(after.workTypes, before.workTypes) << linkage;
    EXPECT_EQ(after.taxVariants, before.taxVariants) << linkage;
    EXPECT_EQ(f.session.linkageMemory().J_tax, memory.J_tax);
    EXPECT_EQ(f.session.linkageMemory().J_unpaid, memory.J_unpaid);
    EXPECT_EQ(f.session.linkageMemory().Base_other_assets, memory.Base_other_assets);
  }
}

// What the approved slips wrote, read back from the file: the cells of each
// account (a depreciation line also moves 経費), the breakdown's cell, and
// nothing of a slip not approved.
TEST(JournalSession, TheCellsApprovedSlipsWroteAreTheLockedOnes) {
  JournalFixture f(1, false);
  // The queued 300 becomes the labour line's breakdown, whose cell the journal must also lock.
  f.prompts.breakdowns = {300.0};
  auto j = f.journal({.breakdownAlways = true});
  JournalFixture::line(j, 0, "当期減価償却実施額", 100, "現金預金", 100);
  JournalFixture::line(j, 1, "労務費...", 50, "長期借入金", 50);
  ASSERT_TRUE(j.approve());
  j.newSlip();
  // This second slip stays unapproved, so its cells must not appear among the locked ones.
  JournalFixture::line(j, 0, "材料費", 10, "売掛金", 10);

  using qn::store::BSRecord;
  using qn::store::PLRecord;
  // Locks read back from the file and locks derived from the journal's slips must agree on every
  // cell approved slips wrote; period 1 stays unlocked.
  const qn::session::SlipLocks stored = qn::journal::storedSlipLocks(f.session);
  const qn::session::SlipLocks shown = qn::journal::slipLocksOf(j.slips());
  for (const auto* locks : {&stored, &shown}) {
    EXPECT_TRUE(locks->pl(&PLRecord::当期減価償却, 0));
    EXPECT_TRUE(locks->pl(&PLRecord::経費, 0));
    EXPECT_TRUE(locks->pl(&PLRecord::労務費, 0));
    EXPECT_TRUE(locks->bs(&BSRecord::現貯金, 0));
    EXPECT_TRUE(locks->bs(&BSRecord::長期借入金, 0));
    EXPECT_FALSE(locks->pl(&PLRecord::経費, 1));
    EXPECT_FALSE(locks->pl(&PLRecord::材料費, 0));
    EXPECT_FALSE(locks->bs(&BSRecord::売掛金, 0));
  }
  // The breakdown is known while the slip is in the journal.
  EXPECT_TRUE(shown.pl(&PLRecord::うち労務外注費, 0));
  // The real data keeps no slips.
  ASSERT_TRUE(f.session.open(f.file, 30, 0));
  EXPECT_TRUE(qn::journal::storedSlipLocks(f.session).empty());
}

TEST(JournalSession, CompletedWorksAreDistributedOverTheWorkTypes) {
  JournalFixture f(1, false);
  const auto works = f.session.dataSet().workTypes[0].works.amounts;
  const double sales = f.session.dataSet().pl[0].完成工事高;
  auto j = f.journal();
  // Entering an amount on 完成工事高... opens the distribution prompt once, which accepts the dialog's
  // proposal.
  JournalFixture::line(j, 0, "完成工事未収入金", 100, "完成工事高...", 100);
  EXPECT_EQ(f.prompts.distributions, 1);
  ASSERT_TRUE(j.approve());
  const auto& ds = f.session.dataSet();
  EXPECT_EQ(ds.pl[0].完成工事高, sales + 100);
  // The 100 lands in the first work type, the only one already holding works in the fixture.
  EXPECT_EQ(ds.workTypes[0].works.amounts[0], works[0] + 100) << "the only work type with works";
}

TEST(JournalSession, AnAppropriationSlipGoesThroughItsWindowAndMovesNoCash) {
  JournalFixture f(1, false);
  const auto pl = f.session.dataSet().pl[0];
  const auto bs = f.session.dataSet().bs[0];
  const double carried = plOf(f.session.dataSet()).次期繰越利益;
  auto j = f.journal();
  // A profit appropriation account marks the whole slip as an appropriation, and its line is
  // listed as pending.
  JournalFixture::line(j, 0, "配当金（利益処分）", 300, "現金預金", 300);
  EXPECT_TRUE(j.isAppropriationSlip());
  ASSERT_EQ(j.pendingAppropriation().size(), 1u);
  EXPECT_EQ(j.pendingAppropriation()[0].account, "配当金（利益処分）");
  // Approval opens the appropriation window once; the scripted prompt accepts it with ok.
  auto r = j.approve();
  ASSERT_TRUE(r) << r.failure().message;
  EXPECT_EQ(f.prompts.appropriationsOpened, 1);
  const auto& ds = f.session.dataSet();
  // Dividends rise by 300 and the carried-forward profit falls by 300, while cash stays where it
  // was.
  EXPECT_EQ(ds.pl[0].配当金, pl.配当金 + 300);
  EXPECT_EQ(ds.pl[0].次期繰越利益, carried - 300);
  EXPECT_EQ(f.session.statements().pl[0].p次期繰越利益(), carried - 300)
      << "the statements carry forward what the P/L tab shows";
  EXPECT_EQ(ds.bs[0].現貯金, bs.現貯金);
  // The approved slip is retitled and its credit account renamed to the appropriation form.
  EXPECT_EQ(j.shown().title, "利益処分（翌期仕訳の備忘録）");
  EXPECT_EQ(j.shown().lines[0].credit.account, "現金預金（利益処分）");
  auto db = qn::store::Database::open(f.file, qn::store::OpenMode::ReadOnly, f.pf.password);
  ASSERT_TRUE(db);
  // The stored records keep both processed flags as "False" for this line.
  auto stored = qn::journal::toRecords(j.shown(), ds.key);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].借処理フラグ, "False");
  EXPECT_EQ(stored[0].貸処理フラグ, "False");
}

TEST(JournalSession, AppropriationAndNormalAccountsDoNotMixAndACancelChangesNothing) {
  JournalFixture f(1, false);
  const std::string before = qn::testing::fileBytes(f.file);
  auto j = f.journal();
  JournalFixture::line(j, 0, "配当金（利益処分）", 300, "現金預金", 300);
  // Adding a normal line to an appropriation slip makes approve refuse with a beep, before the
  // window is opened.
  JournalFixture::line(j, 1, "材料費", 100, "現金預金", 100);
  auto r = j.approve();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.failure().message, "利益処分と通常仕訳は混在できません。");
  EXPECT_EQ(f.dialogs.beeps, 1);
  EXPECT_EQ(f.prompts.appropriationsOpened, 0);

  JournalFixture g(1, false);
  // With acceptAppropriation false, the prompt cancels the window, and approve fails with
  // Reason::Cancelled.
  g.prompts.acceptAppropriation = false;
  auto k = g.journal();
  JournalFixture::line(k, 0, "配当金（利益処分）", 300, "現金預金", 300);
  auto cancelled = k.approve();
  ASSERT_FALSE(cancelled);
  EXPECT_EQ(cancelled.failure().reason, qn::session::Reason::Cancelled);
  EXPECT_FALSE(k.shown().approved);
  EXPECT_EQ(qn::testing::fileBytes(f.file), before);
}

// An approved slip saves every figure it moves, the derived ones included:
// the P/L sheet's own totals and the tax record of the current mode, not
// those of the slip before.
TEST(JournalSession, AnApprovedSlipSavesItsDerivedFigures) {
  JournalFixture f;
  auto j = f.journal();
  JournalFixture::line(j, 0, "材料費", 1000, "現金預金", 1000);
  ASSERT_TRUE(j.approve());
  // Closing and reopening reads only what was saved, so the derived totals below must have been
  // written by the approval.
  f.session.close();
  ASSERT_TRUE(f.session.open(f.file, 30, 1));
  const auto& ds = f.session.dataSet();
  const auto& pl = ds.pl[0];
  EXPECT_EQ(pl.売上原価計, pl.材料費 + pl.労務費 + pl.外注費 + pl.経費 + pl.兼業売上原価);
  EXPECT_EQ(pl.売上総利益合計, pl.売上高計 - pl.売上原価計);
  ASSERT_FALSE(ds.taxVariants.empty());
  // The tax record of the current mode must hold this slip's pre-tax profit, not the one from
  // before the slip.
  EXPECT_EQ(ds.taxVariants[0].main.税引前当期利益, pl.税引前当期利益)
      << "the automatic estimate's record of this slip";
}

TEST(JournalSession, ClearBrowseAndHandOver) {
  JournalFixture f(1, false);
  auto j = f.journal();
  j.setTitle("一");
  JournalFixture::line(j, 0, "材料費", 10, "現金預金", 10);
  ASSERT_TRUE(j.approve());
  j.newSlip();
  JournalFixture::line(j, 0, "外注費", 5, "現金預金", 5);
  // clear empties the lines and restores the placeholder title of the unapproved slip.
  j.clear();
  EXPECT_TRUE(j.shown().lines[0].empty());
  EXPECT_EQ(j.shown().title, "タイトルを入力して下さい。");
  EXPECT_FALSE(j.showNext()) << "an unapproved slip is the last";
  // Moving back from the cleared, empty slip drops it, leaving only the approved slip 1.
  ASSERT_TRUE(j.showPrevious());
  EXPECT_EQ(j.slipCount(), 1) << "the empty last slip is dropped";
  // An approved slip is read-only, so choosing an account on it is refused; there is no slip
  // before it.
  EXPECT_FALSE(j.editable());
  EXPECT_FALSE(j.chooseAccount(0, Side::Debit, "外注費"));
  EXPECT_FALSE(j.showPrevious());

  qn::journal::SlipLine l;
  l.debit.account = "外注費";
  l.debit.amount = 20;
  l.credit.account = "工事未払金";
  l.credit.amount = 20;
  // handOver opens the given lines as a new slip, numbered 2 after the approved one.
  const int n = j.handOver({l}, "経審ナビ仕訳");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(j.shown().title, "経審ナビ仕訳");
  EXPECT_EQ(j.shown().lines[0].credit.sign, 1);
  ASSERT_TRUE(j.approve());
  auto db = qn::store::Database::open(f.file, qn::store::OpenMode::ReadOnly, f.pf.password);
  ASSERT_TRUE(db);
  EXPECT_EQ(qn::journal::readSlips(*db, f.session.dataSet().key).size(), 1u)
      << "a navigator's slips are not written";
  // The cleared 5 was never posted, so 外注費 holds only the handed-over 20; it starts at zero in the
  // fixture by this check.
  EXPECT_EQ(f.session.dataSet().pl[0].外注費, 20);
}

}  // namespace

namespace {

// The rules of a typed amount and a chosen account are the session's, so
// the window and the command line keep them alike.
TEST(JournalSession, AnAmountBeyondTheLimitOrNotANumberChangesNothing) {
  JournalFixture f(1, false);
  auto j = f.journal();
  JournalFixture::line(j, 0, "材料費", 100, "現金預金", 100);
  const auto before = j.shown();
  // Amounts outside the limit, infinity and NaN are refused alike, and the debit keeps its 100.
  for (double amount : {1e9, -1e9, 1e18, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(j.enterAmount(0, Side::Debit, amount), Entry::OutOfRange) << amount;
    EXPECT_EQ(j.shown().lines[0].debit.amount, 100) << amount;
  }
  EXPECT_EQ(j.totals().difference, 0);
  EXPECT_EQ(j.enterAmount(1, Side::Debit, 999'999'999), Entry::NoAccount)
      << "the limit itself is an amount";
  // The refused entries left the credit side as it was.
  EXPECT_EQ(before.lines[0].credit.amount, j.shown().lines[0].credit.amount);
}

TEST(JournalSession, TheSameAmountOrAccountAgainAsksNothingAndKeepsTheBreakdown) {
  JournalFixture f(1, false);
  const auto pl = f.session.dataSet().pl[0];
  f.prompts.breakdowns = {300.0};
  auto j = f.journal({.breakdownAlways = true});
  JournalFixture::line(j, 0, "労務費...", 1000, "現金預金", 1000);
  ASSERT_EQ(f.prompts.asked.size(), 1u);
  // Entering the same amount again reports Unchanged and does not prompt.
  EXPECT_EQ(j.enterAmount(0, Side::Debit, 1000), Entry::Unchanged);
  // Choosing the same account again keeps the amount and the breakdown and asks nothing.
  EXPECT_TRUE(j.chooseAccount(0, Side::Debit, "労務費..."));
  EXPECT_EQ(f.prompts.asked.size(), 1u) << "no second breakdown";
  EXPECT_EQ(j.shown().lines[0].debit.breakdown, 300);
  EXPECT_EQ(j.shown().lines[0].debit.amount, 1000);
  ASSERT_TRUE(j.approve());
  // Labour and its sub-item each rise once, by 1000 and 300, despite the repeated entries.
  EXPECT_EQ(f.session.dataSet().pl[0].労務費, pl.労務費 + 1000) << "posted once";
  EXPECT_EQ(f.session.dataSet().pl[0].うち労務外注費, pl.うち労務外注費 + 300);
}

}  // namespace
