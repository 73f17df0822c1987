// The journal slips of one data set as stored in "仕訳_2": every line whose
// ﾀｲﾄﾙ and SeqNo are the data set's, slip by slip and line by line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/result.h"
#include "store/database.h"
#include "store/records.h"

namespace qn::store {

// The lines of the data set with that key (its title and SeqNo), ordered by
// slip number and then line number; lines that share both keep their
// stored order. A file without the table has no lines.
std::vector<JournalLineRecord> readJournalLines(Database& db, const DataSetKey& key);

// The same with one read-only open of the file; a failure says why the file
// does not open.
Result<std::vector<JournalLineRecord>> readJournalLines(const std::filesystem::path& file,
                                                        const std::string& password,
                                                        const DataSetKey& key);

}  // namespace qn::store
