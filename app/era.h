// Era years. The data files keep every year as a Heisei year, also past the
// end of the era (平成38 is 2026), and every rule that compares dates relies
// on that. What the user reads and types is the era of the date itself: a
// date from 1 May 2019 (平成31年5月1日 = 令和元年5月1日) is 令和, an earlier
// one 平成.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qn {

inline constexpr std::string_view kHeisei = "平成";
inline constexpr std::string_view kReiwa = "令和";
// 令和 year + 30 = the stored Heisei year.
inline constexpr int kReiwaOffset = 30;

struct EraYear {
  std::string_view era = kHeisei;
  int year = 0;  // within the era; 0: not entered
};

// The era of a stored year. A month of 0 (not known) reads as the start of
// the year; a day of 0 as the start of the month. Years up to 0 stay 平成.
EraYear eraOf(int heiseiYear, int month = 0, int day = 0);

// The stored Heisei year of `year` in `era` ("平成" or "令和"); nothing for
// another era name.
std::optional<int> heiseiYearOf(std::string_view era, int year);

// The year within its era as a date writes it: "元" for the first year of
// 令和, else the number ("8", "30").
std::string yearInEra(const EraYear& e);

// "令和8", "令和元" (the first year of 令和), "平成30": the era and the year as
// a date writes them before "年". A year of 0 gives the era alone.
std::string eraYearText(int heiseiYear, int month = 0, int day = 0);

}  // namespace qn
