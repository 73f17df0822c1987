/*
 * Tests the balance-sheet tab in BsGrids and the adjustment that books a small imbalance. BsTab
 * enters figures through the grid cells by label, the same way a user would. It takes 当期未処分利益 from
 * the P/L by recomputing PlGrids on the shared context. timerCheck marks unbalanced periods and
 * derives 引当金増加額. BsAdjustmentFlow, BsCalCmd and applyAdjustment book a difference to その他流動資産 or
 * その他流動負債. checkBeforeSaving retries the base period before it reports.
 */
#include "session/workspace_bs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/workspace_bs_adjustment.h"
#include "session/workspace_pl.h"
#include "session/workspace_pl_bs_fixture.h"

namespace qn::session {
namespace {

using finance::BsPeriod;
using testing::cellOf;
using testing::gridOf;
using testing::StatementsFixture;

// BsGrids is bound to the fixture's context, so its edits land in the same ds that PlGrids and
// BsAdjustmentFlow read.
struct BsTab : StatementsFixture {
  BsGrids bs{ctx};
  // Finds which of the two grids holds the label and types there, with dialogs taking any warning.
  bool type(std::string_view label, int period, const std::string& text) {
    return testing::type(gridOf({&bs.SpreadBs(), &bs.SpreadBs2()}, label), label, period, text,
                         dialogs);
  }
  // Reads a cell of either grid by row label and period.
  CellView shown(std::string_view label, int period) {
    return cellOf(gridOf({&bs.SpreadBs(), &bs.SpreadBs2()}, label), label, period);
  }
  // Assets 4,700 against liabilities 3,250 and capital 1,150 + the P/L's
  // 当期未処分利益 (300 balances it), worked by hand.
  void enterSheet(int period) {
    // Worked sums: current assets 1000+200+2000-20 = 3,180; fixed 1500-10 = 1,490, since （うち土地） is
    // not added; with deferred 30 the assets are 4,700. Current liabilities 2,180 plus fixed 1,070
    // give 3,250, and capital 1000+200-50 = 1,150.
    const std::pair<const char*, const char*> entries[] = {{"現金預金", "1000"},
                                                           {"受取手形", "200"},
                                                           {"完成工事未収入金", "2000"},
                                                           {"貸倒引当金", "-20"},
                                                           {"有形固定資産", "1500"},
                                                           {"（うち土地）", "600"},
                                                           {"貸倒引当金(固定資産)", "-10"},
                                                           {"繰延資産合計", "30"},
                                                           {"工事未払金", "1200"},
                                                           {"短期借入金", "800"},
                                                           {"未払法人税等", "100"},
                                                           {"引当金(流動負債)", "50"},
                                                           {"その他流動負債", "30"},
                                                           {"長期借入金", "900"},
                                                           {"社債", "100"},
                                                           {"引当金(固定負債)", "70"},
                                                           {"資本金", "1000"},
                                                           {"資本準備金", "200"},
                                                           {"自己株式", "-50"}};
    // A refused entry stops the helper and fails the test, naming the label.
    for (const auto& [label, text] : entries) ASSERT_TRUE(type(label, period, text)) << label;
  }
  // Sets the P/L's carried profit and recomputes the P/L through a PlGrids on the same context;
  // that is how 当期未処分利益 reaches the B/S.
  void setProfit(int period, double profit) {
    ds.pl[period].前期繰越利益 = profit;
    PlGrids(ctx).recompute();
  }
};

// Skips the head row and reads column 0, giving the row captions in order.
std::vector<std::string> captions(const GridSheet& g) {
  std::vector<std::string> out;
  for (int r = 1; r < g.rowCount(); ++r) out.push_back(g.cell(r, 0).text);
  return out;
}

TEST(BsGrids, RowsAreThoseOfTheSheet) {
  BsTab t;
  EXPECT_EQ(captions(t.bs.SpreadBs()), (std::vector<std::string>{"現金預金",
                                                                 "受取手形",
                                                                 "完成工事未収入金",
                                                                 "売掛金",
                                                                 "有価証券",
                                                                 "未成工事支出金",
                                                                 "短期貸付金",
                                                                 "その他流動資産",
                                                                 "貸倒引当金",
                                                                 "流動資産合計",
                                                                 "有形固定資産",
                                                                 "（うち土地）",
                                                                 "無形固定資産",
                                                                 "投資有価証券",
                                                                 "長期貸付金",
                                                                 "保険積立金",
                                                                 "その他固定資産",
                                                                 "貸倒引当金(固定資産)",
                                                                 "固定資産合計",
                                                                 "繰延資産合計",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "資産合計"}));
  EXPECT_EQ(captions(t.bs.SpreadBs2()),
            (std::vector<std::string>{
                "支払手形",         "工事未払金",     "買掛金",         "短期借入金",
                "未払金",           "未払法人税等",   "未成工事受入金", "引当金(流動負債)",
                "その他流動負債",   "流動負債合計",   "長期借入金",     "社債",
                "引当金(固定負債)", "その他固定負債", "固定負債合計",   "負債合計",
                "資本金",           "資本準備金",     "利益準備金",     "任意積立金",
                "当期未処分利益",   "評価差額金",     "自己株式",       "資本合計 ",
                "負債・資本合計"}));
  // Two periods; the empty rows take nothing.
  EXPECT_EQ(t.bs.SpreadBs().columnCount(), 3);
  // Row 22 is one of the blank spacer rows: it shows nothing and refuses input.
  EXPECT_EQ(t.bs.SpreadBs().cell(0, 1).text, "基準決算の\n前期");
  EXPECT_EQ(t.bs.SpreadBs().cell(22, 2), CellView{});
  EXPECT_FALSE(t.bs.SpreadBs().setCell(22, 2, "5", t.dialogs));
}

// The expected totals follow the sums worked out for enterSheet; with no profit entered, 負債・資本合計
// is 4,400.
TEST(BsGrids, TotalsFollowEveryEdit) {
  BsTab t;
  t.enterSheet(0);
  const std::pair<const char*, const char*> expected[] = {
      {"流動資産合計", "3,180"}, {"固定資産合計", "1,490"},  {"資産合計", "4,700"},
      {"流動負債合計", "2,180"}, {"固定負債合計", "1,070"},  {"負債合計", "3,250"},
      {"資本合計 ", "1,150"},    {"負債・資本合計", "4,400"}};
  for (const auto& [label, text] : expected) {
    EXPECT_EQ(t.shown(label, 0).text, text) << label;
    EXPECT_EQ(t.shown(label, 0).background, kLockedColour) << label;
    EXPECT_FALSE(t.type(label, 0, "1")) << label;
  }
  // With nothing entered, period 1 totals show 0 rather than blank.
  EXPECT_EQ(t.shown("資産合計", 1).text, "0");
  // An allowance shows red; a typed amount is white and editable.
  EXPECT_TRUE(t.shown("貸倒引当金", 0).negative);
  EXPECT_TRUE(t.shown("現金預金", 0).editable);
  EXPECT_EQ(t.shown("現金預金", 0).background, std::nullopt);
}

// A profit of 300 brings 負債・資本合計 to 4,400 + 300 = 4,700, which matches the assets.
TEST(BsGrids, UnappropriatedProfitIsThePlsAndLocked) {
  BsTab t;
  t.enterSheet(0);
  t.setProfit(0, 300);
  const CellView v = t.shown("当期未処分利益", 0);
  EXPECT_EQ(v.text, "300");
  EXPECT_FALSE(v.editable);
  EXPECT_EQ(v.background, kLockedColour);
  EXPECT_FALSE(t.type("当期未処分利益", 0, "999"));
  EXPECT_EQ(t.shown("負債・資本合計", 0).text, "4,700");
}

// Slips post on the base period only: an older period's cell stays open.
TEST(BsGrids, CellsWrittenByApprovedSlipsAreLockedInTheBasePeriod) {
  BsTab t;
  // Lists the B/S fields written by approved slips as member pointers; only these cells, and only
  // in period 0, are locked.
  t.ctx.slipLocks.baseBs = {&store::BSRecord::現貯金, &store::BSRecord::長期借入金};
  for (const char* label : {"現金預金", "長期借入金"}) {
    EXPECT_FALSE(t.shown(label, 0).editable) << label;
    EXPECT_EQ(t.shown(label, 0).background, kLockedColour) << label;
    EXPECT_FALSE(t.type(label, 0, "10")) << label;
    EXPECT_TRUE(t.type(label, 1, "10")) << label;
  }
  EXPECT_TRUE(t.type("売掛金", 0, "10"));
}

// A positive value in an allowance or in treasury stock is kept but warned about, so type returns
// true with one dialog; zero or a negative value raises nothing.
TEST(BsGrids, AllowancesAndTreasuryStockAreHeldAtOrBelowZero) {
  for (const char* label : {"貸倒引当金", "貸倒引当金(固定資産)", "自己株式"}) {
    SCOPED_TRACE(label);
    BsTab t;
    EXPECT_TRUE(t.type(label, 0, "100"));
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].caption, "Q_Norde2 貸借対照表の入力");
    EXPECT_EQ(t.dialogs.shown[0].text, "ゼロ以下を設定して下さい。");
    // The value stays, and counts.
    EXPECT_EQ(t.shown(label, 0).text, "100");
    EXPECT_TRUE(t.type(label, 1, "-100"));
    EXPECT_TRUE(t.type(label, 1, "0"));
    EXPECT_EQ(t.dialogs.shown.size(), 1u);
  }
  // An ordinary asset row takes a negative value without a warning, while non-numeric text is
  // refused.
  BsTab t;
  EXPECT_TRUE(t.type("現金預金", 0, "100"));
  EXPECT_TRUE(t.type("その他流動資産", 0, "-5"));
  EXPECT_TRUE(t.dialogs.shown.empty());
  EXPECT_FALSE(t.type("現金預金", 0, "x"));
}

TEST(BsGrids, TheTimerMarksUnbalancedPeriodsAndSetsTheProvisionChange) {
  BsTab t;
  t.enterSheet(0);
  t.enterSheet(1);
  t.setProfit(0, 300);
  // Period 1: 3,250 + 1,150 + 288 = 4,688 against 4,700 of assets, so the difference is 4,700 -
  // 4,688 = 12.
  t.setProfit(1, 288);  // previous period: assets 12 over

  // Before the second check, both periods hold 70 of provisions, so no change is reported.
  BsTick tick = t.bs.timerCheck(t.dialogs);
  EXPECT_FALSE(t.bs.unbalanced(BsPeriod::Base));
  EXPECT_TRUE(t.bs.unbalanced(BsPeriod::Previous));
  EXPECT_EQ(t.bs.difference(BsPeriod::Previous), 12);
  EXPECT_EQ(t.bs.face(BsPeriod::Previous).caption, "(貸借不一致)\r\n基準決算の\r\n前期");
  EXPECT_TRUE(t.bs.face(BsPeriod::Previous).red);
  EXPECT_FALSE(t.bs.face(BsPeriod::Base).red);
  EXPECT_EQ(t.dialogs.status, std::vector<std::string>{"1:貸借差異　= 12"});
  // Same provisions in both periods.
  EXPECT_FALSE(tick.provisionChanged);
  EXPECT_EQ(t.ds.pl[0].引当金増加額, 0);

  // Raising the base period's provisions by 40 (and its cash to balance).
  ASSERT_TRUE(t.type("引当金(固定負債)", 0, "110"));
  ASSERT_TRUE(t.type("現金預金", 0, "1040"));
  // -12 of other current assets brings period 1 assets to 4,688 and balances them; the caption
  // returning to normal is reported as a change.
  ASSERT_TRUE(t.type("その他流動資産", 1, "-12"));
  tick = t.bs.timerCheck(t.dialogs);
  EXPECT_TRUE(tick.provisionChanged);
  EXPECT_EQ(t.ds.pl[0].引当金増加額, 40);
  EXPECT_FALSE(t.bs.unbalanced(BsPeriod::Previous));
  EXPECT_TRUE(tick.balance.faces[1].changed);
  EXPECT_EQ(t.bs.face(BsPeriod::Previous).caption, "基準決算の\r\n前期");
}

// Before any timerCheck, both faces show their plain captions and neither is red.
TEST(BsGrids, FacesBeforeTheFirstCheckArePlain) {
  BsTab t;
  EXPECT_EQ(t.bs.face(BsPeriod::Base).caption, "基準決算");
  EXPECT_EQ(t.bs.face(BsPeriod::Previous).caption, "基準決算の\r\n前期");
  EXPECT_FALSE(t.bs.face(BsPeriod::Previous).red);
}

// The fixed head of every adjustment question; the amount and the account follow it.
const std::string kMessageHead =
    "千円単位での入力のため、貸借が一致しない場合があります。\r\n"
    "差額が大きすぎる場合は、入力データを見直して下さい。\r\n\r\n\r\n";

TEST(BsAdjustmentFlow, AssetsShortAreBookedToOtherCurrentAssets) {
  BsTab t;
  t.enterSheet(0);
  // Liabilities and capital are 4,400 + 312 = 4,712 against 4,700, so the difference, assets minus
  // the other side, is -12.
  t.setProfit(0, 312);  // capital 12 over: assets short
  BsAdjustmentFlow flow(t.ds, BsPeriod::Base);
  ASSERT_TRUE(flow.proposal());
  EXPECT_EQ(flow.proposal()->periodCaption, "基準決算期");
  EXPECT_EQ(flow.proposal()->assets, 4700);
  EXPECT_EQ(flow.proposal()->liabilitiesAndCapital, 4712);
  EXPECT_EQ(flow.proposal()->amount, 12);

  // The answer "no" leaves the figures unbooked, and the difference stays -12.
  t.dialogs.answers = {false};
  EXPECT_FALSE(flow.run(t.dialogs));
  EXPECT_EQ(t.bs.difference(BsPeriod::Base), -12);

  t.dialogs.answers = {true};
  // The earlier refused question is still in shown, so the question asked here is the second
  // entry.
  EXPECT_TRUE(t.bs.BsCalCmd(BsPeriod::Base, t.dialogs));
  ASSERT_EQ(t.dialogs.shown.size(), 2u);
  EXPECT_EQ(t.dialogs.shown[1].caption, "貸借対照表の 借方/貸方 端数の調整");
  EXPECT_EQ(t.dialogs.shown[1].text,
            kMessageHead + "差額 12 千円を科目｢その他流動資産｣に加算しますがいいですか？");
  EXPECT_EQ(t.shown("その他流動資産", 0).text, "12");
  EXPECT_EQ(t.bs.difference(BsPeriod::Base), 0);
}

TEST(BsAdjustmentFlow, LiabilitiesShortGoToOtherLiabilitiesAndTheBasePeriodsMemory) {
  struct Case {
    BsPeriod period;
    double remembered;
  } cases[] = {{BsPeriod::Base, 7}, {BsPeriod::Previous, 0}};
  for (const Case& c : cases) {
    const int k = static_cast<int>(c.period);
    BsTab t;
    t.enterSheet(k);
    // 4,400 + 293 = 4,693 against 4,700: the assets are 7 over, so 7 is added to その他流動負債, taking
    // it from 30 to 37.
    t.setProfit(k, 293);  // assets 7 over
    finance::LinkageMemory memory;
    memory.J_other = 5;
    t.dialogs.answers = {true};
    EXPECT_TRUE(t.bs.BsCalCmd(c.period, t.dialogs, &memory));
    EXPECT_EQ(t.dialogs.texts().back(),
              kMessageHead + "差額 7 千円を科目｢その他流動負債｣に加算しますがいいですか？");
    EXPECT_EQ(t.shown("その他流動負債", k).text, "37");
    EXPECT_EQ(t.bs.difference(c.period), 0);
    EXPECT_EQ(memory.J_other, 5 + c.remembered);
  }
}

// The window asks with its own adjustment dialog: the booking that follows
// asks nothing more, books the same and counts as an edit.
TEST(BsAdjustmentFlow, AnAdjustmentTheWindowAskedForIsBookedWithoutASecondQuestion) {
  // applyAdjustment books with no dialog and fires onEdited once; once the period balances it
  // returns false and fires nothing.
  BsTab t;
  t.enterSheet(0);
  t.setProfit(0, 293);  // assets 7 over
  int edits = 0;
  t.bs.onEdited([&] { ++edits; });
  finance::LinkageMemory memory;
  EXPECT_TRUE(t.bs.applyAdjustment(BsPeriod::Base, &memory));
  EXPECT_TRUE(t.dialogs.shown.empty());
  EXPECT_EQ(t.shown("その他流動負債", 0).text, "37");
  EXPECT_EQ(t.bs.difference(BsPeriod::Base), 0);
  EXPECT_EQ(memory.J_other, 7);
  EXPECT_EQ(edits, 1);
  EXPECT_FALSE(t.bs.applyAdjustment(BsPeriod::Base, &memory)) << "balanced now";
  EXPECT_EQ(edits, 1);
}

// A balanced period gives no proposal; BsCalCmd returns false and asks nothing, and the B/S rows
// stay as they were.
TEST(BsAdjustmentFlow, ABalancedPeriodAsksNothing) {
  BsTab t;
  t.enterSheet(0);
  t.setProfit(0, 300);
  const store::DataSet before = t.ds;
  EXPECT_FALSE(BsAdjustmentFlow(t.ds, BsPeriod::Base).proposal());
  EXPECT_FALSE(t.bs.BsCalCmd(BsPeriod::Base, t.dialogs));
  EXPECT_TRUE(t.dialogs.shown.empty());
  EXPECT_EQ(t.ds.bs, before.bs);
  // A period that is not stored is no adjustment either.
  StatementsFixture one(1, 1, 1);
  // An unbalanced base total does not make a proposal for a period that is not stored.
  one.ds.bs[0].資産合計 = 1;
  EXPECT_FALSE(BsAdjustmentFlow(one.ds, BsPeriod::Previous).proposal());
}

// 4,400 + 290 = 4,690 leaves the base period 10 apart; the relink callback runs three times, and
// then one notice says the mismatch is ignored.
TEST(BsGrids, TheCheckBeforeSavingReportsAndRetriesTheBasePeriod) {
  BsTab t;
  t.enterSheet(0);
  t.setProfit(0, 290);  // base period 10 apart
  int relinks = 0;
  t.bs.checkBeforeSaving(
      t.dialogs, [&] { ++relinks; }, [](std::chrono::milliseconds) {});
  EXPECT_EQ(relinks, 3);
  EXPECT_EQ(t.dialogs.texts(),
            std::vector<std::string>{"基準決算期の貸借が一致していません、無視します。"});
}

}  // namespace
}  // namespace qn::session
