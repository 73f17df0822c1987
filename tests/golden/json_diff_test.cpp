// The report the golden comparison prints when a case differs.
#include "golden/json_diff.h"

#include <gtest/gtest.h>

namespace {

using qn::testing::jsonDiffReport;

// Identical texts return the empty report straight away, and checkAgainst treats an empty report
// as a match.
TEST(JsonDiff, EqualTextsGiveNoReport) {
  EXPECT_EQ(jsonDiffReport("{\"a\": 1}\n", "{\"a\": 1}\n"), "");
}

// Keys and array indices join with "/" into a path, so the changed figure in the first pl element
// reads /pl/0/p営業利益, and the equal values beside it add no lines.
TEST(JsonDiff, AChangedFigureIsNamedByItsPath) {
  const std::string expected = R"({"pl": [{"p営業利益": 100, "p経常利益": 90}], "W": 800})";
  const std::string actual = R"({"pl": [{"p営業利益": 120, "p経常利益": 90}], "W": 800})";
  EXPECT_EQ(jsonDiffReport(expected, actual), "  /pl/0/p営業利益: expected 100, got 120\n");
}

// The lines come in walk order: expected keys first (a is missing, then b's third element), then
// keys found only in the output (c).
TEST(JsonDiff, MissingAndUnexpectedKeysAndElements) {
  const std::string expected = R"({"a": 1, "b": [1, 2, 3]})";
  const std::string actual = R"({"b": [1, 2], "c": "x"})";
  EXPECT_EQ(jsonDiffReport(expected, actual),
            "  /a: missing (expected 1)\n"
            "  /b/2: missing (expected 3)\n"
            "  /c: unexpected (got \"x\")\n");
}

TEST(JsonDiff, IntegerAndFloatingFormsOfOneNumberAreEqualValues) {
  // 5 and 5.0 are one value; only the text differs, and the report says where.
  EXPECT_EQ(jsonDiffReport("{\"a\": 5}", "{\"a\": 5.0}"),
            "same values, different text: line 1: expected \"{\"a\": 5}\", got \"{\"a\": 5.0}\"");
}

TEST(JsonDiff, AChangedTypeAndATooLongListAreCut) {
  EXPECT_EQ(jsonDiffReport(R"({"a": "1"})", R"({"a": 1})"), "  /a: expected \"1\", got 1\n");
  // Expected [0,1,2,3,4] and actual [10,11,12,13,14] differ at all five indices; a limit of 2
  // keeps /0 and /1 and counts the other three.
  std::string e = "[", a = "[";
  for (int i = 0; i < 5; ++i) {
    e += (i ? "," : "") + std::to_string(i);
    a += (i ? "," : "") + std::to_string(i + 10);
  }
  e += "]";
  a += "]";
  EXPECT_EQ(jsonDiffReport(e, a, 2),
            "  /0: expected 0, got 10\n  /1: expected 1, got 11\n  … and 3 more\n");
}

TEST(JsonDiff, OutputThatIsNotJsonIsSaidSo) {
  // Output that fails to parse also gets its first differing line added, so only the heading is
  // checked.
  const std::string report = jsonDiffReport("{\"a\": 1}", "error\n");
  EXPECT_NE(report.find("the output is not JSON"), std::string::npos) << report;
}

}  // namespace
