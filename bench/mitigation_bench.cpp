// The evaluation of a company applying in all 29 main work types, once and
// as the mitigation list's eight combinations. Each work type costs an X1 and
// a Z lookup and a period split; the eight-fold list should cost about eight
// single evaluations, as nothing is shared between the combinations.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "keishin/mitigation.h"
#include "keishin/work_types.h"
#include "store/new_dataset.h"
#include "store/source_db.h"

namespace {

namespace fs = std::filesystem;
using namespace qn::keishin;

struct Fixture {
  qn::AppContext ctx;
  Class経審Tables_Serach tables;
  qn::store::DataSet ds;
  bool loaded = false;
  Fixture() {
    const fs::path home =
        fs::temp_directory_path() / ("qn_bench_mitigation_" + std::to_string(getpid()));
    fs::remove_all(home);
    qn::setFolders(ctx, home);
    (void)qn::store::initProgramFolder(ctx, false);
    tables.SetPassWord(qn::dataPassword(ctx));
    tables.DataBaseName(ctx.sourceDatabase());
    // A return of 0 from ClsInitalize counts as success. If it fails, loaded stays false and both
    // benchmarks report the skip.
    loaded = tables.ClsInitalize() == 0;

    ds = qn::store::emptyDataSet(qn::HistoryWindow{3, 2, 2, 2}, {12, 12, 12, 12, 12, 12});
    qn::store::keyNewDataSet(ds, 30);
    ds.company.会社名 = "全業種建設";
    ds.company.法人または個人の区分 = "法人";
    ds.company.営業年度 = 35;
    ds.company.建設業に従事する職員の数A = 120;
    ds.company.建設業に従事する職員の数B = 110;
    ds.company.審査基準年 = 15;
    ds.company.審査基準月 = 3;
    ds.company.審査基準日 = 31;
    // Sub-entries are skipped, so only main work types get amounts, permits and staff. For
    // example, with i = 2 and p = 1 the amount is 20000 + 2000 − 500 = 21500, and each later
    // period is 500 lower.
    for (int i = 0; i < kWorkTypeCount; ++i) {
      if (isSubEntry(i)) continue;
      const auto k = static_cast<std::size_t>(i);
      for (std::size_t p = 0; p < ds.workTypes.size(); ++p)
        ds.workTypes[p].works.amounts[k] = 20000.0 + 1000.0 * i - 500.0 * static_cast<double>(p);
      // Permits and 一級 staff go only into workTypes[0], and 二級 staff only into workTypes[1]. 一級
      // counts run from 1 to 5 and 二級 counts from 2 to 4.
      ds.workTypes[0].permits.申請[k] = 1;
      ds.workTypes[0].permits.許可[k] = 1;
      ds.workTypes[0].staff.一級[k] = static_cast<std::int16_t>(i % 5 + 1);
      ds.workTypes[1].staff.二級[k] = static_cast<std::int16_t>(i % 3 + 2);
    }
    ds.pl[0].完成工事高 = 800000;
    ds.pl[1].完成工事高 = 760000;
    ds.bs[0].資本合計 = 120000;
    ds.bs[1].資本合計 = 110000;
  }
  ~Fixture() { fs::remove_all(ctx.programFolder); }
};

// The function-local static is built on the first call and shared by both benchmarks. Its
// destructor removes the program folder at exit.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_ComputeKeishin29WorkTypes(benchmark::State& state) {
  Fixture& f = fixture();
  if (!f.loaded) state.SkipWithError("score tables not loaded");
  for (auto _ : state) {
    KeishinResult r = computeKeishin(f.tables, {1, 1, 1}, f.ds);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ComputeKeishin29WorkTypes);

void BM_MitigationResults29WorkTypes(benchmark::State& state) {
  Fixture& f = fixture();
  if (!f.loaded) state.SkipWithError("score tables not loaded");
  for (auto _ : state) {
    // This evaluates the same fixture data set as the single evaluation, so the two timings
    // compare directly.
    auto r = mitigationResults(f.tables, f.ds);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_MitigationResults29WorkTypes);

}  // namespace
