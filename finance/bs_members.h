// The B/S figures under their member names ("p現預金" …), in the order the
// statement lists them: the name a grid, a sheet or an export knows a
// figure by, and the item of 貸借対照表 that holds it.
#pragma once

#include <span>
#include <string_view>

#include "finance/bs_accounts.h"

namespace qn::finance {

struct BSMemberName {
  std::string_view name;
  BsItem item;
};

std::span<const BSMemberName> bsMembers();

}  // namespace qn::finance
