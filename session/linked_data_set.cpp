/*
 * Reads a data set's linkage memory from its base period, and carries a simulation's linked tax
 * through its base P/L into its base B/S. The P/L must be recomputed and written back before the
 * B/S is loaded, because the B/S takes its 当期末処分利益 from the recomputed P/L.
 */
#include "session/linked_data_set.h"

#include "finance/bs_statement.h"
#include "finance/dataset_tax.h"
#include "finance/pl_statement.h"

namespace qn::session {

finance::LinkageMemory openLinkage(store::DataSet& ds, const store::DataSet* real) {
  // Without both a P/L and a B/S, a default memory is returned and nothing is read.
  if (ds.pl.empty() || ds.bs.empty()) return {};
  std::optional<double> realOtherAssets;
  if (real != nullptr && !real->bs.empty()) realOtherAssets = real->bs[0].その他流動資産;
  return finance::openLinkageMemory(ds.pl[0], ds.bs[0], realOtherAssets);
}

finance::SimulationTax applyTaxLinkage(store::DataSet& sim, const store::DataSet& real,
                                       finance::TaxMode mode) {
  // The run reads the memory's columns and その他流動資産, never the raised
  // その他流動負債.
  const auto linked = finance::computeLinkedSimulationTax(sim, real, mode);

  finance::損益計算書 pl;
  pl.loadFrom(sim.pl[0], sim.pl.size() > 1 ? &sim.pl[1] : nullptr);
  pl.p法人税住民税及び事業税(linked.linkage.plTax);
  pl.PLAcction();
  pl.writeTo(sim.pl[0]);

  finance::貸借対照表 bs;
  bs.loadFrom(sim.bs[0]);
  bs.p未払法人税等(linked.linkage.unpaid);
  bs.pその他流動資産(linked.linkage.otherAssets);
  bs.p当期末処分利益(pl.p当期未処分利益());
  bs.BsAcction();
  bs.writeTo(sim.bs[0]);
  return linked;
}

}  // namespace qn::session
