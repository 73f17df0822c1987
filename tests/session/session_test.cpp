#include "session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "store/add_simulation.h"
#include "store/dataset_rows.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace {

using qn::session::Change;
using qn::session::Reason;
using qn::session::Session;
using qn::testing::ProgramFolder;

std::string bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Opened {
  ProgramFolder pf;
  std::filesystem::path file = pf.dataFileWithOneYear("山田建設");
  Session session{pf.ctx, pf.password};
  std::vector<Change> heard;
  Opened() {
    EXPECT_TRUE(qn::store::addSimulation(file, pf.password, 30, 0, "案1", 0).ok());
    session.subscribe([this](Change c) { heard.push_back(c); });
  }
  // Stores a change of simulation 1 in the file, as it was opened.
  template <class Edit>
  void storeSimulation(Edit edit) {
    ASSERT_TRUE(session.open(file, 30, 1));
    qn::store::DataSet sim = session.dataSet();
    edit(sim);
    ASSERT_TRUE(qn::store::writeDataSet(file, pf.password, sim, qn::store::SaveMode::Update));
  }
};

TEST(Session, OpensTheRealDataOrASimulationWithItsRealData) {
  Opened o;
  ASSERT_TRUE(o.session.open(o.file, 30, 1));
  EXPECT_TRUE(o.session.dataSet().isSimulation());
  EXPECT_EQ(o.session.dataSet().key.データラベル, "案1");
  EXPECT_FALSE(o.session.realData().isSimulation());
  EXPECT_EQ(o.session.selection().SymNo, 1);
  ASSERT_TRUE(o.session.open(o.file, 30));
  EXPECT_FALSE(o.session.dataSet().isSimulation());
  EXPECT_EQ(&o.session.realData(), &o.session.dataSet());
  EXPECT_EQ(o.heard, (std::vector<Change>{Change::Selection, Change::Selection}));
}

TEST(Session, WhatIsNotThereIsRefusedByReasonAndKeepsTheOpenDataSet) {
  Opened o;
  ASSERT_TRUE(o.session.open(o.file, 30));
  struct Case {
    int year, sim;
    Reason reason;
    const char* message;
  } cases[] = {
      {31, 0, Reason::Missing, "第31期のデータがありません"},
      {30, 2, Reason::Missing, "ｼﾐｭﾚｰｼｮﾝ2 がありません"},
  };
  for (const auto& c : cases) {
    auto r = o.session.open(o.file, c.year, c.sim);
    ASSERT_FALSE(r) << c.message;
    EXPECT_EQ(r.failure().reason, c.reason) << c.message;
    EXPECT_EQ(r.failure().message, c.message);
  }
  auto missing = o.session.open(o.pf.ctx.dataFilePath("無い会社"), 30);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.failure().reason, Reason::Missing);
  Session wrong(o.pf.ctx, "not the password");
  auto refused = wrong.open(o.file, 30);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().reason, Reason::CannotOpen);
  EXPECT_EQ(o.session.selection().NenDo, 30) << "the open data set stays";
  EXPECT_EQ(o.heard.size(), 1u);
  auto name = o.session.dataFile("山田建設");
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, o.file);
  EXPECT_EQ(o.session.dataFile("a/b").failure().reason, Reason::Refused);
}

TEST(Session, DerivedModelsFollowTheDataSet) {
  Opened o;
  ASSERT_TRUE(o.session.open(o.file, 30));
  const double before = o.session.statements().pl[0].items().完成工事高;
  const double taxBefore = o.session.tax(true, false).record.stored.main.最終合計税額;
  qn::store::DataSet changed = o.session.dataSet();
  changed.pl[0].完成工事高 += 50000;
  o.session.replaceDataSet(changed);
  EXPECT_EQ(o.heard.back(), Change::DataSet);
  EXPECT_EQ(o.session.statements().pl[0].items().完成工事高, before + 50000);
  EXPECT_GT(o.session.tax(true, false).record.stored.main.最終合計税額, taxBefore)
      << "more sales, more profit, more tax";
}

TEST(Session, AListenerMayLeaveWhileItIsTold) {
  Opened o;
  int told = 0;
  int id = 0;
  id = o.session.subscribe([&](Change) {
    ++told;
    o.session.unsubscribe(id);
  });
  ASSERT_TRUE(o.session.open(o.file, 30));
  ASSERT_TRUE(o.session.open(o.file, 30));
  EXPECT_EQ(told, 1);
}

// A simulation that sells 20,000 more than its real data shows the higher
// tax in its P/L and B/S as it opens, and still balances.
TEST(SessionLinkage, MoreSalesInASimulationCarryTheHigherTaxThroughItsStatements) {
  Opened o;
  o.storeSimulation([](qn::store::DataSet& sim) {
    sim.pl[0].完成工事高 += 20000;
    sim.pl[0].売上高計 += 20000;
    sim.bs[0].現貯金 += 20000;
    sim.bs[0].流動資産合計 += 20000;
    sim.bs[0].資産合計 += 20000;
  });
  ASSERT_TRUE(o.session.open(o.file, 30));
  const double realTax = o.session.dataSet().pl[0].法人税住民税及び事業税;
  const double realUnpaid = o.session.dataSet().bs[0].未払法人税等;

  ASSERT_TRUE(o.session.open(o.file, 30, 1));
  const auto& linked = o.session.tax(true, false);
  ASSERT_TRUE(linked.linkage);
  const auto& pl = o.session.dataSet().pl[0];
  const auto& bs = o.session.dataSet().bs[0];
  EXPECT_GT(pl.法人税住民税及び事業税, realTax);
  EXPECT_EQ(pl.法人税住民税及び事業税, linked.linkage->plTax);
  EXPECT_EQ(bs.未払法人税等, linked.linkage->unpaid);
  EXPECT_EQ(bs.未払法人税等 - realUnpaid, pl.法人税住民税及び事業税 - realTax)
      << "the tax change is owed";
  EXPECT_EQ(bs.当期末処分利益, pl.当期未処分利益);
  const auto& statements = o.session.statements();
  EXPECT_EQ(statements.bs[0].p資産合計(), statements.bs[0].p負債資本合計());

  // With the linkage off the simulation shows its stored figures.
  o.session.setTaxLinkage(false);
  ASSERT_TRUE(o.session.open(o.file, 30, 1));
  EXPECT_EQ(o.session.dataSet().pl[0].法人税住民税及び事業税, realTax);
}

// Evaluations under different choices are kept side by side and agree with
// a computation of their own, in whichever order they are asked for.
TEST(SessionKeishin, ResultsUnderEachChoiceAreKeptAndForgottenWithTheDataSet) {
  Opened o;
  ASSERT_TRUE(o.session.open(o.file, 30));
  qn::keishin::Class経審Tables_Serach tables;
  tables.SetPassWord(o.pf.password);
  tables.DataBaseName(o.pf.ctx.sourceDatabase());
  ASSERT_EQ(tables.ClsInitalize(), 0) << tables.loadError();
  const qn::keishin::KeishinChoices two{0, 0, 0}, three{1, 1, 1};
  const auto& a = o.session.keishin(tables, three);
  const auto& b = o.session.keishin(tables, two);
  EXPECT_EQ(&o.session.keishin(tables, three), &a) << "kept, not recomputed";
  const auto alone = qn::keishin::computeKeishin(tables, two, o.session.dataSet());
  EXPECT_EQ(b.averageCompletedWorks, alone.averageCompletedWorks);
  EXPECT_EQ(b.W, alone.W);
  ASSERT_EQ(b.workTypes.size(), alone.workTypes.size());
  for (std::size_t i = 0; i < b.workTypes.size(); ++i)
    EXPECT_EQ(b.workTypes[i].P, alone.workTypes[i].P);
  EXPECT_EQ(o.session.mitigation(tables).size(), 8u);

  qn::store::DataSet changed = o.session.dataSet();
  changed.workTypes[0].works.amounts[0] += 500000;
  o.session.replaceDataSet(changed);
  EXPECT_GT(o.session.keishin(tables, two).averageCompletedWorks, alone.averageCompletedWorks);
}

// The balance adjustment's part of the other current liabilities is shown
// on top of the stored figure; a save and a reopen show it once, not twice,
// and the linkage memory comes back as it was.
TEST(SessionSave, TheLinkageMemoryGoesBackAndTheAdjustmentIsNotCountedTwice) {
  Opened o;
  o.storeSimulation([](qn::store::DataSet& sim) {
    sim.bs[0].仕訳_その他流動負債 = 40;
    sim.bs[0].その他流動負債 = 1000;
  });
  o.session.setTaxLinkage(false);
  ASSERT_TRUE(o.session.open(o.file, 30, 1));
  EXPECT_EQ(o.session.dataSet().bs[0].その他流動負債, 1040) << "the adjustment's part is shown";
  EXPECT_EQ(o.session.linkageMemory().J_other, 40);
  o.session.linkageMemory().J_unpaid = 75;  // as a slip on 未払法人税等 would
  o.heard.clear();
  ASSERT_TRUE(o.session.save());
  EXPECT_EQ(o.heard, std::vector<Change>{Change::DataSet});
  ASSERT_TRUE(o.session.open(o.file, 30, 1));
  EXPECT_EQ(o.session.dataSet().bs[0].その他流動負債, 1040);
  EXPECT_EQ(o.session.linkageMemory().J_other, 40);
  EXPECT_EQ(o.session.linkageMemory().J_unpaid, 75);
}

// A save writes the summary row from the figures it saves: Y's element
// scores and the year's own capital, capital, sales and ordinary profit.
TEST(SessionSave, TheSummaryRowFollowsTheSavedFigures) {
  Opened o;
  ASSERT_TRUE(o.session.open(o.file, 30));
  qn::store::DataSet ds = o.session.dataSet();
  ds.pl[0].完成工事高 = 120000;
  ds.pl[0].配当金 = 500;
  ds.bs[0].資本金 = 10000;
  ds.bs[0].資本合計 = 25000;
  o.session.replaceDataSet(ds);
  ASSERT_TRUE(o.session.save());

  auto db = qn::store::Database::open(o.file, qn::store::OpenMode::ReadOnly, o.pf.password);
  ASSERT_TRUE(db);
  const auto rows = qn::store::readRecords(*db, qn::store::summarySchema());
  auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) {
    return r.key.title == "実データ" && r.key.事業年度 == 30;
  });
  ASSERT_NE(row, rows.end());
  // Twelve months: the year is the period, its totals recomputed from its items.
  const auto year = qn::keishin::splitPL(ds.pl, {12}).year1;
  const auto y = qn::keishin::computeY(year, ds.bs[0], ds.bs[1], ds.company.法人または個人の区分);
  EXPECT_EQ(row->売上高, 120000);
  EXPECT_EQ(row->経常利益, 120000) << "no costs";
  EXPECT_EQ(row->資本金, 10000);
  EXPECT_EQ(row->自己資本, 24500) << "資本合計 less the dividend";
  EXPECT_DOUBLE_EQ(row->収益性, y.収益性.value);
  EXPECT_NE(row->収益性, 0);
  EXPECT_DOUBLE_EQ(row->流動性, y.流動性.value);
  EXPECT_DOUBLE_EQ(row->安定性, y.安定性.value);
  EXPECT_DOUBLE_EQ(row->健全性, y.健全性.value);
}

}  // namespace

namespace {

// The session keeps the tree's catalogue: a command inside the open file
// updates its entry, a rename of the open simulation survives its save,
// and deleting the open simulation closes it.
TEST(SessionCatalogue, CommandsKeepTheCatalogueAndTheOpenDataSetInStep) {
  Opened o;
  qn::testing::ScriptedDialogs dialogs;
  ASSERT_TRUE(o.session.loadCatalogue(dialogs));
  ASSERT_EQ(o.session.catalogue().files.size(), 1u);
  ASSERT_TRUE(o.session.open(o.file, 30, 1));
  o.heard.clear();

  const qn::session::DataSetAddress sim1{o.file, 30, 1};
  ASSERT_TRUE(o.session.renameSimulation(sim1, "増資案"));
  EXPECT_EQ(o.session.catalogue().year(1, 1)->simulations[0].dataLabel, "増資案");
  EXPECT_EQ(o.session.catalogue().position, (qn::store::CataloguePosition{1, 1, 1, "増資案"}));
  // The open simulation was the one renamed: its label changed too.
  EXPECT_EQ(o.heard, (std::vector<Change>{Change::Catalogue, Change::DataSet}));
  ASSERT_TRUE(o.session.save());
  ASSERT_TRUE(o.session.loadCatalogue(dialogs));
  EXPECT_EQ(o.session.catalogue().year(1, 1)->simulations[0].dataLabel, "増資案")
      << "the save does not write the old label back";

  auto missing = o.session.deleteSimulation({o.file, 30, 2}, dialogs);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.failure().reason, Reason::Missing);
  EXPECT_TRUE(o.session.hasDataSet());

  o.heard.clear();
  dialogs.answers = {true, true};
  ASSERT_TRUE(o.session.deleteSimulation(sim1, dialogs));
  EXPECT_TRUE(o.session.catalogue().year(1, 1)->simulations.empty());
  EXPECT_EQ(o.session.catalogue().position, (qn::store::CataloguePosition{1, 1, 0, "実データ"}));
  EXPECT_FALSE(o.session.hasDataSet());
  EXPECT_EQ(o.heard, (std::vector<Change>{Change::Selection, Change::Catalogue}));
}

// The lifecycle's add-simulation and carry-over on the session, as the
// desktop and the command line both call them: the new data set's address,
// or the failure with its message and nothing written.
TEST(SessionLifecycle, AddsSimulationsAndCarriesYearsOverReturningTheirAddress) {
  Opened o;
  const qn::session::DataSetAddress year{o.file, 30, 0};
  auto added = o.session.addSimulation(year, "案2", 1);
  ASSERT_TRUE(added) << added.failure().message;
  EXPECT_EQ(added->simulation, 2);
  EXPECT_EQ(added->year, 30);
  ASSERT_TRUE(o.session.open(added->file, added->year, added->simulation));
  EXPECT_EQ(o.session.dataSet().key.データラベル, "案2");

  struct Refusal {
    qn::session::DataSetAddress at;
    std::string title;
    int source;
    Reason reason;
    std::string message;
  } refusals[] = {
      {year, "案1", 0, Reason::Refused, "入力されたｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙは既に存在します。"},
      {year, "案9", 9, Reason::Missing, "ｼﾐｭﾚｰｼｮﾝ-009がありません。"},
      {{o.file, 77, 0}, "案9", 0, Reason::Missing, "第77期のデータがありません"},
  };
  const std::string before = bytes(o.file);
  for (const Refusal& r : refusals) {
    auto refused = o.session.addSimulation(r.at, r.title, r.source);
    ASSERT_FALSE(refused) << r.title;
    EXPECT_EQ(refused.failure().reason, r.reason) << r.title;
    EXPECT_EQ(refused.failure().message, r.message);
  }
  EXPECT_EQ(bytes(o.file), before);

  auto next = o.session.carryOver(o.file, 2);
  ASSERT_TRUE(next) << next.failure().message;
  EXPECT_EQ(next->year, 31);
  EXPECT_EQ(next->simulation, 0);
  auto again = o.session.carryOver(o.file, 5);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.failure().message, "ｼﾐｭﾚｰｼｮﾝﾃﾞｰﾀがありません。");
}

}  // namespace
