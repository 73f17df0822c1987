/*
 * Turns periods of any length, newest first, into twelve-month years. It adds up month counts and
 * cuts at each multiple of 12, sharing a period that crosses a cut in proportion to its months.
 * splitPeriods makes three such years of completed works and averages them through
 * averageCompletedWorks. splitPL splits each P/L input item separately into two years, then
 * derives the totals with recomputePLTotals, which has to run after the inputs are filled.
 */
#include "keishin/period_split.h"

#include <algorithm>
#include <array>

#include "app/rounding.h"

namespace qn::keishin {

namespace {

// Splits into `count` years; a year the periods do not reach is left out of
// the result (the vector is shorter).
std::vector<double> splitYears(const std::vector<double>& v, const std::vector<int>& months,
                               int count) {
  std::vector<double> years;
  // Values or month counts beyond the shorter of the two lists are ignored.
  const std::size_t n = std::min(v.size(), months.size());
  std::size_t next = 0;
  int total = 0;
  double sum = 0;
  for (int i = 1; i <= count; ++i) {
    const int boundary = 12 * i;
    while (total < boundary && next < n) {
      total += months[next];
      sum += v[next];
      ++next;
    }
    // Once the periods run out before a boundary, later years are dropped, but earlier years are
    // kept.
    if (total < boundary) break;
    if (total == boundary) {
      years.push_back(sum);
      sum = 0;
    } else {
      // The last period added crosses the boundary: its months beyond it
      // belong to the next year.
      const std::size_t last = next - 1;
      // Example: months {6, 9} and values {60, 90}. The total reaches 15 past boundary 12, so
      // carried = 3/9 × 90 = 30, year 1 = 150 − 30 = 120, and 30 starts year 2. A zero-month
      // period carries nothing.
      const double carried =
          months[last] != 0 ? static_cast<double>(total - boundary) / months[last] * v[last] : 0;
      years.push_back(sum - carried);
      sum = carried;
    }
  }
  return years;
}

// The P/L input items: the figures a restated year is made of.
constexpr std::array kPLInputs = {
    &store::PLRecord::仕訳税,      &store::PLRecord::完成工事高, &store::PLRecord::兼業売上高, &store::PLRecord::材料費,
    &store::PLRecord::労務費, &store::PLRecord::うち労務外注費, &store::PLRecord::外注費,
    &store::PLRecord::経費, &store::PLRecord::兼業売上原価, &store::PLRecord::販売費及び一般管理費,
    &store::PLRecord::受取利息配当金, &store::PLRecord::その他の営業外収益,
    &store::PLRecord::支払利息割引料, &store::PLRecord::その他の営業外費用,
    &store::PLRecord::特別利益, &store::PLRecord::特別損失,
    &store::PLRecord::法人税住民税及び事業税, &store::PLRecord::法人税等調整額,
    &store::PLRecord::前期繰越利益, &store::PLRecord::調整額, &store::PLRecord::中間配当額,
    &store::PLRecord::中間配当に伴う利益準備金, &store::PLRecord::配当金,
    &store::PLRecord::役員賞与, &store::PLRecord::利益準備金積立額,
    &store::PLRecord::任意積立金積立額, &store::PLRecord::積立金取崩額,
    &store::PLRecord::兼業商品仕入高, &store::PLRecord::兼業外注加工費,
    &store::PLRecord::兼業材料費, &store::PLRecord::当期減価償却,
    &store::PLRecord::引当金増加額, &store::PLRecord::受取手形割引高, &store::PLRecord::役員報酬,
    &store::PLRecord::交際費, &store::PLRecord::社長借入金等,
    &store::PLRecord::特別償却準備金積立額, &store::PLRecord::特別償却準備金取崩額,
    &store::PLRecord::特別償却準備金};

}  // namespace

PeriodSplit splitPeriods(const std::vector<double>& v, const std::vector<int>& months,
                         std::int16_t choice) {
  PeriodSplit s;
  s.choice = choice;
  std::vector<double> years = splitYears(v, months, 3);
  if (years.size() < 3) return s;  // less than 36 months: nothing to average
  s.year1 = years[0];
  s.year2 = years[1];
  s.year3 = years[2];
  // The difference is taken against the newest period's own value.
  s.difference = s.year1 - (v.empty() ? 0 : v[0]);
  s.average = averageCompletedWorks(s, choice);
  return s;
}

double averageCompletedWorks(const PeriodSplit& s, std::int16_t choice) {
  // Example, choice 1 with years 100, 101 and 90: a = round(100.5) = 101, then round((202 + 90) /
  // 3) = round(97.33) = 97.
  const double y1 = maskRound(s.year1), y2 = maskRound(s.year2), y3 = maskRound(s.year3);
  if (choice == 1) {
    const double a = maskRound((y1 + y2) / 2);
    return maskRound((2 * a + y3) / 3);
  }
  if (choice == 0) return maskRound((y1 + y2) / 2);
  return 0;
}

void recomputePLTotals(store::PLRecord& r) {
  // Each total builds on the one computed before it, so these assignments must stay in this order.
  r.売上高計 = r.完成工事高 + r.兼業売上高;
  r.売上原価計 = r.材料費 + r.労務費 + r.外注費 + r.経費 + r.兼業売上原価;
  r.売上総利益合計 = r.売上高計 - r.売上原価計;
  r.営業利益 = r.売上総利益合計 - r.販売費及び一般管理費;
  r.経常利益 = r.営業利益 + r.受取利息配当金 + r.その他の営業外収益 - r.支払利息割引料 -
               r.その他の営業外費用;
  r.税引前当期利益 = r.経常利益 + r.特別利益 - r.特別損失;
  r.当期利益 = r.税引前当期利益 - r.法人税住民税及び事業税 - r.法人税等調整額;
  r.当期未処分利益 =
      r.当期利益 + r.前期繰越利益 - r.調整額 - r.中間配当額 - r.中間配当に伴う利益準備金;
  r.次期繰越利益 = r.当期未処分利益 - r.配当金 - r.役員賞与 - r.利益準備金積立額 -
                   r.任意積立金積立額 + r.積立金取崩額;
}

PLYears splitPL(const std::vector<store::PLRecord>& periods, const std::vector<int>& months) {
  PLYears out;
  for (auto member : kPLInputs) {
    std::vector<double> v;
    for (const auto& p : periods) v.push_back(p.*member);
    // Each item is split on its own, so every item gets the same month proration.
    std::vector<double> years = splitYears(v, months, 2);
    // A year that the periods do not reach leaves the item as the default record has it.
    if (years.size() > 0) out.year1.*member = years[0];
    if (years.size() > 1) out.year2.*member = years[1];
    // The difference is set for every item, even when no year was produced.
    out.difference.*member = out.year1.*member - (periods.empty() ? 0 : periods[0].*member);
  }
  recomputePLTotals(out.year1);
  recomputePLTotals(out.year2);
  return out;
}

}  // namespace qn::keishin
