// One of the two B/S grids over the working copy's B/S records. An edit
// writes the record and recomputes its totals with the statement model;
// 当期未処分利益 is the P/L's and is not typed here.
#pragma once

#include <span>

#include "session/workspace_bs_rows.h"
#include "session/workspace_context.h"
#include "session/workspace_pl_bs_grid.h"

namespace qn::session {

inline constexpr std::string_view kBsInputTitle = "貸借対照表の入力";
inline constexpr std::string_view kNotPositiveMessage = "ゼロ以下を設定して下さい。";

class BsSheet final : public PeriodGrid {
 public:
  BsSheet(WorkspaceContext& ctx, std::span<const BsRow> rows) : ctx_(ctx), rows_(rows) {}

 protected:
  int periodCount() const override { return static_cast<int>(ctx_.ds.bs.size()); }
  int bodyRows() const override { return static_cast<int>(rows_.size()); }
  std::string_view label(int body) const override { return rows_[body].label; }
  StatementRowKind kind(int body) const override { return rows_[body].kind; }
  double amount(int body, int period) const override;
  bool lockedInput(int body, int period) const override {
    return ctx_.slipLocks.bs(rows_[body].column, period);
  }
  // A positive allowance or 自己株式 is kept, with a reminder of the sign.
  bool store(int body, int period, double value, UserDialogs& dialogs) override;

 private:
  WorkspaceContext& ctx_;
  std::span<const BsRow> rows_;
};

}  // namespace qn::session
