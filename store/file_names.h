// Names of data files: a company name becomes a file name in the userDb
// folder, so it must not be able to leave that folder or name a device.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace qn::store {

// The message shown when a name cannot be a data file name, or empty when
// it can. Refused: empty or blank names, "." and "..", path separators and
// the characters Windows file names cannot hold (\ / : * ? " < > |), control
// characters, leading or trailing blanks and dots, device names (CON, PRN,
// AUX, NUL, COM1-9, LPT1-9, with or without an extension), names longer than
// 100 characters, and text that is not valid UTF-8.
std::string dataFileNameProblem(std::string_view name);

// A file name in the form used to compare names without regard to case:
// ASCII and full-width Latin letters upper-cased, as the file systems the
// data files come from treat them as one.
std::string foldFileNameCase(std::string_view name);

// The data file of that base name in the folder, in whatever case it is
// stored; nothing when there is none.
std::optional<std::filesystem::path> findDataFile(const std::filesystem::path& folder,
                                                  std::string_view baseName);

// Copies a file through a temporary file beside the target, so the target is
// either as it was or the whole copy, never a part of it.
bool copyFileWhole(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::error_code& ec);

inline bool isValidDataFileName(std::string_view name) {
  return dataFileNameProblem(name).empty();
}

}  // namespace qn::store
