/*
 * Holds the balance sheet's account table as one constant array, built by small constexpr helpers,
 * and looks names up in it. asset() gives a debit sign of +1 and a credit sign of −1; claim()
 * gives the reverse, for liabilities and capital. aggregate() marks a built row as a navigator
 * aggregate and attaches its comma-separated member names. Each row says how a posting moves it,
 * which item it targets, which items make up its shown balance and whether a posting is checked
 * against going negative. findBsAccount returns the first row whose name matches exactly, and
 * bsAccounts exposes the whole array in its listed order.
 */
#include "finance/bs_accounts.h"

#include <algorithm>

namespace qn::finance {

namespace {

using I = BsItem;
using P = BsPosting;

// An asset grows with a debit; a liability or capital account with a credit.
constexpr std::int8_t kUp = +1;
constexpr std::int8_t kDown = -1;

constexpr BsAccount asset(std::string_view name, P posting, I target, bool guarded,
                          std::array<I, 2> value = {I::None, I::None}) {
  // The positional fields follow BsAccount's declared order: name, debit, credit, posting, target,
  // value, mayNotGoNegative, aggregate, members. A change to that order has to be carried into
  // both helpers.
  return {name, kUp, kDown, posting, target, value, guarded, false, {}};
}
constexpr BsAccount claim(std::string_view name, P posting, I target, bool guarded,
                          std::array<I, 2> value = {I::None, I::None}) {
  return {name, kDown, kUp, posting, target, value, guarded, false, {}};
}
// The same row, marked as an aggregate of the navigators.
constexpr BsAccount aggregate(BsAccount a, std::string_view members) {
  // The row is taken by value and returned modified, so the helpers nest inside the constexpr
  // table initialiser.
  a.aggregate = true;
  a.members = members;
  return a;
}

// An aggregate takes either flag: 短期借入金. and その他流動負債. are free, while 受取勘定, 固定負債 and 増減資 are
// guarded.
constexpr bool kGuard = true;  // a posting must not leave the balance below 0
constexpr bool kFree = false;  // allowances, valuation and aggregates may go negative

// clang-format off
constexpr BsAccount kAccounts[] = {
    asset("現金預金",             P::Add, I::現預金,           kGuard),
    asset("受取手形...",          P::Add, I::受取手形,         kGuard),
    aggregate(asset("受取勘定",   P::Add, I::受取勘定,         kGuard),
              "受取手形...,完成工事未収入金,売掛金"),
    asset("完成工事未収入金",     P::Add, I::完成工事未収入金, kGuard),
    asset("売掛金",               P::Add, I::売掛金,           kGuard),
    asset("有価証券",             P::Add, I::有価証券,         kGuard),
    asset("未成工事支出金",       P::Add, I::未成工事支出金,   kGuard),
    asset("短期貸付金",           P::Add, I::短期貸付金,       kGuard),
    asset("その他流動資産",       P::Add, I::その他流動資産,   kGuard),
    aggregate(asset("その他流動資産.", P::Add, I::kその他流動資産, kGuard),
              "その他流動資産,有価証券,貸倒引当金,短期貸付金"),
    asset("貸倒引当金",           P::Add, I::貸倒引当金,       kFree),
    asset("有形固定資産",         P::Add, I::有形固定資産,     kGuard),
    // A note: 土地 moves, 有形固定資産 (which contains it) does not.
    asset("（うち土地）",         P::Add, I::土地,             kGuard),
    asset("無形固定資産",         P::Add, I::無形固定資産,     kGuard),
    asset("投資有価証券",         P::Add, I::投資有価証券,     kGuard),
    asset("長期貸付金",           P::Add, I::長期貸付金,       kGuard),
    asset("保険積立金",           P::Add, I::保険積立金,       kGuard),
    asset("貸倒引当金(固定資産)", P::Add, I::固産引当金,       kFree),
    asset("その他固定資産",       P::Add, I::その他固定資産,   kGuard),
    aggregate(asset("固定資産",   P::Add, I::固定資産,         kGuard),
              "有形固定資産,無形固定資産,投資有価証券,長期貸付金,保険積立金,"
              "貸倒引当金(固定資産),その他固定資産"),
    asset("繰延資産合計",         P::Add, I::繰延資産合計,     kGuard),
    aggregate(asset("繰延資産",   P::Add, I::繰延資産合計,     kGuard), "繰延資産合計"),

    claim("支払手形",             P::Add, I::支払手形,         kGuard),
    aggregate(claim("支払勘定",   P::Add, I::支払勘定,         kGuard),
              "支払手形,工事未払金,買掛金"),
    claim("工事未払金",           P::Add, I::工事未払金,       kGuard),
    claim("買掛金",               P::Add, I::買掛金,           kGuard),
    claim("未払金",               P::Add, I::未払金,           kGuard),
    claim("短期借入金",           P::Add, I::短期借入金,       kGuard),
    aggregate(claim("短期借入金.", P::Add, I::短期借入金,      kFree),
              "短期借入金,受取手形割引高"),
    claim("未成工事受入金",       P::Add, I::未成工事受入金,   kGuard),
    claim("引当金(流動負債)",     P::Add, I::引当金1,          kFree),
    // Slips collect in the journal amounts; the balance shown is the sheet's.
    claim("未払法人税等",         P::Add, I::仕訳未払法人税,   kGuard,
          {I::未払法人税等, I::None}),
    claim("その他流動負債",       P::Add, I::仕訳その他流動負債, kGuard,
          {I::その他流動負債, I::仕訳その他流動負債}),
    aggregate(claim("その他流動負債.", P::Add, I::仕訳その他流動負債, kFree,
                    {I::kpその他流動負債, I::仕訳その他流動負債}),
              "引当金(流動負債),未払法人税等,その他流動負債"),
    claim("長期借入金",           P::Add, I::長期借入金,       kGuard),
    aggregate(claim("長期借入金.", P::SplitLongTerm, I::長期借入金M, kFree),
              "長期借入金,社債"),
    claim("社債",                 P::Add, I::社債,             kGuard),
    claim("引当金(固定負債)",     P::Add, I::引当金2,          kFree),
    claim("その他固定負債",       P::Add, I::その他固定負債,   kGuard),
    aggregate(claim("固定負債",   P::Add, I::固定負債M,        kGuard),
              "長期借入金,社債,引当金(固定負債),その他固定負債"),
    claim("固定負債合計",         P::None, I::None,            kGuard, {I::固定負債合計, I::None}),
    claim("資本金",               P::Add, I::資本金,           kGuard),
    // Names with a sign but no item of their own: nothing to post, value 0.
    claim("資本勘定",             P::None, I::None,            kGuard),
    aggregate(claim("増減資",     P::Add, I::増減資,           kGuard),
              "資本金,資本準備金,利益準備金,任意積立金,自己株式"),
    claim("資本準備金",           P::Add, I::資本準備金,       kGuard),
    claim("法定準備金",           P::None, I::None,            kGuard),
    claim("任意積立金",           P::Add, I::任意積立金,       kGuard),
    claim("評価差額金",           P::Add, I::評価差額金,       kFree),
    claim("自己株式",             P::Add, I::自己株式,         kFree),
    claim("利益準備金",           P::Add, I::利益準備金,       kGuard),
    // Slips on it are remembered by the linkage memory, not in the sheet.
    claim("（債務免除益）",       P::None, I::None,            kFree,  {I::債務免除益, I::None}),
};
// clang-format on

}  // namespace

const BsAccount* findBsAccount(std::string_view name) {
  // Names compare byte for byte, so the trailing dots matter: "短期借入金" and "短期借入金." are separate
  // rows, as are "その他流動資産" and "その他流動資産.".
  const auto* it = std::find_if(std::begin(kAccounts), std::end(kAccounts),
                                [name](const BsAccount& a) { return a.name == name; });
  // The pointer points into the static array, so it stays valid for the program's lifetime.
  return it == std::end(kAccounts) ? nullptr : it;
}

std::span<const BsAccount> bsAccounts() {
  // The span views the static array itself; the table is not copied.
  return kAccounts;
}

}  // namespace qn::finance
