// The rows of the two B/S grids: caption, the column of the stored B/S
// record a row shows, its kind, and whether it is held at or below 0.
#pragma once

#include <span>
#include <string_view>

#include "session/workspace_pl_bs_grid.h"
#include "store/records.h"

namespace qn::session {

struct BsRow {
  std::string_view label;
  double store::BSRecord::*column = nullptr;  // none for an empty row
  StatementRowKind kind = StatementRowKind::Input;
  // Allowances and 自己株式 are entered as negative amounts.
  bool notPositive = false;
};

std::span<const BsRow> bsAssetRows();      // SpreadBs
std::span<const BsRow> bsLiabilityRows();  // SpreadBs2: liabilities and capital

}  // namespace qn::session
