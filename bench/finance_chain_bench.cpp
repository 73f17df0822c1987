// The recomputation chain an edit runs: the P/L totals, the B/S totals and
// one tax run, on a realistic company.
#include <benchmark/benchmark.h>

#include "finance/bs_statement.h"
#include "finance/dataset_tax.h"
#include "finance/pl_statement.h"
#include "store/new_dataset.h"

namespace {

using namespace qn::finance;

qn::store::DataSet sample() {
  auto ds = qn::store::emptyDataSet(qn::HistoryWindow{}, {12, 12, 12, 12, 12, 12});
  qn::store::keyNewDataSet(ds, 20);
  ds.company.法人または個人の区分 = "法人";
  ds.company.決算月数 = 12;
  auto& p = ds.pl[0];
  p.完成工事高 = 800000;
  p.材料費 = 200000;
  p.労務費 = 80000;
  p.外注費 = 320000;
  p.経費 = 96000;
  p.販売費及び一般管理費 = 72000;
  p.交際費 = 3000;
  ds.bs[0].資本金 = 30000;
  ds.bs[0].現貯金 = 120000;
  ds.bs[0].工事未払金 = 90000;
  return ds;
}

void BM_RecomputeChain(benchmark::State& state) {
  const auto ds = sample();
  損益計算書 pl;
  貸借対照表 bs;
  // The previous-period record is passed as a pointer but never filled by sample, so it stays at
  // its defaults. Loading happens once, outside the loop, so each iteration recomputes the same
  // loaded figures.
  pl.loadFrom(ds.pl[0], &ds.pl[1]);
  bs.loadFrom(ds.bs[0]);
  for (auto _ : state) {
    pl.PLAcction();
    bs.BsAcction();
    // The tax run reads the const data set, not pl or bs, so every iteration repeats identical
    // work on unchanged input.
    TaxRecord r = computeDataSetTax(ds, TaxMode::RealData);
    benchmark::DoNotOptimize(r.stored.main.最終合計税額);
  }
}

}  // namespace

BENCHMARK(BM_RecomputeChain)->Unit(benchmark::kMicrosecond);
