#include "store/data_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <random>
#include <vector>

#include "store/database.h"
#include "store/file_lock.h"

namespace qn::store {

namespace fs = std::filesystem;

namespace {

std::string hex12(std::uint64_t v) {
  static const char digits[] = "0123456789abcdef";
  std::string out(12, '0');
  for (int i = 11; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = digits[v & 0xF];
  return out;
}

bool writeProtected(int e) { return e == EACCES || e == EPERM || e == EROFS; }

// Creates `p` exclusively: false with errno set when it exists or cannot be
// made.
bool createExclusive(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Settles a journal beside `target` before `target` is replaced or removed:
// opening the file rolls an interrupted write back; a journal that is still
// there (the file does not open) is removed.
void settleJournal(const fs::path& target, const std::string& password) {
  std::error_code ec;
  const fs::path journal = journalOf(target);
  if (!fs::exists(journal, ec)) return;
  if (fs::exists(target, ec)) (void)Database::open(target, OpenMode::ReadWrite, password);
  fs::remove(journal, ec);
}

// Takes the write lock of the existing database `target` before it is
// replaced or removed, so a command writing it finishes first and one
// waiting for it finds the new file (or none) instead of writing into the
// old one. Opening it also rolls back an interrupted write. Null when there
// is no database to hold (then any journal is only settled).
std::unique_ptr<FileLock> holdForReplacing(const fs::path& target, const std::string& password) {
  std::error_code ec;
  if (!fs::is_regular_file(target, ec)) return nullptr;
  auto held = FileLock::acquire(target, password, LockWait{});
  if (held) return std::move(*held);
  settleJournal(target, password);
  return nullptr;
}

}  // namespace

std::string fileErrorMessage(int e) {
  switch (e) {
    case EACCES:
    case EPERM: return "アクセスが許可されていません";
    case EROFS: return "書き込みが禁止されています";
    case ENOSPC:
    case EDQUOT: return "ディスクの空きが足りません";
    case ENOENT: return "ファイルまたはフォルダがありません";
    case ENOTDIR: return "フォルダではありません";
    case EISDIR: return "フォルダです";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EBUSY: return "使用中です";
    case EIO: return "読み書きに失敗しました";
    default: return "エラー " + std::to_string(e);
  }
}

fs::path journalOf(const fs::path& database) {
  fs::path j = database;
  j += std::string(kJournalSuffix);
  return j;
}

fs::path uniqueTempPath(const fs::path& target) {
  static std::mt19937_64 random{std::random_device{}() ^
                                (static_cast<std::uint64_t>(::getpid()) << 20)};
  std::error_code ec;
  for (;;) {
    fs::path p = target;
    p += ".tmp" + hex12(random());
    if (!fs::exists(p, ec) && !fs::exists(journalOf(p), ec)) return p;
  }
}

void discardTempFile(const fs::path& temp) {
  std::error_code ec;
  fs::remove(temp, ec);
  fs::remove(journalOf(temp), ec);
}

bool replaceWithFile(const fs::path& temp, const fs::path& target, const std::string& password,
                     std::error_code& ec) {
  const auto held = holdForReplacing(target, password);
  fs::rename(temp, target, ec);
  if (ec) return false;
  // A writer of the old file that was still running leaves its journal
  // under the target's name; against the new file it would be poison.
  std::error_code ignored;
  fs::remove(journalOf(target), ignored);
  return true;
}

bool removeDataFile(const fs::path& file, const std::string& password, std::error_code& ec) {
  const auto held = holdForReplacing(file, password);
  if (!fs::remove(file, ec)) {
    if (!ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return false;
  }
  std::error_code ignored;
  fs::remove(journalOf(file), ignored);
  return true;
}

Result<void> copyDataFile(const fs::path& from, const fs::path& to, const std::string& password) {
  auto opened = Database::open(from, OpenMode::ReadOnly, password);
  if (!opened) return Failure{Reason::CannotOpen, from.string() + ": " + opened.failure().message};
  std::optional<Database> source(std::move(*opened));
  std::error_code ec;
  if (fs::exists(to, ec) && !fs::is_regular_file(to, ec))
    return Failure{Reason::WriteFailed, to.string() + ": 通常のファイルではないため置き換えられません"};
  // A target that may not be written is ReadOnly; any other failure to
  // write it WriteFailed, with the errno for the messages that number it.
  auto fileFailure = [&](int errorNumber, const std::string& what) {
    if (writeProtected(errorNumber))
      return Failure{Reason::ReadOnly, to.string() + ": 書き込みが禁止されています", {},
                     errorNumber};
    return Failure{Reason::WriteFailed,
                   to.string() + ": " + what + " (" + fileErrorMessage(errorNumber) + ")", {},
                   errorNumber};
  };
  const fs::path temp = uniqueTempPath(to);
  if (!createExclusive(temp)) return fileFailure(errno, "書き込めません");
  if (auto copied = source->copyInto(temp, password); !copied) {
    discardTempFile(temp);
    return copied;
  }
  source.reset();
  if (!replaceWithFile(temp, to, password, ec)) {
    discardTempFile(temp);
    return fileFailure(ec.value(), "置き換えられません");
  }
  return {};
}

}  // namespace qn::store

namespace qn::store {

namespace {

// The target of a temporary name, or nothing when `name` is not one; the
// journal flag tells SQLite's journal of such a temporary.
std::optional<std::string> tempTargetOf(std::string name, bool& journal) {
  journal = name.ends_with(kJournalSuffix);
  if (journal) name.resize(name.size() - kJournalSuffix.size());
  auto tempSuffixAtEnd = [&] {
    if (name.size() <= kTempSuffixBytes) return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - kTempSuffixBytes);
    return tail.starts_with(".tmp") &&
           tail.substr(4).find_first_not_of("0123456789abcdef") == std::string_view::npos;
  };
  if (!tempSuffixAtEnd()) return std::nullopt;
  while (tempSuffixAtEnd()) name.resize(name.size() - kTempSuffixBytes);
  return name;
}

// Whether `file` is a plain file (not followed through a link) that no
// other process holds a lock on. F_GETLK answers for the locks of other
// processes, whatever their range: SQLite's sit past the end of the file.
constexpr std::time_t kTempSweepAgeSeconds = 10 * 60;

bool plainAndFree(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A temporary is unlocked for a moment between its copy and its rename
  // (and SQLite holds no lock between transactions): one written in the
  // last minutes may still be a live command's.
  bool free = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              st.st_mtime + kTempSweepAgeSeconds < ::time(nullptr);
  if (free) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;  // to the end of any file
    free = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
  }
  ::close(fd);
  return free;
}

}  // namespace

std::size_t sweepTempFiles(const fs::path& folder,
                           const std::function<bool(std::string_view target)>& ours) {
  std::vector<fs::path> temps, journals;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    bool journal = false;
    const auto target = tempTargetOf(it->path().filename().string(), journal);
    if (!target || target->empty() || !ours(*target)) continue;
    (journal ? journals : temps).push_back(it->path());
  }
  std::size_t removed = 0;
  for (const fs::path& temp : temps)
    if (plainAndFree(temp) && ::unlink(temp.c_str()) == 0) ++removed;
  // A journal goes with its temporary: while that is still there (held by
  // a live writer) the journal is that writer's.
  for (const fs::path& journal : journals) {
    const std::string name = journal.string();
    const fs::path database = name.substr(0, name.size() - kJournalSuffix.size());
    if (!fs::exists(fs::symlink_status(database, ec)) && plainAndFree(journal) &&
        ::unlink(journal.c_str()) == 0)
      ++removed;
  }
  return removed;
}

}  // namespace qn::store
