// The balance sheet's items and the one table of account names that the
// name-based operations of 貸借対照表 read: which item a posting moves, the
// signs of a debit and a credit, whether a posting may leave the account
// negative, whether the name is an aggregate and which accounts it stands for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qn::finance {

// Every figure a 貸借対照表 holds, in thousands of yen. Allowances
// (貸倒引当金, 固産引当金) and 自己株式 are held negative.
// clang-format off
enum class BsItem : std::uint8_t {
  None,  // no item: an account without a posting target or value
  // current assets
  現預金, 受取手形, 完成工事未収入金, 売掛金, 有価証券, 未成工事支出金, 短期貸付金, その他流動資産,
  貸倒引当金, 流動資産合計,
  // fixed and deferred assets; 土地 is a note already inside 有形固定資産
  有形固定資産, 土地, 無形固定資産, 投資有価証券, 長期貸付金, 保険積立金, その他固定資産, 固産引当金,
  固定資産合計, 固定資産, 繰延資産合計, 資産合計,
  // current liabilities; その他流動負債 is the base, without the journal amount
  支払手形, 工事未払金, 買掛金, 短期借入金, 未払金, 未払法人税等, 未成工事受入金, 引当金1,
  その他流動負債, 流動負債合計,
  // fixed liabilities
  長期借入金, 社債, 引当金2, その他固定負債, 固定負債合計, 固定負債, 負債合計,
  // capital
  資本金, 資本準備金, 利益準備金, 任意積立金, 当期末処分利益, 評価差額金, 自己株式, 資本合計,
  自己資本額, 負債資本合計, 債務免除益,
  // journal and linkage amounts of the tax-related liabilities
  仕訳その他流動負債, 仕訳未払法人税, kpその他流動負債, Naviその他流動資産,
  // aggregates of the navigators
  受取勘定, 支払勘定, kその他流動資産, 長期借入金M, 固定負債M, 増減資,
};
// clang-format on
inline constexpr std::size_t kBsItemCount = static_cast<std::size_t>(BsItem::増減資) + 1;

// How BsKamokuAdd moves an account.
enum class BsPosting : std::uint8_t {
  None,           // the name has a sign but no posting target
  Add,            // amount × sign onto `target`
  SplitLongTerm,  // "長期借入金.": spread over 長期借入金 and 社債 by their shares
};

struct BsAccount {
  std::string_view name;  // exact text, compared byte for byte
  std::int8_t debit = 0;  // sign of an amount on the debit side
  std::int8_t credit = 0;
  BsPosting posting = BsPosting::None;
  BsItem target = BsItem::None;
  // The account's balance (what nValueSearch shows and BsKamokuAdd answers):
  // the sum of these items; when both are None, the target; with no target, 0.
  std::array<BsItem, 2> value{BsItem::None, BsItem::None};
  bool mayNotGoNegative = false;  // journal slips are checked against the balance
  bool aggregate = false;
  std::string_view members;  // detail accounts of an aggregate, "," between them
};

// Every account name the balance sheet answers to; nullptr for any other name.
const BsAccount* findBsAccount(std::string_view name);

// The whole table, assets first, in the order the accounts are listed.
std::span<const BsAccount> bsAccounts();

}  // namespace qn::finance
