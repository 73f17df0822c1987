// Sheet 19 and the break-even chart: the demonstration company's recording,
// the chart's geometry worked out by hand, the form's lists and the sheet
// without sales.
#include "reports/sheets/break_even_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "reports/canvas/recording_canvas.h"
#include "reports/sheets/break_even_chart.h"
#include "support/recordings.h"
#include "support/sheet_fixture.h"

namespace {

using namespace qn::reports;

std::string has(const std::string& recording, const std::string& line) {
  return recording.find(line + "\n") != std::string::npos ? line : "missing: " + line;
}

TEST(BreakEvenSheet, RecordingOfTheDemonstrationCompany) {
  qn::testing::SheetFixture f;
  auto sources = f.sources();
  const BreakEvenSheetInputs in = breakEvenSheetInputsOf(sources);
  ASSERT_TRUE(in.result.has_value());
  EXPECT_EQ(in.businessYear, 42);
  RecordingCanvas c;
  EXPECT_TRUE(drawBreakEvenSheet(in, c));
  qn::testing::expectRecording("sheet19_break_even_real", c.text());
}

// The form's lists replace the defaults: everything but the materials fixed.
TEST(BreakEvenSheet, DrawsTheFormsLists) {
  qn::testing::SheetFixture f;
  qn::finance::BreakEvenSettings settings = breakEvenSettingsFor(f.session);
  EXPECT_EQ(settings.businessYear, 42);
  EXPECT_EQ(settings.fixed, qn::finance::BreakEvenSettings::defaults().fixed);
  settings.fixed = {{"販売費及び一般管理費", 100}};
  settings.variable = {{"材料費", 100}};
  auto sources = f.sources();
  sources.breakEven = &settings;
  const BreakEvenSheetInputs in = breakEvenSheetInputsOf(sources);
  ASSERT_TRUE(in.result.has_value());
  // 72,000 of overheads less 3,000 of entertainment; 200,000 of materials.
  EXPECT_EQ(in.result->value(qn::finance::BreakEvenFigure::固定費), 69000);
  EXPECT_EQ(in.result->value(qn::finance::BreakEvenFigure::変動費), 200000);
  RecordingCanvas c;
  EXPECT_TRUE(drawBreakEvenSheet(in, c));
  const std::string text = c.text();
  EXPECT_EQ(has(text, "textBlock 32150 22200 s10 f0 centre \"第42期\""),
            "textBlock 32150 22200 s10 f0 centre \"第42期\"");
  EXPECT_EQ(has(text, "textFitRight 34100 14200 s10 f0 w3900 \"69,000\""),
            "textFitRight 34100 14200 s10 f0 w3900 \"69,000\"");
}

// S 10,000, F 3,000, V 6,000: the axis maximum is 0.16 億円, so one 億円 is
// 116,875 page units. Sales 0.1 億円 stand at x 3000 + 11,687.5, the fixed
// cost at y 4000 + 3,506.25, the break-even point 0.075 億円 at 8,765.625
// from the origin; the total cost rises by 60 % of the 18,700 of the axis.
TEST(BreakEvenChart, GeometryOfAWorkedExample) {
  qn::finance::損益計算書 pl;
  pl.p完成工事高(10000);
  pl.p材料費(6000);
  pl.p販売費及び一般管理費(3000);
  pl.PLAcction();
  qn::finance::BreakEvenSettings s;
  s.fixed = {{"販売費及び一般管理費", 100}};
  s.variable = {{"材料費", 100}};
  const auto r = qn::finance::computeBreakEven(pl, s);
  ASSERT_TRUE(r.ok());
  RecordingCanvas c(Target::BreakEvenPad);
  drawBreakEvenChart(*r, c);
  const std::string text = c.text();
  const std::string expected[] = {
      "beginPolygon",
      "line 11765.63 12765.63 21700 18726.25",
      "line 21700 18726.25 21700 22700",
      "line 21700 22700 11765.63 12765.63",
      "endPolygon fill7",
      "line 3000 4000 3000 22700",
      "line 3000 4000 21700 4000",
      "textCentred 5337.5 3500 s10 f0 \"0.02\"",
      "textBlock 2750 22700 s10 f0 right \"0.16\"",
      "line 3000 4000 21700 22700",
      "line 14687.5 4000 14687.5 21565",
      "line 3000 7506.25 21700 7506.25",
      "textCentred 23200 7506.25 s10 f0 \"固定費\"",
      "line 3000 7506.25 21700 18726.25",
      "textCentred 23200 18726.25 s10 f0 \"変動費\"",
      "line 11765.63 4000 11765.63 14518.75",
      "textCentred 11765.63 15018.75 s10 f0 \"損益\\r分岐点\"",
  };
  for (const std::string& line : expected) EXPECT_EQ(has(text, line), line);
  EXPECT_EQ(text.find("pen10"), std::string::npos) << "1 pixel on the form's picture";

  RecordingCanvas printer(Target::PrintJob);
  drawBreakEvenChart(*r, printer);
  EXPECT_EQ(has(printer.text(), "line 3000 4000 21700 22700 pen10"),
            "line 3000 4000 21700 22700 pen10");
}

// With the variable cost as high as the sales there is no break-even point:
// neither its mark nor the profit zone is drawn.
TEST(BreakEvenChart, NoBreakEvenPointNoMark) {
  qn::finance::損益計算書 pl;
  pl.p完成工事高(10000);
  pl.p材料費(10000);
  pl.PLAcction();
  qn::finance::BreakEvenSettings s;
  s.variable = {{"材料費", 100}};
  const auto r = qn::finance::computeBreakEven(pl, s);
  ASSERT_TRUE(r.ok());
  RecordingCanvas c(Target::BreakEvenPad);
  drawBreakEvenChart(*r, c);
  EXPECT_EQ(c.text().find("Polygon"), std::string::npos);
  EXPECT_EQ(c.text().find("損益\\r分岐点"), std::string::npos);
}

// Costs far above the sales: the lines stop at the top of the plot instead
// of running over the title, and what still fits is drawn.
TEST(BreakEvenChart, CostsBeyondTheAxisStayInsideThePlot) {
  const struct {
    double fixedCost, variableCost;
    bool fixedLine;
  } cases[] = {{30000, 1000, false}, {4000, 9000, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.fixedCost);
    qn::finance::損益計算書 pl;
    pl.p完成工事高(10000);
    pl.p材料費(k.variableCost);
    pl.p販売費及び一般管理費(k.fixedCost);
    pl.PLAcction();
    qn::finance::BreakEvenSettings s;
    s.variable = {{"材料費", 100}};
    s.fixed = {{"販売費及び一般管理費", 100}};
    const auto r = qn::finance::computeBreakEven(pl, s);
    ASSERT_TRUE(r.ok());
    RecordingCanvas c(Target::BreakEvenPad);
    drawBreakEvenChart(*r, c);
    std::istringstream lines(c.text());
    std::string line;
    int rules = 0;
    while (std::getline(lines, line)) {
      std::istringstream in(line);
      std::string op;
      double x1, y1, x2, y2;
      if (!(in >> op) || (op != "line" && op != "rule")) continue;
      ASSERT_TRUE(in >> x1 >> y1 >> x2 >> y2) << line;
      EXPECT_LE(std::max(y1, y2), 22700) << line;
      ++rules;
    }
    EXPECT_GT(rules, 0);
    EXPECT_EQ(c.text().find("固定費") != std::string::npos, k.fixedLine);
  }
}

TEST(BreakEvenSheet, WithoutSalesOnlyTheHeader) {
  BreakEvenSheetInputs in;
  in.heading = {"試験建設", "実データ", 30, 4, 1, 31, 3, 31};
  RecordingCanvas c;
  EXPECT_TRUE(drawBreakEvenSheet(in, c));
  const auto lines = qn::testing::recordingLines(c.text());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.back(), "logo 18150 2000 2000 1500");
}

TEST(BreakEvenSheet, AFailedLogoEndsTheSheet) {
  qn::testing::SheetFixture f;
  auto sources = f.sources();
  RecordingCanvas c(Target::PrintJob);
  c.failLogo(true);
  EXPECT_FALSE(drawBreakEvenSheet(breakEvenSheetInputsOf(sources), c));
  EXPECT_EQ(qn::testing::recordingLines(c.text()).back(), "logo 18150 2000 2000 1500 failed");
}

}  // namespace
