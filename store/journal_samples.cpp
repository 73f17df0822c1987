/*
 * Reads and writes the journal sample table, where one sample spans several rows. insertRows
 * writes one row per position of the longer of its debit and credit lists, and deletion finds a
 * sample by its first row and removes a count of rows from there. Each writer wraps its inserts or
 * removals in a Transaction and commits it when it is active. The path overloads open the source
 * database themselves and prefix an open failure with the file's name.
 */
#include "store/journal_samples.h"

#include <algorithm>
#include <set>
#include <utility>

#include "store/database.h"
#include "store/reference_lists.h"

namespace qn::store {

namespace {

// An empty text is stored as null, as the shipped rows have it.
Value textValue(const std::string& s) {
  return s.empty() ? Value{} : Value{s};
}

Result<void> insertRows(Database& db, const JournalSample& sample) {
  // At least one row, so a sample with no accounts still stores its category, title and comment.
  // Example: three debits and one credit give three rows, with a null credit on the second and
  // third.
  const std::size_t n = std::max<std::size_t>({sample.debit.size(), sample.credit.size(), 1});
  for (std::size_t i = 0; i < n; ++i) {
    // Positions past the end of a list use this empty text, which textValue stores as null.
    const std::string none;
    const std::string& debit = i < sample.debit.size() ? sample.debit[i] : none;
    const std::string& credit = i < sample.credit.size() ? sample.credit[i] : none;
    const bool first = i == 0;
    auto id =
        db.insertRow(kJournalSampleTable, {{"分類", textValue(first ? sample.category : none)},
                                           {"ﾀｲﾄﾙ", textValue(first ? sample.title : none)},
                                           {"借方科目", textValue(debit)},
                                           {"貸方科目", textValue(credit)},
                                           {"ｺﾒﾝﾄ", textValue(first ? sample.comment : none)}});
    // Returning here leaves the caller's Transaction uncommitted, so none of the sample's earlier
    // rows stay.
    if (!id) return id.failure();
  }
  return {};
}

Result<Database> openForWriting(const std::filesystem::path& source, const std::string& password) {
  auto db = Database::open(source, OpenMode::ReadWrite, password);
  if (!db) return Failure{Reason::CannotOpen, source.filename().string() + ": " + openErrorText(db.failure())};
  return std::move(*db);
}

}  // namespace

Result<std::vector<JournalSample>> readJournalSamples(const std::filesystem::path& source,
                                                      const std::string& password) {
  auto db = Database::open(source, OpenMode::ReadOnly, password);
  if (!db) return Failure{Reason::CannotOpen, source.filename().string() + ": " + openErrorText(db.failure())};
  return loadJournalSamples(*db);
}

Result<void> appendJournalSample(Database& db, const JournalSample& sample) {
  Transaction t(db);
  if (auto r = insertRows(db, sample); !r) return r;
  if (t.active()) return t.commit();
  return {};
}

Result<void> appendJournalSample(const std::filesystem::path& source, const std::string& password,
                                 const JournalSample& sample) {
  auto db = openForWriting(source, password);
  if (!db) return db.failure();
  return appendJournalSample(*db, sample);
}

Result<void> deleteJournalSampleRows(Database& db, std::string_view category,
                                     std::string_view title, std::size_t rows) {
  Recordset rs = db.openTable(kJournalSampleTable);
  // recordCount serves as "not found"; the position of the first row whose category and title
  // match replaces it.
  std::size_t start = rs.recordCount();
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (rs.text("分類") == category && rs.text("ﾀｲﾄﾙ") == title) {
      start = rs.position();
      break;
    }
  if (start == rs.recordCount()) return Failure{Reason::Missing, "no sample " + std::string(title)};
  // The search runs before the transaction opens; only the removals are inside it.
  Transaction t(db);
  rs.moveTo(start);
  // A count of zero still removes the first row, and the end of the table caps a count that runs
  // past it.
  for (std::size_t i = 0; i < std::max<std::size_t>(rows, 1) && !rs.eof(); ++i)
    if (auto removed = rs.remove(); !removed) return removed;
  if (t.active()) return t.commit();
  return {};
}

Result<void> deleteJournalSampleRows(const std::filesystem::path& source,
                                     const std::string& password, std::string_view category,
                                     std::string_view title, std::size_t rows) {
  auto db = openForWriting(source, password);
  if (!db) return db.failure();
  return deleteJournalSampleRows(*db, category, title, rows);
}

Result<void> appendMissingJournalSamples(Database& target, const std::vector<JournalSample>& kept) {
  std::set<std::pair<std::string, std::string>> held;
  // held holds the target's category and title pairs. insert both tests a pair and records it, so
  // of two kept samples with the same pair only the first is appended.
  for (const JournalSample& s : loadJournalSamples(target)) held.insert({s.category, s.title});
  // Inside the caller's transaction when one is open (the rebuild's).
  Transaction t(target);
  for (const JournalSample& s : kept)
    if (held.insert({s.category, s.title}).second)
      if (auto r = insertRows(target, s); !r) return r;
  if (t.active()) return t.commit();
  return {};
}

}  // namespace qn::store
