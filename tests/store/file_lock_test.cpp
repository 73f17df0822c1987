/*
 * Tests the write coordination over Database: a generation number that only commits which wrote
 * raise, nested Transactions that can be undone alone inside an outer one, and FileLock. On its
 * own thread, FileLock shares its held connection with further opens and acquires of the same
 * file. A writer on another thread waits, gets one notice and then fails with Busy, and a commit
 * is refused with Changed when another file has been renamed over the path. The rows helper reads
 * from a new thread, so it sees only committed rows.
 */
#include "store/file_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "support/temp_dir.h"

namespace {

using namespace qn::store;
using qn::testing::TempDir;

const std::string kPw = "test-password";

TableDef table() {
  TableDef def;
  def.name = "企業情報";
  def.columns = {{"ﾀｲﾄﾙ", ColType::Text}, {"SeqNo", ColType::I4}};
  return def;
}

// The Database opened here is destroyed on return, so the file is closed before tests open it
// again.
std::filesystem::path makeFile(const TempDir& dir, const std::string& name = "a.jmb") {
  auto db = Database::open(dir / name, OpenMode::Create, kPw);
  EXPECT_TRUE(db && db->createTable(table()));
  return dir / name;
}

// What another thread (as another process) reads: the committed rows only;
// on a thread holding the file an open would borrow its connection.
std::int64_t rows(const std::filesystem::path& file) {
  // n stays -1 when the open fails, which tells a failed open apart from an empty table.
  std::int64_t n = -1;
  std::thread([&] {
    auto db = Database::open(file, OpenMode::ReadOnly, kPw);
    if (db) n = db->rowCount("企業情報");
  }).join();
  return n;
}

// Opens on the calling thread; both a failed open and a missing generation read as -1.
std::int64_t generationOf(const std::filesystem::path& file) {
  auto db = Database::open(file, OpenMode::ReadOnly, kPw);
  return db ? db->generation().value_or(-1) : -1;
}

bool addRow(Database& db, std::int64_t seq) {
  return db.insertRow("企業情報", {{"ﾀｲﾄﾙ", Value(std::string("実データ"))}, {"SeqNo", Value(seq)}})
      .ok();
}

// The insert's commit raises the generation by exactly one. A commit of a transaction that only
// read, and a rollback, leave it at start + 1.
TEST(Generation, RaisedByEveryCommitThatWroteAndOnlyBySuch) {
  TempDir dir;
  const auto file = makeFile(dir);
  const std::int64_t start = generationOf(file);
  auto db = Database::open(file, OpenMode::ReadWrite, kPw);
  ASSERT_TRUE(db);
  {
    Transaction tx(*db);
    ASSERT_TRUE(addRow(*db, 1));
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(tx.committedGeneration(), start + 1);
  }
  {
    Transaction readOnly(*db);
    EXPECT_EQ(db->rowCount("企業情報"), 1);
    ASSERT_TRUE(readOnly.commit());
  }
  {
    Transaction rolledBack(*db);
    ASSERT_TRUE(addRow(*db, 2));
  }
  EXPECT_EQ(generationOf(file), start + 1) << "a read and a rollback change nothing";
  EXPECT_EQ(rows(file), 1);
}

// kept's row joins the outer transaction and undone's row is discarded, so the connection counts 2
// rows. Another thread counts 0 until the outer commit, then 2.
TEST(Transaction, InsideAnotherItIsAPartThatCanBeUndoneAlone) {
  TempDir dir;
  const auto file = makeFile(dir);
  auto db = Database::open(file, OpenMode::ReadWrite, kPw);
  ASSERT_TRUE(db);
  Transaction outer(*db);
  ASSERT_TRUE(addRow(*db, 1));
  {
    Transaction kept(*db);
    EXPECT_TRUE(kept.nested());
    ASSERT_TRUE(addRow(*db, 2));
    ASSERT_TRUE(kept.commit());
  }
  {
    Transaction undone(*db);
    ASSERT_TRUE(addRow(*db, 3));
  }
  EXPECT_EQ(db->rowCount("企業情報"), 2);
  EXPECT_EQ(rows(file), 0) << "nothing is in the file before the outer commit";
  ASSERT_TRUE(outer.commit());
  EXPECT_EQ(rows(file), 2);
}

// While the lock is held, Database::open and a second FileLock::acquire on the same thread reuse
// its connection, so OpenCounter sees no opens. Their commits only become visible when the lock
// commits, and that one commit raises the generation by one.
TEST(FileLock, OpensOfTheHeldFileOnItsThreadShareItsTransaction) {
  TempDir dir;
  const auto file = makeFile(dir);
  auto acquired = FileLock::acquire(file, kPw, LockWait{});
  ASSERT_TRUE(acquired) << acquired.failure().message;
  FileLock& lock = **acquired;
  {
    OpenCounter counter;
    auto inner = Database::open(file, OpenMode::ReadWrite, kPw);
    ASSERT_TRUE(inner);
    Transaction tx(*inner);
    ASSERT_TRUE(addRow(*inner, 1));
    ASSERT_TRUE(tx.commit());
    auto nested = FileLock::acquire(file, kPw, LockWait{});
    ASSERT_TRUE(nested && (*nested)->nested());
    ASSERT_TRUE(addRow((*nested)->db(), 2));
    ASSERT_TRUE((*nested)->commit());
    EXPECT_EQ(counter.opens(file), 0) << "the held connection is used, not a new one";
  }
  EXPECT_EQ(rows(file), 0);
  auto committed = lock.commit();
  ASSERT_TRUE(committed) << committed.failure().message;
  EXPECT_EQ(rows(file), 2);
  EXPECT_EQ(lock.committedGeneration(), lock.generationAtStart() + 1);
}

// The first thread's callback is expected to run once while it waits, before it gives up with Busy
// and kLockTimeoutMessage.
TEST(FileLock, ASecondWriterWaitsSaysSoAndGivesUpWithNothingWritten) {
  TempDir dir;
  const auto file = makeFile(dir);
  auto holder = FileLock::acquire(file, kPw, LockWait{});
  ASSERT_TRUE(holder);
  ASSERT_TRUE(addRow((*holder)->db(), 1));

  // Another thread is another writer (the registry is per thread).
  std::atomic<int> notices = 0;
  std::optional<qn::Failure> refused;
  std::thread other([&] {
    auto lock = FileLock::acquire(file, kPw, LockWait{300, [&] { ++notices; }});
    if (!lock) refused = lock.failure();
  });
  other.join();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason, qn::Reason::Busy);
  EXPECT_EQ(refused->message, kLockTimeoutMessage);
  EXPECT_EQ(notices, 1);

  // Once the holder commits, the waiting writer goes on and sees its work.
  std::int64_t seen = -1;
  // This writer waits with no callback. It sees 1 row because the holder's commit comes first, and
  // then adds the second.
  std::thread waiting([&] {
    auto lock = FileLock::acquire(file, kPw, LockWait{5000, nullptr});
    if (!lock) return;
    seen = (*lock)->db().rowCount("企業情報");
    addRow((*lock)->db(), 2);
    EXPECT_TRUE((*lock)->commit());
  });
  // The sleep gives the waiting thread time to start waiting before the holder commits.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE((*holder)->commit());
  waiting.join();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(rows(file), 2);
}

// other.jmb is renamed over the file the connection holds, so a Transaction on it never becomes
// active and reports Changed. A lock taken afterwards holds the new file; when a third file
// replaces that one, its commit is refused with Changed and the third file stays empty.
TEST(FileLock, AFileReplacedUnderTheNameIsNeverWrittenThroughTheOldConnection) {
  TempDir dir;
  const auto file = makeFile(dir);
  const auto other = makeFile(dir, "other.jmb");
  auto db = Database::open(file, OpenMode::ReadWrite, kPw);
  ASSERT_TRUE(db);
  std::filesystem::rename(other, file);
  // The connection still has the old file: its writes would be lost.
  Transaction tx(*db);
  EXPECT_FALSE(tx.active());
  EXPECT_EQ(tx.begun().reason(), qn::Reason::Changed);

  // A lock taken now holds the file that stands under the name.
  auto lock = FileLock::acquire(file, kPw, LockWait{});
  ASSERT_TRUE(lock);
  ASSERT_TRUE(addRow((*lock)->db(), 7));
  const auto third = makeFile(dir, "third.jmb");
  std::filesystem::rename(third, file);
  EXPECT_EQ((*lock)->commit().reason(), qn::Reason::Changed);
  EXPECT_EQ(rows(file), 0) << "the new file is untouched";
}

}  // namespace
