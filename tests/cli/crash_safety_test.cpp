// A writing command killed at any moment leaves its data file in the old or
// the new state, and a backup taken at any moment holds one committed state.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <utility>

#include "app/context.h"
#include "store/data_file_io.h"
#include "store/database.h"
#include "store/json_interchange.h"
#include "support/cli_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qn::testing::CliRun;
using qn::testing::qnorde;

const std::string kName = "デモ建設株式会社";

// The whole content of a data file as the JSON document, or "" when the
// file does not open.
std::string contentOf(const fs::path& file, const std::string& password) {
  auto db = qn::store::Database::open(file, qn::store::OpenMode::ReadOnly, password);
  if (!db) return {};
  auto r = qn::store::exportDataFileJson(*db, kName);
  return r ? *r : std::string{};
}

pid_t spawn(const std::string& exe, std::vector<std::string> args) {
  args.insert(args.begin(), exe);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

TEST(CrashSafety, AKilledWriterLeavesTheOldOrTheNewStateAndBackupsHoldOneState) {
  const char* exe = std::getenv("QN_QNORDE");
  if (!exe) GTEST_SKIP() << "QN_QNORDE names the qnorde executable (set by ctest)";
  qn::testing::DemoHome home;
  qn::testing::TempDir scratch;  // where the command runs uncut, for the new state
  ASSERT_EQ(qnorde({"--home", scratch.path().string(), "init"}).code, 0);
  qn::AppContext ctx, scratchCtx;
  qn::setFolders(ctx, home.dir.path());
  qn::setFolders(scratchCtx, scratch.path());
  const std::string password = qn::dataPassword(ctx);
  const fs::path file = ctx.dataFilePath(kName);
  const fs::path scratchFile = scratchCtx.dataFilePath(kName);

  const unsigned seed = 20240611;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pause(0, 90);  // ms; a command takes 100–400 ms
  const std::vector<std::vector<std::string>> commands = {
      {"add-simulation", kName, "--year", "42", "--title", "案"},
      {"rename-simulation", kName, "--year", "42", "--sim", "1", "--title", "改名"},
      {"carry-over", kName},
      {"delete-simulation", kName, "--year", "42", "--sim", "1", "--yes"},
      {"delete-year", kName, "--year", "41", "--yes"},
  };
  std::string before = contentOf(file, password);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(i));
    std::vector<std::string> args = commands[static_cast<std::size_t>(i) % commands.size()];
    if (args[0] == "add-simulation") args[5] += std::to_string(i);
    // Nothing writes the file now and its last interrupted write has been
    // rolled back (by the read below): its bytes are the state before.
    fs::copy_file(file, scratchFile, fs::copy_options::overwrite_existing);

    std::vector<std::string> full = {"--home", home.home};
    full.insert(full.end(), args.begin(), args.end());
    const pid_t child = spawn(exe, full);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    const fs::path copy = home.dir / ("backup" + std::to_string(i) + ".jmb");
    CliRun backup = home.call({"backup", kName, copy.string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    // Any command, even a reader, recovers what the kill left.
    const std::string after = contentOf(file, password);
    ASSERT_FALSE(after.empty()) << "the file opens after the kill";
    const std::string copied = backup.code == 0 ? contentOf(copy, password) : before;
    ASSERT_EQ(backup.code, 0) << backup.err;
    ASSERT_FALSE(copied.empty()) << "the backup opens";
    if (after == before && copied == before) continue;
    const std::string old = std::exchange(before, after);
    // Something was committed: it must be the command's whole change.
    std::vector<std::string> uncut = {"--home", scratch.path().string()};
    uncut.insert(uncut.end(), args.begin(), args.end());
    qnorde(uncut);
    const std::string done = contentOf(scratchFile, password);
    EXPECT_TRUE(after == old || after == done) << "the file holds a part of " << args[0];
    EXPECT_TRUE(copied == old || copied == done) << "the backup holds a part of " << args[0];
  }
}

}  // namespace
