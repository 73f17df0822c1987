// The P/L tab of the data-entry workspace: SpreadPL (sales down to
// 税引前当期利益) and SpreadPL2 (taxes, profit, appropriation and notes),
// one column per P/L period of the working copy, the base period on the
// right. Totals are locked and follow every edit; 当期未処分利益 feeds the
// B/S of the same periods.
#pragma once

#include <functional>

#include "session/workspace_context.h"
#include "session/workspace_pl_sheet.h"

namespace qn::session {

class PlGrids {
 public:
  // Filling the grids brings the working copy's P/L and B/S totals up to date.
  explicit PlGrids(WorkspaceContext& ctx);
  PlGrids(const PlGrids&) = delete;
  PlGrids& operator=(const PlGrids&) = delete;

  PeriodGrid& SpreadPL() { return left_; }
  PeriodGrid& SpreadPL2() { return right_; }
  const PeriodGrid& SpreadPL() const { return left_; }
  const PeriodGrid& SpreadPL2() const { return right_; }

  // A simulation whose tax linkage is on: the linkage writes the base
  // period's 法人税､住民税及び事業税, so that cell is read-only.
  void setTaxLinked(bool on) { taxLinked_ = on; }
  bool taxLinked() const { return taxLinked_; }

  // After the working copy changed elsewhere (completed works copied into
  // 完成工事高, the tax linkage, a journal approval): every total again.
  void recompute();
  // Runs after every accepted edit of either grid.
  void onEdited(const std::function<void()>& listener) {
    left_.onEdited(listener);
    right_.onEdited(listener);
  }

 private:
  WorkspaceContext& ctx_;
  bool taxLinked_ = false;
  PlSheet left_;
  PlSheet right_;
};

}  // namespace qn::session
