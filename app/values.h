// Small stateless helpers shared by the whole program: reading typed numbers,
// mask formatting, text fields, era dates, period labels and width wrapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn {

class Clock;

// Reads a typed amount. Never fails: text that is not a number gives the
// leading numeric part of its digits, "." and "-" ("+" skipped), or 0.
double parseAmount(std::string_view text);

// Reads a 16-bit integer. Fractions round half to even; a scanned value over
// 32767 gives 0.
std::int16_t parseShort(std::string_view text);

struct NumberCheck {
  bool valid = false;
  double value = 0;
};
// The check made before typed amounts are accepted. A number beyond the
// double range is not valid: no field can hold it.
NumberCheck validateNumber(std::string_view text);

// The n-th field (from 1) of text split at sep; empty when there are fewer.
// With cutAtBlank the field is cut before its first full-width blank, or else
// its first half-width blank, unless that blank is the field's first character.
std::string fieldOf(std::string_view text, int n, std::string_view sep, bool cutAtBlank);
int countSeparators(std::string_view text, std::string_view sep);

// The text without leading and trailing blanks (space, tab, full-width space).
std::string_view trimBlanks(std::string_view text);

// The number of characters of UTF-8 text; nothing when it is not valid UTF-8.
std::optional<std::size_t> utf8Length(std::string_view text);

// Names (tables, file names, titles) compared without regard to the case of
// ASCII letters.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Text before the first "."; the whole text when there is none.
std::string baseName(std::string_view fileName);

// The largest amount (thousands of yen, either sign) any input field takes:
// nine digits, what the program's amount fields show. Every field, grid,
// navigator and command-line option holds to this one limit.
inline constexpr double kInputLimit = 999'999'999;
// The mask of every amount the program shows: whole thousands of yen with
// separators.
inline constexpr std::string_view kAmountMask = "###,###,##0";

// "ｼﾐｭﾚｰｼｮﾝ-" + the number with at least three digits ("000" mask; a number
// over 999 prints in full). store::DataSetTitle reads titles back.
inline constexpr std::string_view kSimulationTitlePrefix = "ｼﾐｭﾚｰｼｮﾝ-";
std::string simulationTitle(int number);

// Heisei year of a western year; with two-digit years (fourDigitYear false)
// y > 50 means 19yy, else 20yy.
int heiseiYear(int year, bool fourDigitYear);

struct HeiseiToday {
  int year = 0;
  std::string yearText;   // 平成15年
  std::string monthText;  // 4月
  std::string dayText;    // 1日
};
// Today's date in the era form, from the first three fields of the clock's
// system short date.
HeiseiToday todayHeisei(const Clock& clock);

// Period labels, n = 1 for the base period.
std::string periodLabel2Line(int n);
std::string periodLabel(int n);
std::string periodLabelBasisDate(int n);
std::string periodLabelShort(int n);

// Width in bytes of the Shift-JIS (CP932) form of the text; characters that
// CP932 cannot hold count as two bytes.
int sjisWidth(std::string_view text);

// Whole texts between UTF-8 and Shift-JIS (CP932), as the program's CSV
// files are written. Nothing when a character has no form in the target
// (or the bytes are not text of the source encoding).
std::optional<std::string> utf8ToCp932(std::string_view utf8);
std::optional<std::string> cp932ToUtf8(std::string_view cp932);
// Whether the bytes are well-formed UTF-8 holding a character beyond ASCII:
// a file in UTF-8 rather than in the program's Shift-JIS.
bool looksLikeUtf8(std::string_view bytes);

// Wraps text (UTF-8) in place so that no line exceeds width Shift-JIS bytes,
// breaking before "(" / "（" and after "。". Returns the line count.
int wrapByWidth(int width, std::string& text);

// Formats a number with one of the program's masks ("###,###,##0",
// "#0.00", "000", ...). Rounds half away from zero to the mask's decimals.
std::string formatNumber(double value, std::string_view mask);

}  // namespace qn
