// Writers of one data file at the same time: commands beside commands, and a
// long-lived session beside the command line. Every writer that says it
// succeeded is in the file; every other one was told.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

#include "app/context.h"
#include "session/session.h"
#include "store/database.h"
#include "store/file_lock.h"
#include "store/json_interchange.h"
#include "store/orphan_rows.h"
#include "support/cli_run.h"

// Handed to posix_spawn so that each child gets this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using qn::testing::bytesOf;
using qn::testing::DemoHome;

const std::string kDemo = "デモ建設株式会社";

// A qnorde process with its output in files.
struct Child {
  pid_t pid = -1;
  fs::path out, err;
  // Stays -1 when the child ended by a signal rather than by exiting.
  int code = -1;
  std::string stdoutText, stderrText;

  // Blocks until the child ends, then reads both output files, which by then hold everything it
  // wrote.
  void wait() {
    int status = 0;
    waitpid(pid, &status, 0);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    stdoutText = bytesOf(out);
    stderrText = bytesOf(err);
  }
};

// Spawns the executable named by QN_QNORDE with --home first and stdout and stderr sent to outN
// and errN; concurrent children need different n or they truncate each other's files. The path is
// read once per process.
Child start(const DemoHome& h, std::vector<std::string> args, int n) {
  static const char* exe = std::getenv("QN_QNORDE");
  Child c;
  c.out = h.dir / ("out" + std::to_string(n));
  c.err = h.dir / ("err" + std::to_string(n));
  args.insert(args.begin(), {exe, "--home", h.home});
  std::vector<char*> argv;
  // a.data() gives the non-const char* that argv needs; the strings in args outlive the
  // posix_spawn call.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, c.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, c.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A failed spawn leaves pid at -1, which the EXPECT below reports.
  if (posix_spawn(&c.pid, exe, &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_GT(c.pid, 0);
  return c;
}

// A balanced one-line slip of the given amount, in a file named after that amount.
fs::path slipFile(const DemoHome& h, int amount) {
  return h.dir.write("slip" + std::to_string(amount) + ".json",
                     R"({"title": "材料の購入", "lines": [{"debit": "材料費", "debitAmount": )" +
                         std::to_string(amount) + R"(, "credit": "現金預金", "creditAmount": )" +
                         std::to_string(amount) + "}]}");
}

std::vector<std::string> postArgs(const fs::path& slip) {
  return {"slip", "post", kDemo, "--year", "42", "--sim", "1", slip.string()};
}

// An empty array when listing fails, e.g. when the simulation is gone.
Json slips(const DemoHome& h) {
  auto list = h.call({"slip", "list", kDemo, "--year", "42", "--sim", "1"});
  return list.code == 0 ? Json::parse(list.out) : Json::array();
}

// Opens the data file read-only with the data password and lists its orphan rows; a file that will
// not open is reported and gives an empty list.
std::vector<qn::store::OrphanRows> orphans(const DemoHome& h) {
  qn::AppContext ctx;
  qn::setFolders(ctx, h.dir.path());
  auto db =
      qn::store::Database::open(h.demoFile(), qn::store::OpenMode::ReadOnly, qn::dataPassword(ctx));
  EXPECT_TRUE(db);
  return db ? qn::store::findOrphanRows(*db) : std::vector<qn::store::OrphanRows>{};
}

TEST(SecondWriterCli, ParallelPostsAllLandWithTheirOwnNumbers) {
  if (!std::getenv("QN_QNORDE")) GTEST_SKIP() << "QN_QNORDE names the qnorde executable";
  DemoHome h;
  const fs::path slip = slipFile(h, 10);
  std::vector<Child> posts;
  // Six posts of the same slip, all started before any is waited on.
  for (int i = 0; i < 6; ++i) posts.push_back(start(h, postArgs(slip), i));
  std::set<std::string> numbers;
  for (Child& c : posts) {
    c.wait();
    EXPECT_EQ(c.code, 0) << c.stderrText;
    // Each post prints its slip number; six distinct values 1 to 6 mean no two posts got the same
    // number and none was lost.
    numbers.insert(c.stdoutText);
  }
  EXPECT_EQ(numbers, (std::set<std::string>{"1\n", "2\n", "3\n", "4\n", "5\n", "6\n"}));
  EXPECT_EQ(slips(h).size(), 6u);
}

TEST(SecondWriterCli, APostBesideALifecycleCommandLosesNeitherAndLeavesNoOrphans) {
  if (!std::getenv("QN_QNORDE")) GTEST_SKIP() << "QN_QNORDE names the qnorde executable";
  struct Case {
    std::vector<std::string> other;
    bool simulationStays;
  } cases[] = {
      {{"rename-simulation", kDemo, "--year", "42", "--sim", "1", "--title", "改名"}, true},
      {{"navigate", kDemo, "--year", "42", "--sim", "1", "--staff", "30,0,0", "--write-back"},
       true},
      {{"add-simulation", kDemo, "--year", "42", "--title", "追加", "--from", "1"}, true},
      {{"delete-simulation", kDemo, "--year", "42", "--sim", "1", "--yes"}, false},
      {{"delete-year", kDemo, "--year", "42", "--yes"}, false},
  };
  for (const Case& c : cases) {
    // Run 0 starts both commands together; run 1 gives the post a 30 ms head start, so the two
    // runs tend to reach the file in different orders.
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(c.other[0] + " run " + std::to_string(run));
      DemoHome h;
      const fs::path slip = slipFile(h, 10);
      Child post = start(h, postArgs(slip), 0);
      if (run == 1) std::this_thread::sleep_for(std::chrono::milliseconds(30));
      Child other = start(h, c.other, 1);
      post.wait();
      other.wait();
      EXPECT_EQ(other.code, 0) << other.stderrText;
      // Whatever the order, neither writer may leave rows that belong to nothing.
      EXPECT_TRUE(orphans(h).empty());
      auto list = h.call({"list"});
      // The list shows simulation 1 under this title while it exists.
      const bool simulation = list.out.find("ｼﾐｭﾚｰｼｮﾝ-001") != std::string::npos;
      EXPECT_EQ(simulation, c.simulationStays) << list.out;
      if (!c.simulationStays) {
        // The post went first, or found its simulation gone and said so.
        if (post.code != 0) {
          EXPECT_NE(post.stderrText.find("ありません"), std::string::npos);
        }
        continue;
      }
      // When the simulation survives, the post must have succeeded and its slip must be listed.
      ASSERT_EQ(post.code, 0) << post.stderrText;
      const Json listed = slips(h);
      bool found = false;
      for (const Json& s : listed) found = found || s["title"] == "材料の購入";
      EXPECT_TRUE(found) << listed.dump();
      if (c.other[0] == "rename-simulation") {
        EXPECT_NE(list.out.find("改名"), std::string::npos);
      }
    }
  }
}

TEST(SecondWriterCli, ACommandThatCannotHaveTheFileSaysItWaitsAndGivesUpUnchanged) {
  if (!std::getenv("QN_QNORDE")) GTEST_SKIP() << "QN_QNORDE names the qnorde executable";
  DemoHome h;
  qn::AppContext ctx;
  qn::setFolders(ctx, h.dir.path());
  const std::string before = bytesOf(h.demoFile());
  {
    // The test process holds the file's lock itself, so the child can never get it.
    auto held =
        qn::store::FileLock::acquire(h.demoFile(), qn::dataPassword(ctx), qn::store::LockWait{});
    ASSERT_TRUE(held);
    // --wait 1 comes before the command, bounding how long the child waits for the lock.
    Child post = start(h,
                       {"--wait", "1", "slip", "post", kDemo, "--year", "42", "--sim", "1",
                        slipFile(h, 10).string()},
                       0);
    post.wait();
    EXPECT_EQ(post.code, 1);
    // Two lines: the waiting notice, then the file name with the timeout message.
    EXPECT_EQ(post.stderrText,
              "qnorde: 他の処理が書き込み中のため、終わるのを待っています…\n"
              "qnorde: デモ建設株式会社.jmb: " +
                  std::string(qn::store::kLockTimeoutMessage) + "\n");
  }
  // The lock is released when held goes out of scope; the file must still hold its original bytes.
  EXPECT_EQ(bytesOf(h.demoFile()), before);
}

TEST(SecondWriterCli, TheDesktopSaveAfterACommandLinePostIsRefusedAndThePostStays) {
  DemoHome h;
  qn::AppContext ctx;
  qn::setFolders(ctx, h.dir.path());
  qn::readIniSettings(ctx);
  // The session opens year 42, simulation 1 before the command-line post, so what it holds
  // predates that post.
  qn::session::Session desktop(ctx, qn::dataPassword(ctx));
  ASSERT_TRUE(desktop.open(h.demoFile(), 42, 1));
  ASSERT_EQ(h.call(postArgs(slipFile(h, 5000))).code, 0);
  const auto statements = h.call({"statements", kDemo, "--year", "42", "--sim", "1"}).out;

  auto saved = desktop.save();
  // The save is refused with Reason::Changed, and the statements and the one posted slip are left
  // as the post made them.
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.failure().reason, qn::session::Reason::Changed);
  EXPECT_EQ(h.call({"statements", kDemo, "--year", "42", "--sim", "1"}).out, statements);
  EXPECT_EQ(slips(h).size(), 1u);
}

// Kills the write-back at random moments: the file holds all of it or none.
TEST(SecondWriterCli, AKilledWriteBackLeavesTheOldOrTheWholeNewState) {
  if (!std::getenv("QN_QNORDE")) GTEST_SKIP() << "QN_QNORDE names the qnorde executable";
  DemoHome h, uncut;
  qn::AppContext ctx;
  qn::setFolders(ctx, h.dir.path());
  const std::string password = qn::dataPassword(ctx);
  // The whole data set exported as JSON; a file that does not open or export gives an empty
  // string, which differs from both the old and the new state.
  auto content = [&](const fs::path& file) {
    auto db = qn::store::Database::open(file, qn::store::OpenMode::ReadOnly, password);
    if (!db) return std::string{};
    auto r = qn::store::exportDataFileJson(*db, kDemo);
    return r ? *r : std::string{};
  };
  const std::vector<std::string> writeBack = {"navigate",    kDemo,
                                              "--year",      "42",
                                              "--sim",       "1",
                                              "--staff",     "30,0,0",
                                              "--measure",   "資本の増加=50000",
                                              "--measure",   "現預金の増加=50000",
                                              "--write-back"};
  const std::string old = content(h.demoFile());
  // A separate home where the write-back runs to the end, giving the complete new state to compare
  // against.
  ASSERT_EQ(uncut.call(writeBack).code, 0);
  const std::string whole = content(uncut.demoFile());
  ASSERT_NE(whole, old);

  // A fixed seed repeats the same pauses on every run.
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> pause(20, 400);
  for (int i = 0; i < 8; ++i) {
    Child c = start(h, writeBack, i);
    // Waits 20 to 400 ms, then kills the child with no chance to clean up.
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    kill(c.pid, SIGKILL);
    c.wait();
    const std::string after = content(h.demoFile());
    ASSERT_TRUE(after == old || after == whole) << "run " << i << ": a part of the write-back";
    // Once a write-back has landed whole there is no old state left to kill into.
    if (after == whole) break;
  }
}

}  // namespace
