// The base period and the one before it of a session's statements or of a
// data set's records, and the statements computed from them for the open
// data set, afresh each time they are asked for (nothing drawn is kept).
#pragma once

#include "finance/analysis_statement.h"
#include "finance/cash_flow_statement.h"
#include "finance/period_pair.h"
#include "session/session.h"
#include "store/dataset.h"

namespace qn::session {

// The models a session derived for its open data set (with a simulation's
// linked tax, when it opened with the linkage).
finance::PeriodPair periodPairOf(const Statements& statements);

// The models of a data set's stored records, filled and recomputed as the
// session fills its own: each P/L with the period before it for the
// appropriation it carries forward.
finance::PeriodPair periodPairOf(const store::DataSet& ds);

// The real data: its own flows. A simulation: the real data of the same
// year as the current values, the simulation's own statements (with the
// linked tax it opened with) beside them.
finance::CashFlowStatement cashFlowStatementOf(Session& s);

// The open data set's statements; the extended notes follow the program's
// TestCode flag.
finance::AnalysisStatement analysisStatementOf(Session& s);

}  // namespace qn::session
