// One full tax run (all thirteen steps over a filled tax record), as the tax
// tab, every journal slip and every navigator step repeat it. The record is
// copied fresh each time so every iteration does the whole work.
#include <benchmark/benchmark.h>

#include "finance/tax_run.h"

namespace {

using qn::finance::TaxList;
using qn::finance::TaxRecord;

TaxRecord filledRecord() {
  TaxRecord r;
  r.figures = {.資本金 = 50000, .資本積立金 = 2000, .交際費 = 5000, .決算月数 = 12};
  r.stored.main.税引前当期利益 = 10000;
  r.stored.main.利子割税額 = 30;
  auto& addBacks = r.items(TaxList::加算);
  for (std::size_t k = 1; k < addBacks.amounts.size(); ++k) addBacks.amounts[k] = 100.0 * k;
  r.items(TaxList::減算).amounts.fill(50);
  r.items(TaxList::特控除法人税).amounts[0] = 200;
  r.items(TaxList::特控除住民税).amounts[0] = 40;
  return r;
}

void BM_TaxRun(benchmark::State& state) {
  const TaxRecord input = filledRecord();
  qn::finance::税務 engine;
  for (auto _ : state) {
    TaxRecord r = input;
    qn::finance::runTaxComputation(engine, r);
    benchmark::DoNotOptimize(r.stored.main.最終合計税額);
  }
}
BENCHMARK(BM_TaxRun);

}  // namespace
