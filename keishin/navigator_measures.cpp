/*
 * Builds the navigator's measure table from a fixed list of 25 items and spreads an amount over
 * counter accounts. makeMeasure turns one static row into a measure for one direction: the title
 * and side of that direction, and the counter accounts up to the first empty one.
 * buildNaviMeasures puts each item's increase at its own index and its decrease 25 places later,
 * then adjusts one counter of the depreciation decrease. naviMeasureIndex finds a title by linear
 * scan. distributeNaviAmount floors each share and gives what is left to a single account.
 */
#include "keishin/navigator_measures.h"

#include <cmath>
#include <cstddef>

namespace qn::keishin {

namespace {

// A counter account as listed in the static table; `false` marks one that starts switched off.
struct CounterRow {
  std::string_view account;
  bool enabled = true;
};

// Both directions of one item share the booked account and the counter list, and differ only in
// title and side.
struct ItemRow {
  std::string_view increase;
  std::int16_t increaseSide;
  std::string_view decrease;
  std::int16_t decreaseSide;
  std::string_view account;
  CounterRow counters[5];  // an empty account ends the list
};

// clang-format off
const ItemRow kItems[kNaviItemCount] = {
    {"完成工事高の増加", 0, "完成工事高の減少", 1, "完成工事高",
     {{"流出原価"}, {"内部原価"}, {"現金預金"}, {"受取勘定"}, {"未成工事支出金"}}},
    {"兼業売上高の増加", 0, "兼業売上高の減少", 1, "兼業売上高",
     {{"流出原価"}, {"現金預金"}, {"受取勘定"}}},
    {"流出原価の増加", 1, "流出原価の減少", 0, "流出原価",
     {{"現金預金"}, {"支払勘定"}, {"営業外収益", false}, {"特別損益", false}}},
    {"内部原価の増加", 1, "内部原価の減少", 0, "内部原価",
     {{"現金預金"}, {"支払勘定"}, {"営業外収益", false}, {"特別損益", false}}},
    {"受取利息の増加", 0, "受取利息の減少", 1, "受取利息", {{"現金預金"}}},
    {"支払利息の増加", 1, "支払利息の減少", 0, "支払利息", {{"現金預金"}}},
    {"営業外費用の減少", 0, "営業外収益の増加", 1, "その他営業外収益", {{"その他流動資産."}}},
    {"営業外費用の増加", 0, "営業外費用の減少", 1, "その他営業外費用", {{"その他流動資産."}}},
    {"特別利益の増加", 0, "特別利益の減少", 1, "特別利益", {{"現金預金"}}},
    {"特別損失の増加", 0, "特別損失の減少", 1, "特別損失", {{"現金預金"}}},
    {"配当賞与の増加", 1, "配当賞与の減少", 0, "配当賞与", {{"現金預金（利益処分）"}}},
    {"減価償却の増加", 1, "減価償却の減少", 0, "当期減価償却実施額", {{"内部原価"}}},
    {"受取勘定の増加", 1, "受取勘定の減少", 0, "受取勘定", {{"現金預金"}}},
    {"未成工事支出金の増加", 1, "未成工事支出金の減少", 0, "未成工事支出金", {{"現金預金"}}},
    {"その他流動資産の増加", 1, "その他流動資産の減少", 0, "その他流動資産.",
     {{"営業外収益", false}}},
    {"固定資産の増加", 1, "固定資産の減少", 0, "固定資産", {{"現金預金"}}},
    {"長期借入金の増加", 0, "長期借入金の減少", 1, "長期借入金.", {{"現金預金"}}},
    {"繰延資産の増加", 1, "繰延資産の減少", 0, "繰延資産", {{"現金預金"}}},
    {"支払勘定の増加", 0, "支払勘定の減少", 1, "支払勘定", {{"現金預金"}}},
    {"未成工事受入金の増加", 0, "未成工事受入金の減少", 1, "未成工事受入金",
     {{"現金預金"}, {"受取勘定"}}},
    {"短期借入金の増加", 0, "短期借入金の減少", 1, "短期借入金.", {{"現金預金"}}},
    {"その他流動負債の増加", 0, "その他流動負債の減少", 1, "その他流動負債.", {{"現金預金"}}},
    {"固定負債の増加", 0, "固定負債の減少", 1, "固定負債", {{"現金預金"}}},
    {"現預金の増加", 1, "現預金の減少", 0, "現金預金", {{"現金預金"}}},
    {"資本の増加", 0, "資本の減少", 1, "増減資", {{"現金預金"}}},
};
// clang-format on

constexpr int kDepreciationItem = 11;

// Only the title, side, line account and counters are set; mode, selection, weights, balances and
// amounts keep their defaults.
NaviMeasure makeMeasure(const ItemRow& row, bool decrease) {
  NaviMeasure m;
  m.title = std::string(decrease ? row.decrease : row.increase);
  m.side = decrease ? row.decreaseSide : row.increaseSide;
  m.line.account = std::string(row.account);
  for (const CounterRow& c : row.counters) {
    // Unused slots of `counters` hold an empty view, so a row with fewer than five counters ends
    // here.
    if (c.account.empty()) break;
    NaviCounter counter;
    counter.account = std::string(c.account);
    counter.enabled = c.enabled;
    m.counters.push_back(std::move(counter));
  }
  return m;
}

}  // namespace

NaviMeasureTable buildNaviMeasures() {
  NaviMeasureTable t;
  for (int i = 0; i < kNaviItemCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    t[k] = makeMeasure(kItems[k], false);
    // Decreases follow all increases, so item 11 (depreciation) has its increase at 11 and its
    // decrease at 36.
    t[k + kNaviItemCount] = makeMeasure(kItems[k], true);
  }
  // A smaller depreciation is not charged back to the internal costs unless
  // the user says so.
  NaviCounter& c = t[kDepreciationItem + kNaviItemCount].counters.front();
  // The counter switched off here is the first one of entry 36, which is the only counter of item
  // 11's row.
  c.enabled = false;
  c.weight = 1;
  return t;
}

// Returns the first matching index, or −1 when no title matches.
int naviMeasureIndex(const NaviMeasureTable& table, std::string_view title) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].title == title) return static_cast<int>(i);
  return -1;
}

std::vector<double> distributeNaviAmount(double amount, std::int16_t mode,
                                         const std::vector<double>& balances,
                                         const std::vector<double>& weights) {
  // The sign of `amount` is dropped, so a negative amount is spread exactly like its absolute
  // value.
  const double a = std::fabs(amount);
  const std::size_t n = balances.size();
  std::vector<double> shares(n, 0);
  if (n == 0) return shares;
  double sum = 0;
  for (double b : balances) sum += b;
  // Example, mode 1: amount 100 over balances {1, 1, 1} gives floor(33.33) = 33 each, so 99 is
  // handed out.
  for (std::size_t k = 0; k < n; ++k) {
    if (mode == 1)
      shares[k] =
          sum != 0 ? std::floor(balances[k] / sum * a) : balances[k] + a / static_cast<double>(n);
    else
      shares[k] = std::floor((k < weights.size() ? weights[k] : 0) * 0.01 * a);
  }
  double given = 0;
  for (double s : shares) given += s;
  // Ties keep the earlier index because the comparison is strict; when the balances sum to 0,
  // index 0 is used without comparing.
  std::size_t largest = 0;
  if (sum != 0)
    for (std::size_t k = 1; k < n; ++k)
      if (balances[k] > balances[largest]) largest = k;
  // In the example, the remaining 1 goes to index 0, giving {34, 33, 33}; in weight mode, weights
  // below 100 in total leave their gap to this account.
  shares[largest] += a - given;
  return shares;
}

}  // namespace qn::keishin
