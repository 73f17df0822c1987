// Recomputing a filled profit-and-loss statement: the workspace does it on
// every edit of a P/L cell and the navigators after every trial step.
#include <benchmark/benchmark.h>

#include "finance/pl_statement.h"

namespace {

using qn::finance::損益計算書;

qn::store::PLRecord filledRecord() {
  qn::store::PLRecord r;
  r.完成工事高 = 500000;
  r.兼業売上高 = 20000;
  r.材料費 = 120000;
  r.労務費 = 60000;
  r.うち労務外注費 = 25000;
  r.外注費 = 180000;
  r.経費 = 50000;
  r.兼業売上原価 = 15000;
  r.販売費及び一般管理費 = 70000;
  r.受取利息配当金 = 300;
  r.その他の営業外収益 = 1200;
  r.支払利息割引料 = 2400;
  r.その他の営業外費用 = 550;
  r.特別利益 = 500;
  r.特別損失 = 1500;
  r.法人税住民税及び事業税 = 7000;
  r.法人税等調整額 = -400;
  r.前期繰越利益 = 40000;
  r.中間配当額 = 1100;
  r.配当金 = 3500;
  r.役員賞与 = 2500;
  r.任意積立金積立額 = 4100;
  r.兼業商品仕入高 = 6000;
  r.兼業材料費 = 3200;
  r.兼業外注加工費 = 1800;
  r.当期減価償却 = 8000;
  r.引当金増加額 = 700;
  r.交際費 = 2700;
  return r;
}

void BM_PLAcction(benchmark::State& state) {
  損益計算書 pl;
  pl.loadFrom(filledRecord());
  for (auto _ : state) {
    pl.PLAcction();
    benchmark::DoNotOptimize(pl.pCashuFlow());
  }
}
BENCHMARK(BM_PLAcction);

// A journal line as the slip form handles it: sign lookup, posting by
// name, recompute.
void BM_PostByNameAndPLAcction(benchmark::State& state) {
  損益計算書 pl;
  pl.loadFrom(filledRecord());
  const int sign = 損益計算書::s加算減算Search("（交際費）", 0);
  for (auto _ : state) {
    pl.PLKamokuAdd("（交際費）", 1, sign);
    pl.PLAcction();
    benchmark::DoNotOptimize(pl.p営業利益());
  }
}
BENCHMARK(BM_PostByNameAndPLAcction);

}  // namespace
