// The analysis graphs drawn for the demonstration company, compared with
// their golden recordings, and what changes on paper and when the printer
// cannot take the logo.
#include <gtest/gtest.h>

#include "reports/canvas/recording_canvas.h"
#include "reports/graphs/graph.h"
#include "support/recordings.h"
#include "support/sheet_fixture.h"

namespace {

using namespace qn::reports;
using qn::testing::expectRecording;
using qn::testing::SheetFixture;

std::string drawn(GraphKind kind, Target target = Target::GraphWindow, bool failLogo = false,
                  bool* ok = nullptr) {
  SheetFixture f;
  auto sources = f.sources();
  const GraphInputs in = graphInputsOf(sources, kind);
  RecordingCanvas c(target);
  c.failLogo(failLogo);
  const bool drew = drawGraph(kind, in, c);
  if (ok) *ok = drew;
  return c.text();
}

TEST(Graphs, EveryKindMatchesItsRecording) {
  for (GraphKind kind : graphKinds()) {
    SCOPED_TRACE(std::string(graphStem(kind)));
    bool ok = false;
    const std::string text = drawn(kind, Target::GraphWindow, false, &ok);
    EXPECT_TRUE(ok);
    expectRecording(std::string(graphStem(kind)), text);
  }
}

TEST(Graphs, OnPaperTheRadarIsOnlyOutlined) {
  for (GraphKind kind : {GraphKind::Indicators, GraphKind::Elements, GraphKind::Contribution}) {
    const std::string screen = drawn(kind);
    const std::string paper = drawn(kind, Target::PrintJob);
    EXPECT_NE(screen.find("endPolygon fill2"), std::string::npos) << int(kind);
    EXPECT_EQ(paper.find("Polygon"), std::string::npos) << int(kind);
    // The outline itself is drawn on both, with the 2-pixel pen.
    EXPECT_NE(paper.find(" pen2\n"), std::string::npos) << int(kind);
  }
}

TEST(Graphs, AFailedLogoStopsThePageAfterTheHeader) {
  bool ok = true;
  const std::string text = drawn(GraphKind::Indicators, Target::PrintJob, true, &ok);
  EXPECT_FALSE(ok);
  ASSERT_FALSE(text.empty());
  // The logo is the header's last element, and nothing follows it.
  EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1),
            "logo 18150 2000 2000 1500 failed\n");
}

TEST(Graphs, TheSummaryHasNoHeader) {
  bool ok = false;
  const std::string text = drawn(GraphKind::Summary, Target::PrintJob, true, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(text.find("logo"), std::string::npos);
}

// A data set with nothing in it yet (no work types, no figures) still draws
// every graph, with no figure that is not a number.
TEST(Graphs, AnEmptyResultDrawsEveryKindWithoutNonNumbers) {
  const qn::keishin::KeishinResult empty;
  const std::array<std::int16_t, qn::store::kWorkTypeCount> applied{};
  for (GraphKind kind : graphKinds()) {
    const GraphInputs in = graphInputsFrom(kind, SheetHeading{}, empty, {}, applied);
    RecordingCanvas c;
    EXPECT_TRUE(drawGraph(kind, in, c));
    const std::string text = c.text();
    for (const char* bad : {"nan", "inf", "!nonfinite"})
      EXPECT_EQ(text.find(bad), std::string::npos) << graphStem(kind) << ": " << bad;
  }
}

}  // namespace
