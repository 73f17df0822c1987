// The workspace on the demonstration company: opening a data set into it
// (one open of the file, the load, the grids and the tax tab) beside the
// bare open, and one typed amount with everything it moves: the P/L and
// B/S totals, the tax tab's rerun, the commit and the keishin summary. An
// edit must stay well inside one frame (16 ms) so typing never lags.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/demo_folder.h"
#include "keishin/keishin.h"
#include "session/session.h"
#include "session/workspace.h"

namespace {

namespace fs = std::filesystem;

using qn::bench::DemoFolder;

DemoFolder& folder() {
  static DemoFolder f("workspace");
  return f;
}

void BM_OpenDataSet(benchmark::State& state) {
  DemoFolder& f = folder();
  qn::session::Session s(f.ctx, f.password);
  for (auto _ : state) benchmark::DoNotOptimize(s.open(f.file, 42, 1).ok());
}

void BM_OpenIntoWorkspace(benchmark::State& state) {
  DemoFolder& f = folder();
  qn::session::Session s(f.ctx, f.password);
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.open(f.file, 42, 1).ok());
    qn::session::Workspace ws(s);
    benchmark::DoNotOptimize(ws.tax());
  }
}

void BM_OneEditWithEverythingItMoves(benchmark::State& state) {
  DemoFolder& f = folder();
  qn::session::Session s(f.ctx, f.password);
  if (!s.open(f.file, 42, 1)) state.SkipWithError("the demonstration company did not open");
  qn::session::Workspace ws(s);
  qn::SilentDialogs dialogs;
  auto& grid = ws.pl().SpreadPL();
  const int row = grid.rowOf("完成工事高");
  const int column = grid.columnOfPeriod(0);
  const auto choices = qn::keishin::storedChoices(ws.data().company);
  int k = 0;
  for (auto _ : state) {
    grid.setCell(row, column, std::to_string(800000 + (++k % 1000)), dialogs);
    ws.tax()->compute();
    ws.commit();
    ws.keishinSummary().fill(s.keishin(f.tables, choices));
  }
}

}  // namespace

BENCHMARK(BM_OpenDataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenIntoWorkspace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneEditWithEverythingItMoves)->Unit(benchmark::kMicrosecond);
