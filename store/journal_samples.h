// The journal samples of the source database ("仕訳ｻﾝﾌﾟﾙ"): reading them,
// appending a sample, deleting one, and keeping the samples a user added
// when the source database is rebuilt from the shipped files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "app/result.h"

namespace qn::store {

class Database;

using JournalSample = LookupLists::JournalSample;

inline constexpr std::string_view kJournalSampleTable = "仕訳ｻﾝﾌﾟﾙ";

// The samples with one read-only open of the source database.
Result<std::vector<JournalSample>> readJournalSamples(const std::filesystem::path& source,
                                                      const std::string& password);

// Appends a sample to the table: one row per position of its longer list
// (the shorter one padded with empty texts), 分類, ﾀｲﾄﾙ and ｺﾒﾝﾄ on the first
// row only. All rows or none.
Result<void> appendJournalSample(Database& source, const JournalSample& sample);
Result<void> appendJournalSample(const std::filesystem::path& source, const std::string& password,
                                 const JournalSample& sample);

// Deletes, from the first row whose 分類 and ﾀｲﾄﾙ are the given ones, that
// row and the rows after it, `rows` rows in all (at least the first). Fails
// when there is no such row or the delete failed (nothing deleted).
Result<void> deleteJournalSampleRows(Database& source, std::string_view category,
                                     std::string_view title, std::size_t rows);
Result<void> deleteJournalSampleRows(const std::filesystem::path& source,
                                     const std::string& password, std::string_view category,
                                     std::string_view title, std::size_t rows);

// The samples of `kept` that `target` does not hold under the same 分類 and
// ﾀｲﾄﾙ are appended to it, in their order: how the samples a user added
// survive a rebuild of the source database. Fails when a write failed
// (nothing appended).
Result<void> appendMissingJournalSamples(Database& target, const std::vector<JournalSample>& kept);

}  // namespace qn::store
