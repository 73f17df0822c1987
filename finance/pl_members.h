// The P/L figures under their member names ("p完成工事高" …), in the order
// the statement lists them: the name a grid, a sheet or an export knows a
// figure by, and the member of PLItems that holds it.
#pragma once

#include <span>
#include <string_view>

#include "finance/pl_accounts.h"

namespace qn::finance {

struct PLMemberName {
  std::string_view name;
  PLMember member;
};

std::span<const PLMemberName> plMembers();

}  // namespace qn::finance
