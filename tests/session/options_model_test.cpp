/*
 * Tests OptionsModel, which edits the settings, startup values and tax switches in place and
 * reports to the workspace through three hooks that the fixture counts. What the workspace shows
 * (real data, a simulation or nothing) decides which frames are enabled and whether update is
 * allowed. Some choices write through at once, such as the simulation tax linkage and the journal
 * breakdown. The month counts and most switches reach the settings only when update accepts them,
 * and the carry-over settings only on close.
 */
#include "session/options_model.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "support/scripted_dialogs.h"

namespace {

using qn::session::OptionsHooks;
using qn::session::OptionsModel;
using qn::session::TaxSwitches;
using qn::session::WorkspaceShows;

struct Options {
  qn::MemorySettings settings;
  qn::StartupSettings startup;
  TaxSwitches tax;
  qn::testing::ScriptedDialogs dialogs;
  // Counters bumped by the hooks, so tests can see whether a choice reached the workspace.
  int prepared = 0, reruns = 0;
  // Each lockWorksCells call appends its argument, so both the order and any repeated calls stay
  // visible.
  std::vector<bool> locks;

  OptionsModel open(WorkspaceShows shows) {
    OptionsHooks hooks;
    hooks.prepareTaxTab = [this] { ++prepared; };
    hooks.rerunLinkedTax = [this] { ++reruns; };
    hooks.lockWorksCells = [this](bool on) { locks.push_back(on); };
    // Each open builds a fresh model over the same settings, startup and tax objects, which is how
    // a second open sees what the first one changed.
    return OptionsModel(settings, startup, tax, shows, hooks);
  }
};

TEST(OptionsModel, OpensWithTheStoredMonthsAsTheListWritesThem) {
  Options o;
  o.settings.setValue("決算月数", "前期", "9");
  auto m = o.open(WorkspaceShows::RealData);
  EXPECT_EQ(m.months(0), "12") << "the default";
  // Month counts come back as two-character choice text: a stored 9 becomes " 9", matching the
  // list that runs from "12" down to " 1".
  EXPECT_EQ(m.months(1), " 9") << "one digit with a leading space, as in the list";
  EXPECT_EQ(OptionsModel::monthChoices().front(), "12");
  EXPECT_EQ(OptionsModel::monthChoices().back(), " 1");
  EXPECT_EQ(OptionsModel::monthChoices().size(), 12u);
}

TEST(OptionsModel, RealDataShownTakesTheManualColumnAndLocksTheSimulationFrames) {
  Options o;
  o.tax.manual = 0;
  auto m = o.open(WorkspaceShows::RealData);
  // Opening on real data writes manual=1 into the shared tax switches themselves, not only into
  // the model.
  EXPECT_EQ(o.tax.manual, 1);
  EXPECT_EQ(m.taxColumn(), 1);
  EXPECT_TRUE(m.realFrameEnabled());
  EXPECT_FALSE(m.simulationFrameEnabled());
  EXPECT_FALSE(m.columnFrameEnabled());
  EXPECT_FALSE(m.autoCalcEnabled());
  EXPECT_FALSE(m.taxLinkSimulationEnabled());
  // A simulation opened afterwards finds the manual column still chosen.
  auto later = o.open(WorkspaceShows::Simulation);
  EXPECT_EQ(later.taxColumn(), 1);
}

TEST(OptionsModel, SimulationWithoutLinkageEnablesAutomaticOnlyOnceTheBoxIsTicked) {
  Options o;
  o.tax.linkSimulation = 0;
  o.tax.manual = 1;
  auto m = o.open(WorkspaceShows::Simulation);
  EXPECT_FALSE(m.realFrameEnabled());
  EXPECT_TRUE(m.columnFrameEnabled());
  EXPECT_FALSE(m.autoCalcEnabled());
  EXPECT_TRUE(m.taxLinkSimulationEnabled()) << "manual column: the box may change";
  const int before = o.prepared;
  // Ticking the box writes linkSimulation and calls prepareTaxTab immediately, without waiting for
  // update.
  m.setTaxLinkSimulation(true);
  EXPECT_TRUE(m.autoCalcEnabled());
  EXPECT_EQ(o.tax.linkSimulation, 1) << "at once, before 更新";
  EXPECT_EQ(o.prepared, before + 1);
  m.chooseTaxColumn(0);
  EXPECT_EQ(o.tax.manual, 0);
  // With column 0 chosen the box can no longer change, so it is editable only while the manual
  // column is chosen.
  EXPECT_FALSE(m.taxLinkSimulationEnabled()) << "automatic needs the linkage";
  m.chooseTaxColumn(1);
  m.setTaxLinkSimulation(false);
  EXPECT_FALSE(m.autoCalcEnabled());
}

TEST(OptionsModel, UpdateRefusesThirtyFiveMonthsAndAcceptsThirtySix) {
  struct Case {
    std::array<const char*, 6> months;
    bool accepted;
  } cases[] = {
      {{" 6", " 6", " 6", " 6", " 6", " 6"}, true},
      {{"12", "12", " 1", " 1", " 1", " 8"}, false},
  };
  for (const auto& c : cases) {
    Options o;
    auto m = o.open(WorkspaceShows::RealData);
    for (int i = 0; i < 6; ++i) m.setMonths(i, c.months[i]);
    EXPECT_EQ(m.update(o.dialogs), c.accepted) << m.totalMonths();
    if (c.accepted) {
      EXPECT_TRUE(o.dialogs.shown.empty());
      EXPECT_EQ(o.settings.knownInteger("決算月数", "前々々々々期"), 6);
    } else {
      ASSERT_EQ(o.dialogs.shown.size(), 1u);
      EXPECT_EQ(o.dialogs.shown[0].caption, "Q_Norde2 新規作成");
      EXPECT_EQ(o.dialogs.shown[0].text,
                "合計月数が３６ヶ月以上になるように設定しなおして下さい。");
      EXPECT_FALSE(o.settings.value("決算月数", "基準決算")) << "nothing stored";
      EXPECT_FALSE(o.settings.value("税務計算連動", "sSymu連動"));
    }
  }
}

TEST(OptionsModel, UpdateStoresTheSwitchesAndTellsTheWorkspace) {
  Options o;
  o.settings.setValue("税務計算連動", "貸方1科目", "未払法人税等");
  o.startup.carryOverPL = 1;
  o.startup.carryOverCompanyItems[1] = 2;
  auto m = o.open(WorkspaceShows::Simulation);
  m.setWorksLinkReal(true);
  m.setTaxLinkReal(true);
  EXPECT_TRUE(m.changed());
  ASSERT_TRUE(m.update(o.dialogs));
  EXPECT_FALSE(m.changed());
  EXPECT_EQ(o.startup.worksLinkReal, 1);
  EXPECT_EQ(o.tax.linkReal, 1);
  // Although setWorksLinkReal(true) was set, the single lock call carries false.
  EXPECT_EQ(o.locks, std::vector<bool>{false}) << "the simulation's switch decides the lock";
  EXPECT_EQ(o.reruns, 1) << "a simulation with its linkage on";
  struct Stored {
    const char *section, *key, *text;
  } stored[] = {
      {"税務計算連動", "sReal連動", "1"},
      {"税務計算連動", "sSymu連動", "1"},
      {"税務計算連動", "貸方1科目", "未払法人税等"},
      {"税務計算連動", "借方科目", "法人税､住民税及び事業税"},
      {"税務計算連動", "貸方2%", "0.5"},
      {"RenDou", "完工高(実)", "1"},
      {"RenDou", "完工高(Sym)", "0"},
      {"RenDou", "完工高(前5期)", "0"},
      {"年度繰越", "PL_CMD", "1"},
      {"年度繰越", "企業情報_加算年数", "2"},
      {"決算月数", "基準決算", "12"},
  };
  for (const auto& s : stored)
    EXPECT_EQ(o.settings.text(s.section, s.key, "<none>"), s.text) << s.section << "/" << s.key;
}

TEST(OptionsModel, BreakdownIsStoredAtOnceAndClosingWritesTheCarryOverSettings) {
  Options o;
  auto m = o.open(WorkspaceShows::Nothing);
  // With nothing shown, update is disabled and returns false, yet the journal breakdown below
  // still writes through at once.
  EXPECT_FALSE(m.updateEnabled());
  EXPECT_FALSE(m.update(o.dialogs));
  m.chooseJournalBreakdown(1);
  EXPECT_EQ(o.settings.text("仕訳", "うち数設定"), "1");
  EXPECT_EQ(o.startup.journalBreakdown, 1);
  EXPECT_FALSE(o.settings.value("年度繰越", "BS_CMD"));
  m.close();
  EXPECT_EQ(o.settings.text("年度繰越", "BS_CMD"), "1");
  // close writes carry-over values that were absent before it, here BS_CMD as 1 and 企業情報_加算方法 as
  // 3.
  EXPECT_EQ(o.settings.text("年度繰越", "企業情報_加算方法"), "3");
  EXPECT_EQ(o.prepared, 0) << "no workspace to prepare";
}

TEST(OptionsModel, ReadsTheTaxSwitchesWithTheirDefaults) {
  qn::MemorySettings s;
  auto t = qn::session::readTaxSwitches(s);
  EXPECT_EQ(t.linkReal, 0);
  // With no stored values, the real-data linkage defaults to off and the simulation linkage to on.
  EXPECT_EQ(t.linkSimulation, 1);
  s.setValue("税務計算連動", "sSymu連動", "0");
  EXPECT_EQ(qn::session::readTaxSwitches(s).linkSimulation, 0);
}

}  // namespace
