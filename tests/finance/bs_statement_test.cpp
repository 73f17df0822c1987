/*
 * Checks 貸借対照表. loadFrom reads a BSRecord into items. BsAcction recomputes the totals from the
 * details, and BsAcctionEx recomputes them from aggregates such as 受取勘定, kその他流動資産, p長期借入金M and
 * 増減資. BsKamokuAdd posts an amount to an account name with the sign that s加算減算Search gives for a
 * side. nValueSearch reads a rounded value, and writeTo writes the items and the computed totals
 * back. The table of every getter lets each posting test show that nothing outside its target
 * moved. Each debit is paired with a credit to show that postings undo exactly.
 */
#include "finance/bs_statement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn::finance {
namespace {

using store::BSRecord;
using Getter = double (貸借対照表::*)() const;

// A small contractor's balance sheet that balances at 199,700.
BSRecord sampleSheet() {
  // Every item is set and every total filled to match, which the round-trip test relies on.
  BSRecord r;
  r.key.title = "ｼﾐｭﾚｰｼｮﾝ-001";
  r.key.SeqNo = 7;
  r.key.事業年度 = 15;
  r.現貯金 = 52300;
  r.受取手形 = 8400;
  r.完成工事未収入金 = 61200;
  r.売掛金 = 3100;
  r.有価証券 = 2000;
  r.未完工事支出金 = 14800;
  r.短期貸付金 = 1500;
  r.その他流動資産 = 4700;
  r.貸倒引当金 = -900;
  // 52,300 + 8,400 + 61,200 + 3,100 + 2,000 + 14,800 + 1,500 + 4,700 − 900 = 147,100.
  r.流動資産合計 = 147100;
  r.有形固定資産 = 38600;
  r.土地 = 21000;
  // Tangible assets plus land: 38,600 + 21,000.
  r.有形固定資産計 = 59600;
  r.無形固定資産 = 1200;
  r.投資有価証券 = 5500;
  r.長期貸付金 = 800;
  r.保険積立金 = 3900;
  r.引当金固定資産 = -300;
  r.その他固定資産 = 2300;
  // Land is left out: 38,600 + 1,200 + 5,500 + 800 + 3,900 − 300 + 2,300 = 52,000.
  r.固定資産合計 = 52000;
  r.繰延資産合計 = 600;
  r.資産合計 = 199700;
  r.支払手形 = 12600;
  r.工事未払金 = 34800;
  r.買掛金 = 2200;
  r.未払金 = 3300;
  r.未払法人税等 = 2900;
  r.短期借入金 = 20000;
  r.未完工事受入金 = 18500;
  r.引当金1 = 1700;
  r.その他流動負債 = 4100;
  // The current liabilities sum to 100,100; 債務免除益 below takes no part in any total.
  r.流動負債合計 = 100100;
  r.長期借入金 = 30000;
  r.債務免除益 = 250;
  r.社債 = 10000;
  r.引当金2 = 6200;
  r.その他固定負債 = 1800;
  r.固定負債合計 = 48000;
  r.負債合計 = 148100;
  r.資本金 = 20000;
  r.法定準備金 = 8000;
  r.資本準備金 = 5000;
  r.任意積立金 = 12000;
  r.当期末処分利益 = 12000;
  r.そのた差額 = 400;
  r.自己株式 = -800;
  // 20,000 + 5,000 + 3,000 + 12,000 + 12,000 + 400 − 800 = 51,600; the 8,000 of 法定準備金 is not among
  // the items summed.
  r.資本合計 = 51600;
  r.負債資本合計 = 199700;
  r.利益準備金 = 3000;
  r.仕訳_その他流動負債 = 150;
  r.仕訳_未払法人税 = 60;
  r.連動_未払法人税 = 2900;
  r.Version = 3;
  return r;
}

貸借対照表 loaded(const BSRecord& r = sampleSheet()) {
  貸借対照表 bs;
  bs.loadFrom(r);
  return bs;
}

struct Named {
  std::string_view name;
  Getter get;
};

// Every figure the class shows, to see what a posting left alone.
const Named kEveryFigure[] = {
    {"p現預金", &貸借対照表::p現預金},
    {"p受取手形", &貸借対照表::p受取手形},
    {"p完成工事未収入金", &貸借対照表::p完成工事未収入金},
    {"p売掛金", &貸借対照表::p売掛金},
    {"p有価証券", &貸借対照表::p有価証券},
    {"p未成工事支出金", &貸借対照表::p未成工事支出金},
    {"p短期貸付金", &貸借対照表::p短期貸付金},
    {"pその他流動資産", &貸借対照表::pその他流動資産},
    {"p貸倒引当金", &貸借対照表::p貸倒引当金},
    {"p流動資産合計", &貸借対照表::p流動資産合計},
    {"p有形固定資産", &貸借対照表::p有形固定資産},
    {"p土地", &貸借対照表::p土地},
    {"p有形固定資産計", &貸借対照表::p有形固定資産計},
    {"p無形固定資産", &貸借対照表::p無形固定資産},
    {"p投資有価証券", &貸借対照表::p投資有価証券},
    {"p長期貸付金", &貸借対照表::p長期貸付金},
    {"p保険積立金", &貸借対照表::p保険積立金},
    {"pその他固定資産", &貸借対照表::pその他固定資産},
    {"p固産引当金", &貸借対照表::p固産引当金},
    {"p固定資産合計", &貸借対照表::p固定資産合計},
    {"p固定資産", &貸借対照表::p固定資産},
    {"p繰延資産合計", &貸借対照表::p繰延資産合計},
    {"p資産合計", &貸借対照表::p資産合計},
    {"p支払手形", &貸借対照表::p支払手形},
    {"p工事未払金", &貸借対照表::p工事未払金},
    {"p買掛金", &貸借対照表::p買掛金},
    {"p短期借入金", &貸借対照表::p短期借入金},
    {"p未払金", &貸借対照表::p未払金},
    {"p未払法人税等", &貸借対照表::p未払法人税等},
    {"p未成工事受入金", &貸借対照表::p未成工事受入金},
    {"p引当金1", &貸借対照表::p引当金1},
    {"pその他流動負債", &貸借対照表::pその他流動負債},
    {"p流動負債合計", &貸借対照表::p流動負債合計},
    {"p長期借入金", &貸借対照表::p長期借入金},
    {"p社債", &貸借対照表::p社債},
    {"p引当金2", &貸借対照表::p引当金2},
    {"pその他固定負債", &貸借対照表::pその他固定負債},
    {"p固定負債合計", &貸借対照表::p固定負債合計},
    {"p固定負債", &貸借対照表::p固定負債},
    {"p負債合計", &貸借対照表::p負債合計},
    {"p資本金", &貸借対照表::p資本金},
    {"p資本準備金", &貸借対照表::p資本準備金},
    {"p利益準備金", &貸借対照表::p利益準備金},
    {"p任意積立金", &貸借対照表::p任意積立金},
    {"p当期末処分利益", &貸借対照表::p当期末処分利益},
    {"p評価差額金", &貸借対照表::p評価差額金},
    {"p自己株式", &貸借対照表::p自己株式},
    {"p資本合計", &貸借対照表::p資本合計},
    {"p自己資本額", &貸借対照表::p自己資本額},
    {"p負債資本合計", &貸借対照表::p負債資本合計},
    {"p債務免除益", &貸借対照表::p債務免除益},
    {"p仕訳その他流動負債", &貸借対照表::p仕訳その他流動負債},
    {"p仕訳未払法人税", &貸借対照表::p仕訳未払法人税},
    {"kpその他流動負債", &貸借対照表::kpその他流動負債},
    {"pNaviその他流動資産", &貸借対照表::pNaviその他流動資産},
    {"p受取勘定", &貸借対照表::p受取勘定},
    {"p支払勘定", &貸借対照表::p支払勘定},
    {"kその他流動資産", &貸借対照表::kその他流動資産},
    {"p長期借入金M", &貸借対照表::p長期借入金M},
    {"p固定負債M", &貸借対照表::p固定負債M},
    {"p増減資", &貸借対照表::p増減資},
};

// Each figure that differs from `before`, with its change.
std::vector<std::pair<std::string_view, double>> changes(const 貸借対照表& before,
                                                         const 貸借対照表& after) {
  std::vector<std::pair<std::string_view, double>> out;
  for (const auto& f : kEveryFigure) {
    // Each getter is called through its member pointer on both objects; only nonzero differences
    // are kept, in table order, so tests compare against an exact list.
    const double d = (after.*f.get)() - (before.*f.get)();
    if (d != 0) out.emplace_back(f.name, d);
  }
  return out;
}

using Moves = std::vector<std::pair<std::string_view, double>>;

TEST(BsAcction, TotalsOfABalancedSheet) {
  const 貸借対照表 bs = loaded();
  struct Total {
    std::string_view name;
    Getter get;
    double expected;
  };
  // kpその他流動負債 is 1,700 + 2,900 + 4,100, p固定負債M 6,200 + 1,800, p長期借入金M 30,000 + 10,000, p受取勘定 8,400
  // + 61,200 + 3,100, p支払勘定 12,600 + 34,800 + 2,200, and kその他流動資産 4,700 + 2,000 − 900 + 1,500.
  const Total totals[] = {
      {"p流動資産合計", &貸借対照表::p流動資産合計, 147100},
      {"p固定資産合計", &貸借対照表::p固定資産合計, 52000},
      {"p固定資産", &貸借対照表::p固定資産, 52000},
      {"p資産合計", &貸借対照表::p資産合計, 199700},
      {"kpその他流動負債", &貸借対照表::kpその他流動負債, 8700},
      {"p流動負債合計", &貸借対照表::p流動負債合計, 100100},
      {"p固定負債M", &貸借対照表::p固定負債M, 8000},
      {"p長期借入金M", &貸借対照表::p長期借入金M, 40000},
      {"p固定負債合計", &貸借対照表::p固定負債合計, 48000},
      {"p固定負債", &貸借対照表::p固定負債, 48000},
      {"p負債合計", &貸借対照表::p負債合計, 148100},
      {"p資本合計", &貸借対照表::p資本合計, 51600},
      {"p自己資本額", &貸借対照表::p自己資本額, 51600},
      {"p負債資本合計", &貸借対照表::p負債資本合計, 199700},
      {"p受取勘定", &貸借対照表::p受取勘定, 72700},
      {"p支払勘定", &貸借対照表::p支払勘定, 49600},
      {"kその他流動資産", &貸借対照表::kその他流動資産, 7300},
      {"p有形固定資産計", &貸借対照表::p有形固定資産計, 59600},
  };
  for (const auto& t : totals) EXPECT_EQ((bs.*t.get)(), t.expected) << t.name;
  // Nothing has been posted to 増減資, so it reads 0.
  EXPECT_EQ(bs.p増減資(), 0);
}

TEST(BsAcction, AllowancesAndTreasuryStockAreHeldNegativeAndAdded) {
  BSRecord r = sampleSheet();
  r.貸倒引当金 = -100;
  const 貸借対照表 bs = loaded(r);
  // 現金預金 … その他流動資産 without the allowance: 148,000.
  EXPECT_EQ(bs.p流動資産合計(), 148000 - 100);

  r.引当金固定資産 = -1000;
  r.自己株式 = -2500;
  const 貸借対照表 more = loaded(r);
  // With −300 replaced by −1,000 and −800 by −2,500, the totals before those items are 52,300 and
  // 52,400.
  EXPECT_EQ(more.p固定資産合計(), 52300 - 1000);
  EXPECT_EQ(more.p資本合計(), 52400 - 2500);
}

TEST(BsAcction, LandIsANoteOfTangibleAssetsAndNotCountedTwice) {
  貸借対照表 bs = loaded();
  // BsKamokuAdd answers with the item's new value.
  EXPECT_EQ(bs.BsKamokuAdd("（うち土地）", 300, +1), 21300);
  bs.BsAcction();
  EXPECT_EQ(bs.p土地(), 21300);
  EXPECT_EQ(bs.p有形固定資産(), 38600);
  EXPECT_EQ(bs.p固定資産合計(), 52000);
  // Land moves only itself: tangible assets and every asset total keep their values after
  // BsAcction.
  EXPECT_EQ(bs.p資産合計(), 199700);
}

// A navigator step works on the aggregates: receivables collected, capital
// raised, loans repaid, and an other liability booked against other assets.
TEST(BsAcctionEx, TotalsFollowTheAggregatesAndStayBalanced) {
  貸借対照表 bs = loaded();
  // Before any posting, the aggregate view gives the same balanced totals.
  bs.BsAcctionEx();
  EXPECT_EQ(bs.p資産合計(), 199700);
  EXPECT_EQ(bs.p負債資本合計(), 199700);

  // Each pair posts one amount to an aggregate and the same amount to cash or other assets on the
  // other side, with signs from s加算減算Search (side 0 debit, side 1 credit).
  bs.BsKamokuAdd("受取勘定", 5000, 貸借対照表::s加算減算Search("受取勘定", 1));
  bs.BsKamokuAdd("現金預金", 5000, 貸借対照表::s加算減算Search("現金預金", 0));
  bs.BsKamokuAdd("増減資", 3000, 貸借対照表::s加算減算Search("増減資", 1));
  bs.BsKamokuAdd("現金預金", 3000, 貸借対照表::s加算減算Search("現金預金", 0));
  bs.BsKamokuAdd("長期借入金.", 2000, 貸借対照表::s加算減算Search("長期借入金.", 0));
  bs.BsKamokuAdd("現金預金", 2000, 貸借対照表::s加算減算Search("現金預金", 1));
  bs.BsKamokuAdd("その他流動負債", 500, 貸借対照表::s加算減算Search("その他流動負債", 1));
  bs.BsKamokuAdd("その他流動資産.", 500, 貸借対照表::s加算減算Search("その他流動資産.", 0));
  bs.BsAcctionEx();

  // 52,300 + 5,000 + 3,000 − 2,000.
  EXPECT_EQ(bs.p現預金(), 58300);
  EXPECT_EQ(bs.p受取勘定(), 67700);
  EXPECT_EQ(bs.kその他流動資産(), 7800);
  // The debit of 2,000 to 長期借入金. splits 30,000 : 10,000 into 1,500 and 500.
  EXPECT_EQ(bs.p長期借入金(), 28500);
  EXPECT_EQ(bs.p社債(), 9500);
  EXPECT_EQ(bs.p長期借入金M(), 38000);
  // 148,600 matches 58,300 + 67,700 + 14,800 + 7,800: cash, 受取勘定, 未成工事支出金 and kその他流動資産.
  EXPECT_EQ(bs.p流動資産合計(), 148600);
  EXPECT_EQ(bs.p資産合計(), 201200);
  EXPECT_EQ(bs.kpその他流動負債(), 9200);  // the journal amount counts here
  EXPECT_EQ(bs.p流動負債合計(), 100600);
  // 100,600 plus the aggregate fixed side, 38,000 + 8,000.
  EXPECT_EQ(bs.p負債合計(), 146600);
  // 51,600 plus the 3,000 posted to 増減資.
  EXPECT_EQ(bs.p資本合計(), 54600);
  EXPECT_EQ(bs.p負債資本合計(), 201200);

  // Back to the details: the aggregates are rebuilt from them and the
  // navigators' capital change is gone.
  bs.BsAcction();
  EXPECT_EQ(bs.p増減資(), 0);
  // The details were never posted, so the rebuilt aggregates return to their loaded values.
  EXPECT_EQ(bs.p受取勘定(), 72700);
  EXPECT_EQ(bs.kその他流動資産(), 7300);
  EXPECT_EQ(bs.p資本合計(), 51600);
}

// Every account name, with the sheet above: signs, flags, value, and what a
// debit of 7 moves (the credit of 7 that follows must undo it).
struct AccountCase {
  std::string_view name;
  int debit, credit;
  bool guarded, aggregate;
  std::string_view members;
  double value;     // nValueSearch on the sheet
  // −1 for the four names that have signs but that BsKamokuAdd does not post to; those cases list
  // no moves.
  double returned;  // BsKamokuAdd's answer to the debit of 7
  Moves moves;      // every figure the debit moves
};

// clang-format off
const AccountCase kAccounts[] = {
    {"現金預金", +1, -1, true, false, "", 52300, 52307, {{"p現預金", 7}}},
    {"受取手形...", +1, -1, true, false, "", 8400, 8407, {{"p受取手形", 7}}},
    {"受取勘定", +1, -1, true, true, "受取手形...,完成工事未収入金,売掛金", 72700, 72707,
     {{"p受取勘定", 7}}},
    {"完成工事未収入金", +1, -1, true, false, "", 61200, 61207, {{"p完成工事未収入金", 7}}},
    {"売掛金", +1, -1, true, false, "", 3100, 3107, {{"p売掛金", 7}}},
    {"有価証券", +1, -1, true, false, "", 2000, 2007, {{"p有価証券", 7}}},
    {"未成工事支出金", +1, -1, true, false, "", 14800, 14807, {{"p未成工事支出金", 7}}},
    {"短期貸付金", +1, -1, true, false, "", 1500, 1507, {{"p短期貸付金", 7}}},
    {"その他流動資産", +1, -1, true, false, "", 4700, 4707, {{"pその他流動資産", 7}}},
    {"その他流動資産.", +1, -1, true, true, "その他流動資産,有価証券,貸倒引当金,短期貸付金", 7300,
     7307, {{"kその他流動資産", 7}}},
    {"貸倒引当金", +1, -1, false, false, "", -900, -893, {{"p貸倒引当金", 7}}},
    {"有形固定資産", +1, -1, true, false, "", 38600, 38607,
     {{"p有形固定資産", 7}, {"p有形固定資産計", 7}}},
    {"（うち土地）", +1, -1, true, false, "", 21000, 21007, {{"p土地", 7}, {"p有形固定資産計", 7}}},
    {"無形固定資産", +1, -1, true, false, "", 1200, 1207, {{"p無形固定資産", 7}}},
    {"投資有価証券", +1, -1, true, false, "", 5500, 5507, {{"p投資有価証券", 7}}},
    {"長期貸付金", +1, -1, true, false, "", 800, 807, {{"p長期貸付金", 7}}},
    {"保険積立金", +1, -1, true, false, "", 3900, 3907, {{"p保険積立金", 7}}},
    {"貸倒引当金(固定資産)", +1, -1, false, false, "", -300, -293, {{"p固産引当金", 7}}},
    {"その他固定資産", +1, -1, true, false, "", 2300, 2307, {{"pその他固定資産", 7}}},
    {"固定資産", +1, -1, true, true,
     "有形固定資産,無形固定資産,投資有価証券,長期貸付金,保険積立金,貸倒引当金(固定資産),"
     "その他固定資産",
     52000, 52007, {{"p固定資産", 7}}},
    {"繰延資産合計", +1, -1, true, false, "", 600, 607, {{"p繰延資産合計", 7}}},
    {"繰延資産", +1, -1, true, true, "繰延資産合計", 600, 607, {{"p繰延資産合計", 7}}},

    {"支払手形", -1, +1, true, false, "", 12600, 12593, {{"p支払手形", -7}}},
    {"支払勘定", -1, +1, true, true, "支払手形,工事未払金,買掛金", 49600, 49593,
     {{"p支払勘定", -7}}},
    {"工事未払金", -1, +1, true, false, "", 34800, 34793, {{"p工事未払金", -7}}},
    {"買掛金", -1, +1, true, false, "", 2200, 2193, {{"p買掛金", -7}}},
    {"未払金", -1, +1, true, false, "", 3300, 3293, {{"p未払金", -7}}},
    {"短期借入金", -1, +1, true, false, "", 20000, 19993, {{"p短期借入金", -7}}},
    {"短期借入金.", -1, +1, false, true, "短期借入金,受取手形割引高", 20000, 19993,
     {{"p短期借入金", -7}}},
    {"未成工事受入金", -1, +1, true, false, "", 18500, 18493, {{"p未成工事受入金", -7}}},
    {"引当金(流動負債)", -1, +1, false, false, "", 1700, 1693, {{"p引当金1", -7}}},
    // Slips on the tax liability are only collected; the sheet's figure stays.
    {"未払法人税等", -1, +1, true, false, "", 2900, 2900, {{"p仕訳未払法人税", -7}}},
    {"その他流動負債", -1, +1, true, false, "", 4100, 4093,
     {{"pその他流動負債", -7}, {"p仕訳その他流動負債", -7}}},
    {"その他流動負債.", -1, +1, false, true, "引当金(流動負債),未払法人税等,その他流動負債", 8700,
     8693, {{"pその他流動負債", -7}, {"p仕訳その他流動負債", -7}}},
    {"長期借入金", -1, +1, true, false, "", 30000, 29993, {{"p長期借入金", -7}}},
    {"長期借入金.", -1, +1, false, true, "長期借入金,社債", 40000, 39993,
     {{"p長期借入金", -5.25}, {"p社債", -1.75}, {"p長期借入金M", -7}}},
    {"社債", -1, +1, true, false, "", 10000, 9993, {{"p社債", -7}}},
    {"引当金(固定負債)", -1, +1, false, false, "", 6200, 6193, {{"p引当金2", -7}}},
    {"その他固定負債", -1, +1, true, false, "", 1800, 1793, {{"pその他固定負債", -7}}},
    {"固定負債", -1, +1, true, true, "長期借入金,社債,引当金(固定負債),その他固定負債", 8000, 7993,
     {{"p固定負債M", -7}}},
    {"固定負債合計", -1, +1, true, false, "", 48000, -1, {}},
    {"資本金", -1, +1, true, false, "", 20000, 19993, {{"p資本金", -7}}},
    {"資本勘定", -1, +1, true, false, "", 0, -1, {}},
    {"増減資", -1, +1, true, true, "資本金,資本準備金,利益準備金,任意積立金,自己株式", 0, -7,
     {{"p増減資", -7}}},
    {"資本準備金", -1, +1, true, false, "", 5000, 4993, {{"p資本準備金", -7}}},
    {"法定準備金", -1, +1, true, false, "", 0, -1, {}},
    {"任意積立金", -1, +1, true, false, "", 12000, 11993, {{"p任意積立金", -7}}},
    {"評価差額金", -1, +1, false, false, "", 400, 393, {{"p評価差額金", -7}}},
    {"自己株式", -1, +1, false, false, "", -800, -807, {{"p自己株式", -7}}},
    {"利益準備金", -1, +1, true, false, "", 3000, 2993, {{"p利益準備金", -7}}},
    {"（債務免除益）", -1, +1, false, false, "", 250, -1, {}},
};
// clang-format on

TEST(BsAccounts, SignsFlagsAndMembersOfEveryAccount) {
  for (const auto& c : kAccounts) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(貸借対照表::s加算減算Search(c.name, 0), c.debit);
    EXPECT_EQ(貸借対照表::s加算減算Search(c.name, 1), c.credit);
    EXPECT_EQ(貸借対照表::sマイナス仕訳許可(c.name), c.guarded);
    EXPECT_EQ(貸借対照表::BsMacroKamokuCheck(c.name), c.aggregate);
    EXPECT_EQ(貸借対照表::BsMacroDstKamoku(c.name), c.members);
    // A fresh load each time; 増減資 and 資本勘定 read 0, and 法定準備金 reads 0 although the row holds 8,000.
    EXPECT_EQ(loaded().nValueSearch(c.name), c.value);
  }
}

TEST(BsAccounts, ADebitMovesOnlyItsTargetAndACreditUndoesIt) {
  for (const auto& c : kAccounts) {
    SCOPED_TRACE(std::string(c.name));
    const 貸借対照表 before = loaded();
    貸借対照表 bs = before;
    const double returned = bs.BsKamokuAdd(c.name, 7, 貸借対照表::s加算減算Search(c.name, 0));
    EXPECT_EQ(returned, c.returned);
    // The changes must equal the expected moves exactly. For 長期借入金. the 7 splits 30,000 : 10,000
    // into 5.25 and 1.75; for 未払法人税等 only the journal part moves.
    EXPECT_EQ(changes(before, bs), c.moves);

    bs.BsKamokuAdd(c.name, 7, 貸借対照表::s加算減算Search(c.name, 1));
    // The credit side carries the opposite sign, so the second posting restores every figure.
    EXPECT_EQ(changes(before, bs), Moves{});
  }
}

TEST(BsAccounts, SignsOnlyForDebitAndCreditSides) {
  for (int side : {-1, 2, 10}) {
    // Only side 0 (debit) and side 1 (credit) give a sign; any other side gives 0.
    EXPECT_EQ(貸借対照表::s加算減算Search("現金預金", side), 0) << side;
    EXPECT_EQ(貸借対照表::s加算減算Search("資本金", side), 0) << side;
  }
}

// Names are compared exactly: dots, parentheses and blanks count.
TEST(BsAccounts, AnUnknownNameChangesNothing) {
  // Near misses of real names: one dot too many or too few, full-width against half-width
  // parentheses, a missing bracket, a trailing blank, and the empty string.
  const std::string_view unknown[] = {
      "受取手形",
      "受取手形..",
      "現預金",
      "貸倒引当金（固定資産）",
      "うち土地",
      "(うち土地)",
      "長期借入金..",
      "その他流動資産 ",
      "債務免除益",
      "当期未処分利益",
      "流動資産合計",
      "受取手形割引高",
      "完成工事高",
      "----------",
      "",
  };
  for (std::string_view name : unknown) {
    SCOPED_TRACE(std::string(name));
    const 貸借対照表 before = loaded();
    貸借対照表 bs = before;
    EXPECT_EQ(貸借対照表::s加算減算Search(name, 0), 0);
    EXPECT_EQ(貸借対照表::s加算減算Search(name, 1), 0);
    EXPECT_FALSE(貸借対照表::sマイナス仕訳許可(name));
    EXPECT_FALSE(貸借対照表::BsMacroKamokuCheck(name));
    EXPECT_EQ(貸借対照表::BsMacroDstKamoku(name), "");
    EXPECT_EQ(bs.nValueSearch(name), 0);
    // An unknown name returns −1 and leaves every figure as it was.
    EXPECT_EQ(bs.BsKamokuAdd(name, 500, +1), -1);
    EXPECT_EQ(changes(before, bs), Moves{});
  }
}

TEST(BsAccounts, TheTableHoldsEachNameOnceAndAggregatesNameTheirMembers) {
  std::vector<std::string_view> seen;
  for (const auto& a : bsAccounts()) {
    // Counting before pushing catches a name listed twice.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), a.name), 0) << a.name;
    seen.push_back(a.name);
    EXPECT_EQ(a.aggregate, !a.members.empty()) << a.name;
    EXPECT_EQ(a.debit, -a.credit) << a.name;
  }
  // Equal counts mean kAccounts covers the whole table, so the account tests above reach every
  // entry.
  EXPECT_EQ(seen.size(), std::size(kAccounts));
}

TEST(NValueSearch, ShowsAWholeNumberWithHalvesAwayFromZero) {
  貸借対照表 bs = loaded();
  bs.p現預金(1234.5);
  // −0.5 rounds away from zero to −1, and 2.4999 rounds to 2.
  bs.p貸倒引当金(-0.5);
  bs.p土地(2.4999);
  bs.pその他流動負債(10.3);
  bs.BsKamokuAdd("その他流動負債", 0.2, +1);  // 10.5 shown as 11
  const std::pair<std::string_view, double> cases[] = {
      {"現金預金", 1235}, {"貸倒引当金", -1}, {"（うち土地）", 2}, {"その他流動負債", 11}};
  for (const auto& [name, shown] : cases) EXPECT_EQ(bs.nValueSearch(name), shown) << name;
  // The items themselves keep their fractions.
  EXPECT_EQ(bs.p現預金(), 1234.5);
  // Rounding happens only in nValueSearch; the getters return the stored fractions.
  EXPECT_EQ(bs.p土地(), 2.4999);
}

struct SplitCase {
  const char* what;
  double loans, bonds;
  double directLoans;  // posted to "長期借入金" before, without recomputing
  double amount;
  int side;
  double loansAfter, bondsAfter, totalAfter;
};

TEST(BsKamokuAdd, LongTermBorrowingsAreSplitByTheirShares) {
  // With a nonzero aggregate the amount splits by shares: 1,000 at 300 : 100 gives 750 and 250. An
  // aggregate of 0 splits it in halves, both when the loans and bonds cancel out (300 − 300) and
  // when a direct posting moved the loans without recomputing.
  const SplitCase cases[] = {
      {"credit by shares", 300, 100, 0, 1000, 1, 1050, 350, 1400},
      {"debit by shares", 300, 100, 0, 200, 0, 150, 50, 200},
      {"only bonds", 0, 800, 0, 400, 1, 0, 1200, 1200},
      {"both zero: halves", 0, 0, 0, 1000, 1, 500, 500, 1000},
      {"both zero, debit: halves", 0, 0, 0, 60, 0, -30, -30, -60},
      // The aggregate still reads 0 when the two have moved: no shares to
      // go by, so halves, and the aggregate becomes the sum.
      {"aggregate not recomputed", 0, 0, 200, 100, 1, 250, 50, 300},
      {"loans and bonds cancelling out", 300, -300, 0, 100, 1, 350, -250, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BSRecord r;
    r.長期借入金 = c.loans;
    r.社債 = c.bonds;
    貸借対照表 bs = loaded(r);
    // +1 adds to the loans alone, leaving p長期借入金M at 0.
    if (c.directLoans != 0) bs.BsKamokuAdd("長期借入金", c.directLoans, +1);
    const int sign = 貸借対照表::s加算減算Search("長期借入金.", c.side);
    // The answer is the aggregate after the posting.
    EXPECT_EQ(bs.BsKamokuAdd("長期借入金.", c.amount, sign), c.totalAfter);
    EXPECT_EQ(bs.p長期借入金(), c.loansAfter);
    EXPECT_EQ(bs.p社債(), c.bondsAfter);
    EXPECT_EQ(bs.p長期借入金M(), c.totalAfter);
  }
}

TEST(TaxLiabilities, JournalPartsStayOutOfTheDetailTotals) {
  貸借対照表 bs = loaded();
  bs.BsKamokuAdd("その他流動負債", 500, +1);
  bs.BsKamokuAdd("未払法人税等", 300, +1);
  bs.BsAcction();
  // The 500 shows in the item and in the journal part alike.
  EXPECT_EQ(bs.pその他流動負債(), 4600);
  EXPECT_EQ(bs.p仕訳その他流動負債(), 500);
  EXPECT_EQ(bs.p仕訳未払法人税(), 300);
  EXPECT_EQ(bs.p未払法人税等(), 2900);
  // After BsAcction the journal's 500 is left out: 1,700 + 2,900 + 4,100 is still 8,700, and the
  // current liabilities stay at 100,100.
  EXPECT_EQ(bs.kpその他流動負債(), 8700);
  EXPECT_EQ(bs.p流動負債合計(), 100100);

  // The linkage writes a new base; the journal amount then shows in the totals.
  bs.pその他流動負債(4100 + 500);
  // Setting the item to 4,600 counts it straight away: 1,700 + 2,900 + 4,600 = 9,200.
  EXPECT_EQ(bs.kpその他流動負債(), 9200);  // at once, before any recompute
  bs.BsAcction();
  EXPECT_EQ(bs.p流動負債合計(), 100600);

  bs.p未払法人税等(3400);
  // 1,700 + 3,400 + 4,600 = 9,700.
  EXPECT_EQ(bs.kpその他流動負債(), 9700);

  // A new load starts the journal amounts again.
  bs.loadFrom(sampleSheet());
  EXPECT_EQ(bs.p仕訳その他流動負債(), 0);
  EXPECT_EQ(bs.p仕訳未払法人税(), 0);
  EXPECT_EQ(bs.pその他流動負債(), 4100);
}

TEST(TaxLiabilities, TheLinkageBaseOfOtherCurrentAssets) {
  struct Case {
    double linked, own, navi;
  };
  // A nonzero 連動_流動資産, negative ones too, replaces the own 4,700 as the linkage base; 0 falls back
  // to the own figure.
  const Case cases[] = {{4500, 4700, 4500}, {0, 4700, 4700}, {-200, 4700, -200}};
  for (const auto& c : cases) {
    BSRecord r = sampleSheet();
    r.連動_流動資産 = c.linked;
    r.その他流動資産 = c.own;
    const 貸借対照表 bs = loaded(r);
    EXPECT_EQ(bs.pNaviその他流動資産(), c.navi) << c.linked;
    // The aggregate builds on the linkage base: base + 2,000 − 900 + 1,500.
    EXPECT_EQ(bs.kその他流動資産(), c.navi + 2000 - 900 + 1500) << c.linked;
    // The item itself keeps the own figure.
    EXPECT_EQ(bs.pその他流動資産(), c.own) << c.linked;
  }
}

TEST(BsRecordMapping, EachColumnFeedsItsItem) {
  struct Mapping {
    double BSRecord::*column;
    Getter get;
  };
  const Mapping mappings[] = {
      {&BSRecord::現貯金, &貸借対照表::p現預金},
      {&BSRecord::受取手形, &貸借対照表::p受取手形},
      {&BSRecord::完成工事未収入金, &貸借対照表::p完成工事未収入金},
      {&BSRecord::売掛金, &貸借対照表::p売掛金},
      {&BSRecord::有価証券, &貸借対照表::p有価証券},
      {&BSRecord::未完工事支出金, &貸借対照表::p未成工事支出金},
      {&BSRecord::短期貸付金, &貸借対照表::p短期貸付金},
      {&BSRecord::その他流動資産, &貸借対照表::pその他流動資産},
      {&BSRecord::貸倒引当金, &貸借対照表::p貸倒引当金},
      {&BSRecord::有形固定資産, &貸借対照表::p有形固定資産},
      {&BSRecord::土地, &貸借対照表::p土地},
      {&BSRecord::無形固定資産, &貸借対照表::p無形固定資産},
      {&BSRecord::投資有価証券, &貸借対照表::p投資有価証券},
      {&BSRecord::長期貸付金, &貸借対照表::p長期貸付金},
      {&BSRecord::保険積立金, &貸借対照表::p保険積立金},
      {&BSRecord::引当金固定資産, &貸借対照表::p固産引当金},
      {&BSRecord::その他固定資産, &貸借対照表::pその他固定資産},
      {&BSRecord::繰延資産合計, &貸借対照表::p繰延資産合計},
      {&BSRecord::支払手形, &貸借対照表::p支払手形},
      {&BSRecord::工事未払金, &貸借対照表::p工事未払金},
      {&BSRecord::買掛金, &貸借対照表::p買掛金},
      {&BSRecord::未払金, &貸借対照表::p未払金},
      {&BSRecord::未払法人税等, &貸借対照表::p未払法人税等},
      {&BSRecord::短期借入金, &貸借対照表::p短期借入金},
      {&BSRecord::未完工事受入金, &貸借対照表::p未成工事受入金},
      {&BSRecord::引当金1, &貸借対照表::p引当金1},
      {&BSRecord::その他流動負債, &貸借対照表::pその他流動負債},
      {&BSRecord::長期借入金, &貸借対照表::p長期借入金},
      {&BSRecord::債務免除益, &貸借対照表::p債務免除益},
      {&BSRecord::社債, &貸借対照表::p社債},
      {&BSRecord::引当金2, &貸借対照表::p引当金2},
      {&BSRecord::その他固定負債, &貸借対照表::pその他固定負債},
      {&BSRecord::資本金, &貸借対照表::p資本金},
      {&BSRecord::資本準備金, &貸借対照表::p資本準備金},
      {&BSRecord::任意積立金, &貸借対照表::p任意積立金},
      {&BSRecord::当期末処分利益, &貸借対照表::p当期末処分利益},
      {&BSRecord::そのた差額, &貸借対照表::p評価差額金},
      {&BSRecord::自己株式, &貸借対照表::p自己株式},
      {&BSRecord::利益準備金, &貸借対照表::p利益準備金},
  };
  // Distinct values, so a column read into the wrong item shows.
  BSRecord r;
  double v = 101;
  // The values run 118, 135, 152 and on, 17 apart, so no two columns share one.
  for (const auto& m : mappings) r.*m.column = (v += 17);
  const 貸借対照表 bs = loaded(r);
  for (const auto& m : mappings) EXPECT_EQ((bs.*m.get)(), r.*m.column);

  // Totals of the row are not read; written back they are the computed ones.
  BSRecord out;
  bs.writeTo(out);
  // writeTo returns each mapped column unchanged and fills the totals from the getters.
  for (const auto& m : mappings) EXPECT_EQ(out.*m.column, r.*m.column);
  EXPECT_EQ(out.資産合計, bs.p資産合計());
  EXPECT_EQ(out.負債資本合計, bs.p負債資本合計());
}

TEST(BsRecordMapping, ARoundTripKeepsAConsistentRow) {
  const BSRecord r = sampleSheet();
  BSRecord out = r;
  loaded(r).writeTo(out);
  // The sample's totals agree with what the class computes, so writing into a copy changes no
  // column.
  EXPECT_EQ(out, r);
}

TEST(BsRecordMapping, WritingRecomputesStaleTotalsAndKeepsTheOtherColumns) {
  BSRecord stale = sampleSheet();
  stale.流動資産合計 = 1;
  stale.有形固定資産計 = 2;
  stale.固定資産合計 = 3;
  stale.資産合計 = 4;
  stale.流動負債合計 = 5;
  stale.固定負債合計 = 6;
  stale.負債合計 = 7;
  stale.資本合計 = 8;
  stale.負債資本合計 = 9;
  stale.連動_流動資産 = 4500;  // read for the linkage base, never written
  BSRecord out = stale;
  loaded(stale).writeTo(out);

  BSRecord expected = sampleSheet();
  expected.連動_流動資産 = 4500;
  // All nine stale totals are replaced by the computed ones, while 連動_流動資産 and the other columns
  // keep what the target row held.
  EXPECT_EQ(out, expected);
}

TEST(BsRecordMapping, TheRowGetsTheBaseOfOtherCurrentLiabilities) {
  貸借対照表 bs = loaded();
  bs.BsKamokuAdd("その他流動負債", 500, +1);
  bs.BsAcction();
  BSRecord out = sampleSheet();
  bs.writeTo(out);
  // The row takes 4,100, the item without the journal's 500, and the current total of 100,100.
  EXPECT_EQ(out.その他流動負債, 4100);
  EXPECT_EQ(out.流動負債合計, 100100);
}

TEST(BsRecordMapping, TheUnappropriatedProfitComesFromTheProfitAndLoss) {
  貸借対照表 bs = loaded();
  bs.p当期末処分利益(12500);
  bs.BsAcction();
  // 51,600 + 500 and 199,700 + 500; the assets are not touched.
  EXPECT_EQ(bs.p資本合計(), 52100);
  EXPECT_EQ(bs.p負債資本合計(), 200200);
  BSRecord out;
  bs.writeTo(out);
  EXPECT_EQ(out.当期末処分利益, 12500);
}

}  // namespace
}  // namespace qn::finance
