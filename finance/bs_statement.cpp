#include "finance/bs_statement.h"

#include "app/rounding.h"

namespace qn::finance {

namespace {

using store::BSRecord;

// The stored row's columns of the input items. Several columns keep older
// names: 現貯金 is 現金預金, 未完工事… are 未成工事…, そのた差額 is
// 評価差額金, and 当期末処分利益 is written with 末.
struct Column {
  BsItem item;
  double BSRecord::*column;
};
// clang-format off
constexpr Column kInputColumns[] = {
    {BsItem::現預金, &BSRecord::現貯金},
    {BsItem::受取手形, &BSRecord::受取手形},
    {BsItem::完成工事未収入金, &BSRecord::完成工事未収入金},
    {BsItem::売掛金, &BSRecord::売掛金},
    {BsItem::有価証券, &BSRecord::有価証券},
    {BsItem::未成工事支出金, &BSRecord::未完工事支出金},
    {BsItem::短期貸付金, &BSRecord::短期貸付金},
    {BsItem::その他流動資産, &BSRecord::その他流動資産},
    {BsItem::貸倒引当金, &BSRecord::貸倒引当金},
    {BsItem::有形固定資産, &BSRecord::有形固定資産},
    {BsItem::土地, &BSRecord::土地},
    {BsItem::無形固定資産, &BSRecord::無形固定資産},
    {BsItem::投資有価証券, &BSRecord::投資有価証券},
    {BsItem::長期貸付金, &BSRecord::長期貸付金},
    {BsItem::保険積立金, &BSRecord::保険積立金},
    {BsItem::その他固定資産, &BSRecord::その他固定資産},
    {BsItem::固産引当金, &BSRecord::引当金固定資産},
    {BsItem::繰延資産合計, &BSRecord::繰延資産合計},
    {BsItem::支払手形, &BSRecord::支払手形},
    {BsItem::工事未払金, &BSRecord::工事未払金},
    {BsItem::買掛金, &BSRecord::買掛金},
    {BsItem::短期借入金, &BSRecord::短期借入金},
    {BsItem::未払金, &BSRecord::未払金},
    {BsItem::未払法人税等, &BSRecord::未払法人税等},
    {BsItem::未成工事受入金, &BSRecord::未完工事受入金},
    {BsItem::引当金1, &BSRecord::引当金1},
    {BsItem::その他流動負債, &BSRecord::その他流動負債},
    {BsItem::長期借入金, &BSRecord::長期借入金},
    {BsItem::社債, &BSRecord::社債},
    {BsItem::引当金2, &BSRecord::引当金2},
    {BsItem::その他固定負債, &BSRecord::その他固定負債},
    {BsItem::資本金, &BSRecord::資本金},
    {BsItem::資本準備金, &BSRecord::資本準備金},
    {BsItem::利益準備金, &BSRecord::利益準備金},
    {BsItem::任意積立金, &BSRecord::任意積立金},
    {BsItem::当期末処分利益, &BSRecord::当期末処分利益},
    {BsItem::評価差額金, &BSRecord::そのた差額},
    {BsItem::自己株式, &BSRecord::自己株式},
    {BsItem::債務免除益, &BSRecord::債務免除益},
};
// The totals, written but never read: a load recomputes them.
constexpr Column kTotalColumns[] = {
    {BsItem::流動資産合計, &BSRecord::流動資産合計},
    {BsItem::固定資産合計, &BSRecord::固定資産合計},
    {BsItem::資産合計, &BSRecord::資産合計},
    {BsItem::流動負債合計, &BSRecord::流動負債合計},
    {BsItem::固定負債合計, &BSRecord::固定負債合計},
    {BsItem::負債合計, &BSRecord::負債合計},
    {BsItem::資本合計, &BSRecord::資本合計},
    {BsItem::負債資本合計, &BSRecord::負債資本合計},
};
// clang-format on

}  // namespace

void 貸借対照表::loadFrom(const BSRecord& record) {
  v_ = {};
  for (const auto& c : kInputColumns) set(c.item, record.*c.column);
  // A simulation keeps the その他流動資産 it was created with; a row that has
  // none (real data, older files) uses its own その他流動資産.
  set(BsItem::Naviその他流動資産,
      record.連動_流動資産 != 0 ? record.連動_流動資産 : record.その他流動資産);
  BsAcction();
}

void 貸借対照表::writeTo(BSRecord& record) const {
  for (const auto& c : kInputColumns) record.*c.column = at(c.item);
  for (const auto& c : kTotalColumns) record.*c.column = at(c.item);
  record.有形固定資産計 = p有形固定資産計();
}

void 貸借対照表::p未払法人税等(double v) {
  set(BsItem::未払法人税等, v);
  recomputeOtherCurrentLiabilities();
}

void 貸借対照表::pその他流動負債(double v) {
  set(BsItem::その他流動負債, v);
  recomputeOtherCurrentLiabilities();
}

// The journal amount stays out: it reaches the totals only when the linkage
// writes a new base その他流動負債.
void 貸借対照表::recomputeOtherCurrentLiabilities() {
  set(BsItem::kpその他流動負債,
      at(BsItem::引当金1) + at(BsItem::その他流動負債) + at(BsItem::未払法人税等));
}

void 貸借対照表::BsAcction() {
  using I = BsItem;
  set(I::kその他流動資産,
      at(I::Naviその他流動資産) + at(I::有価証券) + at(I::貸倒引当金) + at(I::短期貸付金));
  // Allowances are negative and are added.
  set(I::流動資産合計, at(I::現預金) + at(I::受取手形) + at(I::完成工事未収入金) +
                           at(I::短期貸付金) + at(I::売掛金) + at(I::有価証券) +
                           at(I::未成工事支出金) + at(I::その他流動資産) + at(I::貸倒引当金));
  // 土地 is inside 有形固定資産 and is not added again.
  set(I::固定資産合計, at(I::有形固定資産) + at(I::無形固定資産) + at(I::投資有価証券) +
                           at(I::長期貸付金) + at(I::保険積立金) + at(I::固産引当金) +
                           at(I::その他固定資産));
  set(I::固定資産, at(I::固定資産合計));
  set(I::資産合計, at(I::流動資産合計) + at(I::固定資産合計) + at(I::繰延資産合計));

  recomputeOtherCurrentLiabilities();
  set(I::流動負債合計, at(I::支払手形) + at(I::工事未払金) + at(I::買掛金) + at(I::未払金) +
                           at(I::短期借入金) + at(I::未成工事受入金) + at(I::kpその他流動負債));
  set(I::固定負債M, at(I::引当金2) + at(I::その他固定負債));
  set(I::長期借入金M, at(I::長期借入金) + at(I::社債));
  set(I::固定負債合計, at(I::長期借入金M) + at(I::固定負債M));
  set(I::固定負債, at(I::固定負債合計));
  set(I::負債合計, at(I::流動負債合計) + at(I::固定負債合計));

  // 自己株式 is negative and is added.
  set(I::資本合計, at(I::資本金) + at(I::資本準備金) + at(I::利益準備金) + at(I::任意積立金) +
                       at(I::当期末処分利益) + at(I::評価差額金) + at(I::自己株式));
  set(I::自己資本額, at(I::資本合計));
  set(I::負債資本合計, at(I::負債合計) + at(I::資本合計));

  set(I::受取勘定, at(I::受取手形) + at(I::完成工事未収入金) + at(I::売掛金));
  set(I::支払勘定, at(I::支払手形) + at(I::工事未払金) + at(I::買掛金));
  set(I::増減資, 0);
}

// The detail items are left as they are; the aggregates stand for them. The
// capital change of the navigators counts here, and the journal amount of
// その他流動負債 counts too.
void 貸借対照表::BsAcctionEx() {
  using I = BsItem;
  set(I::流動資産合計,
      at(I::現預金) + at(I::未成工事支出金) + at(I::kその他流動資産) + at(I::受取勘定));
  set(I::資産合計, at(I::流動資産合計) + at(I::固定資産) + at(I::繰延資産合計));
  set(I::kpその他流動負債,
      at(I::引当金1) + at(I::その他流動負債) + at(I::未払法人税等) + at(I::仕訳その他流動負債));
  set(I::流動負債合計, at(I::支払勘定) + at(I::未払金) + at(I::短期借入金) + at(I::未成工事受入金) +
                           at(I::kpその他流動負債));
  set(I::負債合計, at(I::流動負債合計) + at(I::固定負債M) + at(I::長期借入金M));
  set(I::資本合計, at(I::資本金) + at(I::資本準備金) + at(I::利益準備金) + at(I::任意積立金) +
                       at(I::当期末処分利益) + at(I::増減資) + at(I::評価差額金) + at(I::自己株式));
  set(I::負債資本合計, at(I::負債合計) + at(I::資本合計));
}

// Each of the two takes its share of the old aggregate, both shares taken before
// the change. With no share to go by (both 0, or an aggregate of 0
// not yet recomputed) the change is halved between them.
void 貸借対照表::splitLongTerm(double change) {
  using I = BsItem;
  const double loans = at(I::長期借入金);
  const double bonds = at(I::社債);
  const double oldTotal = at(I::長期借入金M);
  if ((loans != 0 || bonds != 0) && oldTotal != 0) {
    set(I::長期借入金M, oldTotal + change);
    set(I::長期借入金, loans + change * (loans / oldTotal));
    set(I::社債, bonds + change * (bonds / oldTotal));
    return;
  }
  set(I::長期借入金, loans + change / 2);
  set(I::社債, bonds + change / 2);
  set(I::長期借入金M, at(I::長期借入金) + at(I::社債));
}

double 貸借対照表::balanceOf(const BsAccount& account) const {
  if (account.value[0] == BsItem::None && account.value[1] == BsItem::None) {
    return account.target == BsItem::None ? 0.0 : at(account.target);
  }
  double sum = 0;
  for (BsItem i : account.value) {
    if (i != BsItem::None) sum += at(i);
  }
  return sum;
}

double 貸借対照表::BsKamokuAdd(std::string_view name, double amount, int sign) {
  const BsAccount* account = findBsAccount(name);
  if (account == nullptr) return -1;
  const double change = amount * sign;
  switch (account->posting) {
    case BsPosting::None:
      return -1;
    case BsPosting::Add:
      ref(account->target) += change;
      break;
    case BsPosting::SplitLongTerm:
      splitLongTerm(change);
      break;
  }
  return balanceOf(*account);
}

int 貸借対照表::s加算減算Search(std::string_view name, int side) {
  const BsAccount* account = findBsAccount(name);
  if (account == nullptr) return 0;
  if (side == 0) return account->debit;
  if (side == 1) return account->credit;
  return 0;
}

double 貸借対照表::nValueSearch(std::string_view name) const {
  const BsAccount* account = findBsAccount(name);
  return account == nullptr ? 0.0 : maskRound(balanceOf(*account));
}

bool 貸借対照表::sマイナス仕訳許可(std::string_view name) {
  const BsAccount* account = findBsAccount(name);
  return account != nullptr && account->mayNotGoNegative;
}

bool 貸借対照表::BsMacroKamokuCheck(std::string_view name) {
  const BsAccount* account = findBsAccount(name);
  return account != nullptr && account->aggregate;
}

std::string 貸借対照表::BsMacroDstKamoku(std::string_view name) {
  const BsAccount* account = findBsAccount(name);
  return account == nullptr ? std::string() : std::string(account->members);
}

void recomputeBsTotals(BSRecord& record) {
  貸借対照表 bs;
  bs.loadFrom(record);
  bs.writeTo(record);
}

}  // namespace qn::finance
