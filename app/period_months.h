// The number of months of a fiscal period, from its first and last day as
// the company tab holds them (Heisei era years).
#pragma once

#include <optional>

namespace qn {

struct PeriodDates {
  int startYear = 0, startMonth = 0, startDay = 0;  // era year, month, first day
  int endYear = 0, endMonth = 0, endDay = 0;        // era year, month, last day
};

// Nothing when any of the six parts is 0 (the period is not filled in yet,
// so the months shown stay as they are). Otherwise the months from the
// first to the last day: the first m (1 … 13) for which "first day + m
// months − 1 day" falls in the last day's month gives m, or m − 1 / m + 1
// when the last day is earlier / later than that date. A date that cannot
// be formed, a period longer than twelve months or a last day that no m
// reaches give 0.
std::optional<int> periodMonths(const PeriodDates& d);

}  // namespace qn
