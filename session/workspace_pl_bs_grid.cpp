/*
 * Lays out a statement as a period grid: row 0 heads the periods, column 0 holds the captions, and
 * every other cell is an amount that the subclass supplies, locks or stores. setCell checks the
 * kind, then the lock, then parses the text and stores it, and it calls the edited listener only
 * after the statement has accepted the value.
 */
#include "session/workspace_pl_bs_grid.h"

#include <cmath>

#include "app/values.h"

namespace qn::session {

namespace {
constexpr std::string_view kUnitCaption = "(単位：千円)";

// Cells break their lines with "\n" alone.
std::string withNewlines(std::string text) {
  // The search resumes at the same position, because erasing the '\r' moves the following '\n'
  // there.
  for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

}  // namespace

std::optional<double> readCellAmount(std::string_view text) {
  const std::string_view trimmed = trimBlanks(text);
  if (trimmed.empty()) return 0.0;
  const NumberCheck n = validateNumber(trimmed);
  // The bound applies to the absolute value, so negative amounts are limited the same way as
  // positive ones.
  if (!n.valid || std::fabs(n.value) > kInputLimit) return std::nullopt;
  return n.value;
}

CellView amountCell(double value, bool locked) {
  CellView c;
  c.text = formatNumber(value, kAmountMask);
  c.numeric = true;
  // What shows as 0 is not red, whatever its sign before rounding.
  c.negative = c.text.starts_with('-');
  c.editable = !locked;
  if (locked) c.background = kLockedColour;
  return c;
}

int PeriodGrid::periodOfColumn(int column) const {
  if (column < 1 || column > periodCount()) return -1;
  // Example with 5 periods: column 1 is record 4, the oldest, and column 5 is record 0, the base
  // period.
  return periodCount() - column;
}

int PeriodGrid::rowOf(std::string_view caption) const {
  for (int b = 0; b < bodyRows(); ++b) {
    // Blank rows never match, even with an equal caption; the result is a grid row, one past the
    // body index.
    if (kind(b) != StatementRowKind::Blank && label(b) == caption) return b + 1;
  }
  return -1;
}

bool PeriodGrid::locked(int body, int period) const {
  const StatementRowKind k = kind(body);
  return k == StatementRowKind::Computed || k == StatementRowKind::Linked ||
         lockedInput(body, period);
}

CellView PeriodGrid::cell(int row, int column) const {
  CellView c;
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return c;
  if (row == 0) {
    c.heading = true;
    c.text = column == 0 ? std::string(kUnitCaption)
                         : withNewlines(periodLabel2Line(periodOfColumn(column) + 1));
    return c;
  }
  const int body = row - 1;
  const StatementRowKind k = kind(body);
  if (column == 0) {
    c.text = std::string(label(body));
    c.heading = k == StatementRowKind::Heading;
    return c;
  }
  // Headings and blank rows have no amounts, so their cells stay empty and amount is never asked
  // for them.
  if (k == StatementRowKind::Heading || k == StatementRowKind::Blank) return c;
  const int period = periodOfColumn(column);
  return amountCell(amount(body, period), locked(body, period));
}

bool PeriodGrid::setCell(int row, int column, const std::string& text, UserDialogs& dialogs) {
  if (row < 1 || row >= rowCount()) return false;
  const int period = periodOfColumn(column);
  if (period < 0) return false;
  const int body = row - 1;
  // Only input rows that are not locked for this period take a typed amount.
  if (kind(body) != StatementRowKind::Input || locked(body, period)) return false;
  const std::optional<double> value = readCellAmount(text);
  if (!value) return false;
  if (!store(body, period, *value, dialogs)) return false;
  if (edited_) edited_();
  return true;
}

}  // namespace qn::session
