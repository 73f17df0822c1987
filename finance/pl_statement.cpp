#include "finance/pl_statement.h"

#include "app/values.h"

namespace qn::finance {
namespace {

// Steps shared by both recomputations: from 経常利益 down to 当期未処分利益.
void profitAfterOrdinary(PLItems& v) {
  v.特別損益 = v.特別利益 - v.特別損失;
  v.税引前当期利益 = v.経常利益 + v.特別損益;
  v.当期利益 = v.税引前当期利益 - v.法人税住民税及び事業税 - v.法人税等調整額;
  v.当期未処分利益 =
      v.当期利益 + v.前期繰越利益 - v.調整額 - v.中間配当額 - v.中間配当に伴う利益準備金;
}

// What the period carries forward after its own appropriation (the F items,
// decided for this period's profit), as its stored record and the P/L sheet
// have it. The previous period's decision (the plain items, 配当賞与) is what
// the period paid out: it moves the cash flow, not this.
void carriedForward(PLItems& v) {
  v.次期繰越利益 = v.当期未処分利益 - v.配当金F - v.役員賞与F - v.利益準備金積立額F -
                   v.任意積立金積立額F + v.積立金取崩額F;
}

}  // namespace

void 損益計算書::PLAcction() {
  PLItems& v = v_;
  v.売上高計 = v.完成工事高 + v.兼業売上高;

  const double sideBusinessBreakdown = v.兼業商品仕入高 + v.兼業材料費 + v.兼業外注加工費;
  v.兼業売上内部原価 = v.兼業売上原価 - sideBusinessBreakdown;
  v.内部原価労務費 = v.労務費 - v.うち労務外注費;

  // Costs split into what leaves the firm and what it spends inside; the two
  // together include 販売費及び一般管理費, so their difference from sales is
  // operating profit, not the gross profit of the sheet.
  v.流出原価 = v.材料費 + v.外注費 + v.うち労務外注費 + sideBusinessBreakdown;
  v.労経費 = v.内部原価労務費 + v.経費 + v.販売費及び一般管理費 + v.兼業売上内部原価;
  v.売上原価計 = v.流出原価 + v.労経費;
  v.営業利益 = v.売上高計 - v.売上原価計;
  v.売上総利益合計 = v.営業利益;

  v.経常利益 = v.営業利益 + v.受取利息配当金 + v.その他の営業外収益 - v.支払利息割引料 -
               v.その他の営業外費用;
  v.受取利息 = v.受取利息配当金;
  v.支払利息 = v.支払利息割引料;
  v.営業外費用 = v.その他の営業外収益 - v.その他の営業外費用;

  profitAfterOrdinary(v);
  v.配当賞与 = v.配当金 + v.役員賞与;
  carriedForward(v);

  v.CashuFlow = v.当期利益 + v.調整額 + v.当期減価償却費 + v.引当金増減額 - v.配当金 - v.役員賞与;
  v.Z当期減価償却費 = v.当期減価償却費;
}

void 損益計算書::PLAcctionEx() {
  PLItems& v = v_;
  v.売上高計 = v.完成工事高 + v.兼業売上高;
  v.売上原価計 = v.流出原価 + v.労経費;
  v.営業利益 = v.売上高計 - v.売上原価計;
  // Taken from the details again: a posting to "営業外損益" does not reach here.
  v.営業外費用 = v.その他の営業外収益 - v.その他の営業外費用;
  v.経常利益 = v.営業利益 + v.受取利息 + v.営業外費用 - v.支払利息;
  profitAfterOrdinary(v);
  carriedForward(v);
  // 配当賞与 keeps what the navigator posted to it.
  v.CashuFlow = v.当期利益 + v.調整額 + v.当期減価償却費 + v.引当金増減額 - v.配当賞与;
}

double 損益計算書::PLKamokuAdd(std::string_view name, double amount, int sign) {
  const PLAccount* a = findPLAccount(name);
  if (a == nullptr || a->target == nullptr) return -1;
  const double change = amount * sign;
  if (a->postBase != nullptr)
    v_.*a->target = a->postBase(v_) + change;
  else
    v_.*a->target += change;
  if (a->parent != nullptr) v_.*a->parent += change;
  return a->postResult != nullptr ? a->postResult(v_) : v_.*a->target;
}

int 損益計算書::s加算減算Search(std::string_view name, int side) {
  const PLAccount* a = findPLAccount(name);
  if (a == nullptr) return 0;
  if (side == 0) return a->debit;
  if (side == 1) return a->credit;
  return 0;
}

std::string 損益計算書::nValueSearch(std::string_view name) const {
  const PLAccount* a = findPLAccount(name);
  if (a == nullptr || a->value == nullptr) return {};
  return formatNumber(a->value(v_), kAmountMask);
}

std::string 損益計算書::StripValueSearch(std::string_view name) const {
  const PLAccount* a = findPLAccount(name);
  if (a == nullptr) return {};
  const PLValueFn f = a->strip != nullptr ? a->strip : a->value;
  return f == nullptr ? std::string() : formatNumber(f(v_), kAmountMask);
}

bool 損益計算書::MainasCheck(std::string_view name) {
  const PLAccount* a = findPLAccount(name);
  return a != nullptr && a->routesToPL;
}

bool 損益計算書::sマイナス仕訳許可(std::string_view name) {
  const PLAccount* a = findPLAccount(name);
  return a != nullptr && a->mayNotGoNegative;
}

bool 損益計算書::PLMacroKamokuCheck(std::string_view name) {
  const PLAccount* a = findPLAccount(name);
  return a != nullptr && !a->members.empty();
}

std::string 損益計算書::PLMacroDstKamoku(std::string_view name) {
  const PLAccount* a = findPLAccount(name);
  return a == nullptr ? std::string() : std::string(a->members);
}

}  // namespace qn::finance
