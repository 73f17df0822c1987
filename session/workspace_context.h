// What every tab of the data-entry workspace works on: the working copy of
// the open data set and the switches that decide how its figures link.
#pragma once

#include "app/context.h"
#include "session/slip_locks.h"
#include "store/dataset.h"

namespace qn::session {

struct WorkspaceContext {
  store::DataSet& ds;     // the working copy; a save or a commit hands it on
  const AppContext& app;  // lookup lists, the extended item set (testCode)
  bool simulation = false;
  // The completed-works totals feed the P/L 完成工事高 of the same periods
  // (the option of the data kind shown); those P/L cells are then locked.
  bool worksLinkage = false;
  // The cells the simulation's approved slips wrote: locked for typing.
  SlipLocks slipLocks{};
};

}  // namespace qn::session
