// A demonstration company for a first look at the program: three
// twelve-month fiscal years of real data and one simulation.
#pragma once

#include <string>

#include "app/context.h"
#include "app/result.h"

namespace qn::store {

inline constexpr const char* kDemoCompany = "デモ建設株式会社";

enum class DemoFile { Created, AlreadyThere };

// Creates userDb/デモ建設株式会社.jmb when it does not exist. The file is
// built under a temporary name and moved into place when complete.
Result<DemoFile> createDemoDataFile(const AppContext& ctx, const std::string& password);

}  // namespace qn::store
