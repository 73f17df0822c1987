// The page model, the font rules and the layout of the canvas primitives on
// a device, measured with a fixed metric so the anchors can be checked to
// the pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "reports/canvas/device_canvas.h"
#include "reports/canvas/recording_canvas.h"
#include "app/number_formats.h"
#include "reports/canvas/sheet_heading.h"

namespace {

using namespace qn::reports;

// A device that measures every character as wide as it is high and keeps
// what was drawn.
class FakeDevice final : public DeviceCanvas {
 public:
  using DeviceCanvas::DeviceCanvas;
  struct Text {
    std::string text;
    double x, y;
    int height;
  };
  std::vector<Text> texts;
  std::vector<std::vector<DevicePoint>> polygons;
  std::vector<Rgb> polygonFills;
  int rects = 0;

 protected:
  double measure(std::string_view text, const DeviceFont& f) override {
    return double(characters(text).size()) * f.pixelHeight;
  }
  double lineHeight(const DeviceFont& f) override { return f.pixelHeight; }
  void drawText(std::string_view text, double x, double y, const DeviceFont& f) override {
    texts.push_back({std::string(text), x, y, f.pixelHeight});
  }
  void drawLine(DevicePoint, DevicePoint, PenStyle, int, Rgb) override {}
  void drawRect(DevicePoint, DevicePoint, PenStyle, int, Rgb, bool) override { ++rects; }
  void drawPolygon(const std::vector<DevicePoint>& p, Rgb fill, bool) override {
    polygons.push_back(p);
    polygonFills.push_back(fill);
  }
  bool drawLogo(DevicePoint, double, double) override { return true; }
};

TEST(PageModel, PreviewFontHeightsFollowTheZoomWithTheirFloors) {
  struct Case {
    int size, zoom, px;
  } cases[] = {{8, kZoom100, 12}, {8, kZoom50, 6},    {3, kZoom100, 10},
               {3, kZoom50, 6},   {12, kZoom100, 20}, {16, kZoom50, 14}};
  for (const auto& c : cases)
    EXPECT_EQ(fontPixelHeight({Target::Preview, c.zoom, {}}, c.size), c.px)
        << "size " << c.size << " zoom " << c.zoom;
}

TEST(PageModel, FontHeightsOfTheOtherTargets) {
  EXPECT_EQ(fontPixelHeight({Target::GraphWindow, kZoom100, {}}, 10), 18);
  EXPECT_EQ(fontPixelHeight({Target::BreakEvenPad, kZoom100, {}}, 10), 10);
  EXPECT_EQ(fontPixelHeight({Target::Bitmap, kZoom100, {}}, 10), 12);
  // 600 dpi on B4: f = 364/363 × 15/2.4 × 1.2 ≈ 7.52; size 3 counts as 5.
  PrinterGeometry p;
  p.twipsPerPixel = 2.4;
  EXPECT_EQ(fontPixelHeight({Target::PrintJob, kZoom50, p}, 8), 75);
  EXPECT_EQ(fontPixelHeight({Target::PrintJob, kZoom50, p}, 3), 53);
}

TEST(PageModel, PaperTableAndPrintMapping) {
  EXPECT_DOUBLE_EQ(paperSize(PaperKind::B4, Orientation::Landscape).ratio, 0.7079889807162535);
  EXPECT_DOUBLE_EQ(paperSize(PaperKind::A3, Orientation::Portrait).height, 42500);
  // A page file of exactly 363 × 257 mm at 100 dpi with no margins: the page
  // fills the device, unshifted (to a fraction of a pixel: the mapping counts
  // 56.7 twips to the millimetre).
  PrinterGeometry g{363, 257, 363 / 25.4 * 100, 257 / 25.4 * 100, 14.4, false};
  const PageMapping m = printJobMapping(g);
  EXPECT_NEAR(m.deviceX(36300), g.printableWidth, 0.5);
  EXPECT_NEAR(m.xOffset, 0, 0.5);
  EXPECT_NEAR(m.deviceY(0), g.printableHeight, 1e-6);
  // On B4 paper the page moves 5 mm down.
  g.b4 = true;
  EXPECT_NEAR(printJobMapping(g).deviceY(0) - g.printableHeight, 283.5 / 14.4, 1e-6);
}

TEST(DeviceCanvas, RightAlignedTextEndsTwentyMillimetresFromTheRightEdge) {
  const PageMapping m = previewMapping(3630, 2570);  // 0.1 px per page unit
  FakeDevice d(Target::Preview, m, {Target::Preview, kZoom100, {}});
  d.textRight("実データ", 34300, 1800, 10);
  ASSERT_EQ(d.texts.size(), 1u);
  const auto& t = d.texts[0];
  EXPECT_DOUBLE_EQ(t.x + 4 * t.height, (36300 - 2000) * 0.1);
  EXPECT_DOUBLE_EQ(t.y + t.height / 2.0, 2570 - 180);  // centred on y
}

TEST(DeviceCanvas, CentredBlockAndShrinkingTexts) {
  FakeDevice d(Target::Preview, previewMapping(3630, 2570), {Target::Preview, kZoom100, {}});
  d.textCentred("ab\r\ncd", 1000, 1000, 10, Face::Gothic);
  ASSERT_EQ(d.texts.size(), 2u);
  EXPECT_DOUBLE_EQ(d.texts[0].x, 100 - 16);  // 2 characters of 16 px centred on x 100
  EXPECT_DOUBLE_EQ(d.texts[0].y, 2470 - 16);
  EXPECT_DOUBLE_EQ(d.texts[1].y, 2470);
  d.texts.clear();
  // 4 characters narrower than 40 px: the 16 px font drops to 9 px.
  d.textFit("abcd", 0, 0, 10, Face::Gothic, false, 400);
  EXPECT_EQ(d.texts[0].height, 9);
  d.texts.clear();
  // Right-aligned: a text that fits keeps its font, ends at x and is centred
  // on y; a longer one is lowered until narrower than the width, still
  // ending at x.
  struct Case {
    const char* text;
    int height;
  } cases[] = {{"12", 16}, {"1,000,000,000", 3}};
  for (const auto& c : cases) {
    d.texts.clear();
    d.textFitRight(c.text, 1000, 1000, 10, Face::Gothic, 400);
    ASSERT_EQ(d.texts.size(), 1u) << c.text;
    const auto& t = d.texts[0];
    EXPECT_EQ(t.height, c.height) << c.text;
    EXPECT_DOUBLE_EQ(t.x + double(characters(c.text).size()) * t.height, 100) << c.text;
    EXPECT_DOUBLE_EQ(t.y + t.height / 2.0, 2470) << c.text;
  }
  d.texts.clear();
  // Spread: 3 characters over 100 px with equal gaps.
  d.textSpread("abc", 0, 2000, 10, Face::Gothic, false, 1000);
  ASSERT_EQ(d.texts.size(), 3u);
  EXPECT_DOUBLE_EQ(d.texts[0].x, 0);
  EXPECT_DOUBLE_EQ(d.texts[2].x + 16, 100);
  EXPECT_DOUBLE_EQ(d.texts[1].x - d.texts[0].x, d.texts[2].x - d.texts[1].x);
}

TEST(DeviceCanvas, PolygonModeCollectsVerticesAndNeedsTwoPoints) {
  FakeDevice d(Target::Preview, previewMapping(363, 257), {Target::Preview, kZoom100, {}});
  d.beginPolygon();
  d.endPolygon(Fill::PaleGreen);
  EXPECT_TRUE(d.polygons.empty());
  d.beginPolygon();
  d.rule(0, 0, 1000, 0);
  d.rule(1000, 0, 1000, 1000);
  d.endPolygon(Fill::PaleGreen);
  ASSERT_EQ(d.polygons.size(), 1u);
  EXPECT_EQ(d.polygons[0].size(), 3u);  // the two starts and the last end
  EXPECT_EQ(d.polygonFills[0], (Rgb{182, 227, 182}));
  EXPECT_EQ(d.rects, 0);  // lines in polygon mode draw nothing themselves
}

TEST(ReportFormats, PatternsAndNonFiniteValues) {
  EXPECT_EQ(qn::fmtAmount(1234567.5), "1,234,568");
  EXPECT_EQ(qn::fmtThousandsCut(1234.56), "1,234");
  EXPECT_EQ(qn::fmtThousandsCut(-0.4), "0");
  EXPECT_EQ(qn::fmtPercent(40, 2), "40.00 %");
  EXPECT_EQ(qn::fmtAmount(std::nan("")), "0");
  EXPECT_EQ(qn::fmtFixed(1.0 / 0.0, 1), "0.0");
  EXPECT_EQ(qn::safeDivide(1, 0), 0);
}

TEST(SheetHeading, HeadersAOfTheRealDataAndTheLogoFailure) {
  SheetHeading h{"株式会社テスト", "実データ", 15, 4, 1, 16, 3, 31};
  RecordingCanvas c;
  EXPECT_TRUE(drawHeaderA(c, h, 3));
  EXPECT_EQ(c.text(),
            "textFit 4000 25400 s15 f2 w30300 \"株式会社テスト 様\"\n"
            "textCentred 18150 24200 s13 f2 \"事業年度  平成15 年 4 月 1 日  ～ 平成16 年 3 月 "
            "31 日 \"\n"
            "textFitRight 34300 1800 s13 f2 w14000 \"実データ\"\n"
            "logo 18150 2000 2000 1500\n");
  RecordingCanvas printer(Target::PrintJob);
  printer.failLogo(true);
  EXPECT_FALSE(drawHeaderC(printer, h, 2));
}

// Each date of a period in its own era: 令和 from 1 May 2019 (平成31).
TEST(SheetHeading, PeriodDatesInTheEraOfEachDay) {
  const struct {
    SheetHeading h;
    const char* a;
    const char* b;
    const char* c;
  } cases[] = {
      {{"甲", "", 30, 4, 1, 31, 3, 31},
       "事業年度  平成30 年 4 月 1 日  ～ 平成31 年 3 月 31 日 ",
       "事業年度  平成30 年 4 月  ～ 平成31 年 3 月 ",
       "事業年度  平成30年4月1日 ～ 平成31年3月31日"},
      {{"甲", "", 31, 4, 1, 32, 3, 31},
       "事業年度  平成31 年 4 月 1 日  ～ 令和2 年 3 月 31 日 ",
       "事業年度  平成31 年 4 月  ～ 令和2 年 3 月 ",
       "事業年度  平成31年4月1日 ～ 令和2年3月31日"},
      {{"甲", "", 31, 5, 1, 32, 4, 30},
       "事業年度  令和元 年 5 月 1 日  ～ 令和2 年 4 月 30 日 ",
       "事業年度  令和元 年 5 月  ～ 令和2 年 4 月 ",
       "事業年度  令和元年5月1日 ～ 令和2年4月30日"},
      {{"甲", "", 37, 4, 1, 38, 3, 31},
       "事業年度  令和7 年 4 月 1 日  ～ 令和8 年 3 月 31 日 ",
       "事業年度  令和7 年 4 月  ～ 令和8 年 3 月 ",
       "事業年度  令和7年4月1日 ～ 令和8年3月31日"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(periodTextA(c.h), c.a);
    EXPECT_EQ(periodTextB(c.h), c.b);
    EXPECT_EQ(periodTextC(c.h), c.c);
  }
}

}  // namespace
