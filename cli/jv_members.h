// The members of the joint-venture list a command names.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"
#include "keishin/jv_store.h"

namespace qn::cli {

// The program folder's member list, read; fails when the file is there but
// cannot be read as a list.
keishin::ClassJV経審 openJvList(const Invocation& inv);

// The list entry of a name; fails for a name the list does not hold.
int jvMemberIndex(const keishin::ClassJV経審& list, const std::string& name);

// The members named, each once and in list order whatever order they were
// named in; fails with the program's message when none is named.
std::vector<keishin::JvMember> selectedJvMembers(const Invocation& inv,
                                                 const std::vector<std::string>& names);

}  // namespace qn::cli
