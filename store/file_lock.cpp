#include "store/file_lock.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace qn::store {

namespace fs = std::filesystem;

namespace {
// The locks this thread holds, the newest first (each links to the one below).
thread_local FileLock* newestLock = nullptr;
}  // namespace

FileLock* FileLock::heldFor(const fs::path& file) {
  if (!newestLock) return nullptr;
  const auto id = identityOf(file);
  if (!id) return nullptr;
  for (FileLock* l = newestLock; l; l = l->below_)
    if (l->identity_ == *id) return l;
  return nullptr;
}

std::unique_ptr<FileLock> FileLock::acquire(const fs::path& file, const std::string& password,
                                            const LockWait& wait, OpenError* error) {
  std::unique_ptr<FileLock> lock(new FileLock);
  lock->file_ = file;
  if (FileLock* held = heldFor(file)) {
    lock->outer_ = held;
    lock->identity_ = held->identity_;
    lock->generation_ = held->generation_;
    lock->db_ = std::make_unique<Database>(Database::borrow(*held->db_, false));
    lock->tx_ = std::make_unique<Transaction>(*lock->db_);
    if (!lock->tx_->active()) {
      if (error) *error = OpenError{OpenStatus::Failed, lock->db_->lastError()};
      return nullptr;
    }
    return lock;
  }

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(wait.timeoutMs);
  auto noticed = std::make_shared<bool>(false);
  auto noticeOnce = [noticed, notice = wait.notice] {
    if (*noticed) return;
    *noticed = true;
    if (notice) notice();
  };
  auto leftMs = [&] {
    return static_cast<int>(std::max<std::int64_t>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
  };
  for (;;) {
    OpenError oe;
    auto db = Database::open(file, OpenMode::ReadWrite, password, &oe);
    if (!db) {
      // A writer in the middle of its commit keeps even readers out briefly.
      if (oe.status == OpenStatus::Busy && leftMs() > 0) {
        noticeOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      if (error) *error = oe;
      return nullptr;
    }
    lock->db_ = std::make_unique<Database>(std::move(*db));
    lock->db_->setBusyWait(leftMs(), noticeOnce);
    lock->tx_ = std::make_unique<Transaction>(*lock->db_);
    if (lock->tx_->active()) break;
    const bool replaced = lock->tx_->replaced();
    const int code = sqlite3_errcode(lock->db_->db_) & 0xFF;
    const std::string why = lock->db_->lastError();
    lock->tx_.reset();
    lock->db_.reset();
    // Replaced while we waited: the lock is taken again on the file that
    // stands under the name now.
    if (replaced && leftMs() > 0) continue;
    if (error) {
      const bool busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
      *error = OpenError{busy ? OpenStatus::Busy : OpenStatus::Failed,
                         busy ? std::string(kLockTimeoutMessage) : why};
    }
    return nullptr;
  }
  // The commit waits for readers to finish their reads; they are short.
  lock->db_->setBusyWait(10000, nullptr);
  lock->identity_ = lock->db_->identity_.value_or(FileIdentity{});
  lock->generation_ = lock->tx_->generationAtBegin();
  lock->committed_ = lock->generation_;
  lock->below_ = newestLock;
  newestLock = lock.get();
  lock->registered_ = true;
  return lock;
}

FileLock::~FileLock() {
  tx_.reset();  // rolls back what was not committed
  if (registered_) {
    // Locks end in the reverse order of their making; one that does not is
    // still taken out of the list.
    for (FileLock** at = &newestLock; *at; at = &(*at)->below_)
      if (*at == this) {
        *at = below_;
        break;
      }
  }
  db_.reset();
}

bool FileLock::commit() {
  if (!tx_ || !tx_->active()) {
    error_ = "書き込みの準備ができていません";
    return false;
  }
  if (!tx_->commit()) {
    error_ = db_->lastError();
    return false;
  }
  if (!outer_) committed_ = tx_->committedGeneration();
  return true;
}

}  // namespace qn::store
