/*
 * Tests that a Workspace built on an open Session edits a working copy of the data set, hands it
 * to the session only on commit, and writes it to the file only on save. Each test builds an
 * Opened fixture, opens the one-year data file through a fresh Session, and drives the workspace's
 * tabs with ScriptedDialogs, which record status lines and shown boxes in place of real dialogs.
 * Reopening the file through open() checks what actually reached disk. Later tests cover the
 * caption, tab switching, reload, the works-to-P/L linkage, and how the tax tab is rerun after
 * statement edits.
 */
#include "session/workspace.h"

#include <gtest/gtest.h>

#include "session/workspace_pl_bs_fixture.h"
#include "store/add_simulation.h"
#include "store/reference_lists.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace {

using qn::session::Session;
using qn::session::Tab;
using qn::session::Workspace;
using G = qn::session::CompletedWorksGrid;
using qn::testing::ProgramFolder;
using qn::testing::ScriptedDialogs;

// Index of 建築一式 among the work types; it also picks its row in the completed-works grid.
constexpr int k建築 = 2;

// Each test makes its own program folder and data file, so no file state is shared between tests.
struct Opened {
  Opened() {
    pf.loadLookupLists();
  }
  ProgramFolder pf;
  // Declared after pf, so the folder exists when this member's initialiser runs.
  std::filesystem::path file = pf.dataFileWithOneYear("山田建設");
  std::unique_ptr<Session> session;
  ScriptedDialogs dialogs;

  Session& open(int simulation = 0) {
    // Each call replaces the session, so any earlier Session reference becomes stale; a Workspace
    // must be built after the open it should see. 30 is the period, matching "第30期" in the
    // caption.
    session = std::make_unique<Session>(pf.ctx, pf.password);
    EXPECT_TRUE(session->open(file, 30, simulation));
    return *session;
  }
  // Applies for 建築一式 and types its base-period amount.
  static void typeAmount(Workspace& ws, const std::string& amount, ScriptedDialogs& d) {
    G& grid = ws.completedWorks();
    // In real data an amount cell stays locked until its row is applied for, so the " 9" must come
    // first or the amount is refused.
    ASSERT_TRUE(grid.setCell(G::kFirstWorkTypeRow + k建築, G::kAppliedColumn, " 9", d));
    ASSERT_TRUE(grid.setCell(G::kFirstWorkTypeRow + k建築, grid.columnOfPeriod(0), amount, d));
  }
};

TEST(Workspace, AnEditedAmountIsSavedAndFoundAfterReopening) {
  Opened o;
  Workspace ws(o.open());
  EXPECT_FALSE(ws.changed());
  Opened::typeAmount(ws, "12,345", o.dialogs);
  EXPECT_TRUE(ws.changed());
  // The workspace edits its own copy; the session's data set stays at the file's 0 until commit or
  // save.
  EXPECT_EQ(o.session->dataSet().workTypes[0].works.amounts[k建築], 0)
      << "the session's data set waits for the commit";

  auto saved = ws.save(o.dialogs);
  ASSERT_TRUE(saved) << saved.failure().message;
  EXPECT_FALSE(ws.changed());
  // Every status line is recorded with a "1:" prefix: the save posts a start line and an end line
  // and shows no box.
  EXPECT_EQ(o.dialogs.status, (std::vector<std::string>{"1:ﾃﾞｰﾀの保存", "1:ﾃﾞｰﾀ保存終了。"}));
  EXPECT_TRUE(o.dialogs.shown.empty());

  // Reopening reads the file again, so these values prove the save wrote them and left the other
  // amounts untouched.
  Session& reopened = o.open();
  EXPECT_EQ(reopened.dataSet().workTypes[0].works.amounts[k建築], 12345);
  EXPECT_EQ(reopened.dataSet().workTypes[0].permits.申請[k建築], 9);
  EXPECT_EQ(reopened.dataSet().workTypes[0].works.amounts[0], 1000) << "the rest as it was";
}

TEST(Workspace, ACommitHandsTheWorkingCopyOnWithoutWriting) {
  Opened o;
  Workspace ws(o.open());
  ASSERT_TRUE(ws.social().setValue("ComboKoyo", "無", o.dialogs));
  ws.commit();
  // The combo's "無" is stored padded with leading spaces, so the committed field reads "   無".
  EXPECT_EQ(o.session->dataSet().social.雇用保険加入の有無, "   無");
  EXPECT_TRUE(ws.changed()) << "not saved yet";
  // A fresh open reads the file, which still holds "有", showing that commit writes nothing.
  EXPECT_EQ(o.open().dataSet().social.雇用保険加入の有無, "有");
}

TEST(Workspace, AFailedSaveKeepsTheWorkingCopyAndSaysSo) {
  Opened o;
  Workspace ws(o.open());
  Opened::typeAmount(ws, "777", o.dialogs);
  // With the data file deleted the write cannot succeed.
  std::filesystem::remove(o.file);
  auto saved = ws.save(o.dialogs);
  ASSERT_FALSE(saved);
  EXPECT_TRUE(ws.changed());
  // The failed save leaves the typed 777 in the working copy, so the user can try again.
  EXPECT_EQ(ws.data().workTypes[0].works.amounts[k建築], 777);
  // The failure is the caller's to show, in the save's box.
  EXPECT_TRUE(o.dialogs.shown.empty());
  EXPECT_EQ(saved.failure().caption, "ﾃﾞｰﾀの保存");
  EXPECT_FALSE(saved.failure().message.empty());
  // The failure message is also posted as the last status line.
  EXPECT_EQ(o.dialogs.status.back(), "1:" + saved.failure().message);
}

TEST(Workspace, ADataSetWithoutACompanyNameIsNotWritten) {
  Opened o;
  Workspace ws(o.open());
  // An empty company name makes save refuse before writing, even though an amount was edited.
  ASSERT_TRUE(ws.company().setValue("txtConame", "", o.dialogs));
  Opened::typeAmount(ws, "5", o.dialogs);
  EXPECT_FALSE(ws.save(o.dialogs));
  EXPECT_EQ(o.dialogs.status.back(), "1:企業名の入力がありません。");
  // The file keeps its 0, so nothing from the refused save was written.
  EXPECT_EQ(o.open().dataSet().workTypes[0].works.amounts[k建築], 0);
}

TEST(Workspace, TheCaptionNamesTheCompanyThePeriodAndTheDataKind) {
  Opened o;
  // The caption joins the company name, the period and the data kind; real data reads "実データ".
  EXPECT_EQ(Workspace(o.open()).caption(), " 山田建設 [第30期]  実データ");
  // Adds simulation 1 from the real data of period 30 under the label 案1, so open(1) can load it.
  ASSERT_TRUE(qn::store::addSimulation(o.file, o.pf.password, 30, 0, "案1", 0).ok());
  Workspace sim(o.open(1));
  EXPECT_EQ(sim.caption(), " 山田建設 [第30期]  シミュレーション(案1)");
  EXPECT_TRUE(sim.context().simulation);
  // Column 6 is the base-period amount; in a simulation it is editable without the row being
  // applied for.
  EXPECT_TRUE(sim.completedWorks().cell(G::kFirstWorkTypeRow + k建築, 6).editable)
      << "a simulation's amounts are open";
}

TEST(Workspace, TheCompanyTabListsTheSourceDatabasesAuthorities) {
  Opened o;
  Workspace ws(o.open());
  const auto& fields = ws.company().fields();
  // The authority combo is looked up by its field id among the company tab's fields.
  auto it = std::find_if(fields.begin(), fields.end(),
                         [](const auto& f) { return f.id == "CombochijiNow"; });
  ASSERT_NE(it, fields.end());
  const auto& list = it->choices;
  // At least four entries are needed before indices 1 to 3 and the last can be checked.
  ASSERT_GE(list.size(), 4u);
  EXPECT_EQ(list[1], "00  国土交通大臣");
  EXPECT_EQ(list[2], "01  北海道知事");
  EXPECT_EQ(list[3], "01石  石狩支庁");
  EXPECT_EQ(list.back(), "47  沖縄県知事");
  EXPECT_EQ(ws.company().value("txtConame"), "山田建設");
}

TEST(Workspace, TabsRememberTheOneShownBefore) {
  Opened o;
  Workspace ws(o.open());
  EXPECT_EQ(ws.currentTab(), 0);
  // The staff tab is refused until the company kind is set: shown stays 0 and the current tab does
  // not change.
  auto refused = ws.selectTab(static_cast<int>(Tab::Staff), o.dialogs);
  EXPECT_EQ(refused.shown, 0) << "no company kind yet";
  EXPECT_EQ(ws.currentTab(), 0);
  ASSERT_TRUE(ws.company().setValue("ComboCokubun", "法人", o.dialogs));
  EXPECT_EQ(ws.selectTab(static_cast<int>(Tab::Staff), o.dialogs).shown, 2);
  // After moving from Staff (2) to PL (4), previousTab reports 2.
  EXPECT_EQ(ws.selectTab(static_cast<int>(Tab::PL), o.dialogs).shown, 4);
  EXPECT_EQ(ws.currentTab(), 4);
  EXPECT_EQ(ws.previousTab(), 2);
  // An index with no tab is ignored and the PL tab stays shown.
  EXPECT_EQ(ws.selectTab(42, o.dialogs).shown, 4) << "no such tab";
}

TEST(Workspace, AReloadShowsTheSessionsDataSetAgain) {
  Opened o;
  Workspace ws(o.open());
  // Kept to check after the reload that the tabs still point at the same DataSet object.
  const qn::store::DataSet* copy = &ws.data();
  int heard = 0;
  ws.onReload([&] { ++heard; });
  ASSERT_TRUE(ws.company().setValue("txtConame", "別の名前", o.dialogs));
  ASSERT_TRUE(ws.company().setValue("ComboCokubun", "法人", o.dialogs));
  (void)ws.selectTab(static_cast<int>(Tab::Social), o.dialogs);
  ws.completedWorks().enterRow(3);
  // Reload drops the edits, fires the onReload callback once, goes back to tab 0 and clears the
  // grid's highlight.
  ws.reload();
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(ws.changed());
  EXPECT_EQ(ws.company().value("txtConame"), "山田建設");
  EXPECT_EQ(ws.currentTab(), 0);
  EXPECT_EQ(ws.completedWorks().highlightedRow(), -1);
  EXPECT_EQ(&ws.context().ds, copy) << "the tabs keep the same working copy";

  int asked = 0;
  ws.onYearRequested([&](int y) { asked = y; });
  // Typing a year into TextJnendo asks for that year through the callback, which receives 29.
  ASSERT_TRUE(ws.company().setValue("TextJnendo", "29", o.dialogs));
  EXPECT_EQ(asked, 29);
}

TEST(Workspace, TheLinkageOptionOfTheDataKindShown) {
  Opened o;
  Workspace ws(o.open());
  EXPECT_FALSE(ws.context().worksLinkage);
  // With (false, true) the context's flag stays off and with (true, false) it turns on, so while
  // real data is shown only the first argument reaches the context.
  ws.setWorksLinkage(false, true);
  EXPECT_FALSE(ws.context().worksLinkage) << "real data is shown";
  ws.setWorksLinkage(true, false);
  EXPECT_TRUE(ws.context().worksLinkage);
  Opened::typeAmount(ws, "100", o.dialogs);
  // The file's 土木一式 is 1000 in the base period and 2000 in the previous one.
  EXPECT_EQ(ws.data().pl[0].完成工事高, 1100);
  EXPECT_EQ(ws.data().pl[1].完成工事高, 2000);
  ws.commit();
  // Commit carries the linkage choice into the company record as 1.
  EXPECT_EQ(o.session->dataSet().company.完工高損益計算書連動, 1);
}

}  // namespace

namespace {

// The tax tab stands on the workspace's working copy: a linked simulation's
// tab locks the P/L's base tax, the options' modes prepare it again, and a
// reload keeps the same tab.
TEST(WorkspaceTax, TheTaxTabFollowsTheDataKindAndTheOptions) {
  Opened o;
  ASSERT_TRUE(qn::store::addSimulation(o.file, o.pf.password, 30, 0, "案1", 0).ok());
  Workspace real(o.open());
  // Every workspace here is expected to have a tax tab, real data as well as simulation.
  ASSERT_NE(real.tax(), nullptr);
  EXPECT_EQ(real.tax()->mode(), qn::finance::TaxMode::RealData);
  EXPECT_FALSE(real.pl().taxLinked());

  Workspace sim(o.open(1));
  ASSERT_NE(sim.tax(), nullptr);
  EXPECT_EQ(sim.tax()->mode(), qn::finance::TaxMode::Automatic);
  EXPECT_TRUE(sim.pl().taxLinked());
  // Kept so that the test can check reload reuses the same tab object rather than building a new
  // one.
  qn::session::TaxTab* tab = sim.tax();
  // These arguments put the tab in Manual mode, and the P/L's base tax is no longer linked.
  sim.setTaxMode(false, true);
  EXPECT_EQ(sim.tax()->mode(), qn::finance::TaxMode::Manual);
  EXPECT_FALSE(sim.pl().taxLinked()) << "without the linkage the user types the base tax";
  sim.reload();
  EXPECT_EQ(sim.tax(), tab);
  EXPECT_EQ(sim.tax()->mode(), qn::finance::TaxMode::Manual);
}

// Every accepted edit reruns the statements, the tax and its linkage: a
// linked simulation's P/L tax follows a sales edit at once, without a visit
// to the tax tab, and a save stores that tax.
TEST(WorkspaceTax, AnEditOfTheStatementsRerunsTheTaxAndItsLinkage) {
  Opened o;
  ASSERT_TRUE(qn::store::addSimulation(o.file, o.pf.password, 30, 0, "案1", 0).ok());
  Workspace ws(o.open(1));
  ASSERT_NE(ws.tax(), nullptr);
  // Read before the sales edit so that the tax rerun can be compared against it.
  const double before = ws.data().pl[0].法人税住民税及び事業税;
  qn::session::PeriodGrid& sales = ws.pl().SpreadPL();
  ASSERT_TRUE(qn::session::testing::type(sales, "兼業売上高", 0, "200,000", o.dialogs));
  const double after = ws.data().pl[0].法人税住民税及び事業税;
  EXPECT_GT(after, before) << "more profit, more tax";
  // The tax change reaches the B/S through the profit, so both statements must agree after one
  // edit.
  EXPECT_EQ(ws.data().bs[0].当期末処分利益, ws.data().pl[0].当期未処分利益)
      << "the profit after that tax reached the B/S";
  EXPECT_TRUE(ws.changed());

  // A copy of the data set after the edit; recomputing the tax by hand must leave both statements
  // equal to it.
  const qn::store::DataSet computed = ws.data();
  ws.tax()->compute();
  EXPECT_EQ(ws.data().pl, computed.pl) << "a visit to the tax tab finds nothing to change";
  EXPECT_EQ(ws.data().bs, computed.bs);

  ASSERT_TRUE(ws.save(o.dialogs));
  // Reopening simulation 1 finds the tax computed after the edit, so save stored the rerun figure.
  EXPECT_EQ(o.open(1).dataSet().pl[0].法人税住民税及び事業税, after);
}

// A B/S edit moves the tax too: the per-capita levy follows the capital.
TEST(WorkspaceTax, AnEditOfTheBalanceSheetRerunsTheTax) {
  Opened o;
  Workspace ws(o.open());
  ASSERT_NE(ws.tax(), nullptr);
  // The tax tab's final total before and after raising the capital; the per-capita levy grows with
  // capital.
  const double before = ws.tax()->finalTotal();
  ASSERT_TRUE(qn::session::testing::type(ws.bs().SpreadBs2(), "資本金", 0, "5,000,000", o.dialogs));
  const double after = ws.tax()->finalTotal();
  EXPECT_GT(after, before);
  // A manual recompute gives the same total, so the edit had already brought the tax up to date.
  ws.tax()->compute();
  EXPECT_EQ(ws.tax()->finalTotal(), after);
}

// The save's first step: an unbalanced base B/S is reported (once the
// linkage has had its retries) and the save goes on.
TEST(Workspace, ASaveReportsAnUnbalancedBaseBalanceSheetAndGoesOn) {
  Opened o;
  Workspace ws(o.open());
  qn::session::PeriodGrid& assets = ws.bs().SpreadBs();
  // Typing cash into the base period with nothing to offset it leaves assets and
  // liabilities-plus-capital unequal.
  ASSERT_TRUE(qn::session::testing::type(assets, "現金預金", 0, "1,234", o.dialogs));
  ASSERT_NE(ws.data().bs[0].資産合計, ws.data().bs[0].負債資本合計);
  ASSERT_TRUE(ws.save(o.dialogs));
  // The imbalance appears as one shown message, yet the save still ends with its normal status
  // line.
  EXPECT_EQ(o.dialogs.texts(),
            std::vector<std::string>{"基準決算期の貸借が一致していません、無視します。"});
  EXPECT_EQ(o.dialogs.status.back(), "1:ﾃﾞｰﾀ保存終了。");
  // The edited cash value reached the file even though the B/S was unbalanced.
  EXPECT_EQ(o.open().dataSet().bs[0].現貯金, ws.data().bs[0].現貯金);
}

}  // namespace
