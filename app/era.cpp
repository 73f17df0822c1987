#include "app/era.h"

namespace qn {

namespace {

// 平成31年5月1日, the first day of 令和.
constexpr int kLastHeisei = 31;
constexpr int kFirstReiwaMonth = 5;

}  // namespace

EraYear eraOf(int heiseiYear, int month, int /*day*/) {
  // 令和 began on the first day of a month, so the day never decides.
  const bool reiwa = heiseiYear > kLastHeisei ||
                     (heiseiYear == kLastHeisei && month >= kFirstReiwaMonth);
  if (!reiwa) return {kHeisei, heiseiYear};
  return {kReiwa, heiseiYear - kReiwaOffset};
}

std::optional<int> heiseiYearOf(std::string_view era, int year) {
  if (era == kHeisei) return year;
  if (era == kReiwa) return year == 0 ? 0 : year + kReiwaOffset;
  return std::nullopt;
}

std::string yearInEra(const EraYear& e) {
  return e.era == kReiwa && e.year == 1 ? std::string("元") : std::to_string(e.year);
}

std::string eraYearText(int heiseiYear, int month, int day) {
  const EraYear e = eraOf(heiseiYear, month, day);
  return e.year == 0 ? std::string(e.era) : std::string(e.era) + yearInEra(e);
}

}  // namespace qn
