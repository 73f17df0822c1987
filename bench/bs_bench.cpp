// Recomputing a filled balance sheet, as the workspace does after every edit
// and the navigators after every trial step; and a navigator step's postings
// by name, which look their accounts up in the account table.
#include <benchmark/benchmark.h>

#include "finance/bs_statement.h"

namespace {

using qn::finance::貸借対照表;

qn::store::BSRecord filledSheet() {
  qn::store::BSRecord r;
  double v = 1000;
  // Every item gets a different figure; the allowances and 自己株式 negative.
  for (double* item : {&r.現貯金,         &r.受取手形,       &r.完成工事未収入金,
                       &r.売掛金,         &r.有価証券,       &r.未完工事支出金,
                       &r.短期貸付金,     &r.その他流動資産, &r.有形固定資産,
                       &r.土地,           &r.無形固定資産,   &r.投資有価証券,
                       &r.長期貸付金,     &r.保険積立金,     &r.その他固定資産,
                       &r.繰延資産合計,   &r.支払手形,       &r.工事未払金,
                       &r.買掛金,         &r.未払金,         &r.未払法人税等,
                       &r.短期借入金,     &r.未完工事受入金, &r.引当金1,
                       &r.その他流動負債, &r.長期借入金,     &r.社債,
                       &r.引当金2,        &r.その他固定負債, &r.資本金,
                       &r.資本準備金,     &r.利益準備金,     &r.任意積立金,
                       &r.当期末処分利益, &r.そのた差額}) {
    *item = (v += 137.5);
  }
  r.貸倒引当金 = -900;
  r.引当金固定資産 = -300;
  r.自己株式 = -800;
  return r;
}

void BM_BsAcction(benchmark::State& state) {
  貸借対照表 bs;
  bs.loadFrom(filledSheet());
  for (auto _ : state) {
    bs.BsAcction();
    benchmark::DoNotOptimize(bs.p負債資本合計());
  }
}
BENCHMARK(BM_BsAcction);

void BM_NavigatorStep(benchmark::State& state) {
  貸借対照表 bs;
  bs.loadFrom(filledSheet());
  for (auto _ : state) {
    bs.BsKamokuAdd("受取勘定", 100, 貸借対照表::s加算減算Search("受取勘定", 1));
    bs.BsKamokuAdd("長期借入金.", 100, 貸借対照表::s加算減算Search("長期借入金.", 1));
    bs.BsKamokuAdd("現金預金", 200, 貸借対照表::s加算減算Search("現金預金", 0));
    bs.BsAcctionEx();
    benchmark::DoNotOptimize(bs.nValueSearch("現金預金"));
  }
}
BENCHMARK(BM_NavigatorStep);

}  // namespace
