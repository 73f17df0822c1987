/*
 * Lays out and serves the cells of the tax tab's main grid. rowLayout maps each row number to a
 * kind, a section caption, a fixed caption and, for item and credit rows, the tax list and slot
 * they read. cell reads the tab's last computed record through that layout. setCell and choices go
 * through editable, which joins the layout with the tab's editableItem, so only the cells the
 * current mode allows take input. An accepted edit goes to the tab's setItemLabel or
 * setItemAmount; each reruns the computation, so the next cell call shows the new figures.
 */
#include "session/workspace_taxtab_grid.h"

#include <array>
#include <string_view>

#include "app/values.h"
#include "session/workspace_pl_bs_grid.h"
#include "session/workspace_taxtab.h"

namespace qn::session {

namespace {

using finance::TaxList;

constexpr std::string_view kRateMask = "#0.0";
constexpr std::string_view kRateCaption = "税引前当期利益に対する法人課税の実効税率";

enum class Kind {
  Blank,
  BaseProfit,
  Item,  // a row of the add-back or deduction list, its label in the item column
  TaxableIncome,
  TaxBeforeCredits,
  Rate,
  Credit,
  CreditTotal,
};

struct RowLayout {
  Kind kind = Kind::Blank;
  std::string_view section;
  std::string_view caption;  // fixed rows; an item row shows its label
  TaxList list = TaxList::加算;
  std::size_t slot = 0;
};

// Rows 2–9 map to add-back slots 0–7 (row - 2) and rows 10–15 to deduction slots 0–5 (row - 10);
// for example, row 12 is deduction slot 2. A section caption sits only on the first row of its
// block. The head row 0, the spacer rows 17 and 23, and any row past 28 fall through to a Blank
// layout.
RowLayout rowLayout(int row) {
  using G = TaxGrid;
  if (row == G::kBaseProfitRow) return {Kind::BaseProfit, "", "税引前当期利益"};
  // Row 2 is add-back slot 0, the computed non-deductible entertainment.
  if (row >= G::kEntertainmentRow && row < G::kFirstDeductionRow) {
    return {Kind::Item, row == G::kEntertainmentRow ? "加算項目" : "", "", TaxList::加算,
            static_cast<std::size_t>(row - G::kEntertainmentRow)};
  }
  if (row >= G::kFirstDeductionRow && row < G::kTaxableIncomeRow) {
    return {Kind::Item, row == G::kFirstDeductionRow ? "減算項目" : "", "", TaxList::減算,
            static_cast<std::size_t>(row - G::kFirstDeductionRow)};
  }
  if (row == G::kTaxableIncomeRow) return {Kind::TaxableIncome, "", "課税所得"};
  if (row >= G::kCorporateTaxRow && row <= G::kTaxTotalRow) {
    static constexpr std::array<std::string_view, 4> kCaptions = {"法人税", "法人事業税",
                                                                  "法人住民税", "合計"};
    return {Kind::TaxBeforeCredits, row == G::kCorporateTaxRow ? "税負担額" : "",
            kCaptions[static_cast<std::size_t>(row - G::kCorporateTaxRow)]};
  }
  if (row == G::kRateRow) return {Kind::Rate, "", kRateCaption};
  if (row >= G::kFirstCreditRow && row < G::kCreditTotalRow) {
    // Machine credits against 法人税 and 住民税, then the other credits.
    struct Credit {
      std::string_view caption;
      TaxList list;
      std::size_t slot;
    };
    static constexpr std::array<Credit, 4> kCredits = {{
        {"１．機械等の優遇税制（税額控除）　法人税", TaxList::特控除法人税, 0},
        {"１．機械等の優遇税制（税額控除）　住民税", TaxList::特控除住民税, 0},
        {"２．その他の税額控除　法人税", TaxList::特控除法人税, 1},
        {"２．その他の税額控除　住民税", TaxList::特控除住民税, 1},
    }};
    // The index is row - 24. For example, row 26 gives index 2, the other credits against 法人税,
    // which is slot 1 of that list.
    const Credit& c = kCredits[static_cast<std::size_t>(row - G::kFirstCreditRow)];
    return {Kind::Credit, row == G::kFirstCreditRow ? "税額控除" : "", c.caption, c.list, c.slot};
  }
  if (row == G::kCreditTotalRow) return {Kind::CreditTotal, "", "合計"};
  return {};
}

// Only add-back and deduction rows offer a list of labels; credit rows have fixed captions and
// editable amounts only.
bool hasLabelChoices(const RowLayout& s) {
  return s.kind == Kind::Item && (s.list == TaxList::加算 || s.list == TaxList::減算);
}

// A static empty list, so choices can return a reference even for cells that offer nothing.
const std::vector<std::string> kNoChoices;

}  // namespace

bool TaxGrid::editable(int row, int column) const {
  // The head row and out-of-range rows are never editable.
  if (row < 1 || row >= rowCount()) return false;
  const RowLayout s = rowLayout(row);
  // A label cell needs both a choice list and an editable slot. For example, row 2 (add-back slot
  // 0) is never editable, because editable add-backs start at slot 1.
  if (column == kLabelColumn) return hasLabelChoices(s) && tab_.editableItem(s.list, s.slot);
  if (column == kAmountColumn)
    return (s.kind == Kind::Item || s.kind == Kind::Credit) && tab_.editableItem(s.list, s.slot);
  return false;
}

CellView TaxGrid::cell(int row, int column) const {
  CellView c;
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return c;
  if (row == 0) {
    static constexpr std::array<std::string_view, 3> kHeads = {"", "項    目", "(単位：千円)"};
    c.heading = true;
    // The column is already bounds-checked against the three columns, so it indexes kHeads
    // directly.
    c.text = std::string(kHeads[static_cast<std::size_t>(column)]);
    return c;
  }
  const RowLayout s = rowLayout(row);
  const finance::TaxRecord& r = tab_.record();
  if (column == kSectionColumn) {
    c.text = std::string(s.section);
    c.heading = !s.section.empty();
    return c;
  }
  if (column == kLabelColumn) {
    if (s.kind != Kind::Item) {
      c.text = std::string(s.caption);
      return c;
    }
    // Item labels come from the last computation's record, so they show what a save would write.
    c.text = r.items(s.list).labels[s.slot];
    c.editable = editable(row, column);
    if (!c.editable) c.background = kLockedColour;
    return c;
  }
  const store::TaxMainRecord& main = r.stored.main;
  double value = 0;
  switch (s.kind) {
    case Kind::Blank:
      return c;
    case Kind::BaseProfit:
      value = main.税引前当期利益;
      break;
    case Kind::Item:
    case Kind::Credit:
      value = r.items(s.list).amounts[s.slot];
      break;
    case Kind::TaxableIncome:
      value = r.課税所得;
      break;
    case Kind::TaxBeforeCredits: {
      const std::array<double, 4> taxes = {r.控除前法人税, r.控除前法人事業税, r.控除前法人住民税,
                                           r.控除前合計税額};
      // row - 18 gives 0–3, so row 21 picks the total before credits.
      value = taxes[static_cast<std::size_t>(row - kCorporateTaxRow)];
      break;
    }
    case Kind::Rate:
      // The rate is text with one decimal place and a trailing " %". Its sign is read from the
      // formatted text, and the cell is always locked.
      c.text = formatNumber(r.控除前税率, kRateMask) + " %";
      c.numeric = true;
      c.negative = c.text.starts_with('-');
      c.background = kLockedColour;
      return c;
    case Kind::CreditTotal:
      // This sums the two credit totals stored in the main record, not the four rows shown above
      // it.
      value = main.法人税控除計 + main.住民税控除計;
      break;
  }
  // Every amount that is not editable in this mode is shown locked.
  return amountCell(value, !editable(row, column));
}

bool TaxGrid::setCell(int row, int column, const std::string& text, UserDialogs& /*dialogs*/) {
  if (!editable(row, column)) return false;
  const RowLayout s = rowLayout(row);
  // The raw text goes through; setItemLabel trims it and checks it against the offered list.
  if (column == kLabelColumn) return tab_.setItemLabel(s.list, s.slot, text);
  // Text that does not parse as an amount is rejected and leaves the record untouched.
  const std::optional<double> value = readCellAmount(text);
  return value && tab_.setItemAmount(s.list, s.slot, *value);
}

const std::vector<std::string>& TaxGrid::choices(int row, int column) const {
  if (column != kLabelColumn || !editable(row, column)) return kNoChoices;
  // editable has passed by this point, so the row is an add-back or deduction item.
  return rowLayout(row).list == TaxList::加算 ? TaxTab::addBackLabels() : TaxTab::deductionLabels();
}

}  // namespace qn::session
