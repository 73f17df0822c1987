// Number display masks as the old program wrote them: "0" always prints a
// digit, "#" only a significant one, a "," anywhere in the whole part groups
// by thousands, and the places after "." fix the decimals. The program's
// masks hold nothing else; other characters are ignored.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "app/rounding.h"
#include "app/values.h"

namespace qn {

namespace {

bool isPlaceholder(char c) {
  return c == '0' || c == '#';
}

struct Mask {
  bool grouped = false;
  bool hasPoint = false;
  int minWhole = 0;     // whole digits always printed: from the first "0" on
  int decimals = 0;     // places the value is rounded to
  int minDecimals = 0;  // places printed even when zero: up to the last "0"
};

Mask readMask(std::string_view mask) {
  Mask m;
  const auto point = mask.find('.');
  const std::string_view whole = mask.substr(0, point);
  m.grouped = whole.find(',') != std::string_view::npos;
  bool zeroSeen = false;
  for (char c : whole) {
    if (c == '0') zeroSeen = true;
    if (isPlaceholder(c) && zeroSeen) ++m.minWhole;
  }
  if (point != std::string_view::npos) {
    m.hasPoint = true;
    for (char c : mask.substr(point + 1)) {
      if (!isPlaceholder(c)) continue;
      ++m.decimals;
      if (c == '0') m.minDecimals = m.decimals;
    }
  }
  return m;
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string formatNumber(double value, std::string_view mask) {
  char buf[400];
  if (!std::isfinite(value)) {
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
  }
  const Mask m = readMask(mask);
  const double rounded = roundHalfAwayFromZero(value, m.decimals);

  // Shortest text of the rounded magnitude: exactly its decimal digits.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(rounded), std::chars_format::fixed);
  const std::string text(buf, r.ptr);
  const auto point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);

  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (static_cast<int>(whole.size()) < m.minWhole) {
    whole.insert(0, static_cast<std::size_t>(m.minWhole) - whole.size(), '0');
  }
  fraction.resize(static_cast<std::size_t>(m.decimals), '0');
  while (static_cast<int>(fraction.size()) > m.minDecimals && fraction.back() == '0') {
    fraction.pop_back();
  }

  // A value that rounds to zero shows no sign.
  const bool showsDigit = (whole + fraction).find_first_of("123456789") != std::string::npos;
  std::string out = value < 0 && showsDigit ? "-" : "";
  out += m.grouped ? groupThousands(whole) : whole;
  if (m.hasPoint) out += '.' + fraction;
  return out;
}

}  // namespace qn
