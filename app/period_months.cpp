#include "app/period_months.h"

namespace qn {
namespace {

// Era years become western years by this offset (平成1年 = 1989).
constexpr int kHeiseiOffset = 1988;

bool isLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

struct Date {
  int y = 0, m = 0, d = 0;
};

bool formable(const Date& x) {
  return x.m >= 1 && x.m <= 12 && x.d >= 1 && x.d <= daysInMonth(x.y, x.m);
}

// Calendar month arithmetic: a day past the end of the target month becomes
// its last day (31 January + 1 month = 28 or 29 February).
Date addMonths(const Date& x, int months) {
  const int index = x.y * 12 + (x.m - 1) + months;
  Date r{index / 12, index % 12 + 1, x.d};
  if (r.d > daysInMonth(r.y, r.m)) r.d = daysInMonth(r.y, r.m);
  return r;
}

Date dayBefore(const Date& x) {
  if (x.d > 1) return {x.y, x.m, x.d - 1};
  if (x.m > 1) return {x.y, x.m - 1, daysInMonth(x.y, x.m - 1)};
  return {x.y - 1, 12, 31};
}

}  // namespace

std::optional<int> periodMonths(const PeriodDates& p) {
  if (p.startYear == 0 || p.startMonth == 0 || p.startDay == 0 || p.endYear == 0 ||
      p.endMonth == 0 || p.endDay == 0)
    return std::nullopt;
  const Date start{p.startYear + kHeiseiOffset, p.startMonth, p.startDay};
  const Date end{p.endYear + kHeiseiOffset, p.endMonth, p.endDay};
  if (!formable(start) || !formable(end)) return 0;
  for (int m = 1; m <= 13; ++m) {
    const Date last = dayBefore(addMonths(start, m));
    if (last.y != end.y || last.m != end.m) continue;
    const int months = end.d == last.d ? m : (end.d < last.d ? m - 1 : m + 1);
    return months > 12 ? 0 : months;
  }
  return 0;
}

}  // namespace qn
