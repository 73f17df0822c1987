// What the P/L and B/S grids of the workspace share: a head row of period
// labels, a caption column, and one amount column per stored period, the
// oldest on the left and the base period (record 0) on the right. Amounts
// are thousands of yen; what a row is and what an edit does is the
// statement's own (PlSheet, BsSheet).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/values.h"
#include "session/grid_sheet.h"

namespace qn::session {

enum class StatementRowKind {
  Input,     // typed by the user
  Computed,  // a total the statement model computes; locked
  Linked,    // filled from another statement; locked
  Heading,   // a caption across the row, no amounts
  Blank,     // an empty row of the sheet's layout
};


// A typed amount: an empty cell is 0; text that is no number, or a number
// beyond kInputLimit, is refused (nothing).
std::optional<double> readCellAmount(std::string_view text);

// An amount as a cell shows it: separators, whole thousands, red below 0.
CellView amountCell(double value, bool locked);

class PeriodGrid : public GridSheet {
 public:
  int rowCount() const override { return 1 + bodyRows(); }
  int columnCount() const override { return 1 + periodCount(); }
  CellView cell(int row, int column) const override;
  int frozenRows() const override { return 1; }
  int frozenColumns() const override { return 1; }
  int labelColumn() const override { return 0; }
  int firstPeriodColumn() const override { return 1; }
  bool setCell(int row, int column, const std::string& text, UserDialogs& dialogs) override;

  // The record index (0 = the base period) an amount column shows; −1 for
  // the caption column or a column out of range.
  int periodOfColumn(int column) const;
  int columnOfPeriod(int period) const { return periodCount() - period; }
  // The grid row of that caption; −1 when there is none.
  int rowOf(std::string_view caption) const;
  // Runs after every accepted edit, once the statement has recomputed its
  // own totals (the owner reruns what stands on the statements).
  void onEdited(std::function<void()> listener) { edited_ = std::move(listener); }

 protected:
  virtual int periodCount() const = 0;
  virtual int bodyRows() const = 0;
  // Body rows count from 0 (grid row 1).
  virtual std::string_view label(int body) const = 0;
  virtual StatementRowKind kind(int body) const = 0;
  virtual double amount(int body, int period) const = 0;
  // Computed and linked rows are always locked; a statement may lock more.
  virtual bool lockedInput(int /*body*/, int /*period*/) const { return false; }
  // Writes an accepted amount and recomputes what follows from it. False
  // when the statement refuses the value.
  virtual bool store(int body, int period, double value, UserDialogs& dialogs) = 0;

 private:
  bool locked(int body, int period) const;
  std::function<void()> edited_;
};

}  // namespace qn::session
