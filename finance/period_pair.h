// The statements a report compares: the P/L and the B/S of a data set's
// base period and of the period before it. A period the data set does not
// hold is an empty statement (every figure 0).
#pragma once

#include "finance/bs_statement.h"
#include "finance/pl_statement.h"

namespace qn::finance {

struct PeriodPair {
  損益計算書 pl;          // base period
  損益計算書 plPrevious;  // the period before it
  貸借対照表 bs;
  貸借対照表 bsPrevious;
};

}  // namespace qn::finance
