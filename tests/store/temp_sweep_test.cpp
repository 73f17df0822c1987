// The sweep of temporary files that interrupted commands left: only names
// the program makes, only files no live process holds.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "store/data_file_io.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using qn::store::sweepTempFiles;
using qn::testing::TempDir;

bool dataFile(std::string_view target) {
  return target.ends_with(".jmb");
}

// Another process that holds a lock on `file` as SQLite does on a database
// it reads (a shared lock on a byte far past the end of the file) until the
// holder is destroyed. The pipes make the order certain: no waiting on time.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& file) {
    int ready[2], release[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(release), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const int fd = ::open(file.c_str(), O_RDONLY);
      struct flock lock {};
      lock.l_type = F_RDLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = 0x40000000;  // SQLite's PENDING_BYTE
      lock.l_len = 1;
      const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
      (void)!::write(ready[1], &ok, 1);
      char c;
      (void)!::read(release[0], &c, 1);  // returns when the parent closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char ok = 'n';
    EXPECT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(ok, 'y') << "the child holds its lock";
  }
  ~LockHolder() {
    ::close(release_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

TEST(TempSweep, RemovesOnlyTheProgramsOwnLeftoversThatNoProcessHolds) {
  TempDir dir;
  const struct {
    const char* name;
    bool removed;
  } files[] = {
      {"a.jmb.tmp0123456789ab", true},
      {"a.jmb.tmp0123456789ab-journal", true},
      {"a.jmb.tmp0123456789ab.tmpba9876543210", true},  // a copy into a temporary
      {"a.jmb.tmpffffffffffff.tmp000000000000-journal", true},
      {"a.jmb", false},
      {"a.jmb-journal", false},
      {"a.jmb.tmp", false},
      {"a.jmb.tmp0123456789AB", false},  // the program writes lowercase digits
      {"a.jmb.tmp0123456789a", false},
      {"a.jmb.tmp0123456789abc", false},
      {"a.jmb.tmp0123456789ab.bak", false},
      {".tmp0123456789ab", false},
      {"notes.txt.tmp0123456789ab", false},  // not a data file's
      {"held.jmb.tmp00000000000a", false},
      {"held.jmb.tmp00000000000a-journal", false},  // its writer's, while it is held
  };
  // Left by a command that ended an hour ago; a fresh one may be a live
  // command's between its copy and its rename.
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& f : files) {
    dir.write(f.name, "x");
    fs::last_write_time(dir / f.name, anHourAgo);
  }
  dir.write("fresh.jmb.tmp0123456789ab", "x");
  fs::create_directory(dir / "b.jmb.tmp0123456789ab");
  fs::create_symlink(dir / "a.jmb", dir / "c.jmb.tmp0123456789ab");

  std::size_t removed = 0;
  {
    LockHolder holder(dir / "held.jmb.tmp00000000000a");
    removed = sweepTempFiles(dir.path(), dataFile);
  }
  std::size_t expected = 0;
  for (const auto& f : files) {
    EXPECT_EQ(fs::exists(dir / f.name), !f.removed) << f.name;
    expected += f.removed;
  }
  EXPECT_EQ(removed, expected);
  EXPECT_TRUE(fs::is_directory(dir / "b.jmb.tmp0123456789ab")) << "only plain files";
  EXPECT_TRUE(fs::is_symlink(dir / "c.jmb.tmp0123456789ab")) << "a link is not followed";
  EXPECT_TRUE(fs::exists(dir / "a.jmb")) << "nor through a link";
  EXPECT_TRUE(fs::exists(dir / "fresh.jmb.tmp0123456789ab")) << "written moments ago";

  // Once its holder is gone, the held temporary and its journal go too.
  EXPECT_EQ(sweepTempFiles(dir.path(), dataFile), 2u);
  EXPECT_FALSE(fs::exists(dir / "held.jmb.tmp00000000000a-journal"));
  EXPECT_EQ(sweepTempFiles(dir / "missing", dataFile), 0u) << "a missing folder is no error";
}

}  // namespace
