// SpreadZeiBethu, the tax tab's main grid: a head row, then row 1 the base
// profit, 2 the non-deductible entertainment, 3–9 add-back rows 2–8, 10–15
// deduction rows 1–6, 16 課税所得, 18–21 the taxes before credits and 22
// their rate, 24–27 the credits and 28 their total (17 and 23 are empty).
// Columns: the section caption, the item (the label of an item row) and
// the amount. What may be typed follows the tab's mode; everything else is
// locked.
#pragma once

#include <string>
#include <vector>

#include "session/grid_sheet.h"

namespace qn::session {

class TaxTab;

class TaxGrid final : public GridSheet {
 public:
  static constexpr int kSectionColumn = 0, kLabelColumn = 1, kAmountColumn = 2;
  // Rows as the tab lays them out (row 0 is the head).
  static constexpr int kBaseProfitRow = 1, kEntertainmentRow = 2;
  static constexpr int kFirstAddBackRow = 3, kFirstDeductionRow = 10;
  static constexpr int kTaxableIncomeRow = 16;
  static constexpr int kCorporateTaxRow = 18, kEnterpriseTaxRow = 19, kInhabitantTaxRow = 20;
  static constexpr int kTaxTotalRow = 21, kRateRow = 22;
  static constexpr int kFirstCreditRow = 24, kCreditTotalRow = 28;

  explicit TaxGrid(TaxTab& tab) : tab_(tab) {}

  int rowCount() const override { return kCreditTotalRow + 1; }
  int columnCount() const override { return 3; }
  CellView cell(int row, int column) const override;
  int frozenRows() const override { return 1; }
  bool setCell(int row, int column, const std::string& text, UserDialogs& dialogs) override;

  // The list a label cell offers (the add-back or deduction labels); empty
  // for a cell that offers none, or cannot be edited in this mode.
  const std::vector<std::string>& choices(int row, int column) const;
  std::vector<std::string> cellChoices(int row, int column) const override {
    return choices(row, column);
  }

 private:
  bool editable(int row, int column) const;

  TaxTab& tab_;
};

}  // namespace qn::session
