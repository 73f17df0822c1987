/*
 * Resolves the joint-venture member names a command gives against the list read from the program
 * folder. Any load or lookup failure becomes a CommandError. openJvList feeds selectedJvMembers,
 * while jvMemberIndex works on a list the caller has already opened.
 */
#include "cli/jv_members.h"

#include "keishin/jv_evaluation.h"

namespace qn::cli {

keishin::ClassJV経審 openJvList(const Invocation& inv) {
  keishin::ClassJV経審 list(inv.ctx.programFolder);
  if (auto read = keishin::loadJvList(list); !read) throw CommandError{read.failure().message};
  return list;
}

int jvMemberIndex(const keishin::ClassJV経審& list, const std::string& name) {
  // jvTicksOfNames serves only as the check that the list holds the name; the index itself comes
  // from RcDoubleCheck.
  auto ticks = keishin::jvTicksOfNames(list, {name});
  if (!ticks) throw CommandError{ticks.failure().message};
  return list.RcDoubleCheck(name);
}

std::vector<keishin::JvMember> selectedJvMembers(const Invocation& inv,
                                                 const std::vector<std::string>& names) {
  if (names.empty()) throw CommandError{std::string(keishin::kJvNoSelectionMessage)};
  const keishin::ClassJV経審 list = openJvList(inv);
  auto ticks = keishin::jvTicksOfNames(list, names);
  if (!ticks) throw CommandError{ticks.failure().message};
  return keishin::tickedJvMembers(list.members(), *ticks);
}

}  // namespace qn::cli
