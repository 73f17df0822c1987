// The keishin sheets: the result notice of a data set (13) and of a joint
// venture (21), and the mitigation list (17), as golden recordings of the
// demonstration company, and their rules on small inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keishin/jv_evaluation.h"
#include "keishin/mitigation.h"
#include "reports/canvas/recording_canvas.h"
#include "app/number_formats.h"
#include "reports/sheets/keishin_notice_sheet.h"
#include "reports/sheets/mitigation_list_sheet.h"
#include "support/recordings.h"
#include "support/sheet_fixture.h"

namespace {

using namespace qn::reports;
using qn::keishin::KeishinChoices;
using qn::keishin::KeishinResult;
using qn::keishin::WorkTypeScore;

// True only when some recorded line equals the given text exactly, every field included.
bool hasLine(const std::string& recording, const std::string& line) {
  for (const auto& l : qn::testing::recordingLines(recording))
    if (l == line) return true;
  return false;
}

// The lines drawn at a position, whatever they show.
std::vector<std::string> linesAt(const std::string& recording, const std::string& prefix) {
  // Keeps the lines that start with prefix; rfind from position 0 tests only the start. A prefix
  // ending in a space keeps x 17000 from also matching 170000.
  std::vector<std::string> out;
  for (const auto& l : qn::testing::recordingLines(recording))
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// Checks that the draw succeeds without stopping the test, then returns the recording either way.
std::string drawn(const KeishinNoticeInputs& in) {
  RecordingCanvas c;
  EXPECT_TRUE(drawKeishinNoticeSheet(in, c));
  return c.text();
}

std::string drawn(const MitigationListInputs& in) {
  RecordingCanvas c;
  EXPECT_TRUE(drawMitigationListSheet(in, c));
  return c.text();
}

// ---- golden recordings ------------------------------------------------------

TEST(KeishinNoticeSheet, RealDataOfTheDemonstrationCompany) {
  // Fixture 0 gives the real data and fixture 1 the simulation, as the test names pair them.
  qn::testing::SheetFixture f(0);
  auto sources = f.sources();
  qn::testing::expectRecording("sheet13_real", drawn(keishinNoticeInputsOf(sources)));
}

TEST(KeishinNoticeSheet, CapitalIncreaseSimulation) {
  qn::testing::SheetFixture f(1);
  auto sources = f.sources();
  qn::testing::expectRecording("sheet13_sim1", drawn(keishinNoticeInputsOf(sources)));
}

TEST(KeishinNoticeSheet, EveryAveragingChosenMarksTheColumns) {
  qn::testing::SheetFixture f(0);
  auto sources = f.sources();
  // All three choices are set to 1. m1 = 1 is what smallNotice uses for the 3-year average, so the
  // heads read "3 年平均".
  const auto in = keishinNoticeInputsOf(sources, KeishinChoices{1, 1, 1});
  const std::string rec = drawn(in);
  qn::testing::expectRecording("sheet13_real_averaged", rec);
  EXPECT_TRUE(hasLine(rec, "textCentred 14150 17700 s7 f2 \"3 年平均\""));
  EXPECT_TRUE(hasLine(rec, "textCentred 22300 17450 s7 f2 \"*2\""));
}

TEST(MitigationListSheet, RealDataOfTheDemonstrationCompany) {
  qn::testing::SheetFixture f(0);
  auto sources = f.sources();
  const auto in = mitigationListInputsOf(sources);
  // Eight results, one for each combination column of the list.
  ASSERT_EQ(in.results.size(), 8u);
  qn::testing::expectRecording("sheet17_real", drawn(in));
}

// A venture of the real data and the simulation of the demonstration
// company, each registered from its own result.
TEST(KeishinNoticeSheet, JointVentureOfTwoMembers) {
  qn::testing::SheetFixture f(0);
  const auto& tables = f.shipped.t;
  // The first result is computed from the data set the fixture opened. The second is computed
  // after the session opens its file again. Each result becomes one member under its own label.
  const KeishinResult real = f.session.keishin(tables, {});
  ASSERT_TRUE(f.session.open(f.session.file(), 42, 1).ok());
  const KeishinResult simulation = f.session.keishin(tables, {});
  const auto jv = qn::keishin::evaluateJv(
      tables,
      {qn::keishin::jvMemberOf(real, "デモ建設第42期(実データ)", 42),
       qn::keishin::jvMemberOf(simulation, "デモ建設第42期(増資2,000万円)", 42)},
      true);
  // evaluateJv returns an optional, and the test needs a value for these two members.
  ASSERT_TRUE(jv.has_value());
  const auto in = jvNoticeInputsOf(*jv, f.clock, true);
  const std::string rec = drawn(in);
  qn::testing::expectRecording("sheet21_jv", rec);

  EXPECT_TRUE(
      hasLine(rec, "textCentred 10400 19400 s9 f2 \"P = ( 0.35X1+0.1X2+0.2Y+0.2Z+0.15W ) X 1.1\""));
  // The venture's name heads the list and its members follow, each 500 lower at the same x and
  // width.
  EXPECT_TRUE(hasLine(rec, "textFit 4300 23100 s8 f0 w7200 \"経常ＪＶ\""));
  EXPECT_TRUE(hasLine(rec, "textFit 4300 22600 s8 f0 w7200 \"デモ建設第42期(実データ)\""));
  EXPECT_TRUE(hasLine(rec, "textFit 4300 22100 s8 f0 w7200 \"デモ建設第42期(増資2,000万円)\""));
  // Each check below looks for any line at a fixed position. For a venture the firm-only fields
  // draw nothing there, while Y is still drawn.
  EXPECT_TRUE(linesAt(rec, "textFit 4300 23600 ").empty()) << "no postcode for a venture";
  EXPECT_TRUE(linesAt(rec, "textFitRight 17000 21750 ").empty()) << "no capital for a venture";
  EXPECT_TRUE(linesAt(rec, "textFitRight 28900 ").empty()) << "no business figures";
  EXPECT_TRUE(linesAt(rec, "textFitRight 10100 ").empty()) << "no prior completed works";
  EXPECT_FALSE(linesAt(rec, "textFitRight 32700 21000 ").empty()) << "Y is shown";
  EXPECT_TRUE(linesAt(rec, "textFitRight 24300 ").empty()) << "no Y indicators";
}

// ---- the header's logo --------------------------------------------------------

TEST(KeishinSheets, AFailedLogoStopsTheSheetAfterItsHeader) {
  // Only the title is set; the notice draws it and then tries the logo.
  KeishinNoticeInputs notice;
  notice.heading.title = "実データ";
  RecordingCanvas a;
  a.failLogo(true);
  EXPECT_FALSE(drawKeishinNoticeSheet(notice, a));
  // The exact recording ends with the failed logo, so nothing after the header is drawn.
  EXPECT_EQ(a.text(),
            "textFitRight 34300 2500 s10 f2 w14000 \"実データ\"\n"
            "logo 18150 1500 2000 1000 failed\n");

  MitigationListInputs list;
  list.results.resize(8);
  RecordingCanvas b;
  b.failLogo(true);
  EXPECT_FALSE(drawMitigationListSheet(list, b));
  // Five recorded lines in all, one of them the failed logo.
  EXPECT_EQ(qn::testing::recordingLines(b.text()).size(), 5u) << b.text();
  EXPECT_NE(b.text().find("failed"), std::string::npos);
}

// ---- the permit ---------------------------------------------------------------

TEST(NoticePermitText, AuthorityByCodeAndHokkaidoOffice) {
  struct Case {
    const char* code;
    const char* prefecture;
    const char* expected;  // nullptr: nothing drawn
  } cases[] = {
      {"00", "東京都", "国土交通大臣    許可  第012345号"},
      {" 00 ", "東京都", "国土交通大臣    許可  第012345号"},
      {"", "東京都", "国土交通大臣    許可  第012345号"},
      {"ab", "東京都", "国土交通大臣    許可  第012345号"},
      {"11", "埼玉県", "埼玉県知事    許可  第012345号"},
      {"13", "埼玉県", "東京都知事    許可  第012345号"},
      {"47", "沖縄県", "沖縄県知事    許可  第012345号"},
      {"01石", "北海道", "北海道知事    許可  石 第012345号"},
      {"01", "北海道", "北海道知事    許可   第012345号"},
      {"48", "東京都", nullptr},
  };
  // The cases show the rules. "00", blank, spaced or non-digit codes name the minister. Codes 11
  // to 47 name a governor by the code even against the given prefecture: 13 with 埼玉県 gives 東京都知事.
  // After 01 the rest of the code goes before 第, and an empty rest adds a space. 48 gives nothing.
  for (const auto& c : cases) {
    const auto text = noticePermitText(c.code, "012345", c.prefecture);
    if (c.expected == nullptr) {
      EXPECT_FALSE(text.has_value()) << c.code;
    } else {
      ASSERT_TRUE(text.has_value()) << c.code;
      EXPECT_EQ(*text, c.expected) << c.code;
    }
  }
}

// ---- completed works as the table shows them ---------------------------------

TEST(ShownCompletedWorks, AveragesTheShownNumbers) {
  struct Case {
    const char* what;
    std::vector<double> amounts;
    bool threeYear, readBack;
    std::optional<double> prior, base, average;
  } cases[] = {
      // 150.5 shows as 151, and the average takes 151: (302 + 300) ÷ 3.
      {"3-year", {300, 100, 201}, true, true, 150.5, 300, (2 * 151.0 + 300) / 3},
      {"3-year, exact", {300, 100, 201}, true, false, 150.5, 300, (2 * 150.5 + 300) / 3},
      {"3-year, cells rounded", {300.4, 100.5, 200.4}, true, true, 150.5, 300, 602.0 / 3},
      {"2-year", {200.4, 100.4}, false, true, 100, 200, 150},
      {"2-year, exact", {200.4, 100.4}, false, false, 100.4, 200.4, 150.4},
      {"2-year, one period", {500}, false, true, std::nullopt, 500, std::nullopt},
      {"3-year, two periods", {500, 400}, true, true, std::nullopt, 500, std::nullopt},
      {"no period", {}, true, true, std::nullopt, std::nullopt, std::nullopt},
  };
  // Base is amounts[0]. For 3 years, prior is the mean of amounts[1] and amounts[2], and average
  // is (2 × prior + base) ÷ 3. For 2 years, prior is amounts[1] and average is (prior + base) ÷ 2.
  // With readBack the cells and the prior are first rounded as shown, e.g. 100.5 → 101, so (101 +
  // 200) ÷ 2 = 150.5 → 151. Too few periods leave prior and average empty.
  for (const auto& c : cases) {
    const ShownWorks w = shownCompletedWorks(c.amounts, c.threeYear, c.readBack);
    EXPECT_EQ(w.prior, c.prior) << c.what;
    EXPECT_EQ(w.base, c.base) << c.what;
    ASSERT_EQ(w.average.has_value(), c.average.has_value()) << c.what;
    if (c.average) {
      EXPECT_DOUBLE_EQ(*w.average, *c.average) << c.what;
    }
  }
  // fmtAmount shows 150.5 as "151", the same text the average was built from.
  EXPECT_EQ(qn::fmtAmount(*shownCompletedWorks({300, 100, 201}, true, true).prior), "151");
}

// A firm applying for 土木一式 only, with three periods of completed works.
KeishinNoticeInputs smallNotice(bool threeYear) {
  // One work type, index 0, with three periods of amounts. otherWorks gives the "その他" row its base
  // 10 and prior periods 20 and 31.
  KeishinNoticeInputs in;
  in.heading.title = "実データ";
  in.company.会社名 = "甲建設";
  in.company.大臣知事コードA = "00";
  in.company.許可番号A = "1";
  in.choices.m1 = threeYear ? 1 : 0;
  in.permits.申請[0] = 1;
  in.permits.許可[0] = 2;
  WorkTypeScore w;
  w.index = 0;
  w.name = "土木一式";
  w.P = 700.5;
  w.X1 = 650;
  w.Z = 800;
  w.amounts = {300, 100, 201};
  w.staff = {3, 2, 1, 0, 0, 0};
  in.result.workTypes.push_back(w);
  in.otherWorks = {10, 20, 31};
  return in;
}

TEST(KeishinNoticeSheet, TheWorkTypeRowShowsTheAveragedCells) {
  // Row 1 traced: prior (100 + 201) ÷ 2 = 150.5 → "151", base "300", average (2 × 151 + 300) ÷ 3 =
  // 200.67 → "201", and P 700.5 → "701".
  const std::string rec = drawn(smallNotice(true));
  // Row 1 is centred at 17000.
  EXPECT_TRUE(hasLine(rec, "textFitRight 10100 17000 s8 f0 w2200 \"151\""));
  EXPECT_TRUE(hasLine(rec, "textFitRight 12600 17000 s8 f0 w2100 \"300\""));
  EXPECT_TRUE(hasLine(rec, "textFitRight 15100 17000 s8 f0 w2200 \"201\""));
  EXPECT_TRUE(hasLine(rec, "textFitRight 7600 17000 s8 f0 w1500 \"701\""));
  EXPECT_TRUE(hasLine(rec, "textBlock 2250 17000 s8 f0 centre \"*\""));
  EXPECT_TRUE(hasLine(rec, "textBlock 2750 17000 s8 f0 centre \"特\""));
  EXPECT_TRUE(hasLine(rec, "textFitRight 18100 17000 s8 f0 w1200 \"3\""));
  // "その他" (row 32, centred at 4600) averages its exact amounts: prior
  // 25.5, average (51 + 10) ÷ 3 = 20.33; the total adds 151 and 25.5.
  EXPECT_TRUE(hasLine(rec, "textFitRight 10100 4600 s8 f0 w2200 \"26\""));
  EXPECT_TRUE(hasLine(rec, "textFitRight 15100 4600 s8 f0 w2200 \"20\""));
  EXPECT_TRUE(linesAt(rec, "textFitRight 7600 4600 ").empty()) << "no P for その他";
  EXPECT_TRUE(hasLine(rec, "textFitRight 10100 4050 s8 f0 w2200 \"177\""));
  EXPECT_TRUE(hasLine(rec, "textFitRight 12600 4050 s8 f0 w2100 \"310\""));
  // (2 × 177 + 310) ÷ 3 = 221.33, from the shown 176.5 → 177.
  EXPECT_TRUE(hasLine(rec, "textFitRight 15100 4050 s8 f0 w2200 \"221\""));
  // Rows without a score show their name only.
  EXPECT_TRUE(linesAt(rec, "textFitRight 7600 16200 ").empty());
}

TEST(KeishinNoticeSheet, TwoYearAverageHeadsAndCells) {
  const std::string rec = drawn(smallNotice(false));
  // With m1 = 0 the heads read 2 years; prior is amounts[1] = 100 and the average is (300 + 100) ÷
  // 2 = 200.
  EXPECT_TRUE(hasLine(rec, "textCentred 14150 17700 s7 f2 \"2 年平均\""));
  EXPECT_TRUE(hasLine(rec, "textFitRight 10100 17000 s8 f0 w2200 \"100\""));
  EXPECT_TRUE(hasLine(rec, "textFitRight 15100 17000 s8 f0 w2200 \"200\""));
  EXPECT_TRUE(linesAt(rec, "textCentred 22300 17600 ").empty()) << "no *2";
}

// ---- the firm's figures -------------------------------------------------------

TEST(KeishinNoticeSheet, CapitalAndSalesRatio) {
  struct Case {
    double capital, works, sales;
    const char* capitalText;
    const char* ratio;  // empty: not drawn
  } cases[] = {
      {12345.6, 500, 1000, "12,346", "50.0"},
      {0, 500, 0, "0", ""},
      {1000, 1, 3, "1,000", "33.3"},
  };
  // Capital is rounded and grouped: 12,345.6 → "12,346". The ratio is works over sales in percent
  // to one decimal: 500 ÷ 1000 → "50.0" and 1 ÷ 3 → "33.3". Zero sales draws no ratio.
  for (const auto& c : cases) {
    KeishinNoticeInputs in = smallNotice(false);
    in.bs.資本金 = c.capital;
    in.pl.完成工事高 = c.works;
    in.pl.売上高計 = c.sales;
    const std::string rec = drawn(in);
    EXPECT_TRUE(
        hasLine(rec, std::string("textFitRight 17000 21750 s7 f0 w4300 \"") + c.capitalText + "\""))
        << c.capital;
    const auto ratio = linesAt(rec, "textFitRight 17000 21450 ");
    if (*c.ratio == '\0') {
      EXPECT_TRUE(ratio.empty()) << c.sales;
    } else {
      ASSERT_EQ(ratio.size(), 1u);
      EXPECT_EQ(ratio[0], std::string("textFitRight 17000 21450 s7 f0 w1300 \"") + c.ratio + "\"");
    }
  }
  // Called directly, zero sales gives empty text rather than a division.
  EXPECT_EQ(salesRatioText(500, 0), "");
}

TEST(KeishinNoticeSheet, NewStandardAndMinisterPermit) {
  KeishinNoticeInputs in = smallNotice(false);
  in.newStandard = true;
  const std::string rec = drawn(in);
  // newStandard adds the "新基準" mark. With code "00" and number "1" the permit reads as the
  // minister's.
  EXPECT_TRUE(hasLine(rec, "textBlock 10000 23600 s16 f0 right \"新基準\""));
  EXPECT_TRUE(hasLine(rec, "textAt 11500 24250 s7 f0 \"国土交通大臣    許可  第1号\""));
  in.newStandard = false;
  // Turning the flag off removes the mark.
  EXPECT_TRUE(linesAt(drawn(in), "textBlock 10000 23600 ").empty());
}

// The stored 市区町村ｺｰﾄﾞ reaches its box; none leaves the box empty.
TEST(KeishinNoticeSheet, CityCodeFromTheCompanyRecord) {
  KeishinNoticeInputs in = smallNotice(false);
  in.company.市区町村ｺｰﾄﾞ = "13101";
  EXPECT_TRUE(hasLine(drawn(in), "textFitRight 17000 22050 s7 f0 w1300 \"13101\""));
  in.company.市区町村ｺｰﾄﾞ.clear();
  EXPECT_TRUE(linesAt(drawn(in), "textFitRight 17000 22050 ").empty());
}

// The review date prints in its own era; the stored year stays Heisei.
TEST(KeishinNoticeSheet, ReviewDateInItsEra) {
  const struct {
    int year, month, day;
    const char* era;
    const char* yearText;
  } cases[] = {{31, 4, 30, "平成", "31年"}, {31, 5, 1, "令和", "元年"}, {38, 3, 31, "令和", "8年"}};
  for (const auto& c : cases) {
    KeishinNoticeInputs in = smallNotice(false);
    in.company.審査基準年 = static_cast<std::int16_t>(c.year);
    in.company.審査基準月 = static_cast<std::int16_t>(c.month);
    in.company.審査基準日 = static_cast<std::int16_t>(c.day);
    const std::string rec = drawn(in);
    EXPECT_TRUE(hasLine(rec, std::string("textAt 13500 23600 s7 f0 \"") + c.era + "\"")) << c.year;
    EXPECT_TRUE(hasLine(rec, std::string("textAt 14500 23600 s7 f0 \"") + c.yearText + "\""))
        << c.year;
  }
}

// ---- the best combinations of the mitigation list ----------------------------

TEST(BestCombinations, TheLargestShownPAndItsTiesAreMarked) {
  struct Case {
    const char* what;
    std::vector<std::optional<double>> scores;
    std::vector<bool> marks;
  } cases[] = {
      {"one best", {700, 710, 705}, {false, true, false}},
      {"a tie", {710, 700, 710, 690}, {true, false, true, false}},
      {"equal as shown", {811.6, 812.4, 812, 700}, {true, true, true, false}},
      {"unscored never", {std::nullopt, 500, std::nullopt}, {false, true, false}},
      {"none scored", {std::nullopt, std::nullopt}, {false, false}},
  };
  // Marks compare P as shown: 811.6, 812.4 and 812 all show as 812, so all three are best. An
  // absent score is never marked, and when all are absent none is marked.
  for (const auto& c : cases) EXPECT_EQ(bestCombinations(c.scores), c.marks) << c.what;
}

TEST(MitigationListSheet, TiedCombinationsBothCarryTheMark) {
  MitigationListInputs in;
  in.heading.title = "実データ";
  const double p[8] = {800, 810, 805, 810, 700, 700, 700, 700};
  for (double v : p) {
    KeishinResult r;
    WorkTypeScore w;
    w.index = 2;  // 建築一式, the third row
    w.P = v;
    w.X1 = 600;
    w.Z = 700;
    r.workTypes.push_back(w);
    in.results.push_back(r);
  }
  // The combinations are 3600 apart, with P edges at 6500, 10100, 13700 and 17300, and both 810s
  // get ◎. Combination 2's X1 and Z stand 1200 and 2400 to the right of its P edge.
  const std::string rec = drawn(in);
  // The third row is centred at 21600 − 200 − 800; P sits 100 inside the
  // right edge of its 1200-wide sub-column.
  EXPECT_TRUE(hasLine(rec, "textBlock 6500 20600 s8 f0 right \"800\""));
  EXPECT_TRUE(hasLine(rec, "textBlock 10100 20600 s8 f0 right \"810◎\""));
  EXPECT_TRUE(hasLine(rec, "textBlock 13700 20600 s8 f0 right \"805\""));
  EXPECT_TRUE(hasLine(rec, "textBlock 17300 20600 s8 f0 right \"810◎\""));
  EXPECT_TRUE(hasLine(rec, "textBlock 11300 20600 s8 f0 right \"600\""));
  EXPECT_TRUE(hasLine(rec, "textBlock 12500 20600 s8 f0 right \"700\""));
  EXPECT_TRUE(linesAt(rec, "textBlock 6500 21000 ").empty()) << "an unscored row stays empty";
}

TEST(MitigationListSheet, FewerResultsLeaveTheirColumnsEmpty) {
  MitigationListInputs in;
  in.results.resize(2);
  const std::string rec = drawn(in);
  EXPECT_FALSE(linesAt(rec, "textBlock 12500 8600 ").empty()) << "combination 2's own capital";
  EXPECT_TRUE(linesAt(rec, "textBlock 16100 8600 ").empty()) << "combination 3 is missing";
  // The W block's 3-year rows come from combination 5.
  EXPECT_TRUE(hasLine(rec, "textBlock 34100 4600 s8 f0 right \"0\"")) << "2-year average";
  // Only two results are given, so combination 5 is absent: its 3-year row at 4200 stays empty
  // while the 2-year row shows 0.
  EXPECT_TRUE(linesAt(rec, "textBlock 34100 4200 ").empty()) << "3-year average";
}

}  // namespace
