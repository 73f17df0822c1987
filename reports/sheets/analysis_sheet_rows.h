// How each row of the analysis statements is printed: section heads at the
// left of the label cell, items spread over the cell, totals centred, and
// sub-items indented; rules above the rows that open a section or carry a
// total.
#pragma once

#include <vector>

#include "reports/canvas/sheet_canvas.h"

namespace qn::reports {

enum class RowKind {
  Head,      // left-aligned, shrunk to the cell
  Item,      // spread evenly over 2600
  Total,     // centred, shrunk to the cell
  Indented,  // indented, shrunk to the cell
};

struct RowStyle {
  RowKind kind = RowKind::Item;
  Face face = Face::Mincho;
  bool bold = false;
  bool rule = false;  // a rule above the row
};

using RowStyles = std::vector<RowStyle>;

// One style per row of the statement's blocks, in their order; the notes'
// list covers the extended rows too.
RowStyles assetRowStyles();
RowStyles liabilityRowStyles();
RowStyles profitAndLossRowStyles();
RowStyles appropriationRowStyles();
RowStyles noteRowStyles();

}  // namespace qn::reports
