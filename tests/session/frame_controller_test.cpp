/*
 * Drives FrameController over a real Session, a program folder of data files and scripted dialogs.
 * Opening a data set first saves the one on show; a refused open or a failed save leaves the
 * workspace and its windows as they were. A new data file is dropped only when the user agrees,
 * and shutting down saves both the edits and the settings. The Frame fixture counts each onLeaving
 * call in left, so a test can tell whether the windows of the data set on show were closed.
 */
#include "session/frame_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "store/add_simulation.h"
#include "store/dataset.h"
#include "store/reference_lists.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace {

using qn::session::DataSetAddress;
using qn::session::FrameController;
using qn::session::Reason;
using qn::session::Session;
using G = qn::session::CompletedWorksGrid;
using qn::testing::ProgramFolder;
using qn::testing::ScriptedDialogs;

// One index serves two lookups: the grid row offset from kFirstWorkTypeRow in typeAmount, and the
// slot of works.amounts in storedAmount. The typed amount and the stored one therefore refer to
// the same work type.
constexpr int k建築 = 2;

// Two companies, the first with a simulation, and a frame over them.
struct Frame {
  // The body runs after every member below is built, so the simulation is added to the first file
  // before the catalogue is loaded, and the catalogue includes it.
  Frame() {
    pf.loadLookupLists();
    EXPECT_TRUE(qn::store::addSimulation(a, pf.password, 30, 0, "案1", 0).ok());
    EXPECT_TRUE(session.loadCatalogue(dialogs).ok());
    // The check inside the callback pins the order: onLeaving fires while the workspace still
    // exists.
    frame.onLeaving([this] {
      ++left;
      // The windows close while the workspace still stands.
      EXPECT_NE(frame.workspace(), nullptr);
    });
  }
  // Applies for 建築一式 and types its base-period amount.
  void typeAmount(const std::string& amount) {
    G& grid = frame.workspace()->completedWorks();
    // The applied column is set first, then the amount in the base-period column that
    // columnOfPeriod(0) gives.
    ASSERT_TRUE(grid.setCell(G::kFirstWorkTypeRow + k建築, G::kAppliedColumn, " 9", dialogs));
    ASSERT_TRUE(
        grid.setCell(G::kFirstWorkTypeRow + k建築, grid.columnOfPeriod(0), amount, dialogs));
  }
  double storedAmount(const std::filesystem::path& file, int simulation = 0) {
    // A separate Session reads the file from disk, so the value is what the frame saved rather
    // than what its workspace holds.
    Session reader(pf.ctx, pf.password);
    EXPECT_TRUE(reader.open(file, 30, simulation));
    return reader.dataSet().workTypes[0].works.amounts[k建築];
  }

  // Members are built in declaration order: pf must precede the paths and the session that use it,
  // and frame comes last because it is built from the session, settings, dialogs, startup and tax
  // above it.
  ProgramFolder pf;
  std::filesystem::path a = pf.dataFileWithOneYear("甲建設");
  std::filesystem::path b = pf.dataFileWithOneYear("乙建設");
  Session session{pf.ctx, pf.password};
  qn::MemorySettings settings;
  ScriptedDialogs dialogs;
  qn::StartupSettings startup;
  qn::session::TaxSwitches tax;
  FrameController frame{session, settings, dialogs, startup, tax};
  int left = 0;
};

TEST(FrameController, AnOpenShowsTheDataSetAndTheMenusFollowItsKind) {
  Frame f;
  EXPECT_FALSE(f.frame.workspaceOpen());
  EXPECT_FALSE(f.frame.state(false, false, false, false).dataSetOpen);

  ASSERT_TRUE(f.frame.open({f.a, 30, 0}));
  ASSERT_NE(f.frame.workspace(), nullptr);
  EXPECT_TRUE(f.frame.workspaceOpen());
  auto real = f.frame.state(false, false, false, false);
  EXPECT_TRUE(real.dataSetOpen && real.dataSetLoaded);
  EXPECT_FALSE(real.simulation);
  EXPECT_FALSE(frameCommandEnabled(qn::session::FrameCommand::Journal, real));

  // {a, 30, 1} opens the simulation the fixture added, which turns on the simulation-only Journal
  // command.
  ASSERT_TRUE(f.frame.open({f.a, 30, 1}));
  auto simulation = f.frame.state(false, false, false, false);
  EXPECT_TRUE(simulation.simulation);
  EXPECT_TRUE(frameCommandEnabled(qn::session::FrameCommand::Journal, simulation));
  EXPECT_EQ(f.left, 1) << "the real data's windows closed when the simulation opened";
  // The setting the next start opens with.
  EXPECT_EQ(f.settings.value("Users", "DB"), "甲建設");
  EXPECT_EQ(f.settings.value("Users", "SymNo"), "1");
}

TEST(FrameController, TheDataSetShownSoFarIsSavedBeforeAnotherOpens) {
  Frame f;
  ASSERT_TRUE(f.frame.open({f.a, 30, 0}));
  f.typeAmount("12,345");
  ASSERT_TRUE(f.frame.workspace()->changed());
  ASSERT_TRUE(f.frame.open({f.b, 30, 0}));
  EXPECT_EQ(f.storedAmount(f.a), 12345);
  EXPECT_EQ(f.session.selection().DB, "乙建設");
  EXPECT_FALSE(f.frame.workspace()->changed());
}

TEST(FrameController, ARefusedOpenLeavesTheDataSetOnShowAndItsWindows) {
  Frame f;
  ASSERT_TRUE(f.frame.open({f.a, 30, 0}));
  const qn::session::Workspace* shown = f.frame.workspace();
  // Year 31 does not exist in the file, so the open fails with Missing and carries a caption and a
  // message, while the selection stays on year 30.
  auto r = f.frame.open({f.a, 31, 0});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.reason(), Reason::Missing);
  EXPECT_EQ(r.failure().caption, qn::session::kOpenDataSetTitle);
  EXPECT_FALSE(r.failure().message.empty());
  EXPECT_EQ(f.frame.workspace(), shown);
  EXPECT_EQ(f.left, 0);
  EXPECT_EQ(f.session.selection().NenDo, 30);
}

// Another process wrote the file since it was loaded: the save refuses,
// the user keeps the screen, and the other data set does not open.
TEST(FrameController, AFailedSaveKeepsTheDataSetOnShow) {
  Frame f;
  ASSERT_TRUE(f.frame.open({f.a, 30, 0}));
  f.typeAmount("500");
  {
    // The scoped Session loads and saves the same file and is gone before the frame's open,
    // leaving the file newer than the frame's copy.
    Session other(f.pf.ctx, f.pf.password);
    ASSERT_TRUE(other.open(f.a, 30, 0));
    ASSERT_TRUE(other.save());
  }
  f.dialogs.answers = {false};  // "ファイルを読み直しますか？" — no
  auto r = f.frame.open({f.b, 30, 0});
  EXPECT_EQ(r.reason(), Reason::Cancelled);
  EXPECT_EQ(f.session.selection().DB, "甲建設");
  ASSERT_NE(f.frame.workspace(), nullptr);
  EXPECT_TRUE(f.frame.workspace()->changed()) << "the edits stay on the screen";
  EXPECT_EQ(f.left, 0);
}

// A save that fails for another reason (another writer holds the file past
// the wait) is shown once, by the frame, and the data set stays on show.
TEST(FrameController, AFailedSaveIsShownOnceAndTheDataSetStays) {
  Frame f;
  ASSERT_TRUE(f.frame.open({f.a, 30, 0}));
  f.typeAmount("500");
  // The short lock wait set here lets the frame's save give up while the thread below holds the
  // write lock.
  f.session.setLockWait({50, nullptr});
  // held makes the test wait until the thread has the lock before it opens, and release keeps the
  // lock until that open has returned; the thread is joined before the checks.
  std::promise<void> held, release;
  std::thread other([&] {
    auto db = qn::store::Database::open(f.a, qn::store::OpenMode::ReadWrite, f.pf.password);
    ASSERT_TRUE(db);
    qn::store::Transaction tx(*db);  // takes the write lock
    held.set_value();
    release.get_future().wait();
  });
  held.get_future().wait();
  f.dialogs.shown.clear();
  auto r = f.frame.open({f.b, 30, 0});
  release.set_value();
  other.join();
  EXPECT_EQ(r.reason(), Reason::Cancelled);
  // Exactly one dialog appears, so the failure is reported by the frame and by nothing else.
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].caption, qn::messageCaption("ﾃﾞｰﾀの保存"));
  EXPECT_NE(f.dialogs.shown[0].text.find("他の処理が書き込み中です"), std::string::npos)
      << f.dialogs.shown[0].text;
  EXPECT_EQ(f.session.selection().DB, "甲建設");
  ASSERT_NE(f.frame.workspace(), nullptr);
  EXPECT_TRUE(f.frame.workspace()->changed());
  EXPECT_EQ(f.left, 0);
}

TEST(FrameController, ANewDataFileGoesOnlyWhenTheUserSaysSo) {
  // Runs once keeping and once discarding the new file, each pass with a fresh fixture.
  for (bool discard : {false, true}) {
    Frame f;
    ASSERT_TRUE(f.frame.open({f.a, 30, 0}));
    f.dialogs.answers = {true};  // "新しいﾃﾞｰﾀﾌｧｲﾙを作成します。よろしいですか？"
    auto start =
        qn::session::beginNewDataFile(f.pf.ctx, f.settings, f.session.catalogue(), f.dialogs);
    ASSERT_TRUE(start) << start.failure().message;
    const std::filesystem::path work = start->file;
    ASSERT_TRUE(f.frame.beginNewFile(*start));
    EXPECT_EQ(f.left, 1) << "the data set shown before closed";
    EXPECT_FALSE(f.session.hasDataSet());
    EXPECT_TRUE(f.frame.enteringNewFile());
    auto state = f.frame.state(false, false, false, false);
    EXPECT_TRUE(state.enteringNewFile && state.dataSetOpen);
    EXPECT_FALSE(frameCommandEnabled(qn::session::FrameCommand::Journal, state));

    f.typeAmount("100");
    f.dialogs.answers = {discard};
    f.dialogs.shown.clear();
    // close asks one question and returns the answer: true removes the work file and the workspace
    // and ends the entry, false keeps all three.
    EXPECT_EQ(f.frame.close(), discard);
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].text,
              "入力中の新規データは保存されていません。破棄してよろしいですか？");
    EXPECT_EQ(f.frame.enteringNewFile(), !discard);
    EXPECT_EQ(std::filesystem::exists(work), !discard);
    EXPECT_EQ(f.frame.workspace() != nullptr, !discard);
  }
}

TEST(FrameController, TheProgramEndsWithTheEditsSaved) {
  Frame f;
  ASSERT_TRUE(f.frame.open({f.a, 30, 1}));
  f.typeAmount("777");
  // The averaging value set here is written under Kishin/KanAvrg by shutDown, together with the
  // saved simulation edits and the window state.
  f.startup.averaging = 1;
  EXPECT_TRUE(f.frame.shutDown());
  EXPECT_EQ(f.frame.workspace(), nullptr);
  EXPECT_EQ(f.left, 1);
  EXPECT_EQ(f.storedAmount(f.a, 1), 777);
  EXPECT_EQ(f.settings.value("Kishin", "KanAvrg"), "1");
  EXPECT_EQ(f.settings.value("FrmMain", "WindowState"), "2");
}

}  // namespace
