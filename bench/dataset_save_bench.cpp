// Saving a full data set (the demonstration company's simulation of its last
// year: three completed-works periods, two P/L and B/S periods, company,
// social, three tax variants with their item lists, year-end measures)
// in one transaction on one open file, against the row-at-a-time pattern
// of the original program: open the file, write one row, close it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/context.h"
#include "store/database.h"
#include "store/dataset.h"
#include "store/dataset_rows.h"
#include "store/demo.h"
#include "store/source_db.h"

namespace {

namespace fs = std::filesystem;
using namespace qn::store;

qn::CurrentSelection selection() {
  qn::CurrentSelection sel;
  sel.NenDo = 42;
  sel.SeqNo = 2;
  sel.Mode = 1;
  sel.SymNo = 1;
  return sel;
}

struct Fixture {
  qn::AppContext ctx;
  std::string password;
  fs::path file;
  DataSet ds;

  Fixture() {
    fs::path home = fs::temp_directory_path() / ("qn_bench_home_" + std::to_string(getpid()));
    fs::remove_all(home);
    qn::setFolders(ctx, home);
    (void)initProgramFolder(ctx, false);
    password = qn::dataPassword(ctx);
    (void)createDemoDataFile(ctx, password);
    file = ctx.dataFilePath(kDemoCompany);
    (void)openDataSet(file, password, selection(), ds);
  }
  ~Fixture() { fs::remove_all(ctx.programFolder); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// Every row a save writes, as one write each.
std::vector<std::function<bool(Database&)>> rowWrites(const DataSet& ds) {
  std::vector<std::function<bool(Database&)>> w;
  auto add = [&](auto& schema, const auto& rec) {
    w.push_back([&schema, &rec](Database& db) {
      return writeRow(db, schema, rec, SaveMode::Update).ok();
    });
  };
  add(companySchema(), ds.company);
  add(socialSchema(), ds.social);
  for (const auto& r : ds.pl) add(plSchema(), r);
  for (const auto& r : ds.bs) add(bsSchema(), r);
  for (const auto& r : ds.workTypes) add(completedWorksSchema(), r.works);
  add(permitSchema(), ds.workTypes[0].permits);
  for (std::size_t k = 0; k < 2 && k < ds.workTypes.size(); ++k)
    add(staffSchema(), ds.workTypes[k].staff);
  add(summarySchema(), ds.summary);
  for (const auto& t : ds.taxVariants) {
    add(taxMainSchema(), t.main);
    for (std::size_t i = 0; i < kTaxItemTables.size(); ++i)
      add(taxItemsSchema(kTaxItemTables[i]), t.items[i]);
  }
  for (const auto& t : ds.taxTips) add(taxTipsSchema(), t);
  return w;
}

void BM_SaveOneTransaction(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state)
    benchmark::DoNotOptimize(writeDataSet(f.file, f.password, f.ds, SaveMode::Update));
  state.counters["rows"] = static_cast<double>(rowWrites(f.ds).size());
}

void BM_SaveRowAtATime(benchmark::State& state) {
  Fixture& f = fixture();
  auto writes = rowWrites(f.ds);
  for (auto _ : state)
    for (auto& write : writes) {
      auto db = Database::open(f.file, OpenMode::ReadWrite, f.password);
      if (!db || !write(*db)) return state.SkipWithError("a row failed");
    }
  state.counters["rows"] = static_cast<double>(writes.size());
}

void BM_LoadDataSet(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    DataSet ds;
    benchmark::DoNotOptimize(openDataSet(f.file, f.password, selection(), ds));
  }
}

}  // namespace

BENCHMARK(BM_SaveOneTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRowAtATime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataSet)->Unit(benchmark::kMillisecond);
