/*
 * Tests the journal's sample library: the samples shipped in the source database, how their
 * account names resolve, filling a slip from a sample or from the sample window, registering a
 * slip as a user sample, the window's maintenance mode, and user samples surviving a
 * program-folder init. Each test builds its own JournalFixture, so every case starts from the
 * fixture's source database. The helpers reload the library from that database, so a test can
 * compare what the library holds in memory with what was actually stored.
 */
#include "journal/samples.h"

#include <gtest/gtest.h>

#include "journal/sample_session.h"
#include "journal_fixture.h"
#include "store/journal_samples.h"
#include "store/source_db.h"

namespace {

using qn::journal::ChosenAccounts;
using qn::journal::FillResult;
using qn::journal::Sample;
using qn::journal::SampleLibrary;
using qn::journal::SampleSession;
using qn::journal::Side;
using qn::testing::JournalFixture;

// Loads the library from the fixture's source database. A failed load is recorded as a non-fatal
// expectation carrying the load's message, and the result is then moved out.
SampleLibrary libraryOf(const JournalFixture& f) {
  auto l = SampleLibrary::load(f.pf.ctx.sourceDatabase(), f.pf.password);
  EXPECT_TRUE(l) << (l ? "" : l.failure().message);
  return std::move(*l);
}

// The samples as the source database holds them now.
std::vector<Sample> stored(const JournalFixture& f) {
  // Each call loads the library afresh, so comparing its size with lib.samples() shows whether the
  // in-memory library followed an add, register or delete.
  return libraryOf(f).samples();
}

// Takes one side's account from every slip line, then drops trailing empty names so the test
// compares only the filled prefix. Empty names between filled ones stay. For example, lines "経費",
// "販売費及び一般管理費", then eighteen blanks give two names.
std::vector<std::string> accountsOf(const qn::journal::Slip& slip, Side side) {
  std::vector<std::string> out;
  for (const auto& l : slip.lines) out.push_back(l.side(side).account);
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// The debit list {"現金預金", ""} is padded with an empty text to the credit list's length of two. A
// category is found by its full-width caption or by its stored text. The user category "ﾕｰｻﾞ"
// ships empty.
TEST(Samples, TheShippedSamplesLoadAsConsecutiveRowsWithPaddedLists) {
  JournalFixture f;
  SampleLibrary lib = libraryOf(f);
  const Sample* s = qn::journal::findSample(lib.samples(), "経審", "増資（資本準備金あり）");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->debit, (std::vector<std::string>{"現金預金", ""}));
  EXPECT_EQ(s->credit, (std::vector<std::string>{"資本金", "資本準備金"}));
  EXPECT_FALSE(s->comment.empty());
  EXPECT_EQ(qn::journal::findSample(lib.samples(), "Ｃ／Ｆ", "受取手形の取立"),
            qn::journal::findSample(lib.samples(), "CF", "受取手形の取立"))
      << "a category by its caption or its stored text";
  EXPECT_TRUE(lib.titles("ﾕｰｻﾞ").empty());
  // Every shipped sample resolves whole, with and without the extended items.
  for (bool extended : {false, true})
    for (const Sample& sample : lib.samples()) {
      ChosenAccounts c = qn::journal::chooseSample(sample, extended);
      // Joining the two unknown names checks in one expectation that neither side met an unknown
      // account.
      EXPECT_EQ(c.unknownDebit + c.unknownCredit, "") << sample.title;
    }
}

// The result keeps one entry per input name, five here. An old name is replaced only when it
// matches whole. The first unknown name is reported through the pointer, and every entry from it
// to the end of its side stays empty.
TEST(Samples, OldNamesAreReplacedAndAnUnknownNameCutsTheRestOfItsSide) {
  std::string unknown;
  auto debit = qn::journal::resolveSampleAccounts(
      {"雑収入", "", "法人税等", "法人税等調整額", "現金預金"}, Side::Debit, false, &unknown);
  ASSERT_EQ(debit.size(), 5u);
  EXPECT_EQ(debit[0].name, "その他営業外収益");
  EXPECT_EQ(debit[0].kind, qn::journal::AccountKind::ProfitAndLoss);
  EXPECT_TRUE(debit[1].empty());
  EXPECT_EQ(debit[2].name, "法人税､住民税及び事業税");
  // Only "法人税等" is replaced; the longer name that starts with it resolves unchanged.
  EXPECT_EQ(debit[3].name, "法人税等調整額") << "only whole names are replaced";
  EXPECT_EQ(debit[4].kind, qn::journal::AccountKind::BalanceSheet);
  EXPECT_EQ(debit[4].position, 0);
  EXPECT_EQ(unknown, "");

  auto credit = qn::journal::resolveSampleAccounts({"資本金", "廃止された科目", "現金預金"},
                                                   Side::Credit, false, &unknown);
  EXPECT_EQ(credit[0].name, "資本金");
  EXPECT_EQ(credit[0].side, Side::Credit);
  EXPECT_TRUE(credit[1].empty());
  EXPECT_TRUE(credit[2].empty()) << "the rest of the side stays empty";
  EXPECT_EQ(unknown, "廃止された科目");
  // A separator is no account; a name of the extended set only with it.
  EXPECT_TRUE(qn::journal::resolveSampleAccounts({"----------"}, Side::Debit, false)[0].empty());
  EXPECT_TRUE(
      qn::journal::resolveSampleAccounts({"（社長借入金等）"}, Side::Debit, false)[0].empty());
  EXPECT_FALSE(
      qn::journal::resolveSampleAccounts({"（社長借入金等）"}, Side::Debit, true)[0].empty());
}

TEST(Samples, ASampleFillsTheNextFreeLinesOnlyWhenTheyFit) {
  Sample nine{"ﾕｰｻﾞ", "九科目", "", {}, {}};
  for (const char* a : {"材料費", "外注費", "経費", "販売費及び一般管理費", "支払利息割引料",
                        "その他営業外費用", "特別損失", "有形固定資産", "保険積立金"})
    nine.debit.push_back(a);
  nine.credit = {"現金預金"};
  const ChosenAccounts chosen = qn::journal::chooseSample(nine, false);
  struct Case {
    int used;
    FillResult result;
  } cases[] = {{11, FillResult::Filled}, {12, FillResult::TooFewLines}};
  for (const Case& c : cases) {
    JournalFixture f;
    auto j = f.journal();
    j.setTitle("手入力");
    for (int i = 0; i < c.used; ++i) j.chooseAccount(i, Side::Credit, "未払金");
    const auto before = j.shown().lines;
    EXPECT_EQ(qn::journal::fillSlip(j, chosen, f.dialogs), c.result) << c.used;
    if (c.result == FillResult::Filled) {
      EXPECT_TRUE(f.dialogs.shown.empty());
      EXPECT_EQ(j.shown().title, "九科目");
      for (int i = 0; i < 9; ++i)
        EXPECT_EQ(j.shown().lines[static_cast<std::size_t>(11 + i)].debit.account,
                  nine.debit[static_cast<std::size_t>(i)]);
      EXPECT_EQ(j.shown().lines[11].credit.account, "現金預金");
      EXPECT_EQ(j.shown().lines[11].credit.balance, 10000) << "chosen as in the cell";
      EXPECT_TRUE(j.shown().lines[11].credit.checked);
      EXPECT_EQ(j.shown().lines[12].credit.account, "");
    } else {
      ASSERT_EQ(f.dialogs.shown.size(), 1u);
      EXPECT_EQ(f.dialogs.shown[0].caption, "Q_Norde2 自動仕訳-科目の設定");
      EXPECT_EQ(f.dialogs.shown[0].text, "行が不足しています。\n科目の設定は 20行です。");
      EXPECT_EQ(j.shown().title, "手入力");
      for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(j.shown().lines[i].debit.account, before[i].debit.account);
    }
  }
}

TEST(Samples, TheWindowFillsTheSlipOnAdoptingAndNothingOnTheCloseBox) {
  JournalFixture f;
  SampleLibrary lib = libraryOf(f);
  auto j = f.journal();
  SampleSession w(lib, f.dialogs, false);
  w.open();
  EXPECT_EQ(w.category(), 0);
  ASSERT_FALSE(w.titles().empty());
  EXPECT_EQ(w.titleText(), w.titles().front()) << "the first title is chosen";
  EXPECT_FALSE(w.maintenance());
  w.chooseCategory(5);
  EXPECT_TRUE(w.titles().empty());
  w.chooseTitle("遊休資産の売却");
  EXPECT_EQ(w.cell(1, Side::Debit), "現金預金");
  EXPECT_EQ(w.cell(2, Side::Credit), "特別利益");
  EXPECT_EQ(w.column(Side::Debit), (std::vector<std::string>{"現金預金"}));
  EXPECT_FALSE(w.setCell(1, Side::Debit, "材料費")) << "locked outside maintenance";
  w.close();
  EXPECT_EQ(qn::journal::fillFromWindow(j, w, f.dialogs), FillResult::Cancelled);
  EXPECT_EQ(qn::journal::firstFreeLine(j.shown()), 0);

  w.open();
  w.chooseCategory(1);
  w.chooseTitle("決算賞与の未払計上");
  w.adopt();
  EXPECT_EQ(qn::journal::fillFromWindow(j, w, f.dialogs), FillResult::Filled);
  EXPECT_EQ(accountsOf(j.shown(), Side::Debit),
            (std::vector<std::string>{"経費", "販売費及び一般管理費"}));
  EXPECT_EQ(accountsOf(j.shown(), Side::Credit), (std::vector<std::string>{"未払金"}));
  EXPECT_EQ(j.shown().title, "決算賞与の未払計上");
  // The user types the amounts and approves as usual.
  EXPECT_EQ(j.enterAmount(0, Side::Debit, 300), qn::journal::Entry::Accepted);
  EXPECT_EQ(j.enterAmount(1, Side::Debit, 200), qn::journal::Entry::Accepted);
  EXPECT_EQ(j.enterAmount(0, Side::Credit, 500), qn::journal::Entry::Accepted);
  auto r = j.approve();
  EXPECT_TRUE(r) << (r ? "" : r.failure().message);
}

// Before each case, a user sample titled "既存" is added, so the duplicate case has something to
// collide with. A duplicate title shows two messages, in that order. "増資（現金払込）" is accepted
// because it exists only in 経審, so the duplicate check covers only the user category. A refusal
// must leave both the stored samples and the in-memory library at their earlier size.
TEST(Samples, RegisteringASlipChecksEveryRuleAndStoresNothingOnARefusal) {
  struct Line {
    const char* debit;
    const char* credit;
  };
  struct Case {
    const char* title;
    std::vector<Line> lines;
    std::vector<std::string> messages;  // empty: accepted
  } cases[] = {
      {"", {{"材料費", "現金預金"}}, {"タイトルを設定して下さい。"}},
      {"空", {}, {"登録するデータがありません。"}},
      {"謎借方", {{"謎の科目", "現金預金"}}, {"借方科目が定義されていません。"}},
      {"謎貸方", {{"材料費", "----------"}}, {"貸方科目が定義されていません。"}},
      {"既存",
       {{"材料費", "現金預金"}},
       {std::string("タイトルが重複しています、別のタイトルに変更して下さい。"),
        std::string("設定されたタイトルは重複します。")}},
      {"増資（現金払込）", {{"現金預金", "資本金"}}, {}},  // the title exists in 経審 only
      {"貸方だけ", {{"", "現金預金"}, {"", "未払金"}}, {}},
  };
  for (const Case& c : cases) {
    JournalFixture f;
    SampleLibrary lib = libraryOf(f);
    ASSERT_TRUE(lib.add(Sample{"ﾕｰｻﾞ", "既存", "", {"経費"}, {"現金預金"}}));
    const std::size_t before = stored(f).size();
    auto j = f.journal();
    j.setTitle(c.title);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      // An empty debit name is skipped, not chosen, so the credit-only case has no debit account
      // on any line.
      if (*c.lines[i].debit) j.chooseAccount(static_cast<int>(i), Side::Debit, c.lines[i].debit);
      j.chooseAccount(static_cast<int>(i), Side::Credit, c.lines[i].credit);
    }
    auto r = qn::journal::registerSlipAsSample(j, lib, f.dialogs);
    EXPECT_EQ(f.dialogs.texts(), c.messages) << c.title;
    const auto after = stored(f);
    if (c.messages.empty()) {
      ASSERT_TRUE(r) << c.title;
      ASSERT_EQ(after.size(), before + 1) << c.title;
      EXPECT_EQ(after.back().category, "ﾕｰｻﾞ");
      EXPECT_EQ(after.back().title, c.title);
      EXPECT_EQ(after.back().debit.size(), after.back().credit.size());
      EXPECT_EQ(lib.samples().back().title, c.title) << "in memory too";
    } else {
      EXPECT_FALSE(r) << c.title;
      EXPECT_EQ(after.size(), before) << c.title;
      EXPECT_EQ(lib.samples().size(), before) << c.title;
    }
    if (!f.dialogs.shown.empty()) {
      EXPECT_EQ(f.dialogs.shown.back().caption, "Q_Norde2 任意仕訳登録") << c.title;
    }
  }
  // A credit-only slip: the debit list is empty texts as long as the credit list.
  JournalFixture f;
  SampleLibrary lib = libraryOf(f);
  auto j = f.journal();
  j.setTitle("貸方だけ");
  j.chooseAccount(0, Side::Credit, "現金預金");
  j.chooseAccount(3, Side::Credit, "未払金");
  ASSERT_TRUE(qn::journal::registerSlipAsSample(j, lib, f.dialogs));
  const auto samples = stored(f);
  const Sample* s = qn::journal::findSample(samples, "ﾕｰｻﾞ", "貸方だけ");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->debit, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(s->credit, (std::vector<std::string>{"現金預金", "未払金"}));
}

// Typing a title text turns maintenance on, and it stays on until the window closes. In
// maintenance mode the credit drop-down list ends with the appropriation account.
TEST(Samples, MaintenanceModeRegistersAndDeletesSamplesOfTheChosenCategory) {
  JournalFixture f;
  SampleLibrary lib = libraryOf(f);
  SampleSession w(lib, f.dialogs, false);
  w.open();
  w.chooseCategory(3);  // 設備
  const auto titles = w.titles();
  w.setTitleText("xov");
  ASSERT_TRUE(w.maintenance());
  const auto list = w.dropDown(Side::Credit);
  EXPECT_EQ(list.back(), "積立金取崩額（利益処分）");
  w.clear();
  w.setTitleText("社用車の購入");
  EXPECT_TRUE(w.maintenance()) << "stays until the window closes";
  ASSERT_TRUE(w.setCell(1, Side::Debit, "有形固定資産"));
  ASSERT_TRUE(w.setCell(1, Side::Credit, "----------"));
  // Choosing the separator is accepted, but it leaves the cell empty.
  EXPECT_EQ(w.cell(1, Side::Credit), "") << "a separator empties the cell";
  ASSERT_TRUE(w.setCell(1, Side::Credit, "現金預金"));
  ASSERT_TRUE(w.setCell(3, Side::Credit, "長期借入金"));
  // Cell 10 is refused even though cell 3 took an account.
  EXPECT_FALSE(w.setCell(10, Side::Credit, "長期借入金"));
  ASSERT_TRUE(w.registerShown());
  EXPECT_EQ(w.titles().back(), "社用車の購入");
  const auto registered = stored(f);
  const Sample* s = qn::journal::findSample(registered, "設備", "社用車の購入");
  ASSERT_NE(s, nullptr);
  // Unlike registering from a slip, the gap at cell 2 is kept: both lists run to the highest cell
  // used, three here.
  EXPECT_EQ(s->debit, (std::vector<std::string>{"有形固定資産", "", ""}));
  EXPECT_EQ(s->credit, (std::vector<std::string>{"現金預金", "", "長期借入金"}));

  EXPECT_FALSE(w.registerShown()) << "the same title again";
  EXPECT_EQ(f.dialogs.texts(),
            (std::vector<std::string>{"タイトルが重複しています、別のタイトルに変更して下さい。"}));
  EXPECT_EQ(f.dialogs.shown[0].caption, "Q_Norde2 仕訳データの登録");

  // The sample after it in the table keeps every row when this one goes.
  ASSERT_TRUE(lib.add(Sample{"設備", "後の見本", "", {"経費", "材料費"}, {"現金預金", ""}}));
  w.chooseCategory(3);
  w.chooseTitle("社用車の購入");
  ASSERT_TRUE(w.deleteShown());
  EXPECT_EQ(w.titles().size(), titles.size() + 1);
  EXPECT_EQ(qn::journal::findSample(stored(f), "設備", "社用車の購入"), nullptr);
  const auto after = stored(f);
  const Sample* next = qn::journal::findSample(after, "設備", "後の見本");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->debit, (std::vector<std::string>{"経費", "材料費"}));
  EXPECT_EQ(lib.samples().size(), after.size()) << "reloaded";
}

// The first init, without rebuild, keeps the shipped samples and the added one. The rebuild,
// passing true, must still leave exactly shipped + 1: the shipped samples appear once and the
// user's sample comes last. The user's debit list is stored padded with an empty text to the
// credit list's length of two.
TEST(Samples, UserSamplesSurviveInitAndARebuildOfTheSourceDatabase) {
  JournalFixture f;
  SampleLibrary lib = libraryOf(f);
  const std::size_t shipped = lib.samples().size();
  ASSERT_TRUE(lib.add(Sample{"ﾕｰｻﾞ", "自社の定番", "", {"経費"}, {"現金預金", "未払金"}}));
  ASSERT_TRUE(qn::store::initProgramFolder(f.pf.ctx, false).ok());
  EXPECT_EQ(stored(f).size(), shipped + 1);
  auto r = qn::store::initProgramFolder(f.pf.ctx, true);
  ASSERT_TRUE(r.ok()) << r.failure().message;
  const auto after = stored(f);
  ASSERT_EQ(after.size(), shipped + 1) << "the shipped samples once, the user's kept";
  EXPECT_EQ(after.back().title, "自社の定番");
  EXPECT_EQ(after.back().debit, (std::vector<std::string>{"経費", ""}));
  EXPECT_EQ(after.back().credit, (std::vector<std::string>{"現金預金", "未払金"}));
}

}  // namespace
