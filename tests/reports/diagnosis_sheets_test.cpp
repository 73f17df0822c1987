// The diagnosis sheets 10 and 11: the demonstration company's recordings,
// an empty previous period in parentheses, the pen on paper and the stop
// after a failed logo.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "reports/canvas/recording_canvas.h"
#include "reports/sheets/diagnosis_bs_sheet.h"
#include "reports/sheets/diagnosis_pl_sheet.h"
#include "support/recordings.h"
#include "support/sheet_fixture.h"

namespace {

using namespace qn::reports;

std::string drawnBs(const DiagnosisBsSheetInputs& in, Target target = Target::Preview) {
  RecordingCanvas c(target);
  EXPECT_TRUE(drawDiagnosisBsSheet(in, c));
  return c.text();
}

std::string drawnPl(const DiagnosisPlSheetInputs& in, Target target = Target::Preview) {
  RecordingCanvas c(target);
  EXPECT_TRUE(drawDiagnosisPlSheet(in, c));
  return c.text();
}

TEST(DiagnosisSheets, RecordingsOfTheDemonstrationCompany) {
  qn::testing::SheetFixture f;
  auto sources = f.sources();
  const DiagnosisBsSheetInputs bs = diagnosisBsSheetInputsOf(sources);
  // Year 42 against year 41.
  EXPECT_EQ(bs.periods.base.売上高計, 800000);
  EXPECT_EQ(bs.periods.previous.売上高計, 760000);
  qn::testing::expectRecording("sheet10_diagnosis_bs_real", drawnBs(bs));
  qn::testing::expectRecording("sheet11_diagnosis_pl_real",
                               drawnPl(diagnosisPlSheetInputsOf(sources)));
}

// A base period alone: 1,234,567 thousand of sales, 1,000,000 of assets.
qn::finance::PeriodPair baseOnly() {
  qn::finance::PeriodPair d;
  d.pl.p完成工事高(1234567);
  d.pl.p材料費(1000000);
  d.pl.PLAcction();
  d.bs.p現預金(600000);
  d.bs.p有形固定資産(400000);
  d.bs.p土地(150000);
  d.bs.p資本金(1000000);
  d.bs.BsAcction();
  return d;
}

SheetHeading heading() {
  return {"試験建設", "", 30, 4, 1, 31, 3, 31};
}

// The lines of a recording that hold a text with a previous period's figure:
// the last line of a block or call-out text, in parentheses.
std::vector<std::string> previousFigures(const std::string& recording) {
  std::vector<std::string> out;
  for (const std::string& line : qn::testing::recordingLines(recording)) {
    const auto r = line.rfind("\\r(");
    const bool centred = line.rfind("textCentred", 0) == 0 || line.rfind("textFitCentred", 0) == 0;
    if (centred && r != std::string::npos) out.push_back(line.substr(r + 2, line.size() - r - 3));
  }
  return out;
}

TEST(DiagnosisSheets, AnEmptyPreviousPeriodShowsZeroInParentheses) {
  const std::string bs = drawnBs(diagnosisBsSheetInputsOf(baseOnly(), heading(), false));
  // TA, FA, CA, CL, FL and OC; DA shows its code alone.
  EXPECT_EQ(previousFigures(bs), std::vector<std::string>(6, "(0)"));
  EXPECT_NE(bs.find("\"TA\\r100%\"\n"), std::string::npos);
  EXPECT_NE(bs.find("\"1,000\\r(0)\""), std::string::npos) << "millions, truncated";

  const std::string pl = drawnPl(diagnosisPlSheetInputsOf(baseOnly(), heading(), false));
  // S, CS, GP, SAE, OI, then the three call-outs.
  EXPECT_EQ(previousFigures(pl),
            (std::vector<std::string>{"(0)", "(0)", "(0)", "(0)", "(0)", "(0%)", "(0%)", "(0%)"}));
  EXPECT_NE(pl.find("\"S\\r100%\"\n"), std::string::npos);
  EXPECT_NE(pl.find("\"1,234\\r(0)\""), std::string::npos) << "1,234,567 thousand";
  EXPECT_NE(pl.find("\"原価水準\\r81%\\r(0%)\""), std::string::npos) << "81.00… % truncated";
}

// The data set's title at the foot of the P/L sheet stands below the
// "異常増減" table (x 28000 … 35000, down from y 11800), not in its last row.
TEST(DiagnosisSheets, TheTitleStandsBelowTheUnusualChangesTable) {
  SheetHeading h = heading();
  h.title = "実データ";
  const std::string pl = drawnPl(diagnosisPlSheetInputsOf(baseOnly(), h, false));
  std::optional<double> tableBottom, titleTop;
  for (const std::string& line : qn::testing::recordingLines(pl)) {
    std::istringstream words(line);
    std::string kind, size;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    words >> kind >> x >> y;
    if (kind == "frame" && x == 28000 && (words >> x2 >> y2) && y2 == 11800) tableBottom = y;
    if (line.ends_with(" \"実データ\"") && (words >> size) && size.size() > 1)
      titleTop = y + RecordingCanvas::lineHeight(std::stoi(size.substr(1))) / 2;
  }
  ASSERT_TRUE(tableBottom && titleTop) << pl;
  EXPECT_GT(*tableBottom, *titleTop);
}

// Ratios over an empty base show 0 rather than dividing by zero.
TEST(DiagnosisSheets, RatiosOfAnEmptyDataSetAreZero) {
  const qn::finance::PeriodPair empty;
  const std::string bs = drawnBs(diagnosisBsSheetInputsOf(empty, heading(), false));
  for (const char* value : {"\"0.0%\"", "\"0.0ヶ月\""})
    EXPECT_NE(bs.find(value), std::string::npos) << value;
  const std::string pl = drawnPl(diagnosisPlSheetInputsOf(empty, heading(), false));
  for (const char* value : {"\"0.0回\"", "\"0%\""})
    EXPECT_NE(pl.find(value), std::string::npos) << value;
  for (const std::string& text : {bs, pl}) {
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
  }
}

// The outlines are 10 pixels wide on paper and 1 on a screen.
TEST(DiagnosisSheets, OutlinePenFollowsTheTarget) {
  const auto in = diagnosisBsSheetInputsOf(baseOnly(), heading(), false);
  const std::string firstBox = "frame 1000 20700 6500 22700";
  for (Target t : {Target::Preview, Target::PrintJob, Target::ScreenPrint}) {
    const bool paper = t != Target::Preview;
    const std::string text = drawnBs(in, t);
    EXPECT_NE(text.find(firstBox + (paper ? " pen10\n" : "\n")), std::string::npos) << int(t);
  }
}

TEST(DiagnosisSheets, AFailedLogoEndsTheSheet) {
  const std::function<bool(SheetCanvas&)> sheets[] = {
      [](SheetCanvas& c) {
        return drawDiagnosisBsSheet(diagnosisBsSheetInputsOf(baseOnly(), heading(), false), c);
      },
      [](SheetCanvas& c) {
        return drawDiagnosisPlSheet(diagnosisPlSheetInputsOf(baseOnly(), heading(), false), c);
      },
  };
  for (const auto& draw : sheets) {
    RecordingCanvas c(Target::PrintJob);
    c.failLogo(true);
    EXPECT_FALSE(draw(c));
    const auto lines = qn::testing::recordingLines(c.text());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "logo 18150 1500 2000 1000 failed");
  }
}

}  // namespace
