// What an approved slip writes into the base period of the data set: each
// side of each line moves the P/L, B/S or completed-works cells of its
// account (or the linkage memory for the tax accounts), by one table.
#pragma once

#include <string_view>
#include <vector>

#include "finance/linkage.h"
#include "journal/slip.h"
#include "session/slip_locks.h"
#include "store/dataset.h"

namespace qn::journal {

struct PostingTarget {
  store::DataSet& ds;
  finance::LinkageMemory& memory;
  // Opened by a navigator: a slip on "法人税､住民税及び事業税" lowers J_tax
  // on either side.
  bool navigator = false;
  // Set when a tax row of the special-depreciation reserve changed.
  bool taxRowsChanged = false;
};

// Posts one side of a line. False for an account the table does not know
// (nothing is written then).
bool postSide(PostingTarget& target, const SlipSide& side, Side which);

// Whether the table knows the account.
bool isPostedAccount(std::string_view account);

// After the postings: the totals of the base P/L and B/S follow their items,
// the B/S 当期末処分利益 the P/L's 当期未処分利益, and the memory's columns
// hold the memory (so the tax linkage reads what the slips moved).
void finishPosting(store::DataSet& ds, const finance::LinkageMemory& memory);

// The P/L and B/S cells the approved slips among `slips` wrote (their
// breakdowns too, where the lines carry them).
session::SlipLocks slipLocksOf(const std::vector<Slip>& slips);

}  // namespace qn::journal
