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

bool ClassJV経審::GetHandOpen(int index) {
  if (index < 0 || index > lastIndex()) return false;
  current_ = members_[static_cast<std::size_t>(index)];
  return true;
}

int ClassJV経審::PutHandClose() {
  if (int at = RcDoubleCheck(current_.企業名); at != kJvNotFound)
    members_[static_cast<std::size_t>(at)] = current_;
  else
    members_.push_back(current_);
  // A failed write is not reported: the member stays in the list and goes
  // to the file with the next change that succeeds.
  writeJvFile(file_, members_);
  return lastIndex();
}

int ClassJV経審::RcDoubleCheck(std::string_view name) const {
  for (std::size_t i = 0; i < members_.size(); ++i)
    if (members_[i].企業名 == name) return static_cast<int>(i);
  return kJvNotFound;
}

int ClassJV経審::jv経審BufDelete(int index) {
  if (index < 0 || index > lastIndex()) return lastIndex();
  std::vector<JvMember> rest = members_;
  rest.erase(rest.begin() + index);
  writeJvFile(file_, rest);
  return jv経審Initalize();
}

bool ClassJV経審::jv経審BufClose() {
  return writeJvFile(file_, members_);
}

bool ClassJV経審::SetPut工種Open(std::string_view name) {
  return Get工種Open(Search工種num(name));
}

bool ClassJV経審::Get工種Open(int index) {
  row_ = (index >= 0 && index < kJvRowCount) ? index : -1;
  return row_ >= 0;
}

int ClassJV経審::Search工種num(std::string_view name) {
  return jvRowOfName(name);
}

std::string ClassJV経審::ChangeNumTo工種(int number) {
  return std::string(jvRowLabel(number - 1));
}

}  // namespace qn::keishin
