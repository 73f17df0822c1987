/*
 * Builds the cash-flow and analysis statements from a session's current statements; for a
 * simulation, the cash flow compares the real data with the simulation.
 */
#include "reports/session_reports.h"

namespace qn::reports {

CashFlowStatement cashFlowStatementOf(session::Session& s) {
  const PeriodPair shown = periodPairOf(s.statements());
  if (!s.dataSet().isSimulation()) return CashFlowStatement::of(shown);
  return CashFlowStatement::compare(periodPairOf(s.realData()), shown);
}

AnalysisStatement analysisStatementOf(session::Session& s) {
  return AnalysisStatement::of(periodPairOf(s.statements()), s.context().testCode);
}

}  // namespace qn::reports
