#include "finance/pl_accounts.h"

#include <algorithm>
#include <iterator>

namespace qn::finance {
namespace {

using I = PLItems;

template <PLMember m>
constexpr double read(const PLItems& i) {
  return i.*m;
}

// The side on which an amount increases the account.
enum class Up { Debit, Credit };

enum class Check {
  Balance,    // routed to the P/L, and a journal amount may not leave it negative
  RouteOnly,  // routed to the P/L, may go negative
  None,       // neither
};

template <PLMember target, PLMember parent = nullptr>
constexpr PLAccount posted(std::string_view name, Up up, Check check = Check::Balance) {
  PLAccount a;
  a.name = name;
  a.debit = up == Up::Debit ? 1 : -1;
  a.credit = -a.debit;
  a.target = target;
  a.parent = parent;
  a.value = &read<target>;
  a.routesToPL = check != Check::None;
  a.mayNotGoNegative = check == Check::Balance;
  return a;
}

// A name with a journal sign but nothing to post to and no balance.
constexpr PLAccount signOnly(std::string_view name, Up up) {
  PLAccount a;
  a.name = name;
  a.debit = up == Up::Debit ? 1 : -1;
  a.credit = -a.debit;
  return a;
}

// A name that only reports a balance.
constexpr PLAccount valueOnly(std::string_view name, PLValueFn value, Check check = Check::None) {
  PLAccount a;
  a.name = name;
  a.value = value;
  a.routesToPL = check != Check::None;
  a.mayNotGoNegative = check == Check::Balance;
  return a;
}

constexpr PLAccount stripOnly(std::string_view name, PLValueFn strip) {
  PLAccount a;
  a.name = name;
  a.strip = strip;
  return a;
}

constexpr PLAccount shows(PLAccount a, PLValueFn value) {
  a.value = value;
  return a;
}

constexpr PLAccount strips(PLAccount a, PLValueFn strip) {
  a.strip = strip;
  return a;
}

constexpr PLAccount rebased(PLAccount a, PLValueFn base, PLValueFn result) {
  a.postBase = base;
  a.postResult = result;
  return a;
}

constexpr PLAccount aggregate(PLAccount a, std::string_view members) {
  a.members = members;
  return a;
}

constexpr PLAccount extended(PLAccount a) {
  a.extended = true;
  return a;
}

constexpr double internalLabour(const PLItems& i) {
  return i.労務費 - i.うち労務外注費;
}
constexpr double expensesWithoutDepreciation(const PLItems& i) {
  return i.経費 - i.当期減価償却費;
}
constexpr double overheadsWithoutEntertainment(const PLItems& i) {
  return i.販売費及び一般管理費 - i.交際費;
}
// Financing cost as the break-even analysis sees it: other non-operating
// revenue counts with the costs.
constexpr double financingCostGross(const PLItems& i) {
  return i.その他の営業外収益 + i.支払利息割引料 + i.その他の営業外費用;
}
constexpr double financingCostNet(const PLItems& i) {
  return financingCostGross(i) - i.受取利息配当金;
}
constexpr double dividendsAndBonuses(const PLItems& i) {
  return i.配当金 + i.役員賞与;
}

constexpr std::string_view kLabourExpenseMembers =
    "労務費...,経費,販売費及び一般管理費,兼業売上原価";

// clang-format off
constexpr PLAccount kAccounts[] = {
    // Revenue and cost of sales.
    posted<&I::完成工事高>("完成工事高...", Up::Credit),
    posted<&I::完成工事高>("完成工事高", Up::Credit),
    posted<&I::兼業売上高>("兼業売上高", Up::Credit),
    posted<&I::材料費>("材料費", Up::Debit),
    strips(posted<&I::労務費>("労務費...", Up::Debit), &internalLabour),
    // The note alone: 労務費 already contains it.
    posted<&I::うち労務外注費>("（うち労務外注費）", Up::Debit),
    posted<&I::外注費>("外注費", Up::Debit),
    strips(posted<&I::経費>("経費", Up::Debit), &expensesWithoutDepreciation),
    posted<&I::兼業売上原価>("兼業売上原価", Up::Debit),
    strips(posted<&I::販売費及び一般管理費>("販売費及び一般管理費", Up::Debit),
           &overheadsWithoutEntertainment),

    // Non-operating and extraordinary items.
    posted<&I::受取利息配当金>("受取利息配当金", Up::Credit),
    posted<&I::その他の営業外収益>("その他営業外収益", Up::Credit),
    posted<&I::支払利息割引料>("支払利息割引料", Up::Debit),
    posted<&I::その他の営業外費用>("その他営業外費用", Up::Debit),
    posted<&I::特別利益>("特別利益", Up::Credit),
    posted<&I::特別損失>("特別損失", Up::Debit),

    // Taxes may go negative (a refund, a tax-effect credit).
    posted<&I::法人税住民税及び事業税>("法人税､住民税及び事業税", Up::Debit, Check::RouteOnly),
    posted<&I::法人税等調整額>("法人税等調整額", Up::Debit, Check::None),

    // Appropriation of the previous period's profit.
    posted<&I::中間配当額>("中間配当額", Up::Debit),
    posted<&I::配当金>("配当金", Up::Debit),
    posted<&I::役員賞与>("役員賞与", Up::Debit),
    posted<&I::利益準備金積立額>("利益準備金積立額", Up::Debit),
    posted<&I::任意積立金積立額>("任意積立金積立額", Up::Debit),
    posted<&I::中間配当に伴う利益準備金>("中間配当に伴う利益準備金", Up::Debit),
    posted<&I::積立金取崩額>("積立金取崩額", Up::Credit),

    // Appropriation of the base period's profit. Dividends and bonuses are
    // restated from the decided (F) amount each time, not accumulated, and
    // the posting answers the F amount itself.
    rebased(shows(posted<&I::配当金>("配当金（利益処分）", Up::Debit), &read<&I::配当金F>),
            &read<&I::配当金F>, &read<&I::配当金F>),
    rebased(shows(posted<&I::役員賞与>("役員賞与（利益処分）", Up::Debit), &read<&I::役員賞与F>),
            &read<&I::役員賞与F>, &read<&I::役員賞与F>),
    posted<&I::利益準備金積立額F>("利益準備金積立額（利益処分）", Up::Debit),
    posted<&I::任意積立金積立額F>("任意積立金積立額（利益処分）", Up::Debit),
    posted<&I::積立金取崩額F>("積立金取崩額（利益処分）", Up::Credit),

    // Notes: the note and the item that contains it move together.
    posted<&I::兼業商品仕入高, &I::兼業売上原価>("兼業商品仕入高", Up::Debit),
    posted<&I::兼業商品仕入高, &I::兼業売上原価>("（兼業商品仕入高）", Up::Debit),
    posted<&I::兼業材料費, &I::兼業売上原価>("兼業材料費", Up::Debit),
    posted<&I::兼業材料費, &I::兼業売上原価>("（兼業材料費）", Up::Debit),
    posted<&I::兼業外注加工費, &I::兼業売上原価>("兼業外注加工費", Up::Debit),
    posted<&I::兼業外注加工費, &I::兼業売上原価>("（兼業外注加工費）", Up::Debit),
    posted<&I::当期減価償却費, &I::経費>("当期減価償却実施額", Up::Debit),
    posted<&I::当期減価償却費, &I::経費>("（当期減価償却実施額）", Up::Debit),
    posted<&I::交際費, &I::販売費及び一般管理費>("交際費", Up::Debit),
    posted<&I::交際費, &I::販売費及び一般管理費>("（交際費）", Up::Debit),
    extended(posted<&I::役員報酬, &I::販売費及び一般管理費>("（役員報酬）", Up::Debit, Check::None)),
    posted<&I::引当金増減額>("引当金増減額", Up::Debit),
    posted<&I::受取手形割引高>("受取手形割引高", Up::Credit),

    // Aggregates of the navigators. Three report the detail item they stand
    // for rather than the aggregate they move.
    aggregate(posted<&I::流出原価>("流出原価", Up::Debit),
              "材料費,外注費,（うち労務外注費）,兼業商品仕入高,兼業材料費,兼業外注加工費"),
    aggregate(posted<&I::労経費>("内部原価", Up::Debit), kLabourExpenseMembers),
    aggregate(posted<&I::労経費>("労経費", Up::Debit), kLabourExpenseMembers),
    aggregate(shows(posted<&I::受取利息>("受取利息", Up::Credit), &read<&I::受取利息配当金>),
              "受取利息配当金"),
    aggregate(strips(shows(posted<&I::営業外費用>("営業外損益", Up::Credit),
                           &read<&I::その他の営業外収益>),
                     &read<&I::営業外費用>),
              "その他営業外収益,-その他営業外費用"),
    aggregate(posted<&I::特別損益>("特別損益", Up::Credit), "特別利益,-特別損失"),
    aggregate(shows(posted<&I::支払利息>("支払利息", Up::Debit), &read<&I::支払利息割引料>),
              "支払利息割引料"),
    // Restated from the plain dividends and bonuses, not accumulated.
    aggregate(rebased(posted<&I::配当賞与>("配当賞与", Up::Debit), &dividendsAndBonuses, nullptr),
              "配当金（利益処分）,役員賞与（利益処分）"),

    // Extended notes with a journal sign only: slips carry them to the B/S and the tax rows.
    extended(shows(signOnly("（社長借入金等）", Up::Debit), &read<&I::社長借入金等>)),
    extended(signOnly("（特別償却準備金）", Up::Debit)),
    extended(signOnly("（特別償却準備金積立額（利益処分））", Up::Debit)),
    extended(signOnly("（特別償却準備金取崩額（利益処分））", Up::Credit)),

    // Balances for the navigators and the break-even analysis.
    valueOnly("内部原価労務費", &internalLabour),
    valueOnly("兼業売上内部原価", &read<&I::兼業売上内部原価>, Check::RouteOnly),
    stripOnly("金融費用", &financingCostNet),
    stripOnly("金融費用..", &financingCostGross),
};
// clang-format on

constexpr bool namesAreUnique() {
  for (auto a = std::begin(kAccounts); a != std::end(kAccounts); ++a)
    for (auto b = a + 1; b != std::end(kAccounts); ++b)
      if (a->name == b->name) return false;
  return true;
}
static_assert(namesAreUnique(), "an account name may have one row only");

}  // namespace

const PLAccount* findPLAccount(std::string_view name) {
  const auto it = std::ranges::find(kAccounts, name, &PLAccount::name);
  return it == std::end(kAccounts) ? nullptr : &*it;
}

std::span<const PLAccount> plAccounts() {
  return kAccounts;
}

bool plAccountInItemSet(std::string_view name, bool extendedItemSet) {
  const PLAccount* a = findPLAccount(name);
  return a != nullptr && (extendedItemSet || !a->extended);
}

}  // namespace qn::finance
