/*
 * Reads every row of the journal schema through readRecords and keeps those whose SeqNo and title
 * match the data set's key. It then orders them with a stable sort by slip number and then line
 * number, so lines equal on both keep the order readRecords gave. The path overload opens the file
 * read-only and reports an open failure as CannotOpen with openErrorText.
 */
#include "store/journal_lines.h"

#include <algorithm>

#include "store/dataset_rows.h"

namespace qn::store {

std::vector<JournalLineRecord> readJournalLines(Database& db, const DataSetKey& key) {
  std::vector<JournalLineRecord> lines;
  for (JournalLineRecord& line : readRecords(db, journalSchema()))
    if (line.key.SeqNo == key.SeqNo && line.key.title == key.title)
      lines.push_back(std::move(line));
  std::stable_sort(lines.begin(), lines.end(),
                   [](const JournalLineRecord& a, const JournalLineRecord& b) {
                     if (a.伝票番号 != b.伝票番号) return a.伝票番号 < b.伝票番号;
                     return a.行番号 < b.行番号;
                   });
  return lines;
}

Result<std::vector<JournalLineRecord>> readJournalLines(const std::filesystem::path& file,
                                                        const std::string& password,
                                                        const DataSetKey& key) {
  auto db = Database::open(file, OpenMode::ReadOnly, password);
  if (!db) return Failure{Reason::CannotOpen, openErrorText(db.failure())};
  return readJournalLines(*db, key);
}

}  // namespace qn::store
