// A working copy with P/L, B/S and completed-works periods for the tests of
// the statement grids, and short ways to type into a row by its caption.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/context.h"
#include "session/workspace_context.h"
#include "session/workspace_pl_bs_grid.h"
#include "store/dataset.h"
#include "support/scripted_dialogs.h"

namespace qn::session::testing {

struct StatementsFixture {
  AppContext app;
  store::DataSet ds;
  qn::testing::ScriptedDialogs dialogs;
  WorkspaceContext ctx{ds, app};

  explicit StatementsFixture(int plPeriods = 3, int bsPeriods = 2, int worksPeriods = 3) {
    ds.pl.resize(plPeriods);
    ds.bs.resize(bsPeriods);
    ds.workTypes.resize(worksPeriods);
  }
};

// The first of the grids that has a row of that caption.
inline PeriodGrid& gridOf(std::initializer_list<PeriodGrid*> grids, std::string_view label) {
  for (PeriodGrid* g : grids) {
    if (g->rowOf(label) >= 1) return *g;
  }
  ADD_FAILURE() << "no row " << label;
  return **grids.begin();
}

// Period 0 is the base period.
inline bool type(PeriodGrid& g, std::string_view label, int period, const std::string& text,
                 UserDialogs& dialogs) {
  return g.setCell(g.rowOf(label), g.columnOfPeriod(period), text, dialogs);
}

inline CellView cellOf(const PeriodGrid& g, std::string_view label, int period) {
  return g.cell(g.rowOf(label), g.columnOfPeriod(period));
}

}  // namespace qn::session::testing
