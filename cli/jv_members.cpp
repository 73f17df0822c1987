#include "cli/jv_members.h"

#include "keishin/jv_evaluation.h"
#include "keishin/jv_file.h"

namespace qn::cli {

keishin::ClassJV経審 openJvList(const Invocation& inv) {
  keishin::ClassJV経審 list(inv.ctx.programFolder);
  keishin::sweepJvTempFiles(list.file());
  list.jv経審Initalize();
  // An unreadable list is not an empty one: listing it as empty, or adding
  // to it, would hide or overwrite the members it holds.
  if (!list.fileProblem().empty()) throw CommandError{list.fileProblem()};
  return list;
}

int jvMemberIndex(const keishin::ClassJV経審& list, const std::string& name) {
  const int i = list.RcDoubleCheck(name);
  if (i == keishin::kJvNotFound) throw CommandError{name + ": JVリストにありません"};
  return i;
}

std::vector<keishin::JvMember> selectedJvMembers(const Invocation& inv,
                                                 const std::vector<std::string>& names) {
  if (names.empty()) throw CommandError{std::string(keishin::kJvNoSelectionMessage)};
  const keishin::ClassJV経審 list = openJvList(inv);
  std::vector<bool> ticked(list.members().size(), false);
  for (const auto& name : names) ticked[static_cast<std::size_t>(jvMemberIndex(list, name))] = true;
  std::vector<keishin::JvMember> members;
  for (std::size_t i = 0; i < ticked.size(); ++i)
    if (ticked[i]) members.push_back(list.members()[i]);
  return members;
}

}  // namespace qn::cli
