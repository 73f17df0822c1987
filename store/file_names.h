// Names of data files: a company name becomes a file name in the userDb
// folder, so it must not be able to leave that folder or name a device.
#pragma once

#include <string>
#include <string_view>

namespace qn::store {

// The message shown when a name cannot be a data file name, or empty when
// it can. Refused: empty or blank names, "." and "..", path separators and
// the characters Windows file names cannot hold (\ / : * ? " < > |), control
// characters, leading or trailing blanks and dots, device names (CON, PRN,
// AUX, NUL, COM1-9, LPT1-9, with or without an extension), names longer than
// 100 characters, and text that is not valid UTF-8.
std::string dataFileNameProblem(std::string_view name);

inline bool isValidDataFileName(std::string_view name) {
  return dataFileNameProblem(name).empty();
}

}  // namespace qn::store
