// The tax tab's figures as a read-only grid: the computation of the data
// set's tax record (base profit, add-back and deduction rows, taxable
// income, the taxes before and after credits with their rates) and, for a
// simulation whose tax is linked, what the linkage writes into the base
// period's P/L and B/S. Amounts are thousands of yen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finance/tax_mode.h"
#include "session/grid_sheet.h"
#include "session/session.h"

namespace qn::session {

class TaxView final : public GridSheet {
 public:
  TaxView(const TaxFigures& figures, finance::TaxMode mode);
  // After the tax tab computed again.
  void update(const TaxFigures& figures, finance::TaxMode mode);

  int rowCount() const override { return 1 + static_cast<int>(lines_.size()); }
  int columnCount() const override { return 3; }  // section, item, amount
  CellView cell(int row, int column) const override;
  int frozenRows() const override { return 1; }
  bool setCell(int, int, const std::string&, UserDialogs&) override { return false; }

 private:
  struct Line {
    std::string section;  // on the first line of a section
    std::string item;
    std::optional<double> amount;
    std::string_view rateMask;  // a rate in percent: its mask; empty for an amount
  };
  std::vector<Line> lines_;
};

}  // namespace qn::session
