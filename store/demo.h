// A demonstration company for a first look at the program: three
// twelve-month fiscal years of real data and one simulation.
#pragma once

#include <string>

#include "app/context.h"

namespace qn::store {

inline constexpr const char* kDemoCompany = "デモ建設株式会社";

struct DemoResult {
  bool ok = false;
  bool created = false;  // false when the file was already there
  std::string error;
};

// Creates userDb/デモ建設株式会社.jmb when it does not exist. The file is
// built under a temporary name and moved into place when complete.
DemoResult createDemoDataFile(const AppContext& ctx, const std::string& password);

}  // namespace qn::store
