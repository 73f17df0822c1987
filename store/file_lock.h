// A data file held for one command: one connection that takes the write
// lock before the command reads anything and keeps it until the command
// commits, so two commands that read and then write the same file run one
// after the other and neither loses the other's work.
//
// While a lock lives, every Database::open of the same file on the same
// thread borrows its connection, and every Transaction there becomes a
// savepoint inside the command's one transaction: the functions a command
// calls need not know they run under it, and the file is opened (and its key
// derived) once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "store/database.h"

namespace qn::store {

struct LockWait {
  int timeoutMs = 30000;
  // Called once when the lock is not had at once (another writer holds it).
  std::function<void()> notice;
};

class FileLock {
 public:
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens `file` for writing and takes its write lock, waiting as `wait`
  // says. Inside a lock of the same file on this thread it gives a nested
  // lock on the same connection, whose commit leaves the writing to the
  // outer one. Fails as Database::open does, and Busy when the wait ran out.
  static Result<std::unique_ptr<FileLock>> acquire(const std::filesystem::path& file,
                                                   const std::string& password,
                                                   const LockWait& wait);

  Database& db() { return *db_; }
  const std::filesystem::path& file() const { return file_; }
  bool nested() const { return outer_ != nullptr; }
  // The file held and its generation when the lock was taken.
  const FileIdentity& identity() const { return identity_; }
  std::int64_t generationAtStart() const { return generation_; }

  // Writes what the command did (the outermost lock only; a nested one
  // succeeds without writing). Refused, and everything rolled back, when
  // the name no longer stands for the file held (it was replaced).
  Result<void> commit();
  // The generation the outermost commit left in the file.
  std::int64_t committedGeneration() const { return committed_; }

  // The connection a live lock of this thread holds on `file`, if any.
  static FileLock* heldFor(const std::filesystem::path& file);

 private:
  FileLock() = default;
  std::filesystem::path file_;
  FileIdentity identity_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<Transaction> tx_;
  FileLock* outer_ = nullptr;  // for a nested lock: the lock that holds the file
  FileLock* below_ = nullptr;  // the lock registered before this one
  std::int64_t generation_ = 0;
  std::int64_t committed_ = 0;
  bool registered_ = false;
};

// The message of a lock that was not had in time, without the file's name.
inline constexpr const char* kLockTimeoutMessage =
    "他の処理が書き込み中です。終わってからもう一度実行して下さい";

}  // namespace qn::store
