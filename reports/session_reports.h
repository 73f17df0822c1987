// The reports of the data set a session has open, computed afresh each time
// they are asked for (nothing drawn is kept).
#pragma once

#include "reports/analysis_statement.h"
#include "reports/cash_flow_statement.h"
#include "session/session.h"

namespace qn::reports {

// The real data: its own flows. A simulation: the real data of the same
// year as the current values, the simulation's own statements (with the
// linked tax it opened with) beside them.
CashFlowStatement cashFlowStatementOf(session::Session& s);

// The open data set's statements; the extended notes follow the program's
// TestCode flag.
AnalysisStatement analysisStatementOf(session::Session& s);

}  // namespace qn::reports
