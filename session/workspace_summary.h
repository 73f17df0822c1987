// The summary grid of the keishin result tab (vaSpreadKeisinSamary): the
// current scores of the best work type beside the two column groups the user
// types a proposal into ("ケルダ私案" and "貴社のご決断"). Nothing computes
// the proposal; a new result empties it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "keishin/keishin.h"
#include "session/grid_sheet.h"

namespace qn::session {

class KeishinSummaryGrid final : public GridSheet {
 public:
  static constexpr int kColumns = 14;
  static constexpr int kHeadRows = 2;
  static constexpr int kBodyRows = 6;  // X1, X2, Y, Z, W, P

  KeishinSummaryGrid();

  int rowCount() const override { return kHeadRows + kBodyRows; }
  int columnCount() const override { return kColumns; }
  CellView cell(int row, int column) const override;
  std::vector<CellSpan> spans() const override;
  int frozenRows() const override { return kHeadRows; }
  // Columns 7 and 11 (from 1) take text, 8–10 and 12–14 numbers; a text
  // that is no number is refused, an empty one clears the cell.
  bool setCell(int row, int column, const std::string& text, UserDialogs& dialogs) override;

  // After every keishin computation shown: the work type of the largest P
  // (the first of equal ones; その他, always last, is not a candidate unless
  // it is the only one) gives X1, Z and P, the result X2, Y and W; the
  // proposal columns are emptied.
  void fill(const keishin::KeishinResult& result);

 private:
  // Body cells from column 5 (index 4) on, shown as stored.
  std::array<std::array<std::string, kColumns>, kBodyRows> body_{};
};

}  // namespace qn::session
