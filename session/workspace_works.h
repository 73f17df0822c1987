// The completed-works grid of the data-entry workspace (SpreadKankoudaka):
// a head row, one row per work type with its code, permit kind, applied
// flag and the amounts of every completed-works period (oldest on the
// left), and the totals row.
#pragma once

#include <functional>
#include <string>

#include "session/grid_sheet.h"
#include "session/workspace_context.h"

namespace qn::session {

class CompletedWorksGrid final : public GridSheet {
 public:
  static constexpr int kCodeColumn = 0;
  static constexpr int kNameColumn = 1;
  static constexpr int kPermitColumn = 2;   // 許可: " 0" none, " 1" 般, " 2" 特
  static constexpr int kAppliedColumn = 3;  // 申請: " 9" applied, " 0" not
  static constexpr int kFirstAmountColumn = 4;
  static constexpr int kHeadRow = 0;
  static constexpr int kFirstWorkTypeRow = 1;  // work type i is row 1 + i
  static constexpr int kTotalRow = 33;

  // `edited` is called after every accepted edit.
  explicit CompletedWorksGrid(WorkspaceContext& ctx, std::function<void()> edited = {});

  int rowCount() const override { return kTotalRow + 1; }

  int labelColumn() const override { return kNameColumn; }

  int firstPeriodColumn() const override { return kFirstAmountColumn; }
  int columnCount() const override;
  CellView cell(int row, int column) const override;
  int frozenRows() const override { return 1; }
  int frozenColumns() const override { return 2; }
  bool setCell(int row, int column, const std::string& text, UserDialogs& dialogs) override;
  void enterRow(int row) override;

  // The highlighted row; -1 when none.
  int highlightedRow() const { return highlighted_; }
  // The column of work-type record `period` (0 = the base period, rightmost).
  int columnOfPeriod(int period) const;
  // With the linkage on, an amount edit has just written the totals into the
  // P/L 完成工事高 of the same periods: the P/L's own totals follow from there.
  void onPLLinked(std::function<void()> listener) { plLinked_ = std::move(listener); }

 private:
  int periods() const;
  int periodOfColumn(int column) const;  // -1 outside the amount columns
  bool amountsLocked(int workType) const;
  void setPermit(int workType, int column, const std::string& text);
  void linkTotals();

  WorkspaceContext& ctx_;
  std::function<void()> edited_;
  std::function<void()> plLinked_;
  int highlighted_ = -1;
};

}  // namespace qn::session
