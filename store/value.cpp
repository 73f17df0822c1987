/*
 * Converts a stored Value to text, a real or an integer; null converts to "" or 0.
 */
#include "store/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qn::store {

std::string asText(const Value& v) {
  if (auto s = std::get_if<std::string>(&v)) return *s;
  if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (auto d = std::get_if<double>(&v)) {
    char buf[40];
    // Fifteen significant digits: 1500.0 gives "1500", 0.1 gives "0.1" and 1e20 gives "1e+20".
    std::snprintf(buf, sizeof buf, "%.15g", *d);
    return buf;
  }
  return {};
}

double asDouble(const Value& v) {
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto s = std::get_if<std::string>(&v)) {
    // The leading number of the text; nothing numeric reads as 0.
    const char* begin = s->c_str();
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    // "12abc" reads as 12; "inf", or an overflowing "1e999", reads as 0.
    return (end == begin || !std::isfinite(d)) ? 0.0 : d;
  }
  return 0.0;
}

std::int64_t asInteger(const Value& v) {
  if (auto i = std::get_if<std::int64_t>(&v)) return *i;
  double d = asDouble(v);
  if (!std::isfinite(d)) return 0;
  // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<std::int64_t>(std::llround(d));
}

}  // namespace qn::store
