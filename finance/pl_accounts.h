// The profit-and-loss items and the one table of account names that the
// name-based operations of 損益計算書 read: which items a posting moves, the
// signs of a debit and a credit, the balance a name reports, and the flags
// the journal and the navigators ask for. Every list of names these
// operations know is a column of this table, never a chain of comparisons.
#pragma once

#include <span>
#include <string_view>

namespace qn::finance {

// Every figure one 損益計算書 holds, in thousands of yen, never rounded.
struct PLItems {
  // Input items, as entered or loaded.
  double 完成工事高 = 0, 兼業売上高 = 0;
  double 材料費 = 0, 労務費 = 0;
  double うち労務外注費 = 0;  // already inside 労務費
  double 外注費 = 0, 経費 = 0, 兼業売上原価 = 0, 販売費及び一般管理費 = 0;
  double 受取利息配当金 = 0, その他の営業外収益 = 0, 支払利息割引料 = 0, その他の営業外費用 = 0;
  double 特別利益 = 0, 特別損失 = 0;
  double 法人税住民税及び事業税 = 0;  // "法人税､住民税及び事業税"; the tax linkage overwrites it
  double 法人税等調整額 = 0;  // may be negative
  double 前期繰越利益 = 0, 調整額 = 0, 中間配当額 = 0, 中間配当に伴う利益準備金 = 0;

  // Appropriation: the plain items hold the previous period's decision (what
  // this period pays out), the F items the base period's own (what its
  // 次期繰越利益 follows).
  double 配当金 = 0, 役員賞与 = 0, 利益準備金積立額 = 0, 任意積立金積立額 = 0, 積立金取崩額 = 0;
  double 配当金F = 0, 役員賞与F = 0, 利益準備金積立額F = 0, 任意積立金積立額F = 0,
         積立金取崩額F = 0;

  double 仕訳_法人税 = 0;  // tax carried by journal slips; not stored
  double 仕訳税調整 = 0;   // column 仕訳税

  // Notes ("うち" items): each is already contained in the item named beside it.
  double 兼業商品仕入高 = 0, 兼業材料費 = 0, 兼業外注加工費 = 0;  // in 兼業売上原価
  double 当期減価償却費 = 0;                                      // in 経費
  double 受取手形割引高 = 0, 引当金増減額 = 0;
  double 役員報酬 = 0, 交際費 = 0;  // in 販売費及び一般管理費
  double 社長借入金等 = 0;
  double 特別償却準備金積立額 = 0, 特別償却準備金取崩額 = 0, 特別償却準備金 = 0;

  // Computed by PLAcction / PLAcctionEx only.
  double 売上高計 = 0, 兼業売上内部原価 = 0, 内部原価労務費 = 0;
  double 売上原価計 = 0;      // 流出原価 + 労経費: includes 販売費及び一般管理費
  double 売上総利益合計 = 0;  // equal to 営業利益
  double 営業利益 = 0, 経常利益 = 0, 特別損益 = 0, 税引前当期利益 = 0, 当期利益 = 0;
  double 当期未処分利益 = 0, 配当賞与 = 0, 次期繰越利益 = 0, Z当期減価償却費 = 0;

  // Aggregates of the navigators: computed by PLAcction, moved by postings to
  // their aggregate names, read by PLAcctionEx.
  double 流出原価 = 0, 労経費 = 0, 受取利息 = 0, 支払利息 = 0;
  double 営業外費用 = 0;  // その他営業外収益 − その他営業外費用, a net revenue despite its name
  double CashuFlow = 0;
};

using PLMember = double PLItems::*;
using PLValueFn = double (*)(const PLItems&);

struct PLAccount {
  std::string_view name;  // exact text, compared byte for byte
  // The sign with which an amount on that side changes the account; both 0
  // for a name that is no journal account.
  int debit = 0;
  int credit = 0;
  // What PLKamokuAdd moves: amount × sign onto `target` and onto the item
  // the note is contained in. No target: the name is not posted.
  PLMember target = nullptr;
  PLMember parent = nullptr;
  // When set, the posting is not accumulated: target := postBase + amount × sign.
  PLValueFn postBase = nullptr;
  // When set, what PLKamokuAdd answers instead of the target's new value.
  PLValueFn postResult = nullptr;
  PLValueFn value = nullptr;      // nValueSearch; null: nValueSearch does not know the name
  PLValueFn strip = nullptr;      // StripValueSearch net of notes; null: as `value`
  bool routesToPL = false;        // MainasCheck
  bool mayNotGoNegative = false;  // sマイナス仕訳許可: journal amounts are checked
  bool extended = false;          // shown only with the extended item set (TestCode)
  std::string_view members;       // non-empty for an aggregate: its detail accounts, ","-joined
};

// The row of an account name; nullptr for a name the P/L does not know.
const PLAccount* findPLAccount(std::string_view name);

// The whole table.
std::span<const PLAccount> plAccounts();

// Whether the name is a P/L account under the item set: the extended ones
// ("（役員報酬）", "（社長借入金等）", the special-depreciation reserve names)
// only when the extended item set is on. The statement itself always holds
// and posts them; this is for account lists.
bool plAccountInItemSet(std::string_view name, bool extendedItemSet);

}  // namespace qn::finance
