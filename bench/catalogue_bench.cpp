// Discovering, checking and cataloguing a full userDb folder: 20 data files,
// each with 10 fiscal years of 5 simulations. Every file is opened (key
// derivation) for its check and for its read, so the figure grows with the
// number of files, not with what they hold.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/dialogs.h"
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
    initProgramFolder(ctx, false);
    password = qn::dataPassword(ctx);
    // One company with 10 years of 5 simulations, copied 20 times.
    createDemoDataFile(ctx, password);
    const fs::path demo = ctx.dataFilePath(kDemoCompany);
    qn::SilentDialogs dialogs;
    for (int y = 0; y < 7; ++y) carryOverYear(demo, password, 0);
    for (int seq = 0; seq < 10; ++seq)
      for (int s = 0; s < (seq == 2 ? 4 : 5); ++s)
        addSimulation(demo, password, static_cast<std::int16_t>(40 + seq), seq,
                      "案" + std::to_string(s + 1), 0, dialogs);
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

}  // namespace

BENCHMARK(BM_RebuildCatalogue20Files)->Unit(benchmark::kMillisecond)->Iterations(3);
