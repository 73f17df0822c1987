/*
 * Wraps formatNumber with the program's fixed masks, first turning values that are not finite into
 * 0.
 */
#include "app/number_formats.h"

#include <cmath>

#include "app/values.h"

namespace qn {

namespace {
double finite(double v) {
  return std::isfinite(v) ? v : 0.0;
}
}  // namespace

std::string fmtMask(double v, std::string_view mask) {
  return formatNumber(finite(v), mask);
}

std::string fmtAmount(double v) {
  return fmtMask(v, kAmountMask);
}

std::string fmtThousandsCut(double v) {
  std::string s = fmtMask(v, "###,###,##0.00");
  if (s.size() >= 3) s.resize(s.size() - 3);
  // Worked case: -0.4 prints as "-0.40", the cut leaves "-0", and that becomes "0".
  if (s == "-0") s = "0";
  return s;
}

std::string fmtGrouped(double v) {
  return fmtMask(v, "#,##0");
}

std::string fmtFixed(double v, int decimals) {
  switch (decimals) {
    case 0:
      return fmtMask(v, "#0");
    case 1:
      return fmtMask(v, "#0.0");
    case 2:
      return fmtMask(v, "#0.00");
    // Any other count, negative ones included, uses three places.
    default:
      return fmtMask(v, "#0.000");
  }
}

std::string fmtPercent(double v, int decimals) {
  std::string s = fmtFixed(v, decimals);
  s.append(" %");
  return s;
}

double safeDivide(double a, double b) {
  if (b == 0) return 0;
  // A quotient that overflows, e.g. 1e308 / 1e-10, is infinite and also gives 0.
  const double q = a / b;
  return std::isfinite(q) ? q : 0.0;
}

}  // namespace qn
