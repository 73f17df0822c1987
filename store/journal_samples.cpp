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

bool insertRows(Database& db, const JournalSample& sample, std::string* error) {
  const std::size_t n = std::max<std::size_t>({sample.debit.size(), sample.credit.size(), 1});
  for (std::size_t i = 0; i < n; ++i) {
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
    if (!id) {
      if (error) *error = db.lastError();
      return false;
    }
  }
  return true;
}

std::optional<Database> openForWriting(const std::filesystem::path& source,
                                       const std::string& password, std::string* error) {
  OpenError oe;
  auto db = Database::open(source, OpenMode::ReadWrite, password, &oe);
  if (!db && error) *error = source.filename().string() + ": " + openErrorText(oe);
  return db;
}

}  // namespace

std::optional<std::vector<JournalSample>> readJournalSamples(const std::filesystem::path& source,
                                                             const std::string& password,
                                                             std::string* error) {
  OpenError oe;
  auto db = Database::open(source, OpenMode::ReadOnly, password, &oe);
  if (!db) {
    if (error) *error = source.filename().string() + ": " + openErrorText(oe);
    return std::nullopt;
  }
  return loadJournalSamples(*db);
}

bool appendJournalSample(Database& db, const JournalSample& sample, std::string* error) {
  Transaction t(db);
  if (!insertRows(db, sample, error)) return false;
  if (t.active() && !t.commit()) {
    if (error) *error = db.lastError();
    return false;
  }
  return true;
}

bool appendJournalSample(const std::filesystem::path& source, const std::string& password,
                         const JournalSample& sample, std::string* error) {
  auto db = openForWriting(source, password, error);
  return db && appendJournalSample(*db, sample, error);
}

bool deleteJournalSampleRows(Database& db, std::string_view category, std::string_view title,
                             std::size_t rows, std::string* error) {
  Recordset rs = db.openTable(kJournalSampleTable);
  std::size_t start = rs.recordCount();
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (rs.text("分類") == category && rs.text("ﾀｲﾄﾙ") == title) {
      start = rs.position();
      break;
    }
  if (start == rs.recordCount()) {
    if (error) *error = "no sample " + std::string(title);
    return false;
  }
  Transaction t(db);
  rs.moveTo(start);
  for (std::size_t i = 0; i < std::max<std::size_t>(rows, 1) && !rs.eof(); ++i)
    if (!rs.remove()) {
      if (error) *error = db.lastError();
      return false;
    }
  if (t.active() && !t.commit()) {
    if (error) *error = db.lastError();
    return false;
  }
  return true;
}

bool deleteJournalSampleRows(const std::filesystem::path& source, const std::string& password,
                             std::string_view category, std::string_view title, std::size_t rows,
                             std::string* error) {
  auto db = openForWriting(source, password, error);
  return db && deleteJournalSampleRows(*db, category, title, rows, error);
}

bool appendMissingJournalSamples(Database& target, const std::vector<JournalSample>& kept,
                                 std::string* error) {
  std::set<std::pair<std::string, std::string>> held;
  for (const JournalSample& s : loadJournalSamples(target)) held.insert({s.category, s.title});
  // Inside the caller's transaction when one is open (the rebuild's).
  Transaction t(target);
  for (const JournalSample& s : kept)
    if (held.insert({s.category, s.title}).second && !insertRows(target, s, error)) return false;
  if (t.active() && !t.commit()) {
    if (error) *error = target.lastError();
    return false;
  }
  return true;
}

}  // namespace qn::store
