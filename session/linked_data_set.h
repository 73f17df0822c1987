// What a data set shows once it is open: the linkage memory read from its
// base period, and for a simulation the tax change carried through its P/L
// into its B/S, so that its statements, taxes and scores agree.
#pragma once

#include "finance/dataset_tax.h"
#include "finance/linkage.h"
#include "finance/tax_mode.h"
#include "store/dataset.h"

namespace qn::session {

// Reads the linkage memory of the base period; the base B/S's その他流動負債
// is raised by the balance adjustment's part (J_other), as an opened data
// set shows it.
// `real`: the real data of the same year, for a simulation.
finance::LinkageMemory openLinkage(store::DataSet& ds, const store::DataSet* real = nullptr);

// The tax tab's linkage of a simulation with its real data: the estimate's
// change against the real data's becomes the base period's 法人税､住民税及び
// 事業税, 未払法人税等 and その他流動資産; 当期利益 and what follows it, the B/S
// 当期未処分利益 and the B/S totals are recomputed. Returns the tax tab's
// computation with what it wrote: the linked data set computes the same.
// `mode` is one of the two linked variants (automatic or linked manual).
finance::SimulationTax applyTaxLinkage(store::DataSet& sim, const store::DataSet& real,
                                       finance::TaxMode mode = finance::TaxMode::Automatic);

}  // namespace qn::session
