// The rows of the two P/L grids: caption, the column of the stored P/L
// record a row shows, and whether it is typed or computed.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "session/workspace_pl_bs_grid.h"
#include "store/records.h"

namespace qn::session {

struct PlRow {
  std::string_view label;
  double store::PLRecord::*column = nullptr;  // none for a heading
  StatementRowKind kind = StatementRowKind::Input;
};

// SpreadPL: sales down to 税引前当期利益.
std::span<const PlRow> plLeftRows();
// SpreadPL2: taxes, profit and its appropriation, then the notes; the
// extended item set shows 役員報酬, 社長借入金等 and the special-depreciation
// reserve beside 交際費.
std::vector<PlRow> plRightRows(bool extendedItemSet);

}  // namespace qn::session
