#include "journal/keishin_navigator_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/rounding.h"
#include "journal/slip_store.h"
#include "store/database.h"
#include "store/json_interchange.h"
#include "support/score_tables_fixture.h"
#include "support/scripted_dialogs.h"

#ifndef QN_TEST_DATA_DIR
#error "QN_TEST_DATA_DIR names the tests folder"
#endif

namespace qn {
namespace {

using journal::KeishinNavigatorSession;

constexpr int kCapitalIncrease = 24;  // "資本の増加"
constexpr int kCashIncrease = 23;     // "現預金の増加"

std::string demoFile() {
  std::ifstream in(std::string(QN_TEST_DATA_DIR) + "/golden/demo/datafile.json", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The demonstration company's year 42, its simulation 1, with the shipped
// score tables.
struct NavigatorFixture : ::testing::Test {
  testing::ShippedScoreTables shipped;
  std::filesystem::path file;
  session::Session session{shipped.pf.ctx, shipped.pf.password};
  testing::ScriptedDialogs dialogs;
  journal::AcceptingPrompts prompts;

  void SetUp() override {
    const auto imported =
        store::importDataFileJson(shipped.pf.ctx, shipped.pf.password, demoFile(), false);
    ASSERT_TRUE(imported) << imported.failure().message;
    file = shipped.pf.ctx.dataFilePath(*imported);
    auto opened = session.open(file, 42, 1);
    ASSERT_TRUE(opened.ok()) << opened.failure().message;
  }

  // The overall score of a work type as `qnorde keishin` computes it for
  // the data set stored in the file (a fresh session).
  double storedP(int workType) {
    session::Session fresh{shipped.pf.ctx, shipped.pf.password};
    auto opened = fresh.open(file, 42, 1);
    EXPECT_TRUE(opened.ok());
    const auto& r = fresh.keishin(shipped.t, keishin::storedChoices(fresh.dataSet().company));
    for (const auto& w : r.workTypes)
      if (w.index == workType) return roundHalfAwayFromZero(w.P);
    ADD_FAILURE() << "no work type " << workType;
    return 0;
  }

  // A capital increase paid in cash and two more first-grade engineers.
  static void raise(keishin::KeishinNavigator& nav) {
    nav.stepMeasure(kCapitalIncrease, 50000);
    const auto r = nav.stepMeasure(kCashIncrease, 50000);
    EXPECT_TRUE(r.balanced);
    EXPECT_TRUE(r.slipBuilt);
    const auto& w = nav.selectedWorkType();
    nav.setStaff(static_cast<std::int16_t>(w.staff[0] + 2), w.staff[1], w.staff[2]);
  }
};

TEST_F(NavigatorFixture, UndoGoesBackToTheDataSetAsItIsStored) {
  KeishinNavigatorSession ns(session, shipped.t, dialogs, prompts);
  ASSERT_TRUE(ns.open());
  auto& nav = ns.navigator();
  const keishin::NaviScores start = nav.scores();
  const int workType = nav.selectedWorkType().index;

  raise(nav);
  const keishin::NaviScores raised = nav.scores();
  EXPECT_GT(raised.X21, start.X21);
  EXPECT_GT(raised.Z, start.Z);
  EXPECT_GT(raised.P, start.P);
  ASSERT_EQ(nav.state().slips.size(), 1u);

  // "元に戻す" before a write-back: every step is gone.
  ns.undo();
  EXPECT_EQ(nav.scores(), start);
  EXPECT_TRUE(nav.state().slips.empty());
  EXPECT_EQ(nav.state().changed, keishin::NaviChanged{});
  EXPECT_EQ(nav.selectedWorkType().index, workType);

  // After a write-back the data set holds the steps: the navigator starts
  // from them, and "元に戻す" comes back to them, not to the first state.
  raise(nav);
  auto done = ns.writeBack();
  ASSERT_TRUE(done) << done.failure().message;
  EXPECT_TRUE(done->staff);
  EXPECT_FALSE(done->social);
  ASSERT_EQ(done->slips.size(), 1u);
  ASSERT_EQ(done->messages.size(), 1u);
  EXPECT_EQ(done->messages[0], journal::kNaviStaffWritten);
  EXPECT_EQ(roundHalfAwayFromZero(ns.navigator().scores().P), roundHalfAwayFromZero(raised.P));
  EXPECT_TRUE(ns.navigator().state().slips.empty());

  const keishin::NaviScores written = ns.navigator().scores();
  ns.navigator().stepMeasure(kCapitalIncrease, 10000);
  EXPECT_NE(ns.navigator().scores(), written);
  ns.undo();
  EXPECT_EQ(ns.navigator().scores(), written);
}

// The navigator evaluates with the choices in effect (the keishin tab's),
// not those stored with the data set.
TEST_F(NavigatorFixture, StartsFromTheKeishinChoicesInEffect) {
  const keishin::KeishinChoices stored = keishin::storedChoices(session.dataSet().company);
  for (const std::int16_t m1 : {0, 1}) {
    keishin::KeishinChoices chosen = stored;
    chosen.m1 = m1;
    chosen.m2 = static_cast<std::int16_t>(1 - stored.m2);
    session.setKeishinChoices(chosen);
    KeishinNavigatorSession ns(session, shipped.t, dialogs, prompts);
    ASSERT_TRUE(ns.open());
    const keishin::NaviState& st = ns.navigator().state();
    EXPECT_EQ(st.choices.m1, chosen.m1);
    EXPECT_EQ(st.choices.m2, chosen.m2);
    const keishin::KeishinResult& expected = session.keishin(shipped.t, chosen);
    ASSERT_EQ(st.base.workTypes.size(), expected.workTypes.size());
    for (std::size_t i = 0; i < expected.workTypes.size(); ++i)
      EXPECT_EQ(st.base.workTypes[i].P, expected.workTypes[i].P) << "m1 " << m1 << " #" << i;
  }
}

TEST_F(NavigatorFixture, WrittenBackSimulationReopensWithTheSameP) {
  const std::string before = session.dataSet().key.title;
  KeishinNavigatorSession ns(session, shipped.t, dialogs, prompts);
  ASSERT_TRUE(ns.open());
  auto& nav = ns.navigator();
  const int workType = nav.selectedWorkType().index;
  const double startP = storedP(workType);
  raise(nav);
  const double shownP = roundHalfAwayFromZero(nav.scores().P);
  ASSERT_GT(shownP, startP);

  auto done = ns.writeBack();
  ASSERT_TRUE(done) << done.failure().message;
  EXPECT_EQ(storedP(workType), shownP);

  // The navigator slip is stored with the data set as an approved journal
  // slip after the existing ones, its lines split into plain accounts.
  auto db = store::Database::open(file, store::OpenMode::ReadOnly, shipped.pf.password);
  ASSERT_TRUE(db);
  const auto slips = journal::readSlips(*db, session.dataSet().key);
  ASSERT_FALSE(slips.empty());
  const journal::Slip& last = slips.back();
  EXPECT_EQ(last.number, done->slips.back());
  EXPECT_TRUE(last.approved);
  EXPECT_EQ(last.title, "経審ナビ仕訳 現預金の増加 ");
  // 増減資 is split over the capital accounts by their balances.
  const auto lines = journal::linesForApproval(last);
  ASSERT_GT(lines.size(), 1u);
  EXPECT_EQ(lines[0].credit.account, "資本金");
  double debit = 0, credit = 0;
  for (const journal::SlipLine& l : lines) {
    if (l.debit.hasAccount()) {
      EXPECT_EQ(l.debit.account, "現金預金");
    }
    debit += l.debit.amount;
    credit += l.credit.amount;
  }
  EXPECT_EQ(debit, 50000);
  EXPECT_EQ(credit, 50000);
  EXPECT_EQ(session.dataSet().key.title, before);
}

// The X1 tab moves one work type's completed works; written back, the journal
// posts the change to that work type alone, and the stored simulation scores
// what the navigator showed.
TEST_F(NavigatorFixture, CompletedWorksOfOneWorkTypeAreWrittenBackToIt) {
  KeishinNavigatorSession ns(session, shipped.t, dialogs, prompts);
  ASSERT_TRUE(ns.open());
  auto& nav = ns.navigator();
  const int workType = nav.selectedWorkType().index;
  const auto worksBefore = session.dataSet().workTypes[0].works.amounts;
  const double startP = storedP(workType);

  const auto step = nav.stepCompletedWorks(100000);
  ASSERT_TRUE(step.posted);
  EXPECT_FALSE(step.balanced);
  const auto paid = nav.stepMeasure(kCashIncrease, 100000);
  ASSERT_TRUE(paid.balanced);
  ASSERT_TRUE(paid.slipBuilt);
  const double shownP = roundHalfAwayFromZero(nav.scores().P);
  ASSERT_GT(shownP, startP);

  auto done = ns.writeBack();
  ASSERT_TRUE(done) << done.failure().message;
  EXPECT_EQ(storedP(workType), shownP);
  const auto& worksAfter = session.dataSet().workTypes[0].works.amounts;
  for (std::size_t i = 0; i < worksAfter.size(); ++i)
    EXPECT_EQ(worksAfter[i] - worksBefore[i], static_cast<int>(i) == workType ? 100000 : 0) << i;
}

TEST_F(NavigatorFixture, AnOpenGroupIsNotWrittenBack) {
  const store::DataSet before = session.dataSet();
  KeishinNavigatorSession ns(session, shipped.t, dialogs, prompts);
  ASSERT_TRUE(ns.open());
  auto& nav = ns.navigator();
  const int workType = nav.selectedWorkType().index;
  const double startP = storedP(workType);
  nav.stepMeasure(kCapitalIncrease, 50000);  // the B/S is out of balance now
  nav.setStaff(99, 0, 0);
  ASSERT_FALSE(nav.balanced());

  auto done = ns.writeBack();
  ASSERT_FALSE(done);
  EXPECT_EQ(done.failure().message, journal::kNaviOutOfBalanceMessage);
  ASSERT_EQ(dialogs.texts(), std::vector<std::string>{done.failure().message});
  EXPECT_EQ(dialogs.shown[0].caption, "Q_Norde2 経審ナビ");
  EXPECT_EQ(session.dataSet().workTypes[0].staff, before.workTypes[0].staff);
  EXPECT_EQ(session.dataSet().bs[0], before.bs[0]);
  EXPECT_EQ(session.dataSet().pl[0], before.pl[0]);
  EXPECT_EQ(storedP(workType), startP);
  // The steps stay, so that the user can balance the group.
  EXPECT_FALSE(ns.navigator().balanced());
}

// The real data keeps no journal slips: the navigator runs on it, but
// nothing it tried is written back, not even the staff.
TEST_F(NavigatorFixture, RealDataIsNotWrittenBack) {
  ASSERT_TRUE(session.open(file, 42, 0).ok());
  const store::DataSet before = session.dataSet();
  KeishinNavigatorSession ns(session, shipped.t, dialogs, prompts);
  ASSERT_TRUE(ns.open());
  raise(ns.navigator());
  const keishin::NaviScores raised = ns.navigator().scores();

  auto done = ns.writeBack();
  ASSERT_FALSE(done);
  EXPECT_EQ(done.failure().message, journal::kNaviRealDataMessage);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{done.failure().message});
  EXPECT_EQ(session.dataSet().workTypes[0].staff, before.workTypes[0].staff);
  EXPECT_EQ(session.dataSet().bs[0], before.bs[0]);
  EXPECT_EQ(ns.navigator().scores(), raised);
}

TEST_F(NavigatorFixture, SocialFiguresAloneAreSaved) {
  KeishinNavigatorSession ns(session, shipped.t, dialogs, prompts);
  ASSERT_TRUE(ns.open());
  keishin::NaviSocial social = ns.navigator().social();
  social.years = static_cast<std::int16_t>(social.years + 10);
  ns.navigator().setSocial(social);
  auto done = ns.writeBack();
  ASSERT_TRUE(done) << done.failure().message;
  EXPECT_TRUE(done->social);
  EXPECT_TRUE(done->slips.empty());
  EXPECT_EQ(done->messages, std::vector<std::string>{std::string(journal::kNaviSocialWritten)});

  session::Session fresh{shipped.pf.ctx, shipped.pf.password};
  ASSERT_TRUE(fresh.open(file, 42, 1).ok());
  EXPECT_EQ(fresh.dataSet().company.営業年度, social.years);
  EXPECT_EQ(fresh.dataSet().social.雇用保険加入の有無, social.record.雇用保険加入の有無);
}

// The desktop's write-back: staff are saved at once, the slip waits in the
// journal window; the file holds it only when the user approves it there,
// and either way the navigator then shows the data set as the journal left it.
TEST_F(NavigatorFixture, HandedOverSlipsWaitForTheJournalsApproval) {
  for (const bool approve : {true, false}) {
    SCOPED_TRACE(approve ? "approved" : "not approved");
    ASSERT_TRUE(session.open(file, 42, 1).ok());
    const store::DataSet before = session.dataSet();
    KeishinNavigatorSession ns(session, shipped.t, dialogs, prompts);
    ASSERT_TRUE(ns.open());
    const int workType = ns.navigator().selectedWorkType().index;
    const double startP = storedP(workType);
    raise(ns.navigator());
    const double raisedP = roundHalfAwayFromZero(ns.navigator().scores().P);

    auto done = ns.writeBack(journal::NaviSlips::HandOver);
    ASSERT_TRUE(done) << done.failure().message;
    EXPECT_TRUE(done->staff);
    EXPECT_TRUE(done->awaitingJournal);
    EXPECT_TRUE(done->slips.empty());
    EXPECT_TRUE(ns.awaitingJournal());
    // The staff are stored, the capital increase is not: P lies between.
    const double staffOnlyP = storedP(workType);
    EXPECT_GT(staffOnlyP, startP);
    EXPECT_LT(staffOnlyP, raisedP);
    EXPECT_EQ(session.dataSet().bs[0], before.bs[0]);
    // A second press hands nothing over twice.
    EXPECT_FALSE(ns.writeBack(journal::NaviSlips::HandOver));

    journal::JournalOptions options;
    options.navigator = true;
    options.storeHandedOver = true;
    journal::JournalSession journal(session, dialogs, prompts, options);
    ASSERT_TRUE(journal.open());
    auto storedSlips = [&] {
      auto db = store::Database::open(file, store::OpenMode::ReadOnly, shipped.pf.password);
      EXPECT_TRUE(db);
      return db ? static_cast<int>(journal::readSlips(*db, session.dataSet().key).size()) : -1;
    };
    const int slipsBefore = storedSlips();
    const auto numbers = ns.handOver(journal);
    ASSERT_EQ(numbers, std::vector<int>{slipsBefore + 1});
    EXPECT_FALSE(journal.slips().back().approved);
    EXPECT_EQ(journal.slips().back().title, "経審ナビ仕訳 現預金の増加 ");
    if (approve) {
      auto approved = journal.approve();
      ASSERT_TRUE(approved) << approved.failure().message;
    }
    ns.journalClosed();
    EXPECT_FALSE(ns.awaitingJournal());
    EXPECT_TRUE(ns.navigator().state().slips.empty());

    const double expected = approve ? raisedP : staffOnlyP;
    EXPECT_EQ(storedP(workType), expected);
    EXPECT_EQ(roundHalfAwayFromZero(ns.navigator().scores().P), expected);
    EXPECT_EQ(storedSlips(), slipsBefore + (approve ? 1 : 0));
    if (!approve) break;
    // The next round starts from the demonstration file again.
    const auto imported = store::importDataFileJson(shipped.pf.ctx, shipped.pf.password,
                                                    demoFile(), true);
    ASSERT_TRUE(imported) << imported.failure().message;
  }
}

}  // namespace
}  // namespace qn
