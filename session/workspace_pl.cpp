/*
 * Owns the two P/L grids, which share the flag that locks the base period's tax cell, and reruns
 * the statement totals over the whole working copy.
 */
#include "session/workspace_pl.h"

#include <vector>

#include "finance/statement_totals.h"

namespace qn::session {

PlGrids::PlGrids(WorkspaceContext& ctx)
    : ctx_(ctx),
      left_(ctx, std::vector<PlRow>(plLeftRows().begin(), plLeftRows().end()), taxLinked_),
      right_(ctx, plRightRows(ctx.app.testCode), taxLinked_) {
  recompute();
}

void PlGrids::recompute() {
  finance::recomputeStatements(ctx_.ds);
}

}  // namespace qn::session
