// Sheet 7, the tax table "[法人課税の概算実効税額表]": the real data's tax
// computed automatically and as entered by hand, and for a simulation its
// own tax and the difference to the hand-entered one; the notes on how the
// figures are made and the rates they use.
#pragma once

#include <optional>
#include <string>

#include "finance/tax_run.h"
#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"
#include "reports/sheet_sources.h"

namespace qn::reports {

struct TaxTableSheetInputs {
  SheetHeading heading;
  // The real data's P/L and B/S with only the entertainment add-back.
  finance::TaxRecord automatic;
  // The real data's own tax record, as entered on its tax tab.
  finance::TaxRecord handEntered;
  // The simulation's record in its tax mode; none for the real data.
  std::optional<finance::TaxRecord> simulation;
};

// The table's rows 1 … 35.
inline constexpr int kTaxTableRows = 35;

// The label of a row (the item rows take the names the records give them:
// the hand-entered record's, else the simulation's).
std::string taxTableLabel(const TaxTableSheetInputs& in, int row);
// The figure a record gives a row; none for the heads and empty rows.
// Rows 22 and 34 are rates in per cent.
std::optional<double> taxTableFigure(const finance::TaxRecord& r, int row);
// The text of each column of a row; empty where the column shows nothing.
std::string taxTableAutomaticText(const TaxTableSheetInputs& in, int row);
std::string taxTableHandEnteredText(const TaxTableSheetInputs& in, int row);
std::string taxTableDifferenceText(const TaxTableSheetInputs& in, int row);
std::string taxTableSimulationText(const TaxTableSheetInputs& in, int row);

TaxTableSheetInputs taxTableSheetInputsOf(SheetSources& src);

// Header A with the size offset 3 first; false, with nothing drawn after
// it, when the logo could not be copied to the printer.
bool drawTaxTableSheet(const TaxTableSheetInputs& in, SheetCanvas& c);

}  // namespace qn::reports
