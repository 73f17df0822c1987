// Discovering, checking and cataloguing a full userDb folder: 20 data files,
// each with 10 fiscal years of 5 simulations. Every file is opened (key
// derivation) for its check and for its read, so the figure grows with the
// number of files, not with what they hold.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/clock.h"
#include "app/dialogs.h"
#include "app/settings.h"
#include "app/single_instance.h"
#include "keishin/jv_store.h"
#include "session/program_startup.h"
#include "session/session.h"
#include "store/add_simulation.h"
#include "store/carry_over.h"
#include "store/catalogue.h"
#include "store/demo.h"
#include "store/source_db.h"

namespace {

namespace fs = std::filesystem;
using namespace qn::store;

struct FullFolder {
  qn::AppContext ctx;
  std::string password;
  FullFolder() {
    fs::path home = fs::temp_directory_path() / ("qn_bench_catalogue_" + std::to_string(getpid()));
    fs::remove_all(home);
    qn::setFolders(ctx, home);
    (void)initProgramFolder(ctx, false);
    password = qn::dataPassword(ctx);
    // One company with 10 years of 5 simulations, copied 20 times.
    (void)createDemoDataFile(ctx, password);
    const fs::path demo = ctx.dataFilePath(kDemoCompany);
    for (int y = 0; y < 7; ++y) (void)carryOverYear(demo, password, 0);
    for (int seq = 0; seq < 10; ++seq)
      for (int s = 0; s < (seq == 2 ? 4 : 5); ++s)
        (void)addSimulation(demo, password, static_cast<std::int16_t>(40 + seq), seq,
                            "案" + std::to_string(s + 1), 0);
    for (int i = 1; i < 20; ++i) fs::copy_file(demo, ctx.dataFilePath("会社" + std::to_string(i)));
  }
  ~FullFolder() { fs::remove_all(ctx.programFolder); }
};

FullFolder& folder() {
  static FullFolder f;
  return f;
}

void BM_RebuildCatalogue20Files(benchmark::State& state) {
  FullFolder& f = folder();
  qn::SilentDialogs dialogs;
  std::size_t years = 0;
  for (auto _ : state) {
    DataFileCatalogue catalogue;
    rebuildCatalogue(f.ctx, f.password, dialogs, catalogue);
    years = 0;
    for (const auto& file : catalogue.files) years += file.years.size();
  }
  state.counters["years"] = static_cast<double>(years);
}

// The whole start-up of the desktop program up to the frame: the checks of
// every file, the catalogue, the selected data set, the score tables and
// the joint-venture list, and the session taking the catalogue over (the
// frame's widgets come on top of this).
void BM_ProgramStartup20Files(benchmark::State& state) {
  FullFolder& f = folder();
  qn::FixedClock clock{{2003, 4, 1}, "2003/04/01"};
  int exitCode = 0;
  for (auto _ : state) {
    qn::AppContext ctx;
    qn::setFolders(ctx, f.ctx.programFolder);
    qn::MemorySettings settings;
    qn::SilentDialogs dialogs;
    qn::SingleInstance instance;
    qn::keishin::Class経審Tables_Serach tables;
    qn::keishin::ClassJV経審 jv(ctx.programFolder);
    qn::session::StartupPorts ports{settings, dialogs, clock, instance};
    auto started = qn::session::runProgramStartup(ctx, ports, tables, jv);
    exitCode = started.exitCode;
    qn::session::Session session(ctx, qn::dataPassword(ctx));
    session.adoptCatalogue(std::move(started.catalogue));
  }
  if (exitCode != 0) state.SkipWithError("the start-up ended");
}

}  // namespace

BENCHMARK(BM_ProgramStartup20Files)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RebuildCatalogue20Files)->Unit(benchmark::kMillisecond)->Iterations(3);
