// Approving a journal slip on the demonstration company's simulation with
// everything it moves: the working copy's checks and the journal-form
// linkage, the posting to the base period, the tax linkage, the save of the
// data set with the slips in one transaction (one open of the file), and
// the keishin result recomputed for the changed figures. Each iteration
// approves a slip and its reversal, so the file stays as it was; the
// figure per approval is half the time shown.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/demo_folder.h"
#include "journal/approval_posting.h"
#include "journal/journal_session.h"
#include "keishin/keishin.h"
#include "session/linked_data_set.h"
#include "session/session.h"

namespace {

namespace fs = std::filesystem;

void BM_ApproveSlipAndReversal(benchmark::State& state) {
  qn::bench::DemoFolder demo("journal");
  qn::session::Session s(demo.ctx, demo.password);
  if (!s.open(demo.file, 42, 1)) {
    state.SkipWithError("the demonstration company did not open");
    return;
  }
  qn::SilentDialogs dialogs;
  qn::journal::AcceptingPrompts prompts;
  qn::journal::JournalSession j(s, dialogs, prompts);
  if (!j.open()) {
    state.SkipWithError("the slips could not be read");
    return;
  }
  const auto choices = qn::keishin::storedChoices(s.dataSet().company);
  using qn::journal::Side;
  for (auto _ : state) {
    j.newSlip();
    j.chooseAccount(0, Side::Debit, "材料費");
    j.enterAmount(0, Side::Debit, 1000);
    j.chooseAccount(0, Side::Credit, "現金預金");
    j.enterAmount(0, Side::Credit, 1000);
    if (!j.approve()) state.SkipWithError("the slip was refused");
    benchmark::DoNotOptimize(s.keishin(demo.tables, choices).X2);
    j.reverse();
    if (!j.approve()) state.SkipWithError("the reversal was refused");
    benchmark::DoNotOptimize(s.keishin(demo.tables, choices).X2);
  }
}
BENCHMARK(BM_ApproveSlipAndReversal)->Unit(benchmark::kMillisecond);

// The same approval without the file: posting both sides to the base period,
// the totals, the tax linkage and the keishin result for the new figures.
void BM_PostingInMemory(benchmark::State& state) {
  qn::bench::DemoFolder demo("journal");
  qn::session::Session s(demo.ctx, demo.password);
  if (!s.open(demo.file, 42, 1)) {
    state.SkipWithError("the demonstration company did not open");
    return;
  }
  const auto choices = qn::keishin::storedChoices(s.dataSet().company);
  qn::journal::SlipSide debit, credit;
  debit.account = "材料費";
  debit.amount = 1000;
  credit.account = "現金預金";
  credit.amount = 1000;
  for (auto _ : state) {
    qn::store::DataSet ds = s.dataSet();
    qn::finance::LinkageMemory memory = s.linkageMemory();
    qn::journal::PostingTarget target{ds, memory};
    qn::journal::postSide(target, credit, qn::journal::Side::Credit);
    qn::journal::postSide(target, debit, qn::journal::Side::Debit);
    qn::journal::finishPosting(ds, memory);
    qn::session::applyTaxLinkage(ds, s.realData());
    benchmark::DoNotOptimize(qn::keishin::computeKeishin(demo.tables, choices, ds).X2);
  }
}
BENCHMARK(BM_PostingInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
