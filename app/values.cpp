#include "app/values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "app/clock.h"
#include "app/era.h"
#include "app/rounding.h"

namespace qn {

namespace {

constexpr std::string_view kFullWidthBlank = "\u3000";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the blank (space, tab or full-width space) at text[i], or 0.
std::size_t blankAt(std::string_view text, std::size_t i) {
  if (text[i] == ' ' || text[i] == '\t') return 1;
  return text.substr(i).starts_with(kFullWidthBlank) ? kFullWidthBlank.size() : 0;
}


// Value of "[-]digits[.digits]" (at least one digit). A magnitude beyond the
// double range is no number; one too small for it is 0.
std::optional<double> readPlain(const std::string& plain) {
  double value = 0;
  auto r =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
  if (r.ec == std::errc()) return value;
  if (r.ec == std::errc::result_out_of_range) {
    const std::string_view whole = std::string_view(plain).substr(0, plain.find('.'));
    if (whole.find_first_of("123456789") == std::string_view::npos) return 0.0;
  }
  return std::nullopt;
}

// The typed-number form of a Japanese system: blanks (space, tab, full-width
// space) around it, one leading "+" or "-", digits with "," thousands
// separators, "." as the decimal point. As the old conversion did, a "," may
// follow any digit of the whole part ("1,2,34" reads 1234). No currency
// sign, parentheses, exponent, trailing sign or full-width digits.
std::optional<std::string> localePlain(std::string_view text) {
  text = trimBlanks(text);
  std::string plain;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool digitSeen = false;
  bool pointSeen = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      plain += c;
      digitSeen = true;
    } else if (c == ',' && digitSeen && !pointSeen) {
      continue;
    } else if (c == '.' && !pointSeen) {
      plain += c;
      pointSeen = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digitSeen) return std::nullopt;
  return plain;
}

std::optional<double> localeNumber(std::string_view text) {
  const auto plain = localePlain(text);
  return plain ? readPlain(*plain) : std::nullopt;
}

// Whether the typed number's magnitude is beyond the double range (some 310
// digits or more): readPlain has no value for it, and the fallback scan
// would read it as 0.
bool beyondDoubleRange(std::string_view text) {
  const auto plain = localePlain(text);
  if (!plain) return false;
  double value = 0;
  const auto r = std::from_chars(plain->data(), plain->data() + plain->size(), value,
                                 std::chars_format::fixed);
  return r.ec == std::errc::result_out_of_range && !readPlain(*plain);
}

// The fallback of a failed conversion: from the first character, collect
// digits, "-" and (when allowed) "."; skip "+"; stop at anything else.
std::string scanNumberChars(std::string_view text, bool allowPoint) {
  std::string kept;
  for (char c : text) {
    if (c == '+') continue;
    if (isDigit(c) || c == '-' || (allowPoint && c == '.')) {
      kept += c;
    } else {
      break;
    }
  }
  return kept;
}

// The leading "[-]digits[.digits]" of the collected characters; 0 when there
// is none or it is beyond the double range.
double leadingValue(std::string_view kept) {
  std::string plain;
  std::size_t i = 0;
  if (i < kept.size() && kept[i] == '-') plain += kept[i++];
  while (i < kept.size() && isDigit(kept[i])) plain += kept[i++];
  if (i < kept.size() && kept[i] == '.') {
    plain += kept[i++];
    while (i < kept.size() && isDigit(kept[i])) plain += kept[i++];
  }
  if (plain.find_first_of("0123456789") == std::string::npos) return 0;
  return readPlain(plain).value_or(0);
}

}  // namespace

double parseAmount(std::string_view text) {
  if (text.empty()) return 0;
  if (auto value = localeNumber(text)) return *value;
  return leadingValue(scanNumberChars(text, true));
}

std::int16_t parseShort(std::string_view text) {
  if (text.empty()) return 0;
  if (auto value = localeNumber(text)) {
    const double whole = roundHalfEven(*value);
    if (whole >= -32768 && whole <= 32767) return static_cast<std::int16_t>(whole);
  }
  // "." ends the fallback scan, so the collected text is a whole number.
  const double scanned = leadingValue(scanNumberChars(text, false));
  if (scanned > 32767 || scanned < -32768) return 0;
  return static_cast<std::int16_t>(scanned);
}

NumberCheck validateNumber(std::string_view text) {
  const std::string_view trimmed = trimBlanks(text);
  if (trimmed.empty()) return {};
  // The characters are checked from the text's own start, so a leading blank
  // fails the check while trailing blanks are never looked at.
  if (blankAt(text, 0) > 0) return {};
  bool pointSeen = false;
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    if (isDigit(c) || c == ',') continue;
    if (c == '.' && !pointSeen) {
      pointSeen = true;
      continue;
    }
    if ((c == '-' || c == '+') && i == 0) continue;
    return {};
  }
  // A number no double holds is refused like any other amount too large
  // for its field; read as 0 it would pass every limit.
  if (beyondDoubleRange(trimmed)) return {};
  return {true, parseAmount(text)};
}

int countSeparators(std::string_view text, std::string_view sep) {
  if (sep.empty()) return 0;
  int count = 0;
  for (auto at = text.find(sep); at != std::string_view::npos;
       at = text.find(sep, at + sep.size())) {
    ++count;
  }
  return count;
}

std::string fieldOf(std::string_view text, int n, std::string_view sep, bool cutAtBlank) {
  if (n < 1 || countSeparators(text, sep) < n - 1) return {};
  std::size_t start = 0;
  for (int k = 1; k < n; ++k) start = text.find(sep, start) + sep.size();
  std::string_view field = text.substr(start);
  if (!sep.empty()) field = field.substr(0, field.find(sep));
  if (cutAtBlank) {
    auto blank = field.find(kFullWidthBlank);
    if (blank == std::string_view::npos) blank = field.find(' ');
    if (blank != std::string_view::npos && blank > 0) field = field.substr(0, blank);
  }
  return std::string(field);
}

std::string baseName(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.find('.')));
}

std::string simulationTitle(int number) {
  return std::string(kSimulationTitlePrefix) + formatNumber(number, "000");
}

int heiseiYear(int year, bool fourDigitYear) {
  if (fourDigitYear) return year - 1988;
  return year > 50 ? year - 88 : year + 12;
}

HeiseiToday todayHeisei(const Clock& clock) {
  const std::string date = clock.shortDateText();
  const std::string_view sep =
      date.find('/') == std::string::npos && date.find('-') != std::string::npos ? "-" : "/";
  // A four-digit year loses its 2000; a two-digit one is taken as 20yy.
  int year = parseShort(fieldOf(date, 1, sep, false));
  if (year > 2000) year -= 2000;
  year += 12;
  HeiseiToday today;
  today.year = year;
  const int month = parseShort(fieldOf(date, 2, sep, false));
  // Heisei years keep their two digits; 令和 years are written as they are.
  const EraYear era = eraOf(year, month);
  today.yearText = era.era == kHeisei ? std::string(kHeisei) + formatNumber(year, "00") + "年"
                                      : eraYearText(year, month) + "年";
  today.monthText = formatNumber(month, "#0") + "月";
  today.dayText = formatNumber(parseShort(fieldOf(date, 3, sep, false)), "#0") + "日";
  return today;
}

namespace {

// Suffixes naming period n before the base period (n = 2 … 10).
constexpr std::string_view kPeriodsBefore[] = {"前期",       "前々期",       "前々々期",
                                               "前々々々期", "前々々々々期", "６期前",
                                               "７期前",     "８期前",       "９期前"};

std::string periodsBefore(int n) {
  if (n >= 2 && n <= 10) return std::string(kPeriodsBefore[n - 2]);
  return formatNumber(n, "00") + "期前";
}

}  // namespace

std::string periodLabel2Line(int n) {
  return n == 1 ? "基準決算" : "基準決算の\r\n" + periodsBefore(n);
}

std::string periodLabel(int n) {
  return n == 1 ? "基準決算" : "基準決算の" + periodsBefore(n);
}

std::string periodLabelBasisDate(int n) {
  return n == 1 ? "審査基準日" : periodLabel(n);
}

std::string periodLabelShort(int n) {
  return n == 1 ? "基準決算" : periodsBefore(n);
}

std::string_view trimBlanks(std::string_view text) {
  std::size_t n = 0;
  while (!text.empty() && (n = blankAt(text, 0)) > 0) text.remove_prefix(n);
  while (!text.empty()) {
    if (text.back() == ' ' || text.back() == '\t') {
      text.remove_suffix(1);
    } else if (text.ends_with(kFullWidthBlank)) {
      text.remove_suffix(kFullWidthBlank.size());
    } else {
      break;
    }
  }
  return text;
}

std::optional<std::size_t> utf8Length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80           ? 1
                            : (c >> 5) == 0x6  ? 2
                            : (c >> 4) == 0xE  ? 3
                            : (c >> 3) == 0x1E ? 4
                                               : 0;
    if (len == 0 || i + len > s.size()) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return std::nullopt;
    i += len;
  }
  return count;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace qn
