/*
 * Reads local time afresh on each call and gives it either as a numeric Date or as text made by
 * strftime.
 */
#include "app/clock.h"

#include <cstdlib>
#include <ctime>

namespace qn {

namespace {
std::tm localNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

Date SystemClock::today() const {
  std::tm tm = localNow();
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string SystemClock::shortDateText() const {
  std::tm tm = localNow();
  const char* fmt = std::getenv("QNORDE_SHORT_DATE_FORMAT");
  char buf[64];
  // An empty variable counts as unset; text longer than 64 bytes makes strftime return 0, which
  // gives an empty string.
  std::size_t n = std::strftime(buf, sizeof buf, (fmt && *fmt) ? fmt : "%Y/%m/%d", &tm);
  return std::string(buf, n);
}

}  // namespace qn
