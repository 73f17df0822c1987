/*
 * Serves the year-end measures grid from the tab. Row r (1–11) shows the label and amount of
 * measure r - 1, and row 12 shows the total. When the mode has no measures record, the amount
 * cells are locked and empty. Typing in rows 1–11 of the amount column goes to setYearEndMeasure,
 * which also stores the total and reruns the computation.
 */
#include "session/workspace_taxtab_measures.h"

#include <array>
#include <string_view>

#include "session/workspace_pl_bs_grid.h"
#include "session/workspace_taxtab.h"

namespace qn::session {

CellView YearEndMeasuresGrid::cell(int row, int column) const {
  CellView c;
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return c;
  if (row == 0) {
    static constexpr std::array<std::string_view, 2> kHeads = {"決算対策", "(単位：千円)"};
    c.heading = true;
    c.text = std::string(kHeads[static_cast<std::size_t>(column)]);
    return c;
  }
  if (column == kLabelColumn) {
    c.text =
        row == kTotalRow ? "合計" : tab_.yearEndMeasureLabel(static_cast<std::size_t>(row - 1));
    return c;
  }
  const store::TaxTipsRecord* tips = tab_.yearEndMeasures();
  if (tips == nullptr) {
    // Not this mode's: nothing to show or type.
    c.background = kLockedColour;
    return c;
  }
  // The total is recomputed from the record on each read and is never typed.
  if (row == kTotalRow) return amountCell(tab_.yearEndMeasuresTotal(), true);
  return amountCell(tips->amounts[static_cast<std::size_t>(row - 1)], false);
}

bool YearEndMeasuresGrid::setCell(int row, int column, const std::string& text,
                                  UserDialogs& /*dialogs*/) {
  // Labels, the head and the total row refuse input. setYearEndMeasure also refuses it when the
  // mode has no measures.
  if (column != kAmountColumn || row < 1 || row >= kTotalRow) return false;
  const std::optional<double> value = readCellAmount(text);
  return value && tab_.setYearEndMeasure(static_cast<std::size_t>(row - 1), *value);
}

}  // namespace qn::session
