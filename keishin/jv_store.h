// The joint-venture member list (`ClassJV経審`): every member in memory, the
// whole list rewritten to its file after every change. One instance lives
// as long as the program and is handed to whoever needs it.
//
// The list is numbered from 0. It keeps no working copy: a member is read
// into a JvRecord that its user holds, and stored back from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"
#include "keishin/jv_member.h"
#include "keishin/jv_record.h"

namespace qn::keishin {

inline constexpr int kJvNotFound = -1;
inline constexpr std::string_view kJvNoNameMessage = "企業名を入力して下さい。";

// A member name that cannot be stored fails (Reason::Refused) with why. A
// name of blanks only (full-width blanks too) names nobody; a tab or a
// line break would split the name in the list and in a venture's combined
// 会社名, whose members stand one a line.
Result<void> checkJvMemberName(std::string_view name);

class ClassJV経審 {
 public:
  // The list file is programFolder / "JvGrp.dat". Nothing is read yet.
  explicit ClassJV経審(const std::filesystem::path& programFolder);
  static std::filesystem::path fileIn(const std::filesystem::path& programFolder);
  const std::filesystem::path& file() const { return file_; }

  // Reads the file into the list: the last index, or −1 when the file is
  // missing or unreadable (the list is then empty and the file left alone;
  // fileProblem() tells).
  int jv経審Initalize();
  // The last index, −1 when empty.
  int GetBufCount() const;
  // Copies member `index` into `record` (no row selected); false, and the
  // record left as it was, outside the list.
  bool GetHandOpen(int index, JvRecord& record) const;
  // Stores a member: it replaces the member with the same 企業名,
  // else it is appended. Writes the file (a failed write leaves the list as
  // it now is in memory; lastWriteOk() tells). Returns the last index.
  // The file is read again under its lock first, so members another process
  // stored meanwhile are kept. A member whose name checkJvMemberName
  // refuses, or a file that has become unreadable, changes nothing
  // (lastWriteOk() is false and refusal() says why).
  int PutHandClose(const JvMember& member);
  // The index of the member with exactly this 企業名, or kJvNotFound.
  int RcDoubleCheck(std::string_view name) const;
  // Writes the file without member `index` and reads the list back from it,
  // so the list is what the file holds. Returns the last index. Like
  // PutHandClose it works on the file as it is under the lock.
  int jv経審BufDelete(int index);
  // Writes the file from the list; false when the write failed or the file
  // is unreadable (it is never replaced).
  bool jv経審BufClose();
  // Whether the last write of the file succeeded.
  bool lastWriteOk() const { return lastWriteOk_; }
  // The message of the last change refused before anything was written (an
  // unreadable file, a name that cannot be stored); empty when the last
  // change was not refused.
  const std::string& refusal() const { return refusal_; }
  // The message for the file as last read when it was unreadable, empty
  // when it was read or missing.
  const std::string& fileProblem() const { return fileProblem_; }

  // The row of a name (see jvRowOfName), −1 when unknown.
  static int Search工種num(std::string_view name);
  // The label of the row numbered from 1 (1 = 土木一式, 33 = 合計).
  static std::string ChangeNumTo工種(int number);

  const std::vector<JvMember>& members() const { return members_; }

 private:
  int lastIndex() const { return static_cast<int>(members_.size()) - 1; }
  // The list the file holds now (empty when missing); nullopt, with
  // fileProblem_ and refusal_ set, when it is unreadable.
  std::optional<std::vector<JvMember>> readList();

  std::filesystem::path file_;
  std::vector<JvMember> members_;
  bool lastWriteOk_ = true;
  std::string refusal_;
  std::string fileProblem_;
};

// Reads the program folder's list for a user of it (the desktop's window,
// the command line): the temporary files cut-short writes left are swept,
// the file read. An unreadable file is not an empty list: listing it as
// empty, or adding to it, would hide or overwrite the members it holds, so
// it fails (Reason::Refused) with the file's message; the list is then
// empty and every change is refused until the file is dealt with.
Result<void> loadJvList(ClassJV経審& store);

// How the last PutHandClose ended, for whoever stored a member: refused
// with its message, or the file that could not be written, under
// `caption`.
Result<void> jvStoreOutcome(const ClassJV経審& store, std::string caption);

}  // namespace qn::keishin
