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
  session::Statements s;
  for (std::size_t k = 0; k < ds.pl.size() && k < 2; ++k) {
    finance::損益計算書& pl = s.pl.emplace_back();
    pl.loadFrom(ds.pl[k], k + 1 < ds.pl.size() ? &ds.pl[k + 1] : nullptr);
  }
  for (std::size_t k = 0; k < ds.bs.size() && k < 2; ++k) {
    finance::貸借対照表& bs = s.bs.emplace_back();
    bs.loadFrom(ds.bs[k]);
  }
  return periodPairOf(s);
}

}  // namespace qn::reports
