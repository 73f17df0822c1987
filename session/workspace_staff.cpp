/*
 * Shows the work types' technical-staff counts as a grid and writes edits back into the working
 * copy's work-type records. periods caps the staff periods at two and at the work-type records
 * present; columnOf and cell map between columns and (period, grade) in opposite directions, with
 * the base period in the rightmost group. setCell checks that the row is editable, validates the
 * count, writes it and copies it to the row's sub-entries before calling the edit callback.
 * enterRow keeps the highlighted row that cell colours.
 */
#include "session/workspace_staff.h"

#include <algorithm>

#include "app/rounding.h"
#include "app/values.h"
#include "keishin/work_types.h"

namespace qn::session {
namespace {

// Grades per period, in column order: 1級, 2級, その他.
constexpr int kGrades = 3;
// Staff counts are kept for this many periods, whatever the completed-works
// history holds.
constexpr int kStaffPeriods = 2;

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

}  // namespace

StaffGrid::StaffGrid(WorkspaceContext& ctx, std::function<void()> edited)
    : ctx_(ctx), edited_(std::move(edited)) {}

int StaffGrid::periods() const {
  // With one work-type record only one staff period shows; with none the grid has no count
  // columns.
  return std::min(kStaffPeriods, static_cast<int>(ctx_.ds.workTypes.size()));
}

int StaffGrid::rowCount() const {
  return kFirstWorkTypeRow + keishin::kWorkTypeCount;
}

int StaffGrid::columnCount() const {
  return kFirstCountColumn + kGrades * periods();
}

int StaffGrid::columnOf(int period, int grade) const {
  // The base period goes right: with two periods, period 0 grade 0 is column 3 + 3 × 1 + 0 = 6 and
  // period 1 grade 0 is column 3.
  return kFirstCountColumn + kGrades * (periods() - 1 - period) + grade;
}

std::vector<CellSpan> StaffGrid::spans() const {
  std::vector<CellSpan> out;
  // One head-row span of three columns per period, over its grade captions.
  for (int p = periods() - 1; p >= 0; --p) out.push_back({0, columnOf(p, 0), 1, kGrades});
  return out;
}

// Only a work type applied for takes counts; a sub-entry shares its
// parent's staff and is never typed into.
bool StaffGrid::editableRow(int workType) const {
  // Whether a work type is applied for is always read from the base period's record, whichever
  // period's column is edited.
  if (ctx_.ds.workTypes.empty() || keishin::isSubEntry(workType)) return false;
  return ctx_.ds.workTypes.front().permits.申請[at(workType)] != 0;
}

std::int16_t* StaffGrid::count(int period, int grade, int workType) const {
  store::StaffRecord& s = ctx_.ds.workTypes[at(period)].staff;
  // Any grade other than 0 and 1 selects その他.
  auto& grades = grade == 0 ? s.一級 : grade == 1 ? s.二級 : s.その他;
  return &grades[at(workType)];
}

CellView StaffGrid::cell(int row, int column) const {
  const int c = column - kFirstCountColumn;
  // Inverse of columnOf: column 7 gives c = 4, so period 2 − 1 − 1 = 0 and grade 1 (2級); columns
  // left of the counts get period -1 and grade -1.
  const int period = c >= 0 && c < kGrades * periods() ? periods() - 1 - c / kGrades : -1;
  const int grade = c >= 0 ? c % kGrades : -1;
  if (row == 0)
    return period >= 0 && grade == 0 ? headingCell(periodLabelBasisDate(period + 1))
                                     : headingCell("");
  if (row == 1) {
    static const char* const kCaptions[] = {"業種コード", "建設工事の種類", "申請"};
    static const char* const kGradeCaptions[] = {"１級", "２級", "その他"};
    if (column < kFirstCountColumn) return headingCell(kCaptions[column]);
    return period >= 0 ? headingCell(kGradeCaptions[grade]) : CellView{};
  }
  const int i = row - kFirstWorkTypeRow;
  if (i < 0 || i >= keishin::kWorkTypeCount || column < 0) return {};
  if (column == kCodeColumn) return textCell(std::string(keishin::workTypeCode(i)));
  if (column == kNameColumn) return textCell(std::string(keishin::workTypeLongName(i)));
  if (ctx_.ds.workTypes.empty()) return {};
  const bool lit = row == highlighted_;
  if (column == kAppliedColumn) {
    CellView v;
    v.text = ctx_.ds.workTypes.front().permits.申請[at(i)] != 0 ? "申請" : "";
    if (lit) v.background = kHighlightColour;
    return v;
  }
  // Columns past the last count group show nothing.
  if (period < 0) return {};
  CellView v;
  v.text = formatNumber(*count(period, grade, i), "###0");
  v.numeric = true;
  v.editable = editableRow(i);
  // The highlight colour takes precedence over the locked colour.
  if (lit)
    v.background = kHighlightColour;
  else if (!v.editable)
    v.background = kLockedColour;
  return v;
}

void StaffGrid::enterRow(int row) {
  const bool workTypeRow = row >= kFirstWorkTypeRow && row < rowCount();
  highlighted_ = workTypeRow ? row : -1;
}

bool StaffGrid::setCell(int row, int column, const std::string& text, UserDialogs&) {
  const int i = row - kFirstWorkTypeRow;
  const int c = column - kFirstCountColumn;
  if (i < 0 || i >= keishin::kWorkTypeCount || c < 0 || c >= kGrades * periods()) return false;
  // The row is highlighted before the editable check, so even a refused edit moves the highlight.
  enterRow(row);
  if (!editableRow(i)) return false;
  const std::string_view t = trimBlanks(text);
  double v = 0;
  // A blank cell stores 0; otherwise the rounded value must lie in 0 … 9999, which fits the
  // int16_t it is written to.
  if (!t.empty()) {
    const NumberCheck check = validateNumber(t);
    if (!check.valid) return false;
    v = maskRound(check.value);
    if (v < 0 || v > kMaxCount) return false;
  }
  const int period = periods() - 1 - c / kGrades;
  const int grade = c % kGrades;
  *count(period, grade, i) = static_cast<std::int16_t>(v);
  // Sub-entry rows are locked by editableRow, so they follow their parent's count through this
  // copy.
  for (const store::WorkTypePair& p : store::kWorkTypeSubEntries)
    if (p.parent == i) *count(period, grade, p.sub) = static_cast<std::int16_t>(v);
  if (edited_) edited_();
  return true;
}

}  // namespace qn::session
