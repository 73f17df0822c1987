// Short spellings of stored values for row fixtures.
#pragma once

#include <cstdint>
#include <string>

#include "store/value.h"

namespace qn::testing {

inline store::Value S(const std::string& s) { return store::Value(s); }
inline store::Value I(std::int64_t n) { return store::Value(n); }

}  // namespace qn::testing
