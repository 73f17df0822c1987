#include "journal/slip_store.h"

#include "store/dataset_rows.h"
#include "store/journal_lines.h"

namespace qn::journal {

std::vector<Slip> readSlips(store::Database& db, const store::DataSetKey& key) {
  return slipsFromRecords(store::readJournalLines(db, key));
}

bool writeSlips(store::Database& db, const store::DataSetKey& key, const std::vector<Slip>& slips) {
  const std::string& table = store::journalSchema().def.name;
  const auto ids = db.findRows(
      table, {{"SeqNo", store::Value(std::int64_t{key.SeqNo})}, {"ﾀｲﾄﾙ", store::Value(key.title)}});
  for (std::int64_t id : ids)
    if (!db.deleteRow(table, id)) return false;
  for (const Slip& s : slips) {
    if (!s.approved) continue;
    for (const auto& r : toRecords(s, key))
      if (store::writeRow(db, store::journalSchema(), r, store::SaveMode::Insert) !=
          store::RowResult::Inserted)
        return false;
  }
  return true;
}

}  // namespace qn::journal
