// Whole data files: copies, replacements and removals that never leave a
// file half-written and never copy a write in progress.
//
// A data file is copied through SQLite (the backup API on the keyed
// connection), never byte by byte: the copy is one committed state even
// while another process writes the file, and an interrupted write is rolled
// back before anything is read. A new file is written under a temporary
// name of its own (two commands never share one) and renamed into place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/result.h"

namespace qn::store {

// What a temporary name adds to its target's name: ".tmp" and 12 hex digits.
inline constexpr std::size_t kTempSuffixBytes = 16;
// What SQLite adds to a database's name for its journal.
inline constexpr std::string_view kJournalSuffix = "-journal";

// target + ".tmp" + 12 hex digits, not yet used by anyone in the folder.
std::filesystem::path uniqueTempPath(const std::filesystem::path& target);

// The journal SQLite keeps beside a database while it writes it.
std::filesystem::path journalOf(const std::filesystem::path& database);

// Copies the last committed state of the database `from` into `to`: `to` is
// afterwards as it was or the whole copy, never a part of it. A failure's
// message is one line in Japanese naming the file and the reason; its
// reason is CannotOpen when the source does not exist, does not open or
// cannot be read, ReadOnly when the target's folder or file may not be
// written, WriteFailed for any other failure to write the target (with the
// errno of a failed file operation).
Result<void> copyDataFile(const std::filesystem::path& from, const std::filesystem::path& to,
                        const std::string& password);

// Puts the finished file `temp` in place of `target`. A journal that an
// interrupted write of the old target left beside it is settled first (the
// old file recovered, or the journal removed), so it can never be applied
// to the new file.
bool replaceWithFile(const std::filesystem::path& temp, const std::filesystem::path& target,
                     const std::string& password, std::error_code& ec);

// The reason of a failed file operation (an errno value) in Japanese.
std::string fileErrorMessage(int errorNumber);

// Removes a temporary database and its journal, ignoring errors.
void discardTempFile(const std::filesystem::path& temp);

// Removes a data file and its journal. An interrupted write is rolled back
// first, so a failure half-way leaves a whole file rather than a broken one.
bool removeDataFile(const std::filesystem::path& file, const std::string& password,
                    std::error_code& ec);

}  // namespace qn::store

namespace qn::store {

// Removes what interrupted commands left in `folder`: temporary files named
// by uniqueTempPath (TARGET.tmp + 12 lowercase hex digits, the suffix
// repeated when a temporary was itself the target of a copy) and their
// "-journal", for the targets `ours` accepts (by file name). Nothing else
// is looked at, and a temporary that another process holds a lock on (as
// SQLite does on a database while it reads or writes it), or that was
// written in the last ten minutes, is left alone, as is its journal. Returns how many files were removed.
std::size_t sweepTempFiles(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view target)>& ours);

}  // namespace qn::store
