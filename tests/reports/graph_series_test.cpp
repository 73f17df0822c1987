// The series the analysis graphs draw: where an indicator sits on its
// scale, what each indicator contributes to Y, and what the summary and the
// mitigation graphs compare, for the demonstration company.
#include "reports/graph_series.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/number_formats.h"
#include "reports/graphs/radar.h"
#include "support/sheet_fixture.h"

namespace {

using namespace qn::reports;
using qn::testing::SheetFixture;

TEST(IndicatorScales, PositionsAreHeldBetweenTheCentreAndTheOuterRing) {
  struct Case {
    Indicator indicator;
    double value;
    double position;
  } cases[] = {
      {Indicator::X1, -9.5, 0},     // the worst value: the centre
      {Indicator::X1, -20, 0},      // below the worst: still the centre
      {Indicator::X1, 7.4, 1},      // the best value: the outer ring
      {Indicator::X1, 12, 1},       // beyond the best: still the outer ring
      {Indicator::X1, -1.05, 0.5},  // half-way: (−1.05 + 9.5) ÷ 16.9
      {Indicator::X4, 3.4, 0},      // less is better: the larger bound is the worst
      {Indicator::X4, 5, 0},       {Indicator::X4, -1.6, 1}, {Indicator::X4, -3, 1},
      {Indicator::X4, 0.9, 0.5},   {Indicator::X5, 37.9, 0}, {Indicator::X5, 0, 1},
      {Indicator::X10, 600, 1},    {Indicator::X12, 0, 0},   {Indicator::X12, 746.05, 0.5},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(scalePosition(c.indicator, c.value), c.position, 1e-12)
        << scaleOf(c.indicator).code << " at " << c.value;
}

TEST(IndicatorScales, EqualBoundsAndNonFiniteValuesGiveTheCentre) {
  EXPECT_EQ(scalePosition(1.0, 1.0, 5.0), 0);
  EXPECT_EQ(scalePosition(0.0, 1.0, std::nan("")), 0);
}

TEST(IndicatorScales, AreTheBoundsTheYComputationClampsTo) {
  SheetFixture f;
  const auto& y =
      f.session.keishin(f.shipped.t, qn::keishin::storedChoices(f.session.dataSet().company)).y;
  const qn::keishin::YIndicator* xs[] = {&y.X1, &y.X2, &y.X3, &y.X4,  &y.X5,  &y.X6,
                                         &y.X7, &y.X8, &y.X9, &y.X10, &y.X11, &y.X12};
  for (int i = 0; i < kIndicatorCount; ++i) {
    EXPECT_EQ(indicatorScales()[std::size_t(i)].worst, xs[i]->first) << i;
    EXPECT_EQ(indicatorScales()[std::size_t(i)].best, xs[i]->second) << i;
  }
}

TEST(IndicatorGraph, TheX1AxisShowsX1sOwnValueOnX1sScale) {
  SheetFixture f;
  auto sources = f.sources();
  const GraphInputs in = graphInputsOf(sources, GraphKind::Indicators);
  const double x1 =
      f.session.keishin(f.shipped.t, qn::keishin::storedChoices(f.session.dataSet().company))
          .y.X1.value;
  ASSERT_EQ(in.radar.size(), 12u);
  EXPECT_EQ(in.radar[0].label, "X1");
  EXPECT_EQ(in.radar[0].groupMark, "収");
  EXPECT_NEAR(in.radar[0].position, std::clamp((x1 + 9.5) / (7.4 + 9.5), 0.0, 1.0), 1e-12);
  // On the first axis, at 15° above the right-hand side of the centre.
  const PagePoint p = radarPoint(twelveAxisAngles()[0], in.radar[0].position);
  EXPECT_NEAR(p.x, 9075 + 5000 * in.radar[0].position * std::cos(3.1415 / 12), 1e-9);
  EXPECT_NEAR(p.y, 12850 + 5000 * in.radar[0].position * std::sin(3.1415 / 12), 1e-9);
  EXPECT_EQ(in.rows[0].name, "(X１)売上高営業利益率");
  EXPECT_EQ(in.rows[11].name, "(X12)付加価値対固定資産比率");
  EXPECT_EQ(in.radar[11].groupMark, "性");
}

TEST(ContributionGraph, PlacesContributionsOnOneScaleAroundTheMiddleRing) {
  // The largest term any indicator can make is X8's at its worst:
  // 10.8 × 0.16104 × 0.721 × 215.3 ≈ 270 points, so the scale is 300.
  EXPECT_EQ(contributionScale(), 300);
  struct Case {
    double contribution, position;
  } cases[] = {{0, 0.5}, {300, 1}, {-300, 0}, {150, 0.75}, {-1000, 0}, {1000, 1}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(contributionPosition(c.contribution), c.position) << c.contribution;
}

TEST(ContributionGraph, RowsCarryTheSignedContributionsOfTheResult) {
  SheetFixture f;
  auto sources = f.sources();
  const GraphInputs in = graphInputsOf(sources, GraphKind::Contribution);
  const auto& y =
      f.session.keishin(f.shipped.t, qn::keishin::storedChoices(f.session.dataSet().company)).y;
  const auto c = qn::keishin::contributionsToY(y);
  ASSERT_EQ(in.rows.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_DOUBLE_EQ(in.rows[i].bar, std::clamp(c[i] / 300, -1.0, 1.0)) << i;
    EXPECT_DOUBLE_EQ(in.radar[i].position, contributionPosition(c[i])) << i;
  }
}

TEST(ElementGraph, ElementsSitBetweenTheirOwnWorstAndBestScores) {
  SheetFixture f;
  auto sources = f.sources();
  const GraphInputs in = graphInputsOf(sources, GraphKind::Elements);
  const auto& y =
      f.session.keishin(f.shipped.t, qn::keishin::storedChoices(f.session.dataSet().company)).y;
  ASSERT_EQ(in.rows.size(), 4u);
  EXPECT_EQ(in.rows[0].name, "収益性点数");
  EXPECT_EQ(in.radar[3].label, "健全性点数");
  EXPECT_NEAR(in.rows[2].bar,
              (y.安定性.value - y.安定性.first) / (y.安定性.second - y.安定性.first), 1e-12);
}

// The mitigation graphs compare each quantity's periods with the options
// that average them: the previous period's figure is the stored one.
TEST(MitigationGraphs, ShowThePeriodsBesideTheAveragingOptions) {
  SheetFixture f;
  auto sources = f.sources();
  const qn::store::DataSet& ds = f.session.dataSet();
  const auto& current = f.session.keishin(f.shipped.t, qn::keishin::storedChoices(ds.company));

  const GraphInputs capital = graphInputsOf(sources, GraphKind::OwnCapital);
  ASSERT_EQ(capital.chart.groups.size(), 1u);
  const ChartGroup& c = capital.chart.groups[0];
  ASSERT_EQ(c.bars.size(), 3u);
  // Own capital after appropriation: the previous B/S less the second
  // year's dividends and bonuses.
  EXPECT_NEAR(c.bars[0].value,
              ds.bs[1].資本合計 - current.plYear2.配当金 - current.plYear2.役員賞与, 1e-6);
  EXPECT_EQ(c.bars[1].caption, std::vector<std::string>{"基準決算"});
  EXPECT_NEAR(c.bars[1].value,
              ds.bs[0].資本合計 - current.plYear1.配当金 - current.plYear1.役員賞与, 1e-6);
  EXPECT_NEAR(c.bars[2].value, (c.bars[0].value + c.bars[1].value) / 2, 1e-6);
  EXPECT_TRUE(c.hasBase);
  EXPECT_EQ(c.base, c.bars[1].value);
  EXPECT_EQ(c.bars[0].scoreText, "");
  EXPECT_NE(c.bars[2].scoreText.find("点"), std::string::npos);

  const GraphInputs staff = graphInputsOf(sources, GraphKind::Staff);
  ASSERT_EQ(staff.chart.groups.size(), 1u);
  const ChartGroup& s = staff.chart.groups[0];
  EXPECT_EQ(s.bars[0].value, ds.company.建設業に従事する職員の数B);
  EXPECT_EQ(s.bars[1].value, ds.company.建設業に従事する職員の数A);

  // One group per applied work type; the bars are in 億円, the figures in
  // thousands of yen.
  const GraphInputs works = graphInputsOf(sources, GraphKind::CompletedWorks);
  ASSERT_FALSE(works.chart.groups.empty());
  const ChartGroup& first = works.chart.groups[0];
  const auto& w = current.workTypes[0];
  EXPECT_EQ(first.caption, w.name);
  ASSERT_EQ(first.bars.size(), 5u);
  EXPECT_DOUBLE_EQ(first.bars[2].value, w.year1 / 100000);
  EXPECT_EQ(first.bars[2].valueText, qn::fmtGrouped(w.year1));
  EXPECT_DOUBLE_EQ(first.base, w.year1 / 100000);
  for (const ChartGroup& g : works.chart.groups) {
    const int index = [&] {
      for (const auto& x : current.workTypes)
        if (x.name == g.caption) return x.index;
      return -1;
    }();
    ASSERT_GE(index, 0) << g.caption;
    EXPECT_NE(ds.workTypes[0].permits.申請[std::size_t(index)], 0) << g.caption;
  }
}

TEST(SummaryGraph, ShowsTheMainWorkTypesParts) {
  SheetFixture f;
  auto sources = f.sources();
  const GraphInputs in = graphInputsOf(sources, GraphKind::Summary);
  const auto& current =
      f.session.keishin(f.shipped.t, qn::keishin::storedChoices(f.session.dataSet().company));
  ASSERT_EQ(in.chart.groups.size(), 1u);
  const ChartGroup& g = in.chart.groups[0];
  ASSERT_EQ(g.bars.size(), 5u);
  EXPECT_EQ(g.bars[0].caption, (std::vector<std::string>{"X1:", "平均完成", "工事高"}));
  EXPECT_EQ(g.bars[4].caption, (std::vector<std::string>{"W :", "社会性等"}));
  EXPECT_EQ(g.bars[1].value, current.X2);
  EXPECT_EQ(g.bars[2].value, current.y.Y.value);
  EXPECT_EQ(g.bars[4].value, current.W);
  EXPECT_EQ(g.bars[2].valueText, qn::fmtMask(current.y.Y.value, "#,##0.0") + "点");
}

}  // namespace
