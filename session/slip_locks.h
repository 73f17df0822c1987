// The P/L and B/S cells the approved journal slips of a simulation wrote.
// The workspace keeps them locked, so that a figure a slip posted changes
// only through another slip (a reversal restores exactly what it moved).
#pragma once

#include <algorithm>
#include <vector>

#include "store/records.h"

namespace qn::session {

struct SlipLocks {
  std::vector<double store::PLRecord::*> basePl, previousPl;
  std::vector<double store::BSRecord::*> baseBs;

  // Period 0 is the base period, 1 the one before it.
  bool pl(double store::PLRecord::*column, int period) const {
    const auto& cells = period == 0 ? basePl : previousPl;
    return period <= 1 && column && std::find(cells.begin(), cells.end(), column) != cells.end();
  }
  bool bs(double store::BSRecord::*column, int period) const {
    return period == 0 && column && std::find(baseBs.begin(), baseBs.end(), column) != baseBs.end();
  }
  bool empty() const { return basePl.empty() && previousPl.empty() && baseBs.empty(); }
};

}  // namespace qn::session
