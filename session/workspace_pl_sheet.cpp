#include "session/workspace_pl_sheet.h"

#include "finance/statement_totals.h"

namespace qn::session {

PlSheet::PlSheet(WorkspaceContext& ctx, std::vector<PlRow> rows, const bool& taxLinked)
    : ctx_(ctx), rows_(std::move(rows)), taxLinked_(taxLinked) {}

int PlSheet::periodCount() const {
  return static_cast<int>(ctx_.ds.pl.size());
}

double PlSheet::amount(int body, int period) const {
  const PlRow& row = rows_[body];
  return row.column == nullptr ? 0 : ctx_.ds.pl[period].*row.column;
}

bool PlSheet::lockedInput(int body, int period) const {
  const PlRow& row = rows_[body];
  if (ctx_.slipLocks.pl(row.column, period)) return true;
  // The completed-works totals of the same period are copied here.
  if (row.column == &store::PLRecord::完成工事高) {
    return ctx_.worksLinkage && period < static_cast<int>(ctx_.ds.workTypes.size());
  }
  if (row.column == &store::PLRecord::法人税住民税及び事業税) return taxLinked_ && period == 0;
  return false;
}

bool PlSheet::store(int body, int period, double value, UserDialogs& /*dialogs*/) {
  ctx_.ds.pl[period].*rows_[body].column = value;
  // 当期利益 and what follows it move in every period a tax or profit
  // figure can reach; recomputing all periods keeps the rule simple.
  finance::recomputeStatements(ctx_.ds);
  return true;
}

}  // namespace qn::session
