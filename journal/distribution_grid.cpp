/*
 * Renders a completed-works distribution as grid cells and takes back the one editable column.
 * cell() splits at kCurrent: columns before it show text from the work-type tables, and later ones
 * show amounts fetched through amountAt. amountAt reads either one distribution row or, on the
 * total row, the distribution's totals. Both automatic columns stay blank while the distribution
 * has no automatic split. setCell accepts only manual increments on work-type rows and stores them
 * after maskRound.
 */
#include "journal/distribution_grid.h"

#include "app/rounding.h"
#include "app/values.h"
#include "journal/slip_grid.h"
#include "keishin/work_types.h"

namespace qn::journal {

namespace {

using Distribution = keishin::CompletedWorksDistribution;

// The automatic split has two decimals, shown only where it has them.
constexpr std::string_view kFractionMask = "###,###,##0.00";

// Judged on the two-decimal text rather than on the double, so a value counts as whole exactly
// when its shown decimals are .00.
bool isWhole(double v) {
  return formatNumber(v, "0.00").ends_with(".00");
}

// The grey of the cells that only show their figures.
constexpr session::Rgb kShownOnly{240, 240, 240};

}  // namespace

std::optional<double> DistributionGrid::amountAt(int row, int column) const {
  const bool total = row == totalRow();
  // Totals are computed only for the total row, and r stays null there, so every branch below must
  // test total before it reads r.
  const Distribution::Totals t = total ? distribution_.totals() : Distribution::Totals{};
  const Distribution::Row* r =
      total ? nullptr : &distribution_.rows()[static_cast<std::size_t>(row)];
  switch (column) {
    case kCurrent:
      return total ? t.current : r->current;
    case kManualIncrement:
      // The input column stays blank until something is typed.
      if (!total && r->manualIncrement == 0) return std::nullopt;
      return total ? t.manualIncrement : r->manualIncrement;
    case kManualResult:
      return total ? t.manualResult : r->manualResult();
    case kAutomaticIncrement:
      if (!distribution_.automaticAvailable()) return std::nullopt;
      return total ? t.automaticIncrement : r->automaticIncrement;
    case kAutomaticResult:
      if (!distribution_.automaticAvailable()) return std::nullopt;
      return total ? t.automaticResult : r->automaticResult();
    default:
      return std::nullopt;
  }
}

session::CellView DistributionGrid::cell(int row, int column) const {
  session::CellView c;
  const bool total = row == totalRow();
  if (column < kCurrent) {
    if (total) {
      if (column == kName) c.text = keishin::kWorkTypeTotalRow;
    } else {
      const Distribution::Row& r = distribution_.rows()[static_cast<std::size_t>(row)];
      if (column == kCode) c.text = keishin::workTypeCode(r.index);
      if (column == kName) c.text = keishin::workTypeLongName(r.index);
      if (column == kApplied && r.applied) c.text = keishin::kAppliedCellText;
    }
    c.centred = column == kCode || column == kApplied;
  } else {
    c.numeric = true;
    if (const std::optional<double> v = amountAt(row, column)) {
      const bool whole = isWhole(*v);
      // Whole values use the shared grid format and others the fraction mask; the edit text drops
      // the decimals of whole values, so 1500 edits as 1500 and 12.5 as 12.50.
      c.text = whole ? gridAmountText(*v) : formatNumber(*v, kFractionMask);
      c.editText = formatNumber(*v, whole ? "0" : "0.00");
      c.negative = showsNegative(c.text);
    }
  }
  // Every cell except a manual increment on a work-type row is read-only and greyed, the total
  // row's manual increment included.
  c.editable = column == kManualIncrement && !total;
  if (!c.editable) c.background = kShownOnly;
  return c;
}

bool DistributionGrid::setCell(int row, int column, const std::string& text, UserDialogs& dialogs) {
  // Other columns and the total row are refused without a beep; only an unreadable amount beeps.
  if (column != kManualIncrement || row < 0 || row >= totalRow()) return false;
  const std::optional<double> amount = readGridAmount(text);
  if (!amount) {
    dialogs.beep();
    return false;
  }
  distribution_.setManualIncrement(row, maskRound(*amount));
  return true;
}

std::optional<std::string> DistributionGrid::columnCaption(int column) const {
  // Keeps the index inside kDistributionColumns, whose size is also columnCount.
  if (column < 0 || column >= columnCount()) return std::nullopt;
  return std::string(keishin::kDistributionColumns[static_cast<std::size_t>(column)]);
}

}  // namespace qn::journal
