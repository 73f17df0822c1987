// One business-condition score Y: the keishin computation makes one per
// result (eight for the mitigation list), and the navigator one after every
// trial step. Each of the twelve indicators and y go through the decimal
// rounding helper, which dominates.
#include <benchmark/benchmark.h>

#include "keishin/y_score.h"

namespace {

using namespace qn::keishin;

struct Books {
  qn::store::PLRecord pl;
  qn::store::BSRecord bs, previous;
};

Books contractor() {
  Books b;
  b.pl.売上高計 = 520000;
  b.pl.材料費 = 120000;
  b.pl.外注費 = 180000;
  b.pl.うち労務外注費 = 25000;
  b.pl.兼業商品仕入高 = 6000;
  b.pl.営業利益 = 14300;
  b.pl.経常利益 = 12850;
  b.pl.当期利益 = 6400;
  b.pl.法人税等調整額 = -400;
  b.pl.当期減価償却 = 8000;
  b.pl.引当金増加額 = 700;
  b.pl.配当金 = 3500;
  b.pl.役員賞与 = 2500;
  b.pl.支払利息割引料 = 2400;
  b.pl.受取利息配当金 = 300;
  b.pl.受取手形割引高 = 4000;
  b.bs.受取手形 = 30000;
  b.bs.完成工事未収入金 = 70000;
  b.bs.売掛金 = 5000;
  b.bs.未完工事支出金 = 21000;
  b.bs.支払手形 = 25000;
  b.bs.工事未払金 = 48000;
  b.bs.買掛金 = 3000;
  b.bs.未完工事受入金 = 17000;
  b.bs.短期借入金 = 40000;
  b.bs.長期借入金 = 60000;
  b.bs.固定資産合計 = 110000;
  b.bs.固定負債合計 = 65000;
  b.bs.負債合計 = 230000;
  b.bs.資本合計 = 120000;
  b.previous.資本合計 = 113000;
  b.previous.負債合計 = 221000;
  b.previous.固定資産合計 = 104000;
  return b;
}

void BM_ComputeY(benchmark::State& state) {
  const Books b = contractor();
  for (auto _ : state) {
    YResult r = computeY(b.pl, b.bs, b.previous, "法人");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ComputeY);

}  // namespace
