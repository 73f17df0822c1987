#include "app/rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace qn {

namespace {

// Every rule rounds the decimal text a number prints as (15 significant
// digits, as the old program's number formatting saw it), never the binary
// value: 2.675 is stored as 2.67499999…, yet prints and rounds as 2.675.
// Fifteen digits also absorb the noise of sums such as 0.1 + 0.2.
constexpr int kDigits = 15;

enum class Halves { AwayFromZero, ToEven };

double roundDecimal(double value, int decimals, Halves halves) {
  if (!std::isfinite(value) || value == 0) return value == 0 ? 0.0 : value;
  decimals = std::clamp(decimals, -400, 400);

  // "d.dddddddddddddde±x": the digits and the power of ten of the first one.
  char buf[64];
  auto printed = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                               std::chars_format::scientific, kDigits - 1);
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, buf + 1 + kDigits);
  const char* expText = buf + 2 + kDigits;  // just after the 'e'
  if (*expText == '+') ++expText;
  int exponent = 0;
  std::from_chars(expText, printed.ptr, exponent);

  // Index of the last digit kept; the digit after it decides.
  const int last = exponent + decimals;
  if (last >= kDigits - 1) return value;  // nothing printed beyond the places
  if (last < -1) return 0.0;              // below half a unit of the last place

  std::string kept = digits.substr(0, static_cast<std::size_t>(last + 1));
  const char next = digits[static_cast<std::size_t>(last + 1)];
  bool up = next > '5';
  if (next == '5') {
    if (halves == Halves::AwayFromZero) {
      up = true;
    } else {
      const bool exactHalf =
          digits.find_first_not_of('0', static_cast<std::size_t>(last + 2)) == std::string::npos;
      const char lastKept = kept.empty() ? '0' : kept.back();
      up = !exactHalf || (lastKept - '0') % 2 == 1;
    }
  }
  if (up) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) {
      kept[static_cast<std::size_t>(i)] = '0';
    }
    if (i >= 0) {
      ++kept[static_cast<std::size_t>(i)];
    } else {
      kept.insert(kept.begin(), '1');
    }
  }
  if (kept.find_first_not_of('0') == std::string::npos) return 0.0;

  // The kept digits are a whole number of units of the last place.
  const std::string text = kept + "e" + std::to_string(-decimals);
  double magnitude = 0;
  auto read = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (read.ec != std::errc()) return value;
  return value < 0 ? -magnitude : magnitude;
}

}  // namespace

double roundHalfAwayFromZero(double value, int decimals) {
  return roundDecimal(value, decimals, Halves::AwayFromZero);
}

double roundHalfEven(double value, int decimals) {
  return roundDecimal(value, decimals, Halves::ToEven);
}

double maskRound(double value) {
  return roundHalfAwayFromZero(value, 0);
}

double cutToThousands(double value) {
  // The two-decimal text is cut at its point, so truncation follows rounding;
  // "+ 0.0" keeps a cut of -0.4 from reading back as -0.
  return std::trunc(roundHalfAwayFromZero(value, 2)) + 0.0;
}

double integerPart(double value) { return std::floor(value); }

}  // namespace qn
