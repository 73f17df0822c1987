// The keishin navigator's measures (勘定の増減): one entry per item and
// direction, each naming the account it books and the counter accounts an
// amount can be spread over, and the rule that spreads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn::keishin {

inline constexpr int kNaviItemCount = 25;
inline constexpr int kNaviMeasureCount = 2 * kNaviItemCount;
inline constexpr std::size_t kNaviMaxCounters = 10;

// The message of a measure without an enabled counter account.
inline constexpr std::string_view kNaviNoCounterMessage = "おかしい仕訳け";

// One counter account of a measure.
struct NaviCounter {
  std::string account;
  bool enabled = true;
  double weight = 0;   // percent, for a distribution mode other than 1
  double balance = 0;  // read when the measure is posted
  double amount = 0;   // the share it received
  bool operator==(const NaviCounter&) const = default;
};

// The measure's own line.
struct NaviItemLine {
  std::string account;
  double amount = 0;    // |step| of the last posting
  double balance = 0;   // the item's balance handed in with the last posting
  double total = 0;     // running total of the postings within the group
  double previous = 0;  // the item's balance before the group's first posting
  bool operator==(const NaviItemLine&) const = default;
};

struct NaviMeasure {
  std::string title;
  std::int16_t selected = 0;
  std::int16_t side = 0;  // 1: the item is booked on the debit side, 0: on the credit side
  NaviItemLine line;
  std::int16_t mode = 1;  // 1: in proportion to the balances; else by weight
  std::vector<NaviCounter> counters;
  bool operator==(const NaviMeasure&) const = default;
};

using NaviMeasureTable = std::array<NaviMeasure, kNaviMeasureCount>;

// The table as the navigator builds it when it opens: entry = item + 25 ×
// direction (0 increase, 1 decrease), distribution mode 1, amounts 0.
NaviMeasureTable buildNaviMeasures();

// The entry with that title; −1 for a title no entry has. "営業外費用の減少"
// is the title of two entries (6 and 32): the first one is answered.
int naviMeasureIndex(const NaviMeasureTable& table, std::string_view title);

// Spreads |amount| over accounts with these balances (mode 1) or weights in
// percent (any other mode). Mode 1: share = floor(balance ÷ sum × |amount|),
// or balance + |amount| ÷ count when the balances sum to 0. Otherwise share =
// floor(weight × 0.01 × |amount|). What the shares leave of |amount| goes to
// the first account with the largest balance (the first account when the
// balances sum to 0). Empty input gives empty output.
std::vector<double> distributeNaviAmount(double amount, std::int16_t mode,
                                         const std::vector<double>& balances,
                                         const std::vector<double>& weights);

}  // namespace qn::keishin
