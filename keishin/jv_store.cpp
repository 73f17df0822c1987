#include "keishin/jv_store.h"

#include "keishin/jv_file.h"

namespace qn::keishin {

ClassJV経審::ClassJV経審(const std::filesystem::path& programFolder)
    : file_(fileIn(programFolder)) {}

std::filesystem::path ClassJV経審::fileIn(const std::filesystem::path& programFolder) {
  return programFolder / "JvGrp.dat";
}

int ClassJV経審::jv経審Initalize() {
  auto read = readJvFile(file_);
  members_ = read ? std::move(*read) : std::vector<JvMember>{};
  return lastIndex();
}

int ClassJV経審::GetBufCount() const {
  return lastIndex();
}

bool ClassJV経審::GetHandOpen(int index, JvRecord& record) const {
  if (index < 0 || index > lastIndex()) return false;
  record = JvRecord(members_[static_cast<std::size_t>(index)]);
  return true;
}

namespace {

// The list as the file holds it now; the list in memory when the file is
// there but unreadable (it is then overwritten, as any write would).
std::vector<JvMember> currentList(const std::filesystem::path& file,
                                  const std::vector<JvMember>& inMemory) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  auto read = readJvFile(file);
  return read ? std::move(*read) : inMemory;
}

}  // namespace

int ClassJV経審::PutHandClose(const JvMember& member) {
  JvFileLock lock(file_);
  if (lock.locked()) members_ = currentList(file_, members_);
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
  {
    JvFileLock lock(file_);
    std::vector<JvMember> rest = lock.locked() ? currentList(file_, members_) : members_;
    std::erase_if(rest, [&](const JvMember& m) { return m.企業名 == name; });
    lastWriteOk_ = lock.locked() && writeJvFile(file_, rest);
  }
  return jv経審Initalize();
}

bool ClassJV経審::jv経審BufClose() {
  JvFileLock lock(file_);
  lastWriteOk_ = lock.locked() && writeJvFile(file_, members_);
  return lastWriteOk_;
}

int ClassJV経審::Search工種num(std::string_view name) {
  return jvRowOfName(name);
}

std::string ClassJV経審::ChangeNumTo工種(int number) {
  return std::string(jvRowLabel(number - 1));
}

}  // namespace qn::keishin
