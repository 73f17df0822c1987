// One keishin navigator step on the demonstration company's simulation: the
// posting, the tax recomputed and linked, the totals, X1 … W, Y and P. The
// navigator runs one on every click, so it must stay far below a frame.
// Steps of +1 and −1 on 現金預金 alternate: every other step starts from an
// unbalanced B/S (the path that keeps a copy for the balance cut) and closes
// a slip.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "finance/dataset_tax.h"
#include "keishin/navigator.h"
#include "store/database.h"
#include "store/dataset.h"
#include "store/dataset_rows.h"
#include "store/demo.h"
#include "store/source_db.h"

namespace {

namespace fs = std::filesystem;
using namespace qn::keishin;

bool loadYear(const fs::path& file, const std::string& password, int year, int simulation,
              qn::store::DataSet& out) {
  auto db = qn::store::Database::open(file, qn::store::OpenMode::ReadOnly, password);
  if (!db) return false;
  const auto companies = qn::store::readRecords(*db, qn::store::companySchema());
  const auto real = std::find_if(companies.begin(), companies.end(), [&](const auto& c) {
    return c.key.title == qn::store::kRealDataTitle && c.key.事業年度 == year;
  });
  if (real == companies.end()) return false;
  qn::CurrentSelection sel;
  sel.NenDo = static_cast<std::int16_t>(year);
  sel.SeqNo = static_cast<std::int16_t>(real->key.SeqNo);
  sel.Mode = simulation > 0 ? 1 : 0;
  sel.SymNo = static_cast<std::int16_t>(simulation);
  sel.window = qn::store::historyWindowFor(qn::store::readPeriods(*db), real->key.SeqNo);
  qn::store::DataSetCache cache;
  return qn::store::validateAndCache(*db, real->key.SeqNo, sel.window, cache) &&
         qn::store::loadDataSet(*db, cache, sel, out);
}

struct Fixture {
  qn::AppContext ctx;
  Class経審Tables_Serach tables;
  qn::store::DataSet sim, real;
  std::optional<NaviTaxLinkage> linkage;
  bool loaded = false;
  Fixture() {
    const fs::path home =
        fs::temp_directory_path() / ("qn_bench_navigator_" + std::to_string(getpid()));
    fs::remove_all(home);
    qn::setFolders(ctx, home);
    (void)qn::store::initProgramFolder(ctx, false);
    const std::string password = qn::dataPassword(ctx);
    tables.SetPassWord(password);
    tables.DataBaseName(ctx.sourceDatabase());
    (void)qn::store::createDemoDataFile(ctx, password);
    const fs::path file = ctx.dataFilePath(qn::store::kDemoCompany);
    loaded = tables.ClsInitalize() == 0 && loadYear(file, password, 42, 1, sim) &&
             loadYear(file, password, 42, 0, real);
    if (!loaded) return;
    const auto memory =
        qn::finance::openLinkageMemory(sim.pl[0], sim.bs[0], real.bs[0].その他流動資産);
    qn::finance::openLinkageMemory(real.pl[0], real.bs[0]);
    linkage = naviTaxLinkage(qn::finance::realReferenceOf(real), memory);
    fs::remove_all(home);
  }
};

void BM_KeishinNavigatorStep(benchmark::State& state) {
  static Fixture f;
  if (!f.loaded) {
    state.SkipWithError("the demonstration company could not be loaded");
    return;
  }
  KeishinNavigator nav(f.tables, f.sim, f.linkage);
  double step = 1;
  int steps = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(nav.stepRow(NaviRow::現金預金, step));
    step = -step;
    // A session of a hundred steps, then "元に戻す" (not timed): the slips
    // of a session stay few.
    if (++steps == 100) {
      state.PauseTiming();
      nav.reset();
      steps = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_KeishinNavigatorStep)->Unit(benchmark::kMicrosecond);

}  // namespace
