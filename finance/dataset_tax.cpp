/*
 * Turns a stored data set into tax inputs and runs the tax computation. The figures come from the
 * first B/S and P/L rows and the company settings. The base profit is recomputed from the first
 * P/L row, with the second row as the previous period. computeDataSetTax picks a stored variant by
 * mode, then calls applyTaxMode and runTaxComputation. computeLinkedSimulationTax combines that
 * result with the real data's reference figures for linkTaxTab.
 */
#include "finance/dataset_tax.h"

#include "finance/pl_statement.h"

namespace qn::finance {

TaxFigures taxFiguresOf(const store::DataSet& ds) {
  TaxFigures f;
  if (!ds.bs.empty()) {
    f.資本金 = ds.bs[0].資本金;
    // 自己株式 is held negative, so adding it lowers the capital reserve.
    f.資本積立金 = ds.bs[0].資本準備金 + ds.bs[0].自己株式;
  }
  if (!ds.pl.empty()) f.交際費 = ds.pl[0].交際費;
  // A month count outside 1…12, such as 0 or 15, becomes 12.
  f.決算月数 = ds.company.決算月数 > 0 && ds.company.決算月数 <= 12 ? ds.company.決算月数 : 12;
  f.法人FLAG = 法人判定(ds.company.法人または個人の区分);
  f.平成14改正 = 平成14改正判定(ds.company.期初年, ds.company.期初月);
  return f;
}

double baseProfitOf(const store::DataSet& ds) {
  if (ds.pl.empty()) return 0;
  損益計算書 pl;
  pl.loadFrom(ds.pl[0], ds.pl.size() > 1 ? &ds.pl[1] : nullptr);
  return pl.p税引前当期利益();
}

double yearEndMeasuresOf(const store::TaxTipsRecord& tips) {
  double sum = 0;
  // Stops one short of the end, so the last amount is never summed. An empty list gives 0, because
  // 0 + 1 < 0 is false.
  for (std::size_t i = 0; i + 1 < tips.amounts.size(); ++i) sum += tips.amounts[i];
  return sum;
}

TaxRecord computeDataSetTax(const store::DataSet& ds, TaxMode mode) {
  TaxRecord record;
  record.figures = taxFiguresOf(ds);
  double measures = 0;
  // In RealData mode, or for a set that is not a simulation, the first variant is used, or realTax
  // when there are no variants. In this case measures stay 0.
  if (mode == TaxMode::RealData || !ds.isSimulation()) {
    record.stored = ds.taxVariants.empty() ? ds.realTax : ds.taxVariants[0];
  } else {
    // Automatic maps to 0, LinkedManual to 1, and any other mode to 2. An index past the variants
    // falls back to realTax.
    const std::size_t variant = mode == TaxMode::Automatic      ? 0
                                : mode == TaxMode::LinkedManual ? 1
                                                                : 2;
    record.stored = variant < ds.taxVariants.size() ? ds.taxVariants[variant] : ds.realTax;
    // Variant 1 reads taxTips[0], and variant 2 reads taxTips[1].
    if (mode != TaxMode::Automatic) measures = yearEndMeasuresOf(ds.taxTips[variant == 1 ? 0 : 1]);
  }
  applyTaxMode(mode, baseProfitOf(ds), measures, record);
  runTaxComputation(record);
  return record;
}

RealReference realReferenceOf(const store::DataSet& real) {
  RealReference r;
  if (!real.pl.empty()) r.P_real = real.pl[0].法人税住民税及び事業税;
  if (!real.bs.empty()) {
    r.U_real = real.bs[0].未払法人税等;
    r.O_real = real.bs[0].その他流動負債;
  }
  // The automatic estimate of the real data: its own figures, only the
  // entertainment add-back.
  TaxRecord automatic;
  automatic.figures = taxFiguresOf(real);
  automatic.stored = real.realTax;
  applyTaxMode(TaxMode::Automatic, baseProfitOf(real), 0, automatic);
  runTaxComputation(automatic);
  r.T_real_auto = automatic.stored.main.最終合計税額;
  r.T_real_rows = computeDataSetTax(real, TaxMode::RealData).stored.main.最終合計税額;
  return r;
}

SimulationTax computeLinkedSimulationTax(const store::DataSet& sim, const store::DataSet& real,
                                         TaxMode mode) {
  SimulationTax out;
  out.record = computeDataSetTax(sim, mode);
  // Only the Automatic and LinkedManual modes produce a linkage. Any other mode returns the tax
  // record alone.
  if (mode != TaxMode::Automatic && mode != TaxMode::LinkedManual) return out;
  // Automatic links the final total tax. LinkedManual links the total before deductions.
  const double T_sim =
      mode == TaxMode::Automatic ? out.record.stored.main.最終合計税額 : out.record.控除前合計税額;
  store::PLRecord pl = sim.pl.empty() ? store::PLRecord{} : sim.pl[0];
  store::BSRecord bs = sim.bs.empty() ? store::BSRecord{} : sim.bs[0];
  // Empty when the real set has no B/S row.
  const std::optional<double> realOtherAssets =
      real.bs.empty() ? std::nullopt : std::optional<double>(real.bs[0].その他流動資産);
  const LinkageMemory memory = openLinkageMemory(pl, bs, realOtherAssets);
  out.linkage =
      linkTaxTab(T_sim, realReferenceOf(real), memory, bs.その他流動資産, bs.未払法人税等);
  return out;
}

}  // namespace qn::finance
