// A long-lived session (the desktop program) beside another writer of its
// data file: its save never overwrites what the other wrote.
#include <gtest/gtest.h>

#include <memory>

#include "session/session.h"
#include "session/workspace.h"
#include "store/add_simulation.h"
#include "store/data_file_io.h"
#include "store/database.h"
#include "support/cli_run.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace {

using qn::session::Reason;
using qn::session::Session;
using qn::session::Workspace;
using qn::testing::bytesOf;
using qn::testing::ProgramFolder;
using qn::testing::ScriptedDialogs;

struct TwoWriters {
  ProgramFolder pf;
  // Declaration order matters here: file and both sessions use pf, so pf must be initialised
  // first.
  std::filesystem::path file = pf.dataFileWithOneYear("山田建設");
  Session desktop{pf.ctx, pf.password};
  Session other{pf.ctx, pf.password};
  ScriptedDialogs dialogs;

  TwoWriters() {
    // Two simulations are added under year 30, so simulations 1 and 2 both exist before the
    // desktop opens simulation 1.
    EXPECT_TRUE(qn::store::addSimulation(file, pf.password, 30, 0, "案1", 0).ok());
    EXPECT_TRUE(qn::store::addSimulation(file, pf.password, 30, 0, "案2", 0).ok());
    EXPECT_TRUE(desktop.open(file, 30, 1));
  }
  // The other writer stores a completed-works amount of simulation 1.
  void otherStores(double amount) {
    // The other session opens only now, so it reads the file as it stands after the desktop has
    // already opened it.
    ASSERT_TRUE(other.open(file, 30, 1));
    qn::store::DataSet ds = other.dataSet();
    // The other writer changes amounts[0] and the desktop changes amounts[1], so a test can see
    // which write survived.
    ds.workTypes[0].works.amounts[0] = amount;
    other.replaceDataSet(ds);
    ASSERT_TRUE(other.save());
  }
  void desktopEdits(double amount) {
    qn::store::DataSet ds = desktop.dataSet();
    ds.workTypes[0].works.amounts[1] = amount;
    desktop.replaceDataSet(ds);
  }
  double stored(int workType) {
    // A fresh session reads what is on disk, independent of what either writer holds in memory.
    Session reader(pf.ctx, pf.password);
    EXPECT_TRUE(reader.open(file, 30, 1));
    return reader.dataSet().workTypes[0].works.amounts[static_cast<std::size_t>(workType)];
  }
};

TEST(SecondWriter, ASaveAfterAnotherWriterIsRefusedAndWritesNothing) {
  TwoWriters w;
  w.otherStores(777);
  w.desktopEdits(555);
  // The bytes are captured before the refused save to show that it wrote nothing at all.
  const std::string before = bytesOf(w.file);
  auto saved = w.desktop.save();
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.failure().reason, Reason::Changed);
  EXPECT_EQ(saved.failure().message,
            "山田建設.jmb: " + std::string(qn::session::kChangedOnDiskMessage));
  EXPECT_EQ(bytesOf(w.file), before);
  EXPECT_EQ(w.stored(0), 777);

  // Read again, the file is the session's own once more.
  ASSERT_TRUE(w.desktop.open(w.file, 30, 1));
  w.desktopEdits(555);
  ASSERT_TRUE(w.desktop.save());
  EXPECT_EQ(w.stored(0), 777);
  EXPECT_EQ(w.stored(1), 555);
}

TEST(SecondWriter, TheSessionsOwnWritesAreNoChangeOfAnotherWriter) {
  TwoWriters w;
  w.desktopEdits(1);
  ASSERT_TRUE(w.desktop.save());
  w.desktopEdits(2);
  ASSERT_TRUE(w.desktop.save()) << "a second save after the first";
  // A lifecycle command of the session on its own file.
  ASSERT_TRUE(w.desktop.renameSimulation({w.file, 30, 2}, "別案"));
  ASSERT_TRUE(w.desktop.renameSimulation({w.file, 30, 1}, "新しい名前"));
  // A command of the program's own on the file (a simulation added).
  ASSERT_TRUE(w.desktop.writeFile(w.file, [&]() -> qn::session::Result<void> {
    if (!qn::store::addSimulation(w.file, w.pf.password, 30, 0, "案3", 0).ok())
      return qn::session::Failure{};
    return {};
  }));
  w.desktopEdits(3);
  auto saved = w.desktop.save();
  ASSERT_TRUE(saved) << saved.failure().message;
  EXPECT_EQ(w.stored(1), 3);
}

TEST(SecondWriter, AFileReplacedUnderTheSessionIsNotOverwritten) {
  TwoWriters w;
  // Another program folder's copy read over it (the same generation).
  const auto copy = w.pf.ctx.userDbFolder / "copy.tmp.jmb";
  // Even a file put back from a copy of itself counts as another writer's change, and the save is
  // refused.
  ASSERT_TRUE(qn::store::copyDataFile(w.file, copy, w.pf.password).ok());
  std::error_code ec;
  ASSERT_TRUE(qn::store::replaceWithFile(copy, w.file, w.pf.password, ec));
  w.desktopEdits(5);
  auto saved = w.desktop.save();
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.failure().reason, Reason::Changed);
}

TEST(SecondWriter, WorkWrittenTogetherIsKeptWholeOrNotAtAll) {
  TwoWriters w;
  const std::string before = bytesOf(w.file);
  const qn::store::DataSet loaded = w.desktop.dataSet();
  // The save inside succeeds but the work then fails, so the whole unit is undone: the file bytes
  // and the in-memory data set both return to what they were.
  auto r = w.desktop.writeTogether([&]() -> qn::session::Result<void> {
    w.desktopEdits(9);
    if (auto s = w.desktop.save(); !s) return s;
    return qn::session::Failure{Reason::WriteFailed, "二つ目の書き込みに失敗"};
  });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.failure().message, "二つ目の書き込みに失敗");
  EXPECT_EQ(bytesOf(w.file), before);
  EXPECT_EQ(w.desktop.dataSet().workTypes[0].works.amounts[1], loaded.workTypes[0].works.amounts[1])
      << "the data set is put back with the file";

  ASSERT_TRUE(w.desktop.writeTogether([&] {
    w.desktopEdits(9);
    return w.desktop.save();
  }));
  EXPECT_EQ(w.stored(1), 9);
  // A plain save after the successful unit still succeeds, because writeTogether leaves the
  // session knowing the file state it wrote.
  w.desktopEdits(10);
  EXPECT_TRUE(w.desktop.save()) << "the session knows the state it wrote";
}

TEST(SecondWriter, TheWorkspaceOffersToReadTheFileAgainOrKeepTheEdits) {
  for (bool readAgain : {true, false}) {
    SCOPED_TRACE(readAgain ? "read again" : "keep the edits");
    TwoWriters w;
    Workspace ws(w.desktop);
    w.otherStores(4321);
    using G = qn::session::CompletedWorksGrid;
    G& grid = ws.completedWorks();
    ASSERT_TRUE(grid.setCell(G::kFirstWorkTypeRow, G::kAppliedColumn, " 9", w.dialogs));
    // The cell takes "1,000" with its thousands separator and holds it as 1000, which is checked
    // below.
    ASSERT_TRUE(grid.setCell(G::kFirstWorkTypeRow, grid.columnOfPeriod(0), "1,000", w.dialogs));
    // The single answer goes to the yes/no question the save asks on finding the file changed: yes
    // reads the file again, no keeps the edits.
    w.dialogs.answers = {readAgain};
    auto saved = ws.save(w.dialogs);
    ASSERT_FALSE(saved);
    // The question was the whole answer: nothing is left for the caller to show.
    EXPECT_EQ(saved.failure().reason, Reason::Cancelled);
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_EQ(w.dialogs.shown.back().kind, "yesno");
    EXPECT_EQ(w.stored(0), 4321) << "nothing was written";
    // Reading again discards the edits and shows 4321; keeping the edits leaves the workspace
    // changed with 1000, still unsaved.
    EXPECT_EQ(ws.changed(), !readAgain);
    EXPECT_EQ(ws.data().workTypes[0].works.amounts[0], readAgain ? 4321 : 1000);
    if (!readAgain) continue;
    // Only the read-again path retries, since keeping the edits would meet the same changed file.
    ASSERT_TRUE(ws.save(w.dialogs)) << "after reading again the save goes through";
  }
}

}  // namespace

namespace {

TEST(SecondWriter, TheCatalogueKnowsWhenAnotherProcessChangedTheFiles) {
  TwoWriters w;
  ASSERT_TRUE(w.desktop.loadCatalogue(w.dialogs));
  EXPECT_FALSE(w.desktop.catalogueOutdated());
  w.desktopEdits(1);
  ASSERT_TRUE(w.desktop.save());
  EXPECT_FALSE(w.desktop.catalogueOutdated()) << "its own save";
  // A rename by the other session is the outside change the catalogue detects; reloading clears
  // the flag.
  ASSERT_TRUE(w.other.renameSimulation({w.file, 30, 2}, "他で改名"));
  EXPECT_TRUE(w.desktop.catalogueOutdated());
  ASSERT_TRUE(w.desktop.loadCatalogue(w.dialogs));
  EXPECT_FALSE(w.desktop.catalogueOutdated());
  EXPECT_EQ(w.desktop.catalogue().files.at(0).years.at(0).simulations.at(1).dataLabel, "他で改名");
}

}  // namespace

namespace {

TEST(SecondWriter, RenamingTheOpenSimulationKeepsTheNewLabelAndTheScreensEdits) {
  TwoWriters w;
  Workspace ws(w.desktop);
  using G = qn::session::CompletedWorksGrid;
  G& grid = ws.completedWorks();
  ASSERT_TRUE(grid.setCell(G::kFirstWorkTypeRow, G::kAppliedColumn, " 9", w.dialogs));
  ASSERT_TRUE(grid.setCell(G::kFirstWorkTypeRow, grid.columnOfPeriod(0), "2,468", w.dialogs));
  // The rename goes through the session while the workspace still holds unsaved edits; followLabel
  // then brings the caption up to date.
  ASSERT_TRUE(w.desktop.renameSimulation({w.file, 30, 1}, "新しい案"));
  ws.followLabel();
  EXPECT_NE(ws.caption().find("シミュレーション(新しい案)"), std::string::npos) << ws.caption();
  auto saved = ws.save(w.dialogs);
  ASSERT_TRUE(saved) << saved.failure().message;

  Session reader(w.pf.ctx, w.pf.password);
  ASSERT_TRUE(reader.open(w.file, 30, 1));
  const qn::store::DataSet& ds = reader.dataSet();
  EXPECT_EQ(ds.workTypes[0].works.amounts[0], 2468) << "the edit made before the rename";
  // Each key copy must carry the new label after the save, so no table got the old label written
  // back.
  for (const std::string& label :
       {ds.key.データラベル, ds.company.key.データラベル, ds.social.key.データラベル,
        ds.pl[0].key.データラベル, ds.bs[0].key.データラベル, ds.workTypes[0].works.key.データラベル})
    EXPECT_EQ(label, "新しい案");
  ASSERT_TRUE(reader.loadCatalogue(w.dialogs));
  EXPECT_EQ(reader.catalogue().files.at(0).years.at(0).simulations.at(0).dataLabel, "新しい案");
}

}  // namespace
