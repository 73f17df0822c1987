// ZeiSymSpread, the year-end measures ("決算対策") of a simulation's manual
// tax variants: a head row, eleven rows captioned with the items of the
// reference list "税務の勘どころ" whose amounts the user types, and row 12
// their total, which the tab deducts from 税引前当期利益. In a mode without
// year-end measures every amount is locked and empty.
#pragma once

#include <string>

#include "session/grid_sheet.h"

namespace qn::session {

class TaxTab;

class YearEndMeasuresGrid final : public GridSheet {
 public:
  static constexpr int kLabelColumn = 0, kAmountColumn = 1;
  static constexpr int kTotalRow = 12;

  explicit YearEndMeasuresGrid(TaxTab& tab) : tab_(tab) {}

  int rowCount() const override { return kTotalRow + 1; }
  int columnCount() const override { return 2; }
  CellView cell(int row, int column) const override;
  int frozenRows() const override { return 1; }
  bool setCell(int row, int column, const std::string& text, UserDialogs& dialogs) override;

 private:
  TaxTab& tab_;
};

}  // namespace qn::session
