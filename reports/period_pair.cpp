/*
 * Fills a PeriodPair from the first two entries of each statement list, index 0 as the base period
 * and index 1 as the one before; entries the lists lack stay default.
 */
#include "reports/period_pair.h"

namespace qn::reports {

PeriodPair periodPairOf(const session::Statements& statements) {
  PeriodPair p;
  if (statements.pl.size() > 0) p.pl = statements.pl[0];
  if (statements.pl.size() > 1) p.plPrevious = statements.pl[1];
  if (statements.bs.size() > 0) p.bs = statements.bs[0];
  if (statements.bs.size() > 1) p.bsPrevious = statements.bs[1];
  return p;
}

PeriodPair periodPairOf(const store::DataSet& ds) {
  return periodPairOf(session::statementsOf(ds));
}

}  // namespace qn::reports
