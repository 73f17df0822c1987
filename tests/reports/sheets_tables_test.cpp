// The table sheets: the analysis statements (9), the cash-flow statement
// (12) and the tax table (7), recorded for the demonstration company's real
// data and its simulation, and the rules the recordings alone would not
// show plainly.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "finance/dataset_tax.h"
#include "reports/canvas/recording_canvas.h"
#include "app/number_formats.h"
#include "reports/sheets/analysis_sheet.h"
#include "reports/sheets/cash_flow_sheet.h"
#include "reports/sheets/tax_table_sheet.h"
#include "support/recordings.h"
#include "support/sheet_fixture.h"

namespace {

using namespace qn::reports;
using qn::finance::TaxList;
using qn::finance::TaxRecord;
using qn::testing::SheetFixture;

std::vector<std::string> lines(const std::string& text) {
  return qn::testing::recordingLines(text);
}

// The recorded amounts (right-aligned, fitted to their column) whose right
// edge is at x.
std::vector<std::string> rightAlignedAt(const std::string& recording, double x) {
  const std::string prefix = "textFitRight " + recordedNumber(x) + " ";
  std::vector<std::string> out;
  for (const auto& l : lines(recording))
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

bool contains(const std::string& recording, const std::string& text) {
  return recording.find(text) != std::string::npos;
}

void expectFinite(const std::string& recording) {
  for (const char* bad : {"nan", "inf", "NaN", "Inf", "!nonfinite"})
    EXPECT_FALSE(contains(recording, bad)) << bad << " in\n" << recording;
}

// ---- golden recordings of the demonstration company

struct SheetCase {
  const char* name;
  std::function<bool(SheetSources&, SheetCanvas&)> draw;
};

const SheetCase kSheets[] = {
    {"sheet09_analysis",
     [](SheetSources& s, SheetCanvas& c) {
       return drawAnalysisSheet(analysisSheetInputsOf(s), c);
     }},
    {"sheet12_cash_flow",
     [](SheetSources& s, SheetCanvas& c) {
       return drawCashFlowSheet(cashFlowSheetInputsOf(s), c);
     }},
    {"sheet07_tax_table",
     [](SheetSources& s, SheetCanvas& c) {
       return drawTaxTableSheet(taxTableSheetInputsOf(s), c);
     }},
};

TEST(TableSheets, RecordingsOfTheRealDataAndTheSimulation) {
  for (int simulation : {0, 1}) {
    SheetFixture f(simulation);
    for (const SheetCase& sheet : kSheets) {
      SheetSources src = f.sources();
      RecordingCanvas c;
      EXPECT_TRUE(sheet.draw(src, c)) << sheet.name;
      const std::string name =
          std::string(sheet.name) + (simulation == 0 ? "_real" : "_simulation");
      qn::testing::expectRecording(name, c.text());
      expectFinite(c.text());
    }
  }
}

TEST(TableSheets, AFailedLogoStopsEachSheetAfterItsHeader) {
  SheetFixture f(1);
  for (const SheetCase& sheet : kSheets) {
    SheetSources src = f.sources();
    RecordingCanvas c(Target::PrintJob);
    c.failLogo(true);
    EXPECT_FALSE(sheet.draw(src, c)) << sheet.name;
    const auto recorded = lines(c.text());
    ASSERT_FALSE(recorded.empty()) << sheet.name;
    EXPECT_EQ(recorded.back().rfind("logo ", 0), 0u) << sheet.name << ": " << recorded.back();
    EXPECT_EQ(recorded.size(), 4u) << sheet.name << " draws only header A";
  }
}

// ---- sheet 9

// A base B/S whose assets exceed the liabilities and capital by 100.
qn::finance::PeriodPair unbalanced() {
  qn::finance::PeriodPair d;
  d.bs.p現預金(1100);
  d.bs.p短期借入金(400);
  d.bs.p資本金(600);
  d.bs.BsAcction();
  d.pl.PLAcction();
  d.plPrevious.PLAcction();
  d.bsPrevious.BsAcction();
  return d;
}

AnalysisSheetInputs analysisInputs(const qn::finance::PeriodPair& data, bool extended = false) {
  AnalysisSheetInputs in;
  in.heading = {"試験建設株式会社", "実データ", 20, 4, 1, 21, 3, 31};
  in.previous = previousPeriodOf(in.heading);
  in.statement = qn::finance::AnalysisStatement::of(data, extended);
  return in;
}

std::string drawnAnalysis(const AnalysisSheetInputs& in) {
  RecordingCanvas c;
  EXPECT_TRUE(drawAnalysisSheet(in, c));
  return c.text();
}

TEST(AnalysisSheet, TheMismatchNoteStandsOverBothBalanceSheetBlocksOnlyWhenUnbalanced) {
  const std::string note = "\"[貸借が一致していません。]\"";
  const std::string off = drawnAnalysis(analysisInputs(unbalanced()));
  std::vector<std::string> notes;
  for (const auto& l : lines(off))
    if (contains(l, note)) notes.push_back(l);
  // Centred over the period columns of each block, 1000 below the top of its rows.
  EXPECT_EQ(notes, (std::vector<std::string>{"textCentred 6600 20100 s9 f0 " + note,
                                             "textCentred 15300 20100 s9 f0 " + note}));
  // Every figure is still printed: 資産合計 1,100 beside 負債・資本合計 1,000.
  EXPECT_TRUE(contains(off, "textFitRight 9300 4000 s12 f2 w2600 \"1,100\""));
  EXPECT_TRUE(contains(off, "textFitRight 18000 4000 s12 f2 w2600 \"1,000\""));

  qn::finance::PeriodPair balanced = unbalanced();
  balanced.bs.p資本金(700);
  balanced.bs.BsAcction();
  EXPECT_FALSE(contains(drawnAnalysis(analysisInputs(balanced)), note));
}

TEST(AnalysisSheet, ThePreviousPeriodStandsLeftOfTheBaseAndAnEmptyOnePrintsZero) {
  const std::string text = drawnAnalysis(analysisInputs(unbalanced()));
  // 現金預金, the third assets row: previous 0 at block + 5600, base at + 8500.
  EXPECT_TRUE(contains(text, "textFitRight 6400 19600 s12 f2 w2600 \"0\""));
  EXPECT_TRUE(contains(text, "textFitRight 9300 19600 s12 f2 w2600 \"1,100\""));
  // The heads: the previous B/S dated the day before the base period starts.
  EXPECT_TRUE(contains(text, "\"平成20年3月31日現在\\r基準決算の前期\""));
  EXPECT_TRUE(contains(text, "\"平成21年3月31日現在\\r基準決算\""));
  EXPECT_TRUE(contains(text, "\"自 平成19年4 月1 日\\r至 平成20年3 月31日\\r基準決算の前期\""));
  EXPECT_TRUE(contains(text, "\"自 平成20年4 月1 日\\r至 平成21年3 月31日\\r基準決算\""));
}

// A base period that ends in 令和: each head date in its own era.
TEST(AnalysisSheet, HeadDatesFromMay2019AreReiwa) {
  AnalysisSheetInputs in = analysisInputs(unbalanced());
  in.heading = {"試験建設株式会社", "実データ", 31, 4, 1, 32, 3, 31};
  in.previous = previousPeriodOf(in.heading);
  const std::string text = drawnAnalysis(in);
  EXPECT_TRUE(contains(text, "\"平成31年3月31日現在\\r基準決算の前期\""));
  EXPECT_TRUE(contains(text, "\"令和2年3月31日現在\\r基準決算\""));
  EXPECT_TRUE(contains(text, "\"自 平成31年4 月1 日\\r至 令和02年3 月31日\\r基準決算\""));
  EXPECT_TRUE(contains(text, "\"自 平成30年4 月1 日\\r至 平成31年3 月31日\\r基準決算の前期\""));
}

TEST(AnalysisSheet, TheExtendedItemSetAddsThreeNoteRows) {
  const std::string extendedRow = "\"社長借入金等\"";
  for (bool extended : {false, true}) {
    SheetFixture f(0);
    SheetSources src = f.sources();
    src.extendedItems = extended;
    const AnalysisSheetInputs in = analysisSheetInputsOf(src);
    EXPECT_EQ(in.statement.notes().size(), extended ? 11u : 8u);
    EXPECT_EQ(contains(drawnAnalysis(in), extendedRow), extended);
  }
}

TEST(AnalysisSheet, TheDayBeforeAPeriodStarts) {
  struct Case {
    EraDate day, before;
  } cases[] = {
      {{20, 4, 1}, {20, 3, 31}},  {{20, 3, 1}, {20, 2, 29}},  // 2008 is a leap year
      {{21, 3, 1}, {21, 2, 28}},  {{12, 3, 1}, {12, 2, 29}},  // 2000 too
      {{20, 1, 1}, {19, 12, 31}}, {{20, 10, 16}, {20, 10, 15}},
      {{18, 4, 0}, {18, 3, 31}},   // stored without its day: from the 1st
      {{0, 0, 0}, {0, 0, 0}},      // no date stored
      {{20, 2, 30}, {20, 2, 30}},  // not a day
  };
  for (const auto& c : cases) {
    const EraDate d = dayBefore(c.day);
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day,
              c.before.year * 10000 + c.before.month * 100 + c.before.day)
        << c.day.year << "/" << c.day.month << "/" << c.day.day;
  }
}

// ---- sheet 12

TEST(CashFlowSheet, TheRealDataLeavesTheSimulationColumnsEmptyUnderTheirHeads) {
  for (int simulation : {0, 1}) {
    SheetFixture f(simulation);
    SheetSources src = f.sources();
    RecordingCanvas c;
    ASSERT_TRUE(drawCashFlowSheet(cashFlowSheetInputsOf(src), c));
    const std::string text = c.text();
    EXPECT_TRUE(contains(text, "\"ｼﾐｭﾚｰｼｮﾝによる\\r\\n増減額\""));
    EXPECT_TRUE(contains(text, "\"ｼﾐｭﾚｰｼｮﾝ結果\""));
    // 32 lines carry figures (rows 3, 6 and 8 are section lines).
    EXPECT_EQ(rightAlignedAt(text, 11700).size(), 32u);
    EXPECT_EQ(rightAlignedAt(text, 14600).size(), simulation ? 32u : 0u);
    EXPECT_EQ(rightAlignedAt(text, 17500).size(), simulation ? 32u : 0u);
  }
}

TEST(CashFlowSheet, TheCommentaryFillsTheBoxWithoutItsEmptyLines) {
  SheetFixture f(0);
  SheetSources src = f.sources();
  const CashFlowSheetInputs in = cashFlowSheetInputsOf(src);
  RecordingCanvas c;
  ASSERT_TRUE(drawCashFlowSheet(in, c));
  std::vector<std::string> expected;
  double y = 6900;
  for (const std::string& line : in.statement.commentary()) {
    if (line.empty()) continue;
    expected.push_back("textAt 18600 " + recordedNumber(y) + " s6 f0 \"" + line + "\"");
    y -= 350;
  }
  std::vector<std::string> drawn;
  for (const auto& l : lines(c.text()))
    if (l.rfind("textAt 18600 ", 0) == 0 && contains(l, " s6 ")) drawn.push_back(l);
  EXPECT_EQ(drawn, expected);
  EXPECT_TRUE(contains(c.text(), "box3d 18500 2500 17200 4500 d200\n"));
}

// A year of losses that buys land and repays its short-term loans takes
// the longest branch of every section: fifteen lines. They still stand
// inside the box (y 2500 … 7000) and clear of each other, each as high as
// the recording's metric makes a size-6 line.
TEST(CashFlowSheet, TheLongestCommentaryStaysInsideItsBox) {
  qn::finance::PeriodPair d;
  d.pl.p完成工事高(100000);
  d.pl.p材料費(300000);
  d.pl.PLAcction();
  d.bs.p土地(200000);
  d.bs.BsAcction();
  d.bsPrevious.p短期借入金(50000);
  d.bsPrevious.BsAcction();
  const CashFlowSheetInputs in{{"試験建設", "実データ", 30, 4, 1, 31, 3, 31},
                               qn::finance::CashFlowStatement::of(d)};
  RecordingCanvas c;
  ASSERT_TRUE(drawCashFlowSheet(in, c));
  std::vector<double> tops;
  for (const auto& l : lines(c.text())) {
    std::istringstream words(l);
    std::string kind, size;
    double x = 0, y = 0;
    words >> kind >> x >> y >> size;
    if (kind == "textAt" && x == 18600 && size == "s6") tops.push_back(y);
  }
  ASSERT_EQ(tops.size(), 15u);
  const double height = RecordingCanvas::lineHeight(6);
  EXPECT_LE(tops.front(), 7000);
  EXPECT_GE(tops.back() - height, 2500) << "the last line's foot";
  for (std::size_t k = 1; k < tops.size(); ++k) EXPECT_GE(tops[k - 1] - tops[k], height) << k;
}

// ---- sheet 7

// A record as a tax run leaves it, with add-backs, deductions and credits.
TaxRecord runRecord(double profit, double addBack, double deduction, double credit) {
  TaxRecord r;
  r.figures.資本金 = 10000;
  r.figures.交際費 = 5000;
  r.stored.main.税引前当期利益 = profit;
  r.items(TaxList::加算).labels[1] = "寄付金損金不算入額";
  r.items(TaxList::加算).amounts[1] = addBack;
  r.items(TaxList::減算).labels[0] = "受取配当等の益金不算入額";
  r.items(TaxList::減算).amounts[0] = deduction;
  r.items(TaxList::特控除法人税).amounts[0] = credit;
  qn::finance::runTaxComputation(r);
  return r;
}

TaxTableSheetInputs taxInputs(bool withSimulation) {
  TaxTableSheetInputs in;
  in.heading = {
      "試験建設株式会社", withSimulation ? "ｼﾐｭﾚｰｼｮﾝ-001" : "実データ", 20, 4, 1, 21, 3, 31};
  // The automatic record too carries rows the column must not show.
  in.automatic = runRecord(10000, 700, 300, 100);
  in.handEntered = runRecord(10000, 1000, 500, 200);
  if (withSimulation) in.simulation = runRecord(12345.6, 2000, 500, 0);
  return in;
}

TEST(TaxTableSheet, TheAutomaticColumnShowsOnlyItsOwnRows) {
  const TaxTableSheetInputs in = taxInputs(true);
  for (int row = 1; row <= kTaxTableRows; ++row) {
    // Rows 17, 28 and 29 are heads and spacing without figures.
    const bool shown =
        row == 1 || row == 2 || row == 16 || (row >= 18 && row <= 22) || (row >= 30 && row <= 34);
    EXPECT_EQ(!taxTableAutomaticText(in, row).empty(), shown) << "row " << row;
  }
  // The hand-entered column has its add-backs, deductions and credits.
  EXPECT_EQ(taxTableHandEnteredText(in, 3), "1,000");
  EXPECT_EQ(taxTableHandEnteredText(in, 10), "500");
  EXPECT_EQ(taxTableHandEnteredText(in, 24), "200");
  EXPECT_EQ(taxTableLabel(in, 3), "寄付金損金不算入額");
  EXPECT_EQ(taxTableLabel(in, 10), "受取配当等の益金不算入額");

  RecordingCanvas c;
  ASSERT_TRUE(drawTaxTableSheet(in, c));
  // 13 rows of figures at x 11800: rows 1, 2, 16, 18–22 and 30–34.
  EXPECT_EQ(rightAlignedAt(c.text(), 11800).size(), 13u);
}

TEST(TaxTableSheet, TheDifferenceIsTheSimulationLessTheHandEnteredCutToThousands) {
  const TaxTableSheetInputs in = taxInputs(true);
  // 12,345.6 − 10,000, cut: 2,345.
  EXPECT_EQ(taxTableDifferenceText(in, 1), "2,345");
  EXPECT_EQ(taxTableDifferenceText(in, 3), "1,000");
  EXPECT_EQ(taxTableDifferenceText(in, 24), "-200");
  for (int row : {17, 22, 23, 28, 29, 34, 35})
    EXPECT_EQ(taxTableDifferenceText(in, row), "") << "row " << row;
  EXPECT_EQ(taxTableSimulationText(in, 22), qn::fmtPercent(in.simulation->控除前税率, 2));
  EXPECT_EQ(taxTableSimulationText(in, 34),
            qn::fmtPercent(in.simulation->stored.main.最終税額実行税率, 2));
}

TEST(TaxTableSheet, AnItemSlotNothingFillsStaysBlank) {
  TaxTableSheetInputs in = taxInputs(true);
  // Slot 3 of the add-backs (row 4): no name and no amounts.
  EXPECT_EQ(taxTableLabel(in, 4), "");
  EXPECT_EQ(taxTableHandEnteredText(in, 4), "");
  EXPECT_EQ(taxTableDifferenceText(in, 4), "");
  EXPECT_EQ(taxTableSimulationText(in, 4), "");
  // An amount without a name is still shown, in every column.
  in.simulation->items(TaxList::加算).amounts[2] = 50;
  EXPECT_EQ(taxTableHandEnteredText(in, 4), "0");
  EXPECT_EQ(taxTableDifferenceText(in, 4), "50");
  EXPECT_EQ(taxTableSimulationText(in, 4), "50");
}

TEST(TaxTableSheet, TheRealDataLeavesTheSimulationColumnsEmptyUnderTheirHeads) {
  const TaxTableSheetInputs in = taxInputs(false);
  RecordingCanvas c;
  ASSERT_TRUE(drawTaxTableSheet(in, c));
  EXPECT_TRUE(rightAlignedAt(c.text(), 17200).empty());
  EXPECT_TRUE(rightAlignedAt(c.text(), 19900).empty());
  EXPECT_FALSE(rightAlignedAt(c.text(), 14500).empty());
  EXPECT_TRUE(contains(c.text(), "\"シミュレーションによる\""));
  EXPECT_TRUE(contains(c.text(), "\"ｼﾐｭﾚｰｼｮﾝ結果\""));
}

TEST(TaxTableSheet, ASimulationComparesWithTheRealDatasOwnRecord) {
  for (bool manual : {false, true}) {
    SheetFixture f(1);
    SheetSources src = f.sources();
    src.taxManual = manual;
    const TaxTableSheetInputs in = taxTableSheetInputsOf(src);
    const TaxRecord real =
        qn::finance::computeDataSetTax(f.session.realData(), qn::finance::TaxMode::RealData);
    const TaxRecord automatic =
        qn::finance::computeDataSetTax(f.session.realData(), qn::finance::TaxMode::Automatic);
    ASSERT_TRUE(in.simulation.has_value());
    EXPECT_EQ(in.handEntered.stored, real.stored);
    EXPECT_EQ(in.automatic.stored, automatic.stored);
    EXPECT_EQ(in.simulation->stored, f.session.tax(true, manual).record.stored);
    EXPECT_EQ(in.heading.title, f.session.dataSet().key.title);
  }
}

// ---- an empty data set

TEST(TableSheets, AnEmptyDataSetDrawsOnlyFiniteFigures) {
  // No sales at all, costs only: every share and rate has a zero divisor.
  qn::finance::PeriodPair costsOnly;
  costsOnly.pl.p経費(300);
  costsOnly.pl.PLAcction();
  costsOnly.bs.BsAcction();
  for (const qn::finance::PeriodPair& data : {qn::finance::PeriodPair{}, costsOnly}) {
    RecordingCanvas analysis, cashFlow, tax;
    EXPECT_TRUE(drawAnalysisSheet(analysisInputs(data), analysis));
    EXPECT_TRUE(
        drawCashFlowSheet({SheetHeading{}, qn::finance::CashFlowStatement::compare(data, data)}, cashFlow));
    TaxTableSheetInputs taxIn;
    taxIn.automatic = runRecord(data.pl.p税引前当期利益(), 0, 0, 0);
    taxIn.handEntered = taxIn.automatic;
    taxIn.simulation = taxIn.automatic;
    EXPECT_TRUE(drawTaxTableSheet(taxIn, tax));
    for (const RecordingCanvas* c : {&analysis, &cashFlow, &tax}) expectFinite(c->text());
    // No profit: the rates are 0 whatever the taxable income.
    if (data.pl.p税引前当期利益() == 0) {
      EXPECT_EQ(taxTableSimulationText(taxIn, 22), "0.00 %");
      EXPECT_EQ(taxTableSimulationText(taxIn, 34), "0.00 %");
    }
  }
}

}  // namespace
