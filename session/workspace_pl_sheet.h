// One of the two P/L grids over the working copy's P/L records. An edit
// writes the record and recomputes every period's totals with the statement
// model, and the B/S 当期未処分利益 that follows them.
#pragma once

#include <vector>

#include "session/workspace_context.h"
#include "session/workspace_pl_bs_grid.h"
#include "session/workspace_pl_rows.h"

namespace qn::session {

class PlSheet final : public PeriodGrid {
 public:
  // `taxLinked`: the base period's 法人税､住民税及び事業税 is the tax
  // linkage's, not the user's (owned by PlGrids, which outlives the sheet).
  PlSheet(WorkspaceContext& ctx, std::vector<PlRow> rows, const bool& taxLinked);

 protected:
  int periodCount() const override;
  int bodyRows() const override { return static_cast<int>(rows_.size()); }
  std::string_view label(int body) const override { return rows_[body].label; }
  StatementRowKind kind(int body) const override { return rows_[body].kind; }
  double amount(int body, int period) const override;
  bool lockedInput(int body, int period) const override;
  bool store(int body, int period, double value, UserDialogs& dialogs) override;

 private:
  WorkspaceContext& ctx_;
  std::vector<PlRow> rows_;
  const bool& taxLinked_;
};

}  // namespace qn::session
