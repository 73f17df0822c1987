// The technical-staff grid of the data-entry workspace (SpreadGijhuin): two
// head rows (the period labels over their three grades, then the column
// captions), then one row per work type with its code, "申請" when it is
// applied for, and the counts of 1級, 2級 and その他 of the two staff
// periods, the older on the left.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "session/grid_sheet.h"
#include "session/workspace_context.h"

namespace qn::session {

class StaffGrid final : public GridSheet {
 public:
  static constexpr int kCodeColumn = 0;
  static constexpr int kNameColumn = 1;
  static constexpr int kAppliedColumn = 2;
  static constexpr int kFirstCountColumn = 3;  // three grades per period
  static constexpr int kFirstWorkTypeRow = 2;  // work type i is row 2 + i
  static constexpr int kMaxCount = 9999;

  // `edited` is called after every accepted edit.
  explicit StaffGrid(WorkspaceContext& ctx, std::function<void()> edited = {});

  int rowCount() const override;

  int labelColumn() const override { return kNameColumn; }

  int firstPeriodColumn() const override { return kFirstCountColumn; }
  int columnCount() const override;
  CellView cell(int row, int column) const override;
  std::vector<CellSpan> spans() const override;
  int frozenRows() const override { return 2; }
  int frozenColumns() const override { return 2; }
  // Counts 0 … 9999 in the rows of applied work types; a parent's count is
  // copied to its sub-entry's row.
  bool setCell(int row, int column, const std::string& text, UserDialogs& dialogs) override;
  void enterRow(int row) override;

  int highlightedRow() const { return highlighted_; }
  // The column of a count of work-type record `period` (0 = the base
  // period) and grade (0 1級, 1 2級, 2 その他).
  int columnOf(int period, int grade) const;

 private:
  int periods() const;
  bool editableRow(int workType) const;
  std::int16_t* count(int period, int grade, int workType) const;

  WorkspaceContext& ctx_;
  std::function<void()> edited_;
  int highlighted_ = -1;
};

}  // namespace qn::session
