/*
 * Covers the value helpers: reading amounts and short integers from text, validating numbers,
 * splitting fields, era years and labels, Shift JIS width, line wrapping and number masks. Each
 * test walks a table and reports the failing input. The date tests pin "today" through FixedClock.
 */
#include "app/values.h"

#include <gtest/gtest.h>

#include <string>

#include "app/clock.h"
#include "app/era.h"

namespace qn {
namespace {

// A typed number may carry separators anywhere among its digits, a sign, a point and surrounding
// blanks, including the full-width blank. Anything else falls back to a scan from the first
// character. So " 12abc" gives 0 because the blank stops the scan, "1,234abc" gives 1 because the
// comma stops it, and "1+2" gives 12 because the plus is skipped.
TEST(ParseAmount, ReadsTypedNumbersAndFallsBackToTheLeadingNumber) {
  // Both texts lie beyond what a double holds, one above its range and one below it, and each must
  // read as 0.
  const std::string manyNines(400, '9');
  const std::string tinyFraction = "0." + std::string(400, '0') + "1";
  const struct {
    std::string text;
    double expected;
  } cases[] = {
      // Typed numbers: separators, sign, point, blanks around.
      {"1,234", 1234},
      {"1,2,34", 1234},
      {"1,234,", 1234},
      {"+5", 5},
      {"-1,234.5", -1234.5},
      {"  -1,234.5  ", -1234.5},
      {"\t7\t", 7},
      {"\u300012\u3000", 12},
      {".5", 0.5},
      {"5.", 5},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      // Fallback: the leading number of the digits, "." and "-" scanned from
      // the first character, "+" skipped.
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"12 34", 12},
      {" 12abc", 0},
      {"1,234abc", 1},
      {"1.2.3", 1.2},
      {"1-2", 1},
      {"+-3", -3},
      {"1+2", 12},
      {"-.5x", -0.5},
      {"1e5", 1},
      {"¥1,000", 0},
      {"(100)", 0},
      {",5", 0},
      {"-", 0},
      {".", 0},
      {"--1", 0},
      {"\xff\xfe-12", 0},
      {"12\xff", 12},
      {manyNines, 0},
      {manyNines + "x", 0},
      {tinyFraction, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(parseAmount(c.text), c.expected) << c.text;
}

TEST(ParseShort, RoundsHalvesToEvenAndRejectsWhatIsOutOfRange) {
  const struct {
    std::string text;
    int expected;
  } cases[] = {
      {"", 0},
      {"-7", -7},
      {"12.5", 12},
      {"13.5", 14},
      {"-12.5", -12},
      {"12.51", 13},
      {"1,000", 1000},
      {" 7 ", 7},
      {"+5", 5},
      {"32767", 32767},
      {"-32768", -32768},
      {"-32768.5", -32768},
      {"40000", 0},
      {"-32769", 0},
      {"99999999999999999999999", 0},
      // Rounds to 32768, out of range; the fallback scan stops at the ".".
      {"32767.5", 32767},
      {"12abc", 12},
      {"2.5x", 2},
      {"-", 0},
      {"abc", 0},
      {"1-2", 1},
      {"+-3", -3},
  };
  for (const auto& c : cases) EXPECT_EQ(parseShort(c.text), c.expected) << c.text;
}

// There is no fallback here. Blanks may only trail, a sign may only lead, and at most one point is
// allowed; full-width digits or a currency sign refuse the text. The value is checked only for
// valid texts.
TEST(ValidateNumber, AcceptsOnlyDigitsSignPointAndSeparators) {
  const struct {
    std::string text;
    bool valid;
    double value;
  } cases[] = {
      {"12 ", true, 12}, {"12\u3000", true, 12}, {"-1,000.5", true, -1000.5},
      {"+3", true, 3},   {"1,2,3", true, 123},   {"0.25", true, 0.25},
      {" 12", false, 0}, {"\u300012", false, 0}, {"1.2.3", false, 0},
      {"1-2", false, 0}, {"3+", false, 0},       {"--1", false, 0},
      {"", false, 0},    {"   ", false, 0},      {"1 2", false, 0},
      {"12a", false, 0}, {"１２", false, 0},     {"¥100", false, 0},
  };
  for (const auto& c : cases) {
    const NumberCheck check = validateNumber(c.text);
    EXPECT_EQ(check.valid, c.valid) << c.text;
    if (c.valid) {
      EXPECT_DOUBLE_EQ(check.value, c.value) << c.text;
    }
  }
}

// Beyond the double range there is no value to check against a limit: such
// a number is refused, not read as 0. Below it, a magnitude is merely 0.
TEST(ValidateNumber, RefusesANumberBeyondTheDoubleRange) {
  const struct {
    std::string text;
    bool valid;
    double value;
  } cases[] = {
      {std::string(310, '9'), false, 0},
      {"-1" + std::string(400, '0') + ".5", false, 0},
      {"1,000" + std::string(320, '0'), false, 0},
      {"1" + std::string(308, '0'), true, 1e308},
      {"0." + std::string(400, '0') + "1", true, 0},
  };
  for (const auto& c : cases) {
    const NumberCheck check = validateNumber(c.text);
    EXPECT_EQ(check.valid, c.valid) << c.text.size() << " characters";
    EXPECT_EQ(check.value, c.value) << c.text.size() << " characters";
  }
}

// Fields count from 1; 0 or a number past the last field gives "", and an empty separator returns
// the whole text. With the cut flag the field ends at its full-width blank if it has one,
// otherwise at its first half-width blank. A blank found at the field's start leaves the field
// whole, even with a later blank.
TEST(FieldOf, TakesTheNthFieldAndCutsAtTheFirstBlank) {
  const struct {
    std::string text;
    int n;
    std::string sep;
    bool cut;
    std::string expected;
  } cases[] = {
      {"2003/04/01", 1, "/", false, "2003"},
      {"2003/04/01", 2, "/", false, "04"},
      {"2003/04/01", 3, "/", false, "01"},
      {"2003/04/01", 4, "/", false, ""},
      {"2003/04/01", 0, "/", false, ""},
      {"a,,b", 2, ",", false, ""},
      {"a,,b", 3, ",", false, "b"},
      {"a::b::c", 2, "::", false, "b"},
      {"abc", 1, "", false, "abc"},
      // Cut flag: a full-width blank wins over an earlier half-width one.
      {"山田　太郎 様", 1, "/", true, "山田"},
      {"山 田　太郎", 1, "/", true, "山 田"},
      {"山田 太郎", 1, "/", true, "山田"},
      {"k=value pair=x", 2, "=", true, "value"},
      {"k=value pair=x", 2, "=", false, "value pair"},
      // A blank at the field's start does not cut it.
      {"　山田 太郎", 1, "/", true, "　山田 太郎"},
      {" lead", 1, "/", true, " lead"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fieldOf(c.text, c.n, c.sep, c.cut), c.expected)
        << c.text << " field " << c.n << " at '" << c.sep << "'";
  }
}

// "aaaa" holds "aa" twice when matches may not overlap, where overlapping matches would count
// three; an empty separator counts 0.
TEST(CountSeparators, CountsNonOverlappingOccurrences) {
  EXPECT_EQ(countSeparators("2003/04/01", "/"), 2);
  EXPECT_EQ(countSeparators("a::b::c", "::"), 2);
  EXPECT_EQ(countSeparators("aaaa", "aa"), 2);
  EXPECT_EQ(countSeparators("abc", "/"), 0);
  EXPECT_EQ(countSeparators("abc", ""), 0);
}

TEST(BaseName, IsTheTextBeforeTheFirstPoint) {
  EXPECT_EQ(baseName("Q_Norde.jmb"), "Q_Norde");
  EXPECT_EQ(baseName("old.backup.mdb"), "old");
  EXPECT_EQ(baseName("JvGrp"), "JvGrp");
  EXPECT_EQ(baseName(".jmb"), "");
}

TEST(SimulationTitle, HasAtLeastThreeDigits) {
  EXPECT_EQ(simulationTitle(0), "ｼﾐｭﾚｰｼｮﾝ-000");
  EXPECT_EQ(simulationTitle(7), "ｼﾐｭﾚｰｼｮﾝ-007");
  EXPECT_EQ(simulationTitle(42), "ｼﾐｭﾚｰｼｮﾝ-042");
  EXPECT_EQ(simulationTitle(1234), "ｼﾐｭﾚｰｼｮﾝ-1234");
}

// A four-digit year counts from 1989 as year 1, so 2003 is 15. Two-digit years map as the rows
// show: 3 gives 15, 50 gives 62, 89 gives 1 and 99 gives 11.
TEST(HeiseiYear, TwoDigitYearsPivotAtFifty) {
  const struct {
    int year;
    bool fourDigits;
    int expected;
  } cases[] = {
      {1989, true, 1}, {2003, true, 15}, {2019, true, 31}, {3, false, 15},
      {0, false, 12},  {50, false, 62},  {89, false, 1},   {99, false, 11},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(heiseiYear(c.year, c.fourDigits), c.expected) << c.year << " " << c.fourDigits;
  }
}

// year stays the Heisei count even after the era change, so 2026 gives 38. yearText switches to 令和
// from 1 May 2019 and writes its first year as 元. Month and day lose their leading zeros, and
// two-digit years and "-" separators read alike.
TEST(TodayHeisei, ReadsTheShortDateInEitherYearForm) {
  const struct {
    std::string shortDate;
    int year;
    std::string yearText, monthText, dayText;
  } cases[] = {
      {"2003/04/01", 15, "平成15年", "4月", "1日"},  {"03/04/01", 15, "平成15年", "4月", "1日"},
      {"2003-4-1", 15, "平成15年", "4月", "1日"},    {"2019/12/31", 31, "令和元年", "12月", "31日"},
      {"2001/10/09", 13, "平成13年", "10月", "9日"}, {"2019/04/30", 31, "平成31年", "4月", "30日"},
      {"2019/05/01", 31, "令和元年", "5月", "1日"},  {"2026/12/14", 38, "令和8年", "12月", "14日"},
  };
  for (const auto& c : cases) {
    const HeiseiToday today = todayHeisei(FixedClock({}, c.shortDate));
    EXPECT_EQ(today.year, c.year) << c.shortDate;
    EXPECT_EQ(today.yearText, c.yearText) << c.shortDate;
    EXPECT_EQ(today.monthText, c.monthText) << c.shortDate;
    EXPECT_EQ(today.dayText, c.dayText) << c.shortDate;
  }
}

// Stored years stay Heisei; from 1 May 2019 the era shown is 令和.
TEST(EraYears, ShownInTheEraOfTheDate) {
  const struct {
    int heisei, month;
    std::string_view era;
    int year;
    const char* text;
  } cases[] = {
      {30, 12, kHeisei, 30, "平成30"}, {31, 4, kHeisei, 31, "平成31"}, {31, 5, kReiwa, 1, "令和元"},
      {31, 0, kHeisei, 31, "平成31"},  {32, 1, kReiwa, 2, "令和2"},     {38, 3, kReiwa, 8, "令和8"},
      {1, 1, kHeisei, 1, "平成1"},     {0, 0, kHeisei, 0, "平成"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const EraYear e = eraOf(c.heisei, c.month);
    EXPECT_EQ(e.era, c.era);
    EXPECT_EQ(e.year, c.year);
    EXPECT_EQ(eraYearText(c.heisei, c.month), c.text);
    // heiseiYearOf must undo eraOf for every row. Reiwa years map back by adding 30, so 令和7 gives
    // 37, while 昭和 is not known and gives nullopt. Month 0 stays Heisei, and Heisei year 0 shows
    // just "平成".
    EXPECT_EQ(heiseiYearOf(e.era, e.year), c.heisei);
  }
  EXPECT_EQ(heiseiYearOf(kReiwa, 7), 37);
  EXPECT_EQ(heiseiYearOf(kHeisei, 7), 7);
  EXPECT_EQ(heiseiYearOf("昭和", 7), std::nullopt);
}

// The suffix changes form with n: repeated 前 up to 6, full-width digits from 7, then ASCII digits
// from 11, exactly as the table gives them.
TEST(PeriodLabels, NameEachPeriodBeforeTheBase) {
  const struct {
    int n;
    std::string suffix;  // what follows "基準決算の" and stands alone as the short label
  } cases[] = {
      {2, "前期"},         {3, "前々期"},  {4, "前々々期"}, {5, "前々々々期"},
      {6, "前々々々々期"}, {7, "６期前"},  {8, "７期前"},   {9, "８期前"},
      {10, "９期前"},      {11, "11期前"}, {12, "12期前"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(periodLabel2Line(c.n), "基準決算の\r\n" + c.suffix) << c.n;
    EXPECT_EQ(periodLabel(c.n), "基準決算の" + c.suffix) << c.n;
    EXPECT_EQ(periodLabelBasisDate(c.n), "基準決算の" + c.suffix) << c.n;
    EXPECT_EQ(periodLabelShort(c.n), c.suffix) << c.n;
  }
}

TEST(PeriodLabels, NameTheBasePeriod) {
  EXPECT_EQ(periodLabel2Line(1), "基準決算");
  EXPECT_EQ(periodLabel(1), "基準決算");
  EXPECT_EQ(periodLabelBasisDate(1), "審査基準日");
  EXPECT_EQ(periodLabelShort(1), "基準決算");
}

// ASCII and half-width katakana take one byte and other CP932 characters two. Characters outside
// CP932 and each stray byte count two, so "a\xff-" is 1 + 2 + 1 = 4.
TEST(SjisWidth, CountsShiftJisBytes) {
  const struct {
    std::string text;
    int expected;
  } cases[] = {
      {"", 0},         {"abc 123", 7}, {"ｼﾐｭﾚｰｼｮﾝ-001", 12},
      {"基準決算", 8}, {"ＡＢ", 4},    {"①㈱髙", 6},  // NEC and IBM extensions of CP932
      {"〜−", 4},      {"é😀", 4},                     // not in CP932
      {"a\xff-", 4},                                  // a stray byte
      {"\xe3\x81", 4},                                // a cut-off character: two stray bytes
  };
  for (const auto& c : cases) EXPECT_EQ(sjisWidth(c.text), c.expected) << c.text;
}

// wrapByWidth rewrites text in place, inserting "\r" at each break, and returns the line count. At
// width 6, "あい" takes 4 and "う" would make 6, not less than 6, so it starts a new line. "。" then
// closes that line with a trailing "\r", giving three lines.
TEST(WrapByWidth, BreaksLinesByShiftJisWidth) {
  const struct {
    int width;
    std::string text, expected;
    int lines;
  } cases[] = {
      // Text that fits is left alone, even with a "。" in it.
      {10, "あいう。", "あいう。", 1},
      {8, "あいう。", "あいう。", 1},
      // A character must leave the line shorter than the width to stay on it.
      {6, "あいうえ", "あい\rうえ", 2},
      {5, "ｱｲｳｴｵｶ", "ｱｲｳｴ\rｵｶ", 2},
      // "。" ends its line, also as the last character; its width still
      // counts on the next line.
      {6, "あいう。", "あい\rう。\r", 3},
      {10, "あい。うえおか", "あい。\rうえお\rか", 3},
      // "(" and "（" start a line unless one has just begun.
      {10, "ab(cd)efghij", "ab\r(cd)efghi\rj", 3},
      {10, "あ。（い）うえおか", "あ。\r（い）\rうえおか", 3},
      {4, "(abcd)", "\r(ab\rcd)", 3},
      // A "(" that does not fit breaks only once.
      {4, "abc(d", "abc\r(d", 2},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(wrapByWidth(c.width, text), c.lines) << c.text << " at " << c.width;
    EXPECT_EQ(text, c.expected) << c.text << " at " << c.width;
  }
}

// In a mask, "#" is an optional digit, "0" a forced one and "," a group separator. Values round
// half away from zero at the mask's decimals, so −1234.25 gives −1,234.3. A mask of only "#"
// leaves zero blank, and a result that rounds to zero carries no minus sign, as −0.004 giving
// "0.00" shows.
TEST(FormatNumber, AppliesEachMaskOfTheProgram) {
  const struct {
    double value;
    std::string mask, expected;
  } cases[] = {
      {1234567, "###,###,##0", "1,234,567"},
      {0, "###,###,##0", "0"},
      {-1234567.5, "###,###,##0", "-1,234,568"},
      {1234567890, "###,###,##0", "1,234,567,890"},
      {999.5, "#,##0", "1,000"},
      {-999, "#,##0", "-999"},
      {0, "###,###,###", ""},
      {0.4, "###,###,###", ""},
      {1000, "###,###,###", "1,000"},
      {1234.565, "###,###,##0.00", "1,234.57"},
      {2.675, "###,###,##0.00", "2.68"},
      {-0.004, "###,###,##0.00", "0.00"},
      {-0.005, "###,###,##0.00", "-0.01"},
      {1234.25, "#,##0.0", "1,234.3"},
      {-1234.25, "#,##0.0", "-1,234.3"},
      {1234567, "######0", "1234567"},
      {12345678.5, "#######0", "12345679"},
      {0, "########0", "0"},
      {12345, "###0", "12345"},
      {-0.5, "##0", "-1"},
      {-0.4, "#0", "0"},
      {0.05, "0.0", "0.1"},
      {0.04, "0.0", "0.0"},
      {0, "#0.0", "0.0"},
      {99.95, "#0.0", "100.0"},
      {2.25, "###0.0", "2.3"},
      {1.005, "#0.00", "1.01"},
      {9.995, "#0.00", "10.00"},
      {0.5, "##0.00", "0.50"},
      {0.5, "###.00", ".50"},
      {-0.5, "###.00", "-.50"},
      {0, "###.00", ".00"},
      {12.5, "###.00", "12.50"},
      {0.0005, "#0.000", "0.001"},
      {-1.0625, "###0.000", "-1.063"},
      {7, "00", "07"},
      {123, "00", "123"},
      {5, "000", "005"},
      {-5, "000", "-005"},
      {0, "#000", "000"},
      {12345, "#000", "12345"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value, c.mask), c.expected) << c.value << " with " << c.mask;
  }
}

}  // namespace
}  // namespace qn
