// The equipment-investment navigator's "残高結果表示" on the demonstration
// company's simulation: validating the fields, building the lines with the
// depreciation and the tax credit, and trying the slip on a copy of the
// statements for the result rows. It runs on every click of the button.
#include <benchmark/benchmark.h>

#include "app/dialogs.h"
#include "bench/demo_folder.h"
#include "journal/equipment_navigator.h"
#include "session/session.h"

namespace {

using qn::journal::Benefit;
using qn::journal::EquipmentField;
using qn::journal::Financing;

void BM_EquipmentTrySlip(benchmark::State& state) {
  qn::bench::DemoFolder demo("equipment");
  qn::session::Session s(demo.ctx, demo.password);
  if (!s.open(demo.file, 42, 1)) {
    state.SkipWithError("the demonstration company did not open");
    return;
  }
  qn::SilentDialogs dialogs;
  qn::journal::EquipmentNavigatorSession nav(s, dialogs);
  if (!nav.open()) {
    state.SkipWithError("the navigator did not open");
    return;
  }
  const auto mode = static_cast<Financing>(state.range(0));
  nav.chooseMode(mode);
  const bool typed = mode == Financing::Instalments
                         ? nav.type(EquipmentField::InstalmentCount, "36") &&
                               nav.type(EquipmentField::InstalmentAmount, "1200")
                         : nav.type(EquipmentField::Purchase, "20000");
  if (!typed) {
    state.SkipWithError("the amounts were refused");
    return;
  }
  if (mode == Financing::OwnFunds) nav.chooseBenefit(Benefit::TaxCredit);
  if (!nav.showResults()) {
    state.SkipWithError("the slip was not ready");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(nav.showResults());
}
BENCHMARK(BM_EquipmentTrySlip)
    ->Arg(static_cast<int>(Financing::OwnFunds))
    ->Arg(static_cast<int>(Financing::Instalments))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
