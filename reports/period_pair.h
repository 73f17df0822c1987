// The statements a report compares: the P/L and the B/S of a data set's
// base period and of the period before it. A period the data set does not
// hold is an empty statement (every figure 0).
#pragma once

#include "finance/bs_statement.h"
#include "finance/pl_statement.h"
#include "session/session.h"
#include "store/dataset.h"

namespace qn::reports {

struct PeriodPair {
  finance::損益計算書 pl;          // base period
  finance::損益計算書 plPrevious;  // the period before it
  finance::貸借対照表 bs;
  finance::貸借対照表 bsPrevious;
};

// The models a session derived for its open data set (with a simulation's
// linked tax, when it opened with the linkage).
PeriodPair periodPairOf(const session::Statements& statements);

// The models of a data set's stored records, filled and recomputed as the
// session fills its own: each P/L with the period before it for the
// appropriation it carries forward.
PeriodPair periodPairOf(const store::DataSet& ds);

}  // namespace qn::reports
