/*
 * Pairs every B/S member name with the BsItem holding its figure, in one fixed table that callers
 * reach only through a read-only span. The names are string literals, so the table and every view
 * handed out stay valid for the whole run.
 */
#include "finance/bs_members.h"

#include <array>

namespace qn::finance {

namespace {

// std::to_array takes its length from the initializer, so a row can be added or removed without
// touching any count. A name is not always "p" plus its enumerator: "pNaviその他流動資産" maps to
// Naviその他流動資産.
const auto kMembers = std::to_array<BSMemberName>({
    {"p現預金", BsItem::現預金},
    {"p受取手形", BsItem::受取手形},
    {"p完成工事未収入金", BsItem::完成工事未収入金},
    {"p売掛金", BsItem::売掛金},
    {"p有価証券", BsItem::有価証券},
    {"p未成工事支出金", BsItem::未成工事支出金},
    {"p短期貸付金", BsItem::短期貸付金},
    {"pその他流動資産", BsItem::その他流動資産},
    {"p貸倒引当金", BsItem::貸倒引当金},
    {"p流動資産合計", BsItem::流動資産合計},
    {"p有形固定資産", BsItem::有形固定資産},
    {"p土地", BsItem::土地},
    {"p無形固定資産", BsItem::無形固定資産},
    {"p投資有価証券", BsItem::投資有価証券},
    {"p長期貸付金", BsItem::長期貸付金},
    {"p保険積立金", BsItem::保険積立金},
    {"pその他固定資産", BsItem::その他固定資産},
    {"p固産引当金", BsItem::固産引当金},
    {"p固定資産合計", BsItem::固定資産合計},
    {"p固定資産", BsItem::固定資産},
    {"p繰延資産合計", BsItem::繰延資産合計},
    {"p資産合計", BsItem::資産合計},
    {"p支払手形", BsItem::支払手形},
    {"p工事未払金", BsItem::工事未払金},
    {"p買掛金", BsItem::買掛金},
    {"p短期借入金", BsItem::短期借入金},
    {"p未払金", BsItem::未払金},
    {"p未払法人税等", BsItem::未払法人税等},
    {"p未成工事受入金", BsItem::未成工事受入金},
    {"p引当金1", BsItem::引当金1},
    {"pその他流動負債", BsItem::その他流動負債},
    {"p流動負債合計", BsItem::流動負債合計},
    {"p長期借入金", BsItem::長期借入金},
    {"p社債", BsItem::社債},
    {"p引当金2", BsItem::引当金2},
    {"pその他固定負債", BsItem::その他固定負債},
    {"p固定負債合計", BsItem::固定負債合計},
    {"p固定負債", BsItem::固定負債},
    {"p負債合計", BsItem::負債合計},
    {"p資本金", BsItem::資本金},
    {"p資本準備金", BsItem::資本準備金},
    {"p利益準備金", BsItem::利益準備金},
    {"p任意積立金", BsItem::任意積立金},
    {"p当期末処分利益", BsItem::当期末処分利益},
    {"p評価差額金", BsItem::評価差額金},
    {"p自己株式", BsItem::自己株式},
    {"p資本合計", BsItem::資本合計},
    {"p自己資本額", BsItem::自己資本額},
    {"p負債資本合計", BsItem::負債資本合計},
    {"p債務免除益", BsItem::債務免除益},
    {"p仕訳その他流動負債", BsItem::仕訳その他流動負債},
    {"p仕訳未払法人税", BsItem::仕訳未払法人税},
    {"kpその他流動負債", BsItem::kpその他流動負債},
    {"pNaviその他流動資産", BsItem::Naviその他流動資産},
    {"p受取勘定", BsItem::受取勘定},
    {"p支払勘定", BsItem::支払勘定},
    {"kその他流動資産", BsItem::kその他流動資産},
    {"p長期借入金M", BsItem::長期借入金M},
    {"p固定負債M", BsItem::固定負債M},
    {"p増減資", BsItem::増減資},
});

}  // namespace

// Returns a view of the static table, not a copy. A caller looking for a name has to search the
// span itself.
std::span<const BSMemberName> bsMembers() {
  return kMembers;
}

}  // namespace qn::finance
