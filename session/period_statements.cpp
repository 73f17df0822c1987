/*
 * Picks the base period and the one before it from derived statements or from a data set's
 * records. A member stays at its default when the list is too short, for example with only one
 * period. The cash-flow and analysis statements are built from these pairs each time they are
 * asked for.
 */
#include "session/period_statements.h"

namespace qn::session {

finance::PeriodPair periodPairOf(const Statements& statements) {
  finance::PeriodPair p;
  if (statements.pl.size() > 0) p.pl = statements.pl[0];
  if (statements.pl.size() > 1) p.plPrevious = statements.pl[1];
  if (statements.bs.size() > 0) p.bs = statements.bs[0];
  if (statements.bs.size() > 1) p.bsPrevious = statements.bs[1];
  return p;
}

finance::PeriodPair periodPairOf(const store::DataSet& ds) {
  return periodPairOf(statementsOf(ds));
}

finance::CashFlowStatement cashFlowStatementOf(Session& s) {
  const finance::PeriodPair shown = periodPairOf(s.statements());
  if (!s.dataSet().isSimulation()) return finance::CashFlowStatement::of(shown);
  return finance::CashFlowStatement::compare(periodPairOf(s.realData()), shown);
}

finance::AnalysisStatement analysisStatementOf(Session& s) {
  return finance::AnalysisStatement::of(periodPairOf(s.statements()), s.context().testCode);
}

}  // namespace qn::session
