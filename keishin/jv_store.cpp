/*
 * Keeps the joint-venture list in memory and rewrites its file after each change, under the file's
 * lock. Every change first rereads the file under the lock, so members that another process stored
 * are kept, and it refuses to write when the file is unreadable. The outcome is left in
 * lastWriteOk_, refusal_ and fileProblem_, and jvStoreOutcome turns it into a Result.
 */
#include "keishin/jv_store.h"

#include "keishin/jv_file.h"
#include "store/unicode_text.h"

namespace qn::keishin {

Result<void> checkJvMemberName(std::string_view name) {
  // Blanks: the ASCII space, the no-break space and the full-width space.
  bool onlyBlanks = true;
  // Bytes are matched as UTF-8: the no-break space is two bytes and the full-width space three. An
  // empty name never enters the loop, so it counts as blanks only.
  for (std::size_t i = 0; i < name.size() && onlyBlanks;) {
    if (name[i] == ' ') {
      i += 1;
    } else if (name.substr(i, 2) == "\u00A0") {
      i += 2;
    } else if (name.substr(i, 3) == "\u3000") {
      i += 3;
    } else {
      onlyBlanks = false;
    }
  }
  if (onlyBlanks) return Failure{Reason::Refused, std::string(kJvNoNameMessage)};
  // Tabs, line breaks and the other characters that are not seen.
  if (store::firstInvisibleCharacter(name))
    return Failure{Reason::Refused, "企業名にタブや改行などの見えない文字は使えません。"};
  return {};
}

ClassJV経審::ClassJV経審(const std::filesystem::path& programFolder)
    : file_(fileIn(programFolder)) {}

std::filesystem::path ClassJV経審::fileIn(const std::filesystem::path& programFolder) {
  return programFolder / "JvGrp.dat";
}

int ClassJV経審::jv経審Initalize() {
  members_ = readList().value_or(std::vector<JvMember>{});
  return lastIndex();
}

std::optional<std::vector<JvMember>> ClassJV経審::readList() {
  JvFileContent read = readJvFile(file_);
  if (read.state == JvFileState::Unreadable) {
    fileProblem_ = jvFileUnreadableMessage(file_);
    return std::nullopt;
  }
  fileProblem_.clear();
  return std::move(read.members);
}

int ClassJV経審::GetBufCount() const {
  return lastIndex();
}

bool ClassJV経審::GetHandOpen(int index, JvRecord& record) const {
  if (index < 0 || index > lastIndex()) return false;
  record = JvRecord(members_[static_cast<std::size_t>(index)]);
  return true;
}

int ClassJV経審::PutHandClose(const JvMember& member) {
  const Result<void> named = checkJvMemberName(member.企業名);
  refusal_ = named ? std::string() : named.failure().message;
  if (!refusal_.empty()) {
    lastWriteOk_ = false;
    return lastIndex();
  }
  // When the lock cannot be made, the member still goes into the list in memory but no write is
  // tried, so lastWriteOk() is false and refusal() stays empty.
  JvFileLock lock(file_);
  if (lock.locked()) {
    // An unreadable file is never written over: it may be the only copy of
    // members the user wants back.
    auto current = readList();
    if (!current) {
      refusal_ = fileProblem_;
      lastWriteOk_ = false;
      return lastIndex();
    }
    members_ = std::move(*current);
  }
  // The lookup comes after the reread, so the slot replaced is the one the file holds now.
  if (int at = RcDoubleCheck(member.企業名); at != kJvNotFound)
    members_[static_cast<std::size_t>(at)] = member;
  else
    members_.push_back(member);
  // A failed write leaves the member in the list in memory; it goes to the
  // file with the next change that succeeds.
  lastWriteOk_ = lock.locked() && writeJvFile(file_, members_);
  return lastIndex();
}

int ClassJV経審::RcDoubleCheck(std::string_view name) const {
  for (std::size_t i = 0; i < members_.size(); ++i)
    if (members_[i].企業名 == name) return static_cast<int>(i);
  return kJvNotFound;
}

int ClassJV経審::jv経審BufDelete(int index) {
  if (index < 0 || index > lastIndex()) return lastIndex();
  const std::string name = members_[static_cast<std::size_t>(index)].企業名;
  refusal_.clear();
  {
    JvFileLock lock(file_);
    // The member is deleted by name, not by index, because the file reread under the lock may hold
    // its members at other indexes than memory does.
    auto rest = lock.locked() ? readList() : std::nullopt;
    if (lock.locked() && !rest) refusal_ = fileProblem_;
    if (rest) std::erase_if(*rest, [&](const JvMember& m) { return m.企業名 == name; });
    lastWriteOk_ = rest && writeJvFile(file_, *rest);
  }
  // Rereading makes the list match the file, so a failed write leaves the member in place.
  return jv経審Initalize();
}

bool ClassJV経審::jv経審BufClose() {
  refusal_.clear();
  JvFileLock lock(file_);
  if (!lock.locked()) return lastWriteOk_ = false;
  // The reread only checks that the file is still readable. The list written is the one in memory,
  // not merged with the file.
  if (!readList()) {
    refusal_ = fileProblem_;
    return lastWriteOk_ = false;
  }
  lastWriteOk_ = writeJvFile(file_, members_);
  return lastWriteOk_;
}

int ClassJV経審::Search工種num(std::string_view name) {
  return jvRowOfName(name);
}

std::string ClassJV経審::ChangeNumTo工種(int number) {
  // Example: 1 gives row 0 and 33 gives 合計; 0 gives row −1 and so an empty label.
  return std::string(jvRowLabel(number - 1));
}

Result<void> loadJvList(ClassJV経審& store) {
  sweepJvTempFiles(store.file());
  store.jv経審Initalize();
  if (!store.fileProblem().empty()) return Failure{Reason::Refused, store.fileProblem()};
  return {};
}

Result<void> jvStoreOutcome(const ClassJV経審& store, std::string caption) {
  if (store.lastWriteOk()) return {};
  if (!store.refusal().empty())
    return Failure{Reason::Refused, store.refusal(), std::move(caption)};
  return Failure{Reason::WriteFailed,
                 store.file().string() + ": 書き込めませんでした。JVリストに登録されていません",
                 std::move(caption)};
}

}  // namespace qn::keishin
