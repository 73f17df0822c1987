// Twelve-month years made from periods of any length, newest first: the
// completed works of the evaluation are averaged over such years, and the
// P/L of a short period is restated as a twelve-month year.
#pragma once

#include <cstdint>
#include <vector>

#include "store/records.h"

namespace qn::keishin {

struct PeriodSplit {
  std::int16_t choice = 0;  // the averaging choice the split was made for
  double year1 = 0, year2 = 0, year3 = 0;
  double average = 0;     // averaged by the choice (see averageCompletedWorks)
  double difference = 0;  // year 1 − the base period's own amount
  bool operator==(const PeriodSplit&) const = default;
};

// Splits amounts v (newest first) with their month counts into three
// twelve-month years. A period that crosses a year boundary is shared in
// proportion to its months. Fewer than 36 months: every year is 0.
PeriodSplit splitPeriods(const std::vector<double>& v, const std::vector<int>& months,
                         std::int16_t choice);

// The average of a split by the choice: 1 = three years (the first two
// averaged, then weighted two to one with the third), 0 = two years, any
// other choice 0. Every step rounds to a whole number, halves away from zero.
double averageCompletedWorks(const PeriodSplit& split, std::int16_t choice);

// The P/L as twelve-month years: every input item of the records (newest
// first, with the month counts of the same periods) split into year 1 and
// year 2, their totals recomputed. A second year that the periods do not
// cover is empty; the first year stands on its own.
struct PLYears {
  store::PLRecord year1, year2, difference;  // difference = year 1 − the base period's record
};
PLYears splitPL(const std::vector<store::PLRecord>& periods, const std::vector<int>& months);

// The totals of a P/L record recomputed from its input items.
void recomputePLTotals(store::PLRecord& r);

}  // namespace qn::keishin
