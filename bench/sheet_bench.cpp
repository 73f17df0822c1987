// The sheets of the demonstration company's capital-increase simulation:
// one sheet (the keishin notice, the busiest page) drawn to the recording
// canvas, to a preview picture at 100 %, to a PNG at 150 dpi and to a PDF,
// and every sheet of the data set to one PDF. The preview redraws a whole
// sheet on every zoom change and scroll, so drawing one sheet must stay
// well under 50 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>

#include "app/clock.h"
#include "bench/demo_folder.h"
#include "keishin/score_tables.h"
#include "reports/canvas/recording_canvas.h"
#include "reports/qt/sheet_render.h"
#include "reports/sheet_dispatcher.h"
#include "session/session.h"

namespace {

namespace fs = std::filesystem;
using qn::reports::SheetId;

struct SheetFolder {
  qn::bench::DemoFolder demo{"sheets"};
  qn::FixedClock clock{{2026, 12, 13}, "2026/12/13"};
  qn::session::Session session{demo.ctx, demo.password};
  fs::path out = demo.ctx.programFolder / "out";
  SheetFolder() {
    (void)session.open(demo.file, 42, 1);
    fs::create_directories(out);
  }
  qn::reports::SheetSources sources() { return {session, demo.tables, clock}; }
};

SheetFolder& folder() {
  static int argc = 1;
  static char name[] = "qn_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  static SheetFolder f;
  return f;
}

qn::reports::PageDrawer notice() {
  auto src = folder().sources();
  return qn::reports::sheetPages(SheetId::Notice, src).front();
}

void BM_SheetToRecording(benchmark::State& state) {
  const auto page = notice();
  for (auto _ : state) {
    qn::reports::RecordingCanvas c;
    page(c);
    benchmark::DoNotOptimize(c.text().size());
  }
}

void BM_SheetToPreviewAt100(benchmark::State& state) {
  const auto page = notice();
  for (auto _ : state)
    benchmark::DoNotOptimize(qn::reports::renderPreview(page, 2400, qn::reports::kZoom100));
}

void BM_SheetToPng150(benchmark::State& state) {
  const auto page = notice();
  const auto file = folder().out / "notice.png";
  for (auto _ : state) benchmark::DoNotOptimize(qn::reports::writePng(file, page, 150));
}

void BM_SheetToPdf(benchmark::State& state) {
  const auto page = notice();
  const auto file = folder().out / "notice.pdf";
  for (auto _ : state) benchmark::DoNotOptimize(qn::reports::writePdf(file, {page}));
}

// Every sheet's inputs prepared from the session and the pages drawn.
void BM_AllSheetsToPdf(benchmark::State& state) {
  const auto file = folder().out / "all.pdf";
  for (auto _ : state) {
    auto src = folder().sources();
    std::vector<qn::reports::PageDrawer> pages;
    for (SheetId id : qn::reports::dataSetSheets()) {
      auto p = qn::reports::sheetPages(id, src);
      pages.insert(pages.end(), p.begin(), p.end());
    }
    benchmark::DoNotOptimize(qn::reports::writePdf(file, pages));
  }
}

BENCHMARK(BM_SheetToRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetToPreviewAt100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetToPng150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllSheetsToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
