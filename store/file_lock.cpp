#include "store/file_lock.h"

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

Result<std::unique_ptr<FileLock>> FileLock::acquire(const fs::path& file,
                                                    const std::string& password,
                                                    const LockWait& wait) {
  std::unique_ptr<FileLock> lock(new FileLock);
  lock->file_ = file;
  if (FileLock* held = heldFor(file)) {
    lock->outer_ = held;
    lock->identity_ = held->identity_;
    lock->generation_ = held->generation_;
    lock->db_ = std::make_unique<Database>(Database::borrow(*held->db_, false));
    lock->tx_ = std::make_unique<Transaction>(*lock->db_);
    if (!lock->tx_->active()) return lock->tx_->begun().failure();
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
    auto db = Database::open(file, OpenMode::ReadWrite, password);
    if (!db) {
      // A writer in the middle of its commit keeps even readers out briefly.
      if (db.failure().reason == Reason::Busy && leftMs() > 0) {
        noticeOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      return db.failure();
    }
    lock->db_ = std::make_unique<Database>(std::move(*db));
    lock->db_->setBusyWait(leftMs(), noticeOnce);
    lock->tx_ = std::make_unique<Transaction>(*lock->db_);
    if (lock->tx_->active()) break;
    const Failure why = lock->tx_->begun().failure();
    lock->tx_.reset();
    lock->db_.reset();
    // Replaced while we waited: the lock is taken again on the file that
    // stands under the name now.
    if (why.reason == Reason::Changed && leftMs() > 0) continue;
    if (why.reason == Reason::Busy) return Failure{Reason::Busy, kLockTimeoutMessage};
    return Failure{why.reason == Reason::Changed ? Reason::Changed : Reason::OpenFailed,
                   why.message};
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

Result<void> FileLock::commit() {
  if (!tx_ || !tx_->active()) return Failure{Reason::WriteFailed, "書き込みの準備ができていません"};
  if (auto committed = tx_->commit(); !committed) return committed;
  if (!outer_) committed_ = tx_->committedGeneration();
  return {};
}

}  // namespace qn::store
