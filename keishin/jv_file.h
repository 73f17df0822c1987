// The joint-venture list file: one JSON document,
//   {"format": "qnorde-jv", "version": 1, "members": [ {…}, … ]}
// with each member's fields in record order and its 33 rows. A document
// that is not exactly this (cut short, another format or version, a field
// missing or out of its range) is unreadable as a whole: a half-read list
// would be written back on the next change and lose members silently.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keishin/jv_member.h"

namespace qn::keishin {

inline constexpr std::string_view kJvFileFormat = "qnorde-jv";
inline constexpr int kJvFileVersion = 1;

std::string encodeJvMembers(const std::vector<JvMember>& members);
// nullopt when the text is not a list file of this version.
std::optional<std::vector<JvMember>> decodeJvMembers(std::string_view text);

// What a read of the list file found.
enum class JvFileState {
  Read,        // a whole list
  Missing,     // no file: the list is empty
  Unreadable,  // damaged, not a plain file, or not readable: not a list at all
};
struct JvFileContent {
  JvFileState state = JvFileState::Missing;
  std::vector<JvMember> members;  // empty unless Read
};

// Reads the list file. Only a plain file is opened: a folder, a FIFO or a
// device in its place is Unreadable without being touched (a FIFO would
// block the read for good). Never writes.
JvFileContent readJvFile(const std::filesystem::path& file);

// The one line that refuses an unreadable list file, with the way out: the
// file is never replaced, since it may hold members the user still wants.
std::string jvFileUnreadableMessage(const std::filesystem::path& file);

// Replaces the file: the text goes to a temporary file of its own in the
// same folder and is renamed over the file, so the old list stays whole
// until the new one is complete. An empty list removes the file. False when
// anything failed (the old file is then still in place).
bool writeJvFile(const std::filesystem::path& file, const std::vector<JvMember>& members);

// Removes the temporary files that writes of the list cut short left beside
// it (see store::sweepTempFiles), under the list's lock, so no write that
// is under way loses its file. Returns how many were removed.
std::size_t sweepJvTempFiles(const std::filesystem::path& file);

// Holds the list's lock file (file + ".lock", flock) while it lives, so a
// read-modify-write of the list by one process never interleaves with
// another's. locked() is false when the lock file cannot be made.
class JvFileLock {
 public:
  explicit JvFileLock(const std::filesystem::path& file);
  ~JvFileLock();
  JvFileLock(const JvFileLock&) = delete;
  JvFileLock& operator=(const JvFileLock&) = delete;
  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qn::keishin
