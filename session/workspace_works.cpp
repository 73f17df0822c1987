/*
 * Shows and edits the completed-works grid over the working copy's work-type records, one record
 * per period. Periods run right to left, so record 0, the base period, sits in the rightmost
 * column. The permit and applied flags live only in the first record and are edited through
 * setPermit, which repeats each edit on a parent's sub-entry. Amounts are edited per period and
 * rounded. With the linkage on and a period total changed, every period's total is copied into the
 * P/L 完成工事高. Each accepted edit then calls the edited callback.
 */
#include "session/workspace_works.h"

#include <algorithm>
#include <cmath>

#include "app/rounding.h"
#include "app/values.h"
#include "keishin/work_types.h"
#include "session/form_values.h"

namespace qn::session {
namespace {

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

// The sub-entry that follows a parent work type; -1 for any other.
int subEntryOf(int workType) {
  for (const store::WorkTypePair& p : store::kWorkTypeSubEntries)
    if (p.parent == workType) return p.sub;
  return -1;
}

CellView amount(double v, bool editable, std::optional<Rgb> background) {
  CellView c;
  c.text = formatNumber(v, kAmountMask);
  c.numeric = true;
  c.negative = v < 0;
  c.editable = editable;
  c.background = background;
  return c;
}

// The permit kind and the applied flag as the cells show them.
std::string permitText(int v) {
  // Any stored value other than 1 or 2 shows as " 0".
  return v == 1 ? " 1" : v == 2 ? " 2" : " 0";
}
// Any non-zero value shows as " 9".
std::string appliedText(int v) {
  return v != 0 ? " 9" : " 0";
}

}  // namespace

CompletedWorksGrid::CompletedWorksGrid(WorkspaceContext& ctx, std::function<void()> edited)
    : ctx_(ctx), edited_(std::move(edited)) {}

int CompletedWorksGrid::periods() const {
  return static_cast<int>(ctx_.ds.workTypes.size());
}

int CompletedWorksGrid::columnCount() const {
  return kFirstAmountColumn + periods();
}

int CompletedWorksGrid::columnOfPeriod(int period) const {
  // With three periods: period 0 is column 6 and period 2 is column 4.
  return kFirstAmountColumn + periods() - 1 - period;
}

int CompletedWorksGrid::periodOfColumn(int column) const {
  // With three periods, column 7 gives p = -1, and column 3 gives p = 3 but fails the column test;
  // both return -1.
  const int p = periods() - 1 - (column - kFirstAmountColumn);
  return column >= kFirstAmountColumn && p >= 0 ? p : -1;
}

// Real data takes amounts only for the work types applied for; a
// simulation's amounts are always open.
bool CompletedWorksGrid::amountsLocked(int workType) const {
  // A simulation, or a data set with no records, leaves every amount open.
  if (ctx_.simulation || ctx_.ds.workTypes.empty()) return false;
  return ctx_.ds.workTypes.front().permits.申請[at(workType)] == 0;
}

CellView CompletedWorksGrid::cell(int row, int column) const {
  const int period = periodOfColumn(column);
  if (row == kHeadRow) {
    switch (column) {
      case kCodeColumn:
        return headingCell("業種\r\nコード");
      case kNameColumn:
        return headingCell("建設工事の種類");
      case kPermitColumn:
        return headingCell("許可");
      case kAppliedColumn:
        return headingCell("申請");
      default:
        // Period k is headed with label k + 1.
        return period < 0 ? CellView{} : headingCell(periodLabel2Line(period + 1));
    }
  }
  if (row == kTotalRow) {
    if (column == kNameColumn) return textCell(std::string(keishin::kWorkTypeTotalRow));
    if (period < 0) return {};
    // Each period's total is derived from its amounts and never editable.
    return amount(keishin::totalCompletedWorks(ctx_.ds.workTypes[at(period)].works), false,
                  std::nullopt);
  }
  const int i = row - kFirstWorkTypeRow;
  if (i < 0 || i >= keishin::kWorkTypeCount) return {};
  // On the highlighted row, the highlight replaces the locked grey on amount cells.
  const bool lit = row == highlighted_;
  const std::optional<Rgb> light = lit ? std::optional<Rgb>(kHighlightColour) : std::nullopt;
  if (column == kCodeColumn) return textCell(std::string(keishin::workTypeCode(i)));
  if (column == kNameColumn) return textCell(std::string(keishin::workTypeLongName(i)));
  // Without records, only the code and name cells show anything.
  if (ctx_.ds.workTypes.empty()) return {};
  const store::PermitRecord& permits = ctx_.ds.workTypes.front().permits;
  if (column == kPermitColumn || column == kAppliedColumn) {
    const int v = column == kPermitColumn ? permits.許可[at(i)] : permits.申請[at(i)];
    CellView c = textCell(column == kPermitColumn ? permitText(v) : appliedText(v));
    // Permit and applied cells are editable in real data and simulations alike.
    c.editable = true;
    c.background = light;
    return c;
  }
  if (period < 0) return {};
  const bool locked = amountsLocked(i);
  return amount(ctx_.ds.workTypes[at(period)].works.amounts[at(i)], !locked,
                lit      ? light
                : locked ? std::optional<Rgb>(kLockedColour)
                         : std::nullopt);
}

void CompletedWorksGrid::enterRow(int row) {
  const bool workTypeRow = row >= kFirstWorkTypeRow && row < kTotalRow;
  // Entering the head or total row clears the highlight.
  highlighted_ = workTypeRow ? row : -1;
}

void CompletedWorksGrid::setPermit(int workType, int column, const std::string& text) {
  const std::string_view t = trimBlanks(text);
  // This needs at least one work-type record, which setCell checks before calling.
  store::PermitRecord& permits = ctx_.ds.workTypes.front().permits;
  // Anything but the listed values becomes " 0".
  if (column == kPermitColumn)
    permits.許可[at(workType)] = t == "1" ? 1 : t == "2" ? 2 : 0;
  else if (t != "9")
    permits.申請[at(workType)] = 0;
  else if (permits.申請[at(workType)] == 0)
    // Any stored non-zero value means applied (files from elsewhere hold 1):
    // one already applied keeps its value.
    permits.申請[at(workType)] = 9;
  // A parent's permit is its sub-entry's.
  if (const int sub = subEntryOf(workType); sub >= 0) setPermit(sub, column, text);
}

bool CompletedWorksGrid::setCell(int row, int column, const std::string& text, UserDialogs&) {
  const int i = row - kFirstWorkTypeRow;
  // Rows outside the work types, and data sets without records, take no input.
  if (i < 0 || i >= keishin::kWorkTypeCount || ctx_.ds.workTypes.empty()) return false;
  // Editing a cell also highlights its row.
  enterRow(row);
  if (column == kPermitColumn || column == kAppliedColumn) {
    setPermit(i, column, text);
    if (edited_) edited_();
    return true;
  }
  const int period = periodOfColumn(column);
  // Columns outside the periods and amounts locked for real data are rejected.
  if (period < 0 || amountsLocked(i)) return false;
  const std::string_view t = trimBlanks(text);
  double v = 0;
  if (!t.empty()) {
    const NumberCheck check = validateNumber(t);
    // Input that fails validation or exceeds kInputLimit in magnitude is rejected without changing
    // the record.
    if (!check.valid || std::fabs(check.value) > kInputLimit) return false;
    v = maskRound(check.value);  // the cells hold whole thousands of yen
  }
  store::CompletedWorksRecord& works = ctx_.ds.workTypes[at(period)].works;
  // The linkage runs only when the period total changed, so retyping the same value leaves the P/L
  // alone.
  const double before = keishin::totalCompletedWorks(works);
  works.amounts[at(i)] = v;
  if (ctx_.worksLinkage && keishin::totalCompletedWorks(works) != before) linkTotals();
  if (edited_) edited_();
  return true;
}

// Each period's total goes into the P/L 完成工事高 of the same period, the
// base period into the base period.
void CompletedWorksGrid::linkTotals() {
  // Only periods present in both lists are copied; any extra work-type or P/L periods are left as
  // they are.
  const std::size_t n = std::min(ctx_.ds.workTypes.size(), ctx_.ds.pl.size());
  for (std::size_t k = 0; k < n; ++k)
    ctx_.ds.pl[k].完成工事高 = keishin::totalCompletedWorks(ctx_.ds.workTypes[k].works);
  // The listener runs after the copy, so the P/L can recompute its own totals from the new 完成工事高.
  if (plLinked_) plLinked_();
}

}  // namespace qn::session
