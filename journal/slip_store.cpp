/*
 * Reads and rewrites the journal lines of one data set in the data file, keyed by its SeqNo and
 * ﾀｲﾄﾙ. writeSlips first deletes every stored row of the data set and then inserts the rows of the
 * approved slips, so a slip left unapproved loses its stored lines.
 */
#include "journal/slip_store.h"

#include "journal/approval_posting.h"
#include "store/dataset_rows.h"
#include "store/journal_lines.h"

namespace qn::journal {

std::vector<Slip> readSlips(store::Database& db, const store::DataSetKey& key) {
  return slipsFromRecords(store::readJournalLines(db, key));
}

Result<void> writeSlips(store::Database& db, const store::DataSetKey& key,
                        const std::vector<Slip>& slips) {
  const std::string& table = store::journalSchema().def.name;
  const auto ids = db.findRows(
      table, {{"SeqNo", store::Value(std::int64_t{key.SeqNo})}, {"ﾀｲﾄﾙ", store::Value(key.title)}});
  // A failed delete or insert returns at once; whatever was already removed or written is left to
  // the caller's transaction.
  for (std::int64_t id : ids)
    if (auto deleted = db.deleteRow(table, id); !deleted) return deleted;
  for (const Slip& s : slips) {
    if (!s.approved) continue;
    for (const auto& r : toRecords(s, key))
      if (auto written = store::writeRow(db, store::journalSchema(), r, store::SaveMode::Insert);
          !written)
        return written.failure();
  }
  return {};
}

session::SlipLocks storedSlipLocks(const session::Session& session) {
  // Only simulation data sets yield locks, and a file that cannot be opened read-only yields none.
  if (!session.hasDataSet() || !session.dataSet().isSimulation()) return {};
  auto db = store::Database::open(session.file(), store::OpenMode::ReadOnly, session.password());
  if (!db) return {};
  return slipLocksOf(readSlips(*db, session.dataSet().key));
}

}  // namespace qn::journal
