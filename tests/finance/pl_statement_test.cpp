/*
 * Exercises 損益計算書, the P/L statement, through its public operations: loadFrom reads a base
 * PLRecord, and optionally last year's row for the paid-out appropriation, and recomputes the
 * totals. PLKamokuAdd posts an amount under an account name with the sign s加算減算Search gives for a
 * debit or credit side. PLAcction or PLAcctionEx then recompute the totals, and writeTo puts the
 * figures back into a row. Most checks follow one pattern: snapshot every item listed in kItems,
 * act, and let expectChanges demand that only the named items moved, each by the named amount.
 * Name lookups, the aggregate-account tables and the per-work-type amount and staff arrays are
 * checked alongside.
 */
#include "finance/pl_statement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/context.h"
#include "app/values.h"

namespace qn::finance {
namespace {

using store::PLRecord;

// A small contractor's year, thousands of yen. Every input differs from
// every other so that a posting to the wrong item shows.
PLRecord baseRecord() {
  // Values are chosen so the derived figures checked below are easy to trace: 兼業売上原価 15,000
  // against its notes 6,000 + 3,200 + 1,800 leaves an internal cost of 4,000, and 労務費 60,000 less
  // うち労務外注費 25,000 leaves 35,000.
  PLRecord r;
  // The key comes back unchanged through writeTo, which the carry-forward check relies on when it
  // compares keys.
  r.key.title = "実データ";
  r.key.事業年度 = 30;
  r.key.SeqNo = 3;
  // Loaded into the item 仕訳税調整, not into 仕訳_法人税, which loading resets to 0.
  r.仕訳税 = 130;
  r.完成工事高 = 500000;
  r.兼業売上高 = 20000;
  r.材料費 = 120000;
  r.労務費 = 60000;
  r.うち労務外注費 = 25000;
  r.外注費 = 180000;
  r.経費 = 50000;
  r.兼業売上原価 = 15000;
  r.販売費及び一般管理費 = 70000;
  r.受取利息配当金 = 300;
  r.その他の営業外収益 = 1200;
  r.支払利息割引料 = 2400;
  r.その他の営業外費用 = 550;
  r.特別利益 = 500;
  r.特別損失 = 1500;
  // Together with the −400 adjustment below, this gives the net tax m税 of 6,600.
  r.法人税住民税及び事業税 = 7000;
  r.法人税等調整額 = -400;
  r.前期繰越利益 = 40000;
  r.調整額 = 100;
  r.中間配当額 = 1100;
  r.中間配当に伴う利益準備金 = 150;
  r.配当金 = 3500;
  r.役員賞与 = 2500;
  r.利益準備金積立額 = 620;
  r.任意積立金積立額 = 4100;
  r.積立金取崩額 = 800;
  r.兼業商品仕入高 = 6000;
  r.兼業外注加工費 = 1800;
  r.兼業材料費 = 3200;
  // Read into both 当期減価償却費 and Z当期減価償却費, and added back into CashuFlow.
  r.当期減価償却 = 8000;
  // Its item is named 引当金増減額; the 700 also goes back into CashuFlow.
  r.引当金増加額 = 700;
  r.受取手形割引高 = 9000;
  r.役員報酬 = 18000;
  r.交際費 = 2700;
  // 社長借入金等 and the 特別償却準備金 figures are extended items; they load and write back even though no
  // posting name moves them.
  r.社長借入金等 = 12000;
  r.特別償却準備金積立額 = 1050;
  r.特別償却準備金取崩額 = 350;
  r.特別償却準備金 = 4400;
  // The sheet's totals, as stored.
  r.売上高計 = 520000;
  // The stored sheet totals differ from what the statement computes: loadFrom makes 売上原価計 495,000
  // because it adds 販売費及び一般管理費. The round trip therefore keeps these three columns by copying them
  // into the output row rather than having writeTo produce them.
  r.売上原価計 = 425000;     // 材料費 + 労務費 + 外注費 + 経費 + 兼業売上原価
  r.完成工事総利益 = 90000;  // 完成工事高 − construction costs
  r.売上総利益合計 = 95000;  // 売上高計 − 売上原価計
  r.営業利益 = 25000;        // − 販売費及び一般管理費
  r.経常利益 = 23550;        // + 300 + 1,200 − 2,400 − 550
  r.税引前当期利益 = 22550;  // + 500 − 1,500
  r.当期利益 = 15950;        // − 7,000 + 400
  r.当期未処分利益 = 54600;  // + 40,000 − 100 − 1,100 − 150
  r.次期繰越利益 = 44680;    // − 3,500 − 2,500 − 620 − 4,100 + 800
  return r;
}

// Last year's row: only its appropriation reaches this year's statement.
PLRecord previousRecord() {
  // 完成工事高 differs from the base row's, so reading it by mistake would change 売上高計. The five
  // appropriation figures load into the plain items 配当金, 役員賞与 and so on, while the base row's go
  // to the F items.
  PLRecord r;
  r.完成工事高 = 480000;
  r.配当金 = 3000;
  r.役員賞与 = 2000;
  r.利益準備金積立額 = 450;
  r.任意積立金積立額 = 5200;
  r.積立金取崩額 = 1000;
  return r;
}

// Loading with the previous row makes 配当賞与 5,000 (3,000 + 2,000) rather than the base row's 6,000
// (3,500 + 2,500).
損益計算書 sample() {
  損益計算書 pl;
  const PLRecord base = baseRecord(), previous = previousRecord();
  pl.loadFrom(base, &previous);
  return pl;
}

// nValueSearch and StripValueSearch return formatted text, so expected values go through the same
// pattern: thousands separators and no decimals.
std::string shown(double value) {
  return formatNumber(value, "###,###,##0");
}

// Every item the statement holds, by label, for before/after comparisons.
using Getter = double (損益計算書::*)() const;
// One readable item: its label, used as the snapshot key, and the const getter that reads it.
struct Item {
  std::string_view label;
  Getter get;
};
// The labels must stay unique, since snapshot keys a map by them. An item left out of this table
// is never compared, so a posting that wrongly moved it would go unnoticed.
const Item kItems[] = {
    {"完成工事高", &損益計算書::p完成工事高},
    {"兼業売上高", &損益計算書::p兼業売上高},
    {"材料費", &損益計算書::p材料費},
    {"労務費", &損益計算書::p労務費},
    {"うち労務外注費", &損益計算書::pうち労務外注費},
    {"外注費", &損益計算書::p外注費},
    {"経費", &損益計算書::p経費},
    {"兼業売上原価", &損益計算書::p兼業売上原価},
    {"販売費及び一般管理費", &損益計算書::p販売費及び一般管理費},
    {"受取利息配当金", &損益計算書::p受取利息配当金},
    {"その他の営業外収益", &損益計算書::pその他の営業外収益},
    {"支払利息割引料", &損益計算書::p支払利息割引料},
    {"その他の営業外費用", &損益計算書::pその他の営業外費用},
    {"特別利益", &損益計算書::p特別利益},
    {"特別損失", &損益計算書::p特別損失},
    {"法人税住民税及び事業税", &損益計算書::p法人税住民税及び事業税},
    {"法人税等調整額", &損益計算書::p法人税等調整額},
    {"前期繰越利益", &損益計算書::p前期繰越利益},
    {"調整額", &損益計算書::p調整額},
    {"中間配当額", &損益計算書::p中間配当額},
    {"中間配当に伴う利益準備金", &損益計算書::p中間配当に伴う利益準備金},
    {"配当金", &損益計算書::p配当金},
    {"役員賞与", &損益計算書::p役員賞与},
    {"利益準備金積立額", &損益計算書::p利益準備金積立額},
    {"任意積立金積立額", &損益計算書::p任意積立金積立額},
    {"積立金取崩額", &損益計算書::p積立金取崩額},
    {"配当金F", &損益計算書::p配当金F},
    {"役員賞与F", &損益計算書::p役員賞与F},
    {"利益準備金積立額F", &損益計算書::p利益準備金積立額F},
    {"任意積立金積立額F", &損益計算書::p任意積立金積立額F},
    {"積立金取崩額F", &損益計算書::p積立金取崩額F},
    {"仕訳_法人税", &損益計算書::p仕訳_法人税},
    {"仕訳税調整", &損益計算書::p仕訳税調整},
    {"兼業商品仕入高", &損益計算書::p兼業商品仕入高},
    {"兼業材料費", &損益計算書::p兼業材料費},
    {"兼業外注加工費", &損益計算書::p兼業外注加工費},
    {"当期減価償却費", &損益計算書::p当期減価償却費},
    {"受取手形割引高", &損益計算書::p受取手形割引高},
    {"引当金増減額", &損益計算書::p引当金増減額},
    {"役員報酬", &損益計算書::p役員報酬},
    {"交際費", &損益計算書::p交際費},
    {"社長借入金等", &損益計算書::p社長借入金等},
    {"特別償却準備金積立額", &損益計算書::p特別償却準備金積立額},
    {"特別償却準備金取崩額", &損益計算書::p特別償却準備金取崩額},
    {"特別償却準備金", &損益計算書::p特別償却準備金},
    {"売上高計", &損益計算書::p売上高計},
    {"売上原価計", &損益計算書::p売上原価計},
    {"売上総利益合計", &損益計算書::p売上総利益合計},
    {"営業利益", &損益計算書::p営業利益},
    {"経常利益", &損益計算書::p経常利益},
    {"特別損益", &損益計算書::p特別損益},
    {"税引前当期利益", &損益計算書::p税引前当期利益},
    {"当期利益", &損益計算書::p当期利益},
    {"当期未処分利益", &損益計算書::p当期未処分利益},
    {"配当賞与", &損益計算書::p配当賞与},
    {"次期繰越利益", &損益計算書::p次期繰越利益},
    {"Z当期減価償却費", &損益計算書::pZ当期減価償却費},
    {"流出原価", &損益計算書::p流出原価},
    {"労経費", &損益計算書::p労経費},
    {"兼業売上内部原価", &損益計算書::p兼業売上内部原価},
    {"内部原価労務費", &損益計算書::p内部原価労務費},
    {"受取利息", &損益計算書::p受取利息},
    {"支払利息", &損益計算書::p支払利息},
    {"営業外費用", &損益計算書::p営業外費用},
    {"CashuFlow", &損益計算書::pCashuFlow},
};

// Calls each getter through its member pointer; the map orders the entries by label, and
// expectChanges walks them in that order.
std::map<std::string_view, double> snapshot(const 損益計算書& pl) {
  std::map<std::string_view, double> values;
  for (const Item& i : kItems) values[i.label] = (pl.*i.get)();
  return values;
}

// Builds a full snapshot on each call. at() throws std::out_of_range for a label missing from
// kItems, so a misspelt label fails the test instead of reading 0.
double item(const 損益計算書& pl, std::string_view label) {
  return snapshot(pl).at(label);
}

// Checks that `after` differs from `before` exactly by `changes`.
void expectChanges(const std::map<std::string_view, double>& before,
                   const std::map<std::string_view, double>& after,
                   const std::map<std::string_view, double>& changes, const std::string& context) {
  // Walks only the labels of before, so a label in changes that kItems does not list is never
  // checked.
  for (const auto& [label, value] : before) {
    const auto c = changes.find(label);
    EXPECT_DOUBLE_EQ(after.at(label), value + (c == changes.end() ? 0 : c->second))
        << label << " after " << context;
  }
}

// Totals follow the statement's own layout, not the sheet's: 売上原価計 is 425,000 + 70,000 = 495,000,
// so 売上総利益合計 and 営業利益 are both 25,000, and the stored 95,000 is not reproduced.
TEST(PLAcction, ComputesTheTotalsAndAggregatesOfTheSample) {
  const 損益計算書 pl = sample();
  // clang-format off
  const std::pair<std::string_view, double> expected[] = {
      {"売上高計", 520000},
      {"兼業売上内部原価", 4000},  // 15,000 − (6,000 + 3,200 + 1,800)
      {"内部原価労務費", 35000},   // 60,000 − 25,000
      {"流出原価", 336000},        // 120,000 + 180,000 + 25,000 + 11,000
      {"労経費", 159000},          // 35,000 + 50,000 + 70,000 + 4,000
      {"売上原価計", 495000},
      {"売上総利益合計", 25000},
      {"営業利益", 25000},
      {"経常利益", 23550},
      {"受取利息", 300},
      {"支払利息", 2400},
      {"営業外費用", 650},         // 1,200 − 550
      {"特別損益", -1000},
      {"税引前当期利益", 22550},
      {"当期利益", 15950},
      {"当期未処分利益", 54600},
      {"配当賞与", 5000},          // last year's 3,000 + 2,000
      {"次期繰越利益", 44680},     // 54,600 − this year's 3,500 − 2,500 − 620 − 4,100 + 800
      {"CashuFlow", 19750},        // 15,950 + 100 + 8,000 + 700 − 3,000 − 2,000
      {"Z当期減価償却費", 8000},
  };
  // clang-format on
  for (const auto& [label, value] : expected) EXPECT_DOUBLE_EQ(item(pl, label), value) << label;
  // m税 is the tax charge net of the adjustment, 7,000 − 400.
  EXPECT_DOUBLE_EQ(pl.m税(), 6600);
  EXPECT_DOUBLE_EQ(pl.pZ配当賞与(), 5000);
}

TEST(PLAcction, OperatingProfitAgreesWithTheSheetWhateverTheCostSplit) {
  // The statement's cost total includes overheads; the sheet subtracts them
  // separately. Moving cost between a note and its parent must not matter.
  損益計算書 pl = sample();
  const double operating = pl.p営業利益();
  // The setters change only their own item, unlike postings, which also move the parent. Raising
  // うち労務外注費 to 40,000 moves 15,000 from 内部原価労務費 into 流出原価, and the 3,000 more in 兼業商品仕入高 moves out
  // of 兼業売上内部原価 (15,000 − 14,000 = 1,000). The cost total is unchanged, so operating profit is
  // too.
  pl.pうち労務外注費(40000);
  pl.p兼業商品仕入高(9000);
  // Recomputes the aggregates from the changed notes before the checks read them.
  pl.PLAcction();
  EXPECT_DOUBLE_EQ(pl.p営業利益(), operating);
  EXPECT_DOUBLE_EQ(pl.p流出原価(), 120000 + 180000 + 40000 + 14000);
  EXPECT_DOUBLE_EQ(pl.p兼業売上内部原価(), 1000);
}

// PLAcctionEx rebuilds the totals from the aggregate items such as 流出原価 and 労経費. Right after
// loading, these agree with the details, so both routes must give the same totals.
TEST(PLAcctionEx, GivesThePLAcctionTotalsWhenTheAggregatesAreUntouched) {
  損益計算書 detail = sample();
  損益計算書 aggregate = sample();
  aggregate.PLAcctionEx();
  for (std::string_view label : {"売上高計", "売上原価計", "営業利益", "経常利益", "税引前当期利益",
                                 "当期利益", "当期未処分利益", "次期繰越利益", "CashuFlow"})
    EXPECT_DOUBLE_EQ(item(aggregate, label), item(detail, label)) << label;
}

TEST(PLAcctionEx, RecomputesFromPostedAggregatesAndLeavesTheDetailsAlone) {
  損益計算書 pl = sample();
  struct Posting {
    std::string_view name;
    int side;
    double amount;
  };
  // Sides are 0 for debit and 1 for credit. Worked through: 流出原価 336,000 + 1,000, 労経費 159,000 −
  // 500, 受取利息 300 + 100, 支払利息 2,400 + 200, and 配当賞与 restated to 3,000 + 2,000 + 1,000 = 6,000.
  const Posting batch[] = {
      {"流出原価", 0, 1000}, {"労経費", 1, 500},     {"受取利息", 1, 100}, {"支払利息", 0, 200},
      {"配当賞与", 0, 1000}, {"営業外損益", 1, 300}, {"特別損益", 1, 250},
  };
  for (const Posting& p : batch)
    pl.PLKamokuAdd(p.name, p.amount, 損益計算書::s加算減算Search(p.name, p.side));
  // Taken after posting but before PLAcctionEx, so the later comparison shows that PLAcctionEx
  // leaves the detail items as the postings left them.
  const auto details = snapshot(pl);
  // Uses 流出原価, 労経費, 受取利息, 支払利息 and 配当賞与 as posted, but rebuilds 営業外費用 and 特別損益 from their details,
  // which drops the 300 and 250 posted to them.
  pl.PLAcctionEx();

  // clang-format off
  const std::pair<std::string_view, double> expected[] = {
      {"売上高計", 520000},
      {"売上原価計", 495500},    // 337,000 + 158,500
      {"営業利益", 24500},
      {"営業外費用", 650},       // from the details again: the 300 posted is gone
      {"経常利益", 22950},       // 24,500 + 400 + 650 − 2,600
      {"特別損益", -1000},       // likewise
      {"税引前当期利益", 21950},
      {"当期利益", 15350},
      {"当期未処分利益", 54000},
      {"配当賞与", 6000},        // as posted, not recomputed
      {"次期繰越利益", 44080},   // 54,000 − this year's 3,500 − 2,500 − 620 − 4,100 + 800
      {"CashuFlow", 18150},      // 15,350 + 100 + 8,000 + 700 − 6,000
      {"流出原価", 337000},
      {"労経費", 158500},
  };
  // clang-format on
  for (const auto& [label, value] : expected) EXPECT_DOUBLE_EQ(item(pl, label), value) << label;
  for (std::string_view label :
       {"材料費", "労務費", "経費", "販売費及び一般管理費", "受取利息配当金", "支払利息割引料",
        "配当金", "役員賞与", "兼業売上内部原価"})
    EXPECT_DOUBLE_EQ(item(pl, label), details.at(label)) << label;

  // PLAcction rebuilds every aggregate from the details, so amounts posted straight to aggregates
  // are lost: 流出原価 goes back to 336,000 and 配当賞与 to last year's 5,000.
  pl.PLAcction();  // the details win again
  EXPECT_DOUBLE_EQ(pl.p流出原価(), 336000);
  EXPECT_DOUBLE_EQ(pl.p営業利益(), 25000);
  EXPECT_DOUBLE_EQ(pl.p配当賞与(), 5000);
}

// One row per account name that PLKamokuAdd accumulates into. `shows` is the
// item nValueSearch reports; MainasCheck and sマイナス仕訳許可 as flagged.
struct PostingCase {
  // Account name exactly as posted, including any dots or full-width parentheses that distinguish
  // it.
  std::string_view name;
  // Sign that s加算減算Search returns for side 0 (debit) and side 1 (credit).
  int debit, credit;
  // Item the posting accumulates into; a posting answers this item's new balance.
  std::string_view target;
  std::string_view parent;  // the item a note is contained in, moved along
  // Item whose formatted balance nValueSearch returns for the name. It can differ from target:
  // 営業外損益 posts to 営業外費用 but shows その他の営業外収益.
  std::string_view shows;
  // Expected answers of MainasCheck and sマイナス仕訳許可, in that order.
  bool routesToPL, balanceChecked;
};
// clang-format off
const PostingCase kPostings[] = {
    {"完成工事高...", -1, +1, "完成工事高", "", "完成工事高", true, true},
    {"完成工事高", -1, +1, "完成工事高", "", "完成工事高", true, true},
    {"兼業売上高", -1, +1, "兼業売上高", "", "兼業売上高", true, true},
    {"材料費", +1, -1, "材料費", "", "材料費", true, true},
    {"労務費...", +1, -1, "労務費", "", "労務費", true, true},
    {"（うち労務外注費）", +1, -1, "うち労務外注費", "", "うち労務外注費", true, true},
    {"外注費", +1, -1, "外注費", "", "外注費", true, true},
    {"経費", +1, -1, "経費", "", "経費", true, true},
    {"兼業売上原価", +1, -1, "兼業売上原価", "", "兼業売上原価", true, true},
    {"販売費及び一般管理費", +1, -1, "販売費及び一般管理費", "", "販売費及び一般管理費", true, true},
    {"受取利息配当金", -1, +1, "受取利息配当金", "", "受取利息配当金", true, true},
    {"その他営業外収益", -1, +1, "その他の営業外収益", "", "その他の営業外収益", true, true},
    {"支払利息割引料", +1, -1, "支払利息割引料", "", "支払利息割引料", true, true},
    {"その他営業外費用", +1, -1, "その他の営業外費用", "", "その他の営業外費用", true, true},
    {"特別利益", -1, +1, "特別利益", "", "特別利益", true, true},
    {"特別損失", +1, -1, "特別損失", "", "特別損失", true, true},
    {"法人税､住民税及び事業税", +1, -1, "法人税住民税及び事業税", "", "法人税住民税及び事業税", true, false},
    {"法人税等調整額", +1, -1, "法人税等調整額", "", "法人税等調整額", false, false},
    {"中間配当額", +1, -1, "中間配当額", "", "中間配当額", true, true},
    {"配当金", +1, -1, "配当金", "", "配当金", true, true},
    {"役員賞与", +1, -1, "役員賞与", "", "役員賞与", true, true},
    {"利益準備金積立額", +1, -1, "利益準備金積立額", "", "利益準備金積立額", true, true},
    {"任意積立金積立額", +1, -1, "任意積立金積立額", "", "任意積立金積立額", true, true},
    {"中間配当に伴う利益準備金", +1, -1, "中間配当に伴う利益準備金", "", "中間配当に伴う利益準備金", true, true},
    {"積立金取崩額", -1, +1, "積立金取崩額", "", "積立金取崩額", true, true},
    {"利益準備金積立額（利益処分）", +1, -1, "利益準備金積立額F", "", "利益準備金積立額F", true, true},
    {"任意積立金積立額（利益処分）", +1, -1, "任意積立金積立額F", "", "任意積立金積立額F", true, true},
    {"積立金取崩額（利益処分）", -1, +1, "積立金取崩額F", "", "積立金取崩額F", true, true},
    {"兼業商品仕入高", +1, -1, "兼業商品仕入高", "兼業売上原価", "兼業商品仕入高", true, true},
    {"（兼業商品仕入高）", +1, -1, "兼業商品仕入高", "兼業売上原価", "兼業商品仕入高", true, true},
    {"兼業材料費", +1, -1, "兼業材料費", "兼業売上原価", "兼業材料費", true, true},
    {"（兼業材料費）", +1, -1, "兼業材料費", "兼業売上原価", "兼業材料費", true, true},
    {"兼業外注加工費", +1, -1, "兼業外注加工費", "兼業売上原価", "兼業外注加工費", true, true},
    {"（兼業外注加工費）", +1, -1, "兼業外注加工費", "兼業売上原価", "兼業外注加工費", true, true},
    {"当期減価償却実施額", +1, -1, "当期減価償却費", "経費", "当期減価償却費", true, true},
    {"（当期減価償却実施額）", +1, -1, "当期減価償却費", "経費", "当期減価償却費", true, true},
    {"交際費", +1, -1, "交際費", "販売費及び一般管理費", "交際費", true, true},
    {"（交際費）", +1, -1, "交際費", "販売費及び一般管理費", "交際費", true, true},
    {"（役員報酬）", +1, -1, "役員報酬", "販売費及び一般管理費", "役員報酬", false, false},
    {"引当金増減額", +1, -1, "引当金増減額", "", "引当金増減額", true, true},
    {"受取手形割引高", -1, +1, "受取手形割引高", "", "受取手形割引高", true, true},
    {"流出原価", +1, -1, "流出原価", "", "流出原価", true, true},
    {"内部原価", +1, -1, "労経費", "", "労経費", true, true},
    {"労経費", +1, -1, "労経費", "", "労経費", true, true},
    {"受取利息", -1, +1, "受取利息", "", "受取利息配当金", true, true},
    {"営業外損益", -1, +1, "営業外費用", "", "その他の営業外収益", true, true},
    {"特別損益", -1, +1, "特別損益", "", "特別損益", true, true},
    {"支払利息", +1, -1, "支払利息", "", "支払利息割引料", true, true},
};
// clang-format on

TEST(PLKamokuAdd, EachAccountMovesItsItemsWithTheSignOfEitherSide) {
  // Each account is tried on both sides with a fresh sample, posting 7 with the looked-up sign;
  // for example, a credit of 7 to 材料費 uses sign −1 and leaves 119,993 in it, with nothing else
  // changed.
  for (const PostingCase& c : kPostings) {
    for (int side : {0, 1}) {
      const std::string context = std::string(c.name) + (side == 0 ? " debit" : " credit");
      損益計算書 pl = sample();
      const int sign = 損益計算書::s加算減算Search(c.name, side);
      EXPECT_EQ(sign, side == 0 ? c.debit : c.credit) << context;
      const auto before = snapshot(pl);
      const double balance = pl.PLKamokuAdd(c.name, 7, sign);
      const auto after = snapshot(pl);
      std::map<std::string_view, double> changes{{c.target, sign * 7.0}};
      // A note also moves its parent by the same amount, keeping the parent the sum that contains
      // it.
      if (!c.parent.empty()) changes[c.parent] = sign * 7.0;
      // Nothing else moves: no total is recomputed by a posting.
      expectChanges(before, after, changes, context);
      EXPECT_DOUBLE_EQ(balance, after.at(c.target)) << context;
    }
  }
}

// Reads only, on the untouched sample; each name's text and both static flags must match its
// kPostings row.
TEST(PLKamokuAdd, AccountsReportTheirBalanceAndFlags) {
  const 損益計算書 pl = sample();
  for (const PostingCase& c : kPostings) {
    EXPECT_EQ(pl.nValueSearch(c.name), shown(item(pl, c.shows))) << c.name;
    EXPECT_EQ(損益計算書::MainasCheck(c.name), c.routesToPL) << c.name;
    EXPECT_EQ(損益計算書::sマイナス仕訳許可(c.name), c.balanceChecked) << c.name;
  }
}

// Accounts restated from another amount on each posting instead of
// accumulating: the base period's dividends and bonuses, and their aggregate.
TEST(PLKamokuAdd, RestatedAccountsStartFromTheirBaseOnEveryPosting) {
  struct Case {
    std::string_view name;
    std::string_view target;
    double firstResult;  // what the posting answers
    double targetAfter;  // the target after one and after two postings of 300
    std::string_view shows;
  };
  // Worked for 配当金（利益処分）: the first posting answers 配当金F 3,500 and sets 配当金 to 3,500 + 300 =
  // 3,800. A second posting starts from 3,500 again, so the result is still 3,800, and a credit
  // gives 3,500 − 300 = 3,200. 配当賞与 starts from 3,000 + 2,000 each time, giving 5,300 and then
  // 4,700.
  const Case cases[] = {
      // 配当金 := 配当金F + 300; the posting answers 配当金F, which stays.
      {"配当金（利益処分）", "配当金", 3500, 3800, "配当金F"},
      {"役員賞与（利益処分）", "役員賞与", 2500, 2800, "役員賞与F"},
      // 配当賞与 := 配当金 + 役員賞与 + 300.
      {"配当賞与", "配当賞与", 5300, 5300, "配当賞与"},
  };
  for (const Case& c : cases) {
    損益計算書 pl = sample();
    EXPECT_EQ(pl.nValueSearch(c.name), shown(item(pl, c.shows))) << c.name;
    EXPECT_EQ(損益計算書::s加算減算Search(c.name, 0), 1) << c.name;
    EXPECT_EQ(損益計算書::s加算減算Search(c.name, 1), -1) << c.name;
    EXPECT_TRUE(損益計算書::MainasCheck(c.name)) << c.name;
    EXPECT_TRUE(損益計算書::sマイナス仕訳許可(c.name)) << c.name;
    const auto before = snapshot(pl);
    EXPECT_DOUBLE_EQ(pl.PLKamokuAdd(c.name, 300, 1), c.firstResult) << c.name;
    expectChanges(before, snapshot(pl), {{c.target, c.targetAfter - before.at(c.target)}},
                  std::string(c.name));
    pl.PLKamokuAdd(c.name, 300, 1);
    EXPECT_DOUBLE_EQ(item(pl, c.target), c.targetAfter) << c.name << " posted twice";
    // A credit restates below the base.
    pl.PLKamokuAdd(c.name, 300, -1);
    EXPECT_DOUBLE_EQ(item(pl, c.target), c.targetAfter - 600) << c.name << " credited";
  }
}

// The stored balance is a plain double with no rounding on posting: 100 − 250.75 = −150.75, then
// −150.75 + 0.125 = −150.625.
TEST(PLKamokuAdd, KeepsFractionsAndLetsAccountsGoNegative) {
  損益計算書 pl;
  pl.p材料費(100);
  EXPECT_DOUBLE_EQ(pl.PLKamokuAdd("材料費", 250.75, -1), -150.75);
  EXPECT_DOUBLE_EQ(pl.PLKamokuAdd("材料費", 0.125, 1), -150.625);
  EXPECT_DOUBLE_EQ(pl.p材料費(), -150.625);
  // Only the shown text is a whole number, halves away from zero.
  const std::pair<double, std::string_view> texts[] = {
      {-150.625, "-151"}, {1234.5, "1,235"}, {-1234.4, "-1,234"}, {999999999, "999,999,999"}};
  // The setter replaces the balance. Only nValueSearch's text is rounded, so 1,234.5 shows as
  // 1,235 and −150.625 as −151.
  for (const auto& [value, text] : texts) {
    pl.p材料費(value);
    EXPECT_EQ(pl.nValueSearch("材料費"), text) << value;
    EXPECT_DOUBLE_EQ(pl.p材料費(), value);
  }
}

// These names carry a sign, but PLKamokuAdd answers −1 and moves nothing. nValueSearch still shows
// 社長借入金等 as 12,000, while the 特別償却準備金 names show empty text even though the statement holds 4,400
// and related figures.
TEST(PLKamokuAdd, NamesWithASignButNoTargetMoveNothing) {
  struct Case {
    std::string_view name;
    int debit, credit;
    std::string_view value;  // nValueSearch
  };
  const Case cases[] = {
      {"（社長借入金等）", +1, -1, "12,000"},
      {"（特別償却準備金）", +1, -1, ""},
      {"（特別償却準備金積立額（利益処分））", +1, -1, ""},
      {"（特別償却準備金取崩額（利益処分））", -1, +1, ""},
  };
  for (const Case& c : cases) {
    損益計算書 pl = sample();
    EXPECT_EQ(損益計算書::s加算減算Search(c.name, 0), c.debit) << c.name;
    EXPECT_EQ(損益計算書::s加算減算Search(c.name, 1), c.credit) << c.name;
    EXPECT_EQ(pl.nValueSearch(c.name), c.value) << c.name;
    EXPECT_FALSE(損益計算書::MainasCheck(c.name)) << c.name;
    EXPECT_FALSE(損益計算書::sマイナス仕訳許可(c.name)) << c.name;
    const auto before = snapshot(pl);
    // −1 is the answer for a name that has no target.
    EXPECT_EQ(pl.PLKamokuAdd(c.name, 100, c.debit), -1) << c.name;
    expectChanges(before, snapshot(pl), {}, std::string(c.name));
  }
}

TEST(NameLookups, UnknownAndLookalikeNamesAnswerNothingAndChangeNothing) {
  // Matching is exact on the whole string: half-width parentheses, a missing or extra dot, a
  // different comma or a surrounding space each make the name unknown.
  const std::string_view names[] = {
      "",
      "----------",
      "(交際費)",  // half-width parentheses
      "（交際費",  // unclosed
      "労務費",    // the parent needs its "..."
      "完成工事高..",
      "完成工事高.",
      "受取手形...",  // a B/S account
      "現金預金",
      "法人税、住民税及び事業税",  // full-width comma
      "法人税,住民税及び事業税",
      "その他の営業外収益",  // the record's spelling, not the account's
      " 材料費",
      "材料費 ",
      "調整額",    // on the slip list, but no sign
      "役員報酬",  // the note is posted only in parentheses
      "配当金(利益処分)",
      "金融費用.",
  };
  for (std::string_view name : names) {
    損益計算書 pl = sample();
    const auto before = snapshot(pl);
    // Both signs are tried; neither may change anything, and every lookup must answer its empty
    // value.
    EXPECT_EQ(pl.PLKamokuAdd(name, 100, 1), -1) << name;
    EXPECT_EQ(pl.PLKamokuAdd(name, 100, -1), -1) << name;
    expectChanges(before, snapshot(pl), {}, std::string(name));
    EXPECT_EQ(損益計算書::s加算減算Search(name, 0), 0) << name;
    EXPECT_EQ(損益計算書::s加算減算Search(name, 1), 0) << name;
    EXPECT_EQ(pl.nValueSearch(name), "") << name;
    EXPECT_EQ(pl.StripValueSearch(name), "") << name;
    EXPECT_FALSE(損益計算書::MainasCheck(name)) << name;
    EXPECT_FALSE(損益計算書::sマイナス仕訳許可(name)) << name;
    EXPECT_FALSE(損益計算書::PLMacroKamokuCheck(name)) << name;
    EXPECT_EQ(損益計算書::PLMacroDstKamoku(name), "") << name;
  }
}

TEST(NameLookups, SidesOtherThanDebitAndCreditHaveNoSign) {
  // Only 0 (debit) and 1 (credit) are sides; −1 and 2 yield sign 0.
  for (int side : {-1, 2}) EXPECT_EQ(損益計算書::s加算減算Search("材料費", side), 0) << side;
}

TEST(NameLookups, BalanceOnlyNamesForTheNavigators) {
  struct Case {
    std::string_view name;
    std::string_view value;
    bool routesToPL;
  };
  // These two names are for reading only: their balance is computed, they have no sign, and
  // posting to them answers −1. They differ only in MainasCheck.
  const Case cases[] = {
      {"内部原価労務費", "35,000", false},  // 労務費 − うち労務外注費
      {"兼業売上内部原価", "4,000", true},
  };
  for (const Case& c : cases) {
    損益計算書 pl = sample();
    EXPECT_EQ(pl.nValueSearch(c.name), c.value) << c.name;
    EXPECT_EQ(損益計算書::MainasCheck(c.name), c.routesToPL) << c.name;
    EXPECT_FALSE(損益計算書::sマイナス仕訳許可(c.name)) << c.name;
    EXPECT_EQ(損益計算書::s加算減算Search(c.name, 0), 0) << c.name;
    EXPECT_EQ(損益計算書::s加算減算Search(c.name, 1), 0) << c.name;
    EXPECT_EQ(pl.PLKamokuAdd(c.name, 100, 1), -1) << c.name;
  }
}

TEST(StripValueSearch, IsTheBalanceNetOfTheNotesInIt) {
  const 損益計算書 pl = sample();
  // StripValueSearch differs from nValueSearch where an item contains notes: it subtracts them, so
  // 労務費... gives 60,000 − 25,000. It also answers the break-even names 金融費用 and 金融費用.., which
  // nValueSearch does not know.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"労務費...", "35,000"},             // 60,000 − 25,000
      {"経費", "42,000"},                  // 50,000 − 8,000
      {"販売費及び一般管理費", "67,300"},  // 70,000 − 2,700
      {"兼業売上内部原価", "4,000"},
      {"営業外損益", "650"},    // the aggregate, while nValueSearch shows 1,200
      {"金融費用", "3,850"},    // 1,200 + 2,400 + 550 − 300
      {"金融費用..", "4,150"},  // without the interest received
      {"材料費", "120,000"},    // everything else as nValueSearch
      {"受取利息", "300"},
      {"内部原価労務費", "35,000"},
      {"（交際費）", "2,700"},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(pl.StripValueSearch(name), text) << name;
  EXPECT_EQ(pl.nValueSearch("営業外損益"), "1,200");
  EXPECT_EQ(pl.nValueSearch("金融費用"), "") << "a break-even figure, not an account";
}

TEST(PLMacro, AggregatesNameTheirDetailAccounts) {
  // Each aggregate lists its members comma-separated with no spaces; a leading '-' marks a member
  // that counts against the aggregate, as 特別損失 does in 特別損益.
  const std::pair<std::string_view, std::string_view> aggregates[] = {
      {"流出原価", "材料費,外注費,（うち労務外注費）,兼業商品仕入高,兼業材料費,兼業外注加工費"},
      {"内部原価", "労務費...,経費,販売費及び一般管理費,兼業売上原価"},
      {"労経費", "労務費...,経費,販売費及び一般管理費,兼業売上原価"},
      {"受取利息", "受取利息配当金"},
      {"営業外損益", "その他営業外収益,-その他営業外費用"},
      {"支払利息", "支払利息割引料"},
      {"特別損益", "特別利益,-特別損失"},
      {"配当賞与", "配当金（利益処分）,役員賞与（利益処分）"},
  };
  for (const auto& [name, members] : aggregates) {
    EXPECT_TRUE(損益計算書::PLMacroKamokuCheck(name)) << name;
    EXPECT_EQ(損益計算書::PLMacroDstKamoku(name), members) << name;
  }
  // Detail accounts and the read-only names are not aggregates and have no member list.
  for (std::string_view name : {"材料費", "労務費...", "配当金（利益処分）", "兼業売上内部原価",
                                "内部原価労務費", "金融費用"}) {
    EXPECT_FALSE(損益計算書::PLMacroKamokuCheck(name)) << name;
    EXPECT_EQ(損益計算書::PLMacroDstKamoku(name), "") << name;
  }
}

TEST(PLMacro, EveryDetailAccountOfAnAggregateIsAPostableAccount) {
  // For each entry in plAccounts(), the member list is split at commas and any leading '-' is
  // dropped. Each member then gets a posting of 1 on an empty statement, where an answer of −1
  // would mean the member name is unknown.
  for (const PLAccount& a : plAccounts()) {
    std::string_view rest = a.members;
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      std::string_view member = rest.substr(0, comma);
      // npos marks the last member; rest becomes empty, which ends the loop.
      rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
      if (member.starts_with('-')) member.remove_prefix(1);
      損益計算書 pl;
      EXPECT_NE(pl.PLKamokuAdd(member, 1, 1), -1) << member << " of " << a.name;
    }
  }
}

TEST(Postings, ThenPLAcction) {
  // Each case posts once, runs PLAcction, and lists every item that may move along with its
  // change; everything else in kItems must stay put.
  struct Case {
    std::string_view name;
    int side;
    double amount;
    std::map<std::string_view, double> changes;
  };
  // clang-format off
  const Case cases[] = {
      {"完成工事高", 1, 100,
       {{"完成工事高", 100}, {"売上高計", 100}, {"営業利益", 100}, {"売上総利益合計", 100},
        {"経常利益", 100}, {"税引前当期利益", 100}, {"当期利益", 100}, {"当期未処分利益", 100},
        {"次期繰越利益", 100}, {"CashuFlow", 100}}},
      {"（交際費）", 0, 50,
       {{"交際費", 50}, {"販売費及び一般管理費", 50}, {"労経費", 50}, {"売上原価計", 50},
        {"営業利益", -50}, {"売上総利益合計", -50}, {"経常利益", -50}, {"税引前当期利益", -50},
        {"当期利益", -50}, {"当期未処分利益", -50}, {"次期繰越利益", -50}, {"CashuFlow", -50}}},
      // Labour paid out moves from the internal to the outflow cost; profit stays.
      {"（うち労務外注費）", 0, 1000,
       {{"うち労務外注費", 1000}, {"流出原価", 1000}, {"労経費", -1000}, {"内部原価労務費", -1000}}},
      // Depreciation: cost and cash flow cancel out.
      {"当期減価償却実施額", 0, 400,
       {{"当期減価償却費", 400}, {"Z当期減価償却費", 400}, {"経費", 400}, {"労経費", 400},
        {"売上原価計", 400}, {"営業利益", -400}, {"売上総利益合計", -400}, {"経常利益", -400},
        {"税引前当期利益", -400}, {"当期利益", -400}, {"当期未処分利益", -400},
        {"次期繰越利益", -400}}},
      // A tax-effect credit may take the adjustment further below zero.
      {"法人税等調整額", 1, 600,
       {{"法人税等調整額", -600}, {"当期利益", 600}, {"当期未処分利益", 600},
        {"次期繰越利益", 600}, {"CashuFlow", 600}}},
      // Last year's dividend paid out: cash, not what this year carries forward.
      {"配当金", 0, 200, {{"配当金", 200}, {"配当賞与", 200}, {"CashuFlow", -200}}},
      // This year's own appropriation: what it carries forward.
      {"積立金取崩額（利益処分）", 1, 90, {{"積立金取崩額F", 90}, {"次期繰越利益", 90}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A fresh sample for each case, so effects do not accumulate across cases.
    損益計算書 pl = sample();
    const auto before = snapshot(pl);
    // The sign is looked up for the given side, so the 法人税等調整額 credit of 600 becomes −600. That
    // takes the adjustment from −400 to −1,000 and raises 当期利益 by 600.
    pl.PLKamokuAdd(c.name, c.amount, 損益計算書::s加算減算Search(c.name, c.side));
    pl.PLAcction();
    expectChanges(before, snapshot(pl), c.changes, std::string(c.name));
  }
}

TEST(ItemSet, ExtendedAccountsAreListedOnlyWithTheExtendedItemSet) {
  struct Case {
    std::string_view name;
    bool standard, extended;
  };
  // plAccountInItemSet takes the flag as a plain bool, and AppContext only carries it here. Names
  // with half-width parentheses, or with no sign, are in neither set.
  const Case cases[] = {
      {"（役員報酬）", false, true},
      {"（社長借入金等）", false, true},
      {"（特別償却準備金）", false, true},
      {"（特別償却準備金積立額（利益処分））", false, true},
      {"（特別償却準備金取崩額（利益処分））", false, true},
      {"（交際費）", true, true},
      {"配当金（利益処分）", true, true},
      {"流出原価", true, true},
      {"(役員報酬)", false, false},
      {"調整額", false, false},
  };
  for (bool testCode : {false, true}) {
    AppContext ctx;
    ctx.testCode = testCode;
    for (const Case& c : cases)
      EXPECT_EQ(plAccountInItemSet(c.name, ctx.testCode), testCode ? c.extended : c.standard)
          << c.name << " with TestCode " << testCode;
  }
}

TEST(ItemSet, TheStatementHoldsAndPostsExtendedItemsWithoutTheFlag) {
  // Nothing in the statement depends on the item set: the notes load,
  // post and write back all the same.
  損益計算書 pl = sample();
  // Posting 500 to the note answers its balance, 18,000 + 500, and moves the parent 販売費及び一般管理費 to
  // 70,500.
  EXPECT_DOUBLE_EQ(pl.PLKamokuAdd("（役員報酬）", 500, 1), 18500);
  EXPECT_DOUBLE_EQ(pl.p販売費及び一般管理費(), 70500);
  // The output starts as the base row, so only the figures writeTo produces are checked.
  PLRecord out = baseRecord();
  pl.writeTo(out);
  EXPECT_DOUBLE_EQ(out.役員報酬, 18500);
  EXPECT_DOUBLE_EQ(out.社長借入金等, 12000);
  EXPECT_DOUBLE_EQ(out.特別償却準備金積立額, 1050);
  EXPECT_DOUBLE_EQ(out.特別償却準備金取崩額, 350);
  EXPECT_DOUBLE_EQ(out.特別償却準備金, 4400);
}

// Record columns and the items they feed.
using Column = double PLRecord::*;
// Each record column and the item loadFrom puts it in. Several names differ: 仕訳税 feeds 仕訳税調整,
// 当期減価償却 feeds 当期減価償却費, and 引当金増加額 feeds 引当金増減額.
const std::pair<Column, std::string_view> kColumns[] = {
    {&PLRecord::仕訳税, "仕訳税調整"},
    {&PLRecord::完成工事高, "完成工事高"},
    {&PLRecord::兼業売上高, "兼業売上高"},
    {&PLRecord::材料費, "材料費"},
    {&PLRecord::労務費, "労務費"},
    {&PLRecord::うち労務外注費, "うち労務外注費"},
    {&PLRecord::外注費, "外注費"},
    {&PLRecord::経費, "経費"},
    {&PLRecord::兼業売上原価, "兼業売上原価"},
    {&PLRecord::販売費及び一般管理費, "販売費及び一般管理費"},
    {&PLRecord::受取利息配当金, "受取利息配当金"},
    {&PLRecord::その他の営業外収益, "その他の営業外収益"},
    {&PLRecord::支払利息割引料, "支払利息割引料"},
    {&PLRecord::その他の営業外費用, "その他の営業外費用"},
    {&PLRecord::特別利益, "特別利益"},
    {&PLRecord::特別損失, "特別損失"},
    {&PLRecord::法人税住民税及び事業税, "法人税住民税及び事業税"},
    {&PLRecord::法人税等調整額, "法人税等調整額"},
    {&PLRecord::前期繰越利益, "前期繰越利益"},
    {&PLRecord::調整額, "調整額"},
    {&PLRecord::中間配当額, "中間配当額"},
    {&PLRecord::中間配当に伴う利益準備金, "中間配当に伴う利益準備金"},
    {&PLRecord::兼業商品仕入高, "兼業商品仕入高"},
    {&PLRecord::兼業外注加工費, "兼業外注加工費"},
    {&PLRecord::兼業材料費, "兼業材料費"},
    {&PLRecord::当期減価償却, "当期減価償却費"},
    {&PLRecord::引当金増加額, "引当金増減額"},
    {&PLRecord::受取手形割引高, "受取手形割引高"},
    {&PLRecord::役員報酬, "役員報酬"},
    {&PLRecord::交際費, "交際費"},
    {&PLRecord::社長借入金等, "社長借入金等"},
    {&PLRecord::特別償却準備金積立額, "特別償却準備金積立額"},
    {&PLRecord::特別償却準備金取崩額, "特別償却準備金取崩額"},
    {&PLRecord::特別償却準備金, "特別償却準備金"},
};
// Appropriation columns feed two items: the previous row's value goes to the plain item (what was
// paid out this year) and the base row's to the F item (this year's own decision).
const std::pair<Column, std::pair<std::string_view, std::string_view>> kAppropriationColumns[] = {
    {&PLRecord::配当金, {"配当金", "配当金F"}},
    {&PLRecord::役員賞与, {"役員賞与", "役員賞与F"}},
    {&PLRecord::利益準備金積立額, {"利益準備金積立額", "利益準備金積立額F"}},
    {&PLRecord::任意積立金積立額, {"任意積立金積立額", "任意積立金積立額F"}},
    {&PLRecord::積立金取崩額, {"積立金取崩額", "積立金取崩額F"}},
};

TEST(PLRecordMapping, EachColumnFeedsItsOwnItem) {
  PLRecord base, previous;
  double v = 1;
  // Numbering the columns 1, 2, 3 and so on in table order makes every value distinct, so a column
  // loaded into the wrong item shows as a mismatch.
  for (const auto& [column, label] : kColumns) base.*column = v++;
  for (const auto& [column, labels] : kAppropriationColumns) {
    base.*column = v++;
    // Base and previous get different numbers for each appropriation column, so the plain and F
    // items can be told apart.
    previous.*column = v++;
  }
  損益計算書 pl;
  pl.p仕訳_法人税(77);  // loading starts from an empty statement
  pl.loadFrom(base, &previous);
  for (const auto& [column, label] : kColumns)
    EXPECT_DOUBLE_EQ(item(pl, label), base.*column) << label;
  for (const auto& [column, labels] : kAppropriationColumns) {
    EXPECT_DOUBLE_EQ(item(pl, labels.first), previous.*column) << labels.first;
    EXPECT_DOUBLE_EQ(item(pl, labels.second), base.*column) << labels.second;
  }
  // The 77 set before loading is gone.
  EXPECT_DOUBLE_EQ(pl.p仕訳_法人税(), 0);

  // Without a previous row both appropriations come from the base row.
  pl.loadFrom(base);
  // loadFrom without a previous row fills both the plain and the F items from the base row,
  // overwriting what the first load put there.
  for (const auto& [column, labels] : kAppropriationColumns) {
    EXPECT_DOUBLE_EQ(item(pl, labels.first), base.*column) << labels.first;
    EXPECT_DOUBLE_EQ(item(pl, labels.second), base.*column) << labels.second;
  }
}

TEST(PLRecordMapping, LoadingRecomputesTheTotals) {
  PLRecord r;
  r.完成工事高 = 1000;
  r.材料費 = 300;
  r.売上高計 = 12345;  // a stale stored total is not read
  損益計算書 pl;
  pl.loadFrom(r);
  EXPECT_DOUBLE_EQ(pl.p売上高計(), 1000);
  // 当期利益 = 売上高計 1,000 − 材料費 300, with every other figure 0.
  EXPECT_DOUBLE_EQ(pl.p当期利益(), 700);
}

TEST(PLRecordMapping, RoundTripRebuildsTheStoredRow) {
  const PLRecord base = baseRecord();
  損益計算書 pl;
  pl.loadFrom(base);
  // Into a blank row holding only what the statement does not own.
  PLRecord out;
  // The key and the three sheet-only totals are copied in by hand because writeTo does not write
  // them. Every other column must come out equal to the stored row, including 売上高計, 営業利益 and the
  // profits, which the sample stores as the statement computes them.
  out.key = base.key;
  out.売上原価計 = base.売上原価計;
  out.完成工事総利益 = base.完成工事総利益;
  out.売上総利益合計 = base.売上総利益合計;
  pl.writeTo(out);
  EXPECT_EQ(out, base);
}

TEST(PLRecordMapping, WritesTheBasePeriodsAppropriationAndItsCarryForward) {
  const PLRecord base = baseRecord(), previous = previousRecord();
  損益計算書 pl;
  pl.loadFrom(base, &previous);
  // Worked: 任意積立金積立額F becomes 4,100 + 400 = 4,500, and 材料費 121,000 lowers 営業利益 to 24,000 and
  // 当期未処分利益 to 53,600.
  pl.PLKamokuAdd("任意積立金積立額（利益処分）", 400, 1);
  pl.PLKamokuAdd("材料費", 1000, 1);
  pl.PLAcction();
  // Starting from the base row keeps the sheet totals that the checks below expect to find
  // unchanged.
  PLRecord out = base;
  pl.writeTo(out);
  EXPECT_DOUBLE_EQ(out.任意積立金積立額, 4500) << "the F item, not last year's 5,200";
  EXPECT_DOUBLE_EQ(out.配当金, 3500);
  EXPECT_DOUBLE_EQ(out.材料費, 121000);
  EXPECT_DOUBLE_EQ(out.営業利益, 24000);
  EXPECT_DOUBLE_EQ(out.当期未処分利益, 53600);
  // 53,600 − 3,500 − 2,500 − 620 − 4,500 + 800: this year's own decision,
  // in the record as in the statement (last year's is what was paid out).
  EXPECT_DOUBLE_EQ(out.次期繰越利益, 43280);
  EXPECT_DOUBLE_EQ(pl.p次期繰越利益(), 43280);
  // The sheet's own totals are not the statement's to write.
  EXPECT_DOUBLE_EQ(out.売上原価計, 425000);
  EXPECT_DOUBLE_EQ(out.完成工事総利益, 90000);
  EXPECT_DOUBLE_EQ(out.売上総利益合計, 95000);
  EXPECT_EQ(out.key, base.key);
}

// Work types: positions (0, 1), (5, 6), (12, 13) are parent and sub-item.
TEST(Set工種別完工高仕訳, KeepsSubItemsInsideTheirParents) {
  struct Case {
    std::string_view what;
    std::vector<std::pair<int, double>> before;
    int position;
    double amount;
    std::vector<std::pair<int, double>> after;  // every other position as before
  };
  // A parent posting scales its sub-item by the parent's new/old ratio: 200 × 1,100 / 1,000 = 220,
  // and 100 × 350 / 400 = 87.5. A sub-item posting adds the amount to both. A position outside a
  // pair moves alone, and a position outside 0 to 31 moves nothing.
  const Case cases[] = {
      {"parent: sub-item keeps its share", {{0, 1000}, {1, 200}}, 0, 100, {{0, 1100}, {1, 220}}},
      {"parent at 0: no share to keep", {{0, 0}, {1, 200}}, 0, 100, {{0, 100}, {1, 200}}},
      {"sub-item: the parent contains it", {{0, 1000}, {1, 200}}, 1, 30, {{0, 1030}, {1, 230}}},
      {"a decrease, unrounded", {{5, 400}, {6, 100}}, 5, -50, {{5, 350}, {6, 87.5}}},
      {"second pair, sub-item", {{5, 400}, {6, 100}, {7, 60}}, 6, 10, {{5, 410}, {6, 110}}},
      {"third pair, sub-item", {{12, 300}, {13, 60}, {14, 5}}, 13, 10, {{12, 310}, {13, 70}}},
      {"no pair", {{2, 500}, {3, 70}, {4, 9}}, 3, 10, {{3, 80}}},
      {"after a sub-item is not one", {{6, 100}, {7, 60}}, 7, 5, {{7, 65}}},
      {"last position", {{30, 1}, {31, 10}}, 31, 5, {{31, 15}}},
      {"out of range", {{0, 1000}, {31, 10}}, 32, 5, {}},
      {"negative position", {{0, 1000}, {31, 10}}, -1, 5, {}},
  };
  for (const Case& c : cases) {
    損益計算書 pl;
    // The expected state is each position's initial amount, after which the case's after values
    // overwrite the ones that change.
    std::array<double, store::kWorkTypeCount> expected{};
    for (const auto& [p, amount] : c.before) {
      // The three trailing zeros are the staff counts that Set工種別完工高Ini also takes, for grades 1,
      // 2 and 3.
      pl.Set工種別完工高Ini(p, amount, 0, 0, 0);
      expected[static_cast<std::size_t>(p)] = amount;
    }
    for (const auto& [p, amount] : c.after) expected[static_cast<std::size_t>(p)] = amount;
    pl.Set工種別完工高仕訳(c.position, c.amount);
    for (int p = 0; p < static_cast<int>(store::kWorkTypeCount); ++p)
      EXPECT_DOUBLE_EQ(pl.Get工種別完工高(p), expected[static_cast<std::size_t>(p)])
          << c.what << ", position " << p;
  }
}

TEST(Set工種別技術員, SetsThePartnerOfAPairToTheSameCount) {
  struct Case {
    int position, grade;
    std::vector<int> positionsSet;  // positions whose count of that grade becomes 9
  };
  // Grades run from 1 to 3. Grade 0 or 4, or position −1 or 32, sets nothing, and setting either
  // half of a pair also sets its partner.
  const Case cases[] = {
      {0, 1, {0, 1}},    {1, 2, {0, 1}}, {5, 3, {5, 6}}, {6, 1, {5, 6}}, {12, 2, {12, 13}},
      {13, 3, {12, 13}}, {2, 1, {2}},    {4, 2, {4}},    {7, 3, {7}},    {14, 1, {14}},
      {31, 2, {31}},     {32, 1, {}},    {-1, 1, {}},    {0, 0, {}},     {0, 4, {}},
  };
  for (const Case& c : cases) {
    損益計算書 pl;
    pl.Set工種別技術員(c.position, c.grade, 9);
    // The reads also probe positions −1 and 32 and grades 0 and 4, which must answer 0.
    for (int p = -1; p <= static_cast<int>(store::kWorkTypeCount); ++p)
      for (int g = 0; g <= 4; ++g) {
        const bool set = g == c.grade && std::find(c.positionsSet.begin(), c.positionsSet.end(),
                                                   p) != c.positionsSet.end();
        EXPECT_EQ(pl.Get工種別技術員(p, g), set ? 9 : 0)
            << "set " << c.position << "/" << c.grade << ", read " << p << "/" << g;
      }
  }
}

// Every position gets distinct figures: an amount of 1,000.5 × (i + 1) and counts of i + 1, 100 +
// i and 200 + i for the three grades, so position 0 reads 1,000.5, 1, 100 and 200.
store::WorkTypeRecord distinctWorkTypes() {
  store::WorkTypeRecord period;
  for (std::size_t i = 0; i < store::kWorkTypeCount; ++i) {
    period.works.amounts[i] = 1000.5 * static_cast<double>(i + 1);
    period.staff.一級[i] = static_cast<std::int16_t>(i + 1);
    period.staff.二級[i] = static_cast<std::int16_t>(100 + i);
    period.staff.その他[i] = static_cast<std::int16_t>(200 + i);
  }
  return period;
}

TEST(WorkTypes, LoadAndWriteBackEveryPositionAndGrade) {
  const store::WorkTypeRecord period = distinctWorkTypes();
  損益計算書 pl;
  pl.loadWorkTypes(period);
  for (int p = 0; p < static_cast<int>(store::kWorkTypeCount); ++p) {
    const auto i = static_cast<std::size_t>(p);
    EXPECT_DOUBLE_EQ(pl.Get工種別完工高(p), period.works.amounts[i]) << p;
    EXPECT_EQ(pl.Get工種別技術員(p, 1), period.staff.一級[i]) << p;
    EXPECT_EQ(pl.Get工種別技術員(p, 2), period.staff.二級[i]) << p;
    EXPECT_EQ(pl.Get工種別技術員(p, 3), period.staff.その他[i]) << p;
  }
  // Position 1 is a sub-item, so the 10 goes to it and to its parent at 0; writeWorkTypes must
  // reproduce everything else.
  pl.Set工種別完工高仕訳(1, 10);
  store::WorkTypeRecord out;
  pl.writeWorkTypes(out);
  store::WorkTypeRecord expected = period;
  expected.works.amounts[0] += 10;
  expected.works.amounts[1] += 10;
  EXPECT_EQ(out, expected);
}

TEST(Move工種別技術員Tbl, CopiesIntoOneBasedArrays) {
  損益計算書 pl;
  pl.loadWorkTypes(distinctWorkTypes());
  // The arrays are 33 long because Move工種別技術員Tbl writes position p to index p + 1; g2[k] is
  // therefore 100 + (k − 1) = 99 + k.
  std::array<std::int16_t, 33> g1, g2, other, flags;
  for (auto* a : {&g1, &g2, &other, &flags}) a->fill(777);
  // Answers the number of positions copied, 32 here.
  EXPECT_EQ(pl.Move工種別技術員Tbl(g1, g2, other, flags), 32);
  for (auto* a : {&g1, &g2, &other, &flags}) EXPECT_EQ((*a)[0], 777) << "element 0 is not used";
  for (std::size_t k = 1; k <= 32; ++k) {
    EXPECT_EQ(g1[k], static_cast<std::int16_t>(k)) << k;
    EXPECT_EQ(g2[k], static_cast<std::int16_t>(99 + k)) << k;
    EXPECT_EQ(other[k], static_cast<std::int16_t>(199 + k)) << k;
    // loadWorkTypes flags every work type it loads with −1.
    EXPECT_EQ(flags[k], -1) << k;
  }
}

TEST(Move工種別技術員Tbl, FlagsOnlyTheWorkTypesSetAtLoadAndStopsAtTheShortestArray) {
  損益計算書 pl;
  // Ini at position 3 sets its amount and counts 1, 2 and 3 and flags it; these land at index 4.
  pl.Set工種別完工高Ini(3, 500, 1, 2, 3);
  pl.Set工種別技術員(4, 1, 6);  // a count alone does not flag the work type
  pl.Set工種別技術員(5, 1, 8);  // past what the short array can take
  std::array<std::int16_t, 33> g1{}, g2{}, flags{};
  // The shortest array has six elements, indexes 0 to 5, so copying stops after position 4 and
  // answers 5.
  std::array<std::int16_t, 6> shortOther{};
  EXPECT_EQ(pl.Move工種別技術員Tbl(g1, g2, shortOther, flags), 5);
  EXPECT_EQ(flags[4], -1);
  EXPECT_EQ(flags[5], 0);
  EXPECT_EQ(g1[5], 6);
  EXPECT_EQ(shortOther[4], 3);
  EXPECT_EQ(g1[6], 0) << "nothing past the shortest array";
  std::array<std::int16_t, 0> none{};
  // A zero-length array copies nothing and answers 0.
  EXPECT_EQ(pl.Move工種別技術員Tbl(g1, g2, none, flags), 0);
}

}  // namespace
}  // namespace qn::finance
