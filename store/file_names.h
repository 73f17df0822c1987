// Names of data files: a company name becomes a file name in the userDb
// folder, so it must not be able to leave that folder or name a device.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/result.h"

namespace qn::store {

// The message shown when a name cannot be a data file name, or empty when
// it can. Refused: empty or blank names, "." and "..", path separators and
// the characters Windows file names cannot hold (\ / : * ? " < > |), control
// characters, invisible and bidirectional control characters (zero-width
// spaces, the byte-order mark, U+202E, U+0085 …), leading or trailing blanks
// and dots, device names (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or
// without an extension), names longer than 100 characters, names whose
// file (in UTF-8, with ".jmb", a temporary suffix and SQLite's "-journal")
// would be longer than the file system allows, and text that is not valid
// UTF-8. `folder`, when given, is asked for its limit (pathconf); NAME_MAX
// otherwise. The name is checked as it will be stored: in NFC.
// A refused name fails (Reason::Refused) with the message to show.
Result<void> checkDataFileName(std::string_view name, const std::filesystem::path& folder = {});

// The name as a data file is stored under: in normalisation form C.
std::string dataFileBaseName(std::string_view name);

// A file name in the form used to compare names without regard to case:
// ASCII and full-width Latin letters upper-cased, as the file systems the
// data files come from treat them as one.
std::string foldFileNameCase(std::string_view name);

// The data file of that base name in the folder, however it is spelt
// there: names that differ only in case, width or Unicode normalisation
// are one name. Nothing when there is none.
std::optional<std::filesystem::path> findDataFile(const std::filesystem::path& folder,
                                                  std::string_view baseName);

// Whether two file names are one name for the lookup above.
bool sameDataFileName(std::string_view a, std::string_view b);

inline bool isValidDataFileName(std::string_view name) {
  return checkDataFileName(name).ok();
}

}  // namespace qn::store
