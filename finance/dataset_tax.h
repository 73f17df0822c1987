// The tax tab's computation over a loaded data set, and the figures of the
// real data that a simulation's linkage compares with.
#pragma once

#include "finance/linkage.h"
#include "finance/tax_mode.h"
#include "store/dataset.h"

namespace qn::finance {

// The figures the run reads, from the data set's base period.
TaxFigures taxFiguresOf(const store::DataSet& ds);

// 税引前当期利益 of the base period as the P/L model computes it.
double baseProfitOf(const store::DataSet& ds);

// The year-end measures entered for a simulation's manual variants: the
// eleven rows of "税務2_勘どころ" (the twelfth slot is their total).
double yearEndMeasuresOf(const store::TaxTipsRecord& tips);

// Runs the tax tab's computation of the data set in the given mode on the
// record the mode keeps (the real data's own record, or the simulation's
// variant).
TaxRecord computeDataSetTax(const store::DataSet& ds, TaxMode mode);

// The real data's figures of the same year: entered tax and liabilities, the
// automatic estimate and the estimate of its own tax record.
RealReference realReferenceOf(const store::DataSet& real);

// The tax tab of a simulation with the linkage on: the computation in its
// mode, then the tax change written through to the base period.
struct SimulationTax {
  TaxRecord record;
  TaxTabLinkage linkage;
};
SimulationTax computeLinkedSimulationTax(const store::DataSet& sim, const store::DataSet& real,
                                         TaxMode mode);

}  // namespace qn::finance
