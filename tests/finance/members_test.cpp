#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "finance/bs_members.h"
#include "finance/pl_members.h"

namespace qn::finance {
namespace {

// A name listed twice, or two names on one figure, would export one figure
// under the wrong name; the tables are long enough for such a slip.
TEST(StatementMembers, EachNameAndEachFigureOnce) {
  std::set<std::string_view> names;
  // Members have no order, only equality.
  std::vector<PLMember> plFigures;
  for (const auto& [name, member] : plMembers()) {
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(std::count(plFigures.begin(), plFigures.end(), member), 0) << name;
    plFigures.push_back(member);
  }
  std::set<BsItem> bsFigures;
  for (const auto& [name, item] : bsMembers()) {
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_TRUE(bsFigures.insert(item).second) << name;
  }
}

}  // namespace
}  // namespace qn::finance
