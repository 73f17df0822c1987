// A program folder with one data file (山田建設, year 30) and a simulation of
// it, opened in a session, and a journal over it with scripted dialogs.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <optional>

#include "journal/appropriation_session.h"
#include "journal/journal_session.h"
#include "session/session.h"
#include "store/add_simulation.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace qn::testing {

// The journal's own windows answered from queues: breakdowns to give, and
// whether the appropriation window is accepted.
class ScriptedPrompts final : public journal::JournalPrompts {
 public:
  std::deque<std::optional<double>> breakdowns;
  std::vector<journal::BreakdownRequest> asked;
  bool acceptAppropriation = true;
  int appropriationsOpened = 0;
  std::vector<std::string> appropriationDebitAccounts;  // what the last window offered
  int distributions = 0;

  std::optional<double> askBreakdown(const journal::BreakdownRequest& r) override {
    asked.push_back(r);
    if (breakdowns.empty()) return std::nullopt;
    auto b = breakdowns.front();
    breakdowns.pop_front();
    return b;
  }
  keishin::CompletedWorksDistribution::Outcome distribute(
      keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works) override {
    ++distributions;
    return dialog.ok(works);
  }
  bool appropriate(journal::AppropriationSession& s) override {
    ++appropriationsOpened;
    appropriationDebitAccounts = s.columnAccounts(journal::Side::Debit);
    if (!acceptAppropriation) {
      s.cancel();
      return false;
    }
    return s.ok();
  }
};

inline std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct JournalFixture {
  ProgramFolder pf;
  std::filesystem::path file = pf.dataFileWithOneYear("山田建設");
  session::Session session{pf.ctx, pf.password};
  ScriptedDialogs dialogs;
  ScriptedPrompts prompts;

  // Slips post on simulations only; `linkage` off keeps the tax out of the
  // figures a test checks.
  explicit JournalFixture(int simulation = 1, bool linkage = true) {
    session.setTaxLinkage(linkage);
    // Other current assets in the real data, which the simulation takes
    // over as its linkage base.
    EXPECT_TRUE(session.open(file, 30));
    store::DataSet real = session.dataSet();
    real.bs[0].その他流動資産 = 500;
    EXPECT_TRUE(store::writeDataSet(file, pf.password, real, store::SaveMode::Update));
    EXPECT_TRUE(store::addSimulation(file, pf.password, 30, 0, "案1", 0).ok());
    auto r = session.open(file, 30, simulation);
    EXPECT_TRUE(r) << (r ? "" : r.failure().message);
  }

  journal::JournalSession journal(journal::JournalOptions o = {}) {
    journal::JournalSession j(session, dialogs, prompts, o);
    auto r = j.open();
    EXPECT_TRUE(r) << (r ? "" : r.failure().message);
    j.newSlip();
    return j;
  }

  // Enters a line: debit account and amount, credit account and amount.
  static void line(journal::JournalSession& j, int i, const std::string& debit, double da,
                   const std::string& credit, double ca) {
    using journal::Side;
    if (!debit.empty()) j.chooseAccount(i, Side::Debit, debit);
    if (da != 0) j.enterAmount(i, Side::Debit, da);
    if (!credit.empty()) j.chooseAccount(i, Side::Credit, credit);
    if (ca != 0) j.enterAmount(i, Side::Credit, ca);
  }
};

}  // namespace qn::testing
