/*
 * Tests runProgramStartup against a prepared program folder, with settings, dialogs, a fixed clock
 * and the single-instance guard passed in as ports. The Start fixture sets the folders in its own
 * context and builds the joint-venture list just before running, so anything a test writes
 * beforehand is what the start reads. A good start returns exit code 0, clears startingUp, loads
 * the score tables and the list, and removes temporary files that interrupted writes left behind.
 * A source database missing a table ends the start with a nonzero code and a dialog.
 */
#include "session/program_startup.h"

#include <gtest/gtest.h>

#include <chrono>

#include <fstream>

#include "keishin/jv_member.h"
#include "store/database.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace qn::keishin;
using namespace qn::session;

struct Start {
  qn::testing::ProgramFolder pf;
  qn::MemorySettings settings;
  qn::testing::ScriptedDialogs dialogs;
  qn::FixedClock clock{{2003, 4, 1}, "2003/04/01"};
  qn::SingleInstance instance;
  Class経審Tables_Serach tables;
  std::unique_ptr<ClassJV経審> jv;
  qn::AppContext ctx;

  qn::session::StartupResult run() {
    qn::setFolders(ctx, pf.ctx.programFolder);
    // The list is built here, after setFolders, so it reads the program folder a test has already
    // filled.
    jv = std::make_unique<ClassJV経審>(ctx.programFolder);
    qn::session::StartupPorts ports{settings, dialogs, clock, instance};
    return runProgramStartup(ctx, ports, tables, *jv);
  }
};

TEST(ProgramStartup, LoadsTheScoreTablesAndTheJointVentureList) {
  Start s;
  s.pf.dataFileWithOneYear("a社");
  {
    ClassJV経審 jv(s.pf.ctx.programFolder);
    JvMember member;
    member.企業名 = "甲建設第30期(実データ)";
    // The member is written by a list object that goes out of scope before run, which builds its
    // own list afresh.
    jv.PutHandClose(member);
  }
  auto r = s.run();
  ASSERT_EQ(r.exitCode, 0) << (s.dialogs.texts().empty() ? "" : s.dialogs.texts()[0]);
  EXPECT_FALSE(s.ctx.startingUp);
  EXPECT_EQ(s.tables.tables().x1.size(), 45u);
  EXPECT_EQ(s.jv->GetBufCount(), 0) << "one member, index 0";
}

TEST(ProgramStartup, ScoreTablesThatCannotBeLoadedEndTheStart) {
  Start s;
  {
    auto db = qn::store::Database::open(s.pf.ctx.sourceDatabase(), qn::store::OpenMode::ReadWrite,
                                        s.pf.password);
    // Dropping this one table is enough to make the score tables fail to load.
    ASSERT_TRUE(db && db->dropTable("X2-1"));
  }
  auto r = s.run();
  EXPECT_NE(r.exitCode, 0);
  ASSERT_FALSE(s.dialogs.shown.empty());
  EXPECT_EQ(s.dialogs.shown.back().text, "データベースが開けません。");
  EXPECT_EQ(s.dialogs.shown.back().caption, "Q_Norde2 データベースを開く");
}

}  // namespace

namespace {

// What copies and list writes cut short left is gone after the start; the
// files and other names beside it stay.
TEST(ProgramStartup, SweepsTheTemporaryFilesOfInterruptedWrites) {
  Start s;
  s.pf.dataFileWithOneYear("a社");
  const auto userDb = s.pf.ctx.userDbFolder;
  const auto home = s.pf.ctx.programFolder;
  const std::filesystem::path left[] = {userDb / "a社.jmb.tmp0123456789ab",
                                        userDb / "a社.jmb.tmp0123456789ab-journal",
                                        home / "JvGrp.dat.tmp0123456789ab"};
  const std::filesystem::path kept[] = {userDb / "a社.jmb", home / "Other.dat.tmp0123456789ab"};
  const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& f : left) {
    std::ofstream(f) << "x";
    // The left files are backdated an hour; kept[1] is written fresh and differs from them in both
    // name and age.
    std::filesystem::last_write_time(f, anHourAgo);
  }
  std::ofstream(kept[1]) << "x";
  ASSERT_EQ(s.run().exitCode, 0);
  for (const auto& f : left) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  for (const auto& f : kept) EXPECT_TRUE(std::filesystem::exists(f)) << f;
}

}  // namespace
