#include "finance/statement_totals.h"

#include <algorithm>

#include "finance/bs_statement.h"
#include "finance/pl_statement.h"

namespace qn::finance {

void recomputePlSheetTotals(store::PLRecord& record) {
  finance::損益計算書 pl;
  pl.loadFrom(record);
  pl.writeTo(record);
  // The model's cost of sales contains 販売費及び一般管理費 (its gross profit
  // is the operating profit); the sheet keeps them apart.
  record.売上総利益合計 = pl.p営業利益() + pl.p販売費及び一般管理費();
  record.売上原価計 = pl.p売上高計() - record.売上総利益合計;
}

void linkUnappropriatedProfit(store::DataSet& ds) {
  const std::size_t shared = std::min(ds.pl.size(), ds.bs.size());
  for (std::size_t k = 0; k < shared; ++k) {
    ds.bs[k].当期末処分利益 = ds.pl[k].当期未処分利益;
    finance::recomputeBsTotals(ds.bs[k]);
  }
}

void recomputeStatements(store::DataSet& ds) {
  for (auto& pl : ds.pl) recomputePlSheetTotals(pl);
  for (auto& bs : ds.bs) finance::recomputeBsTotals(bs);
  linkUnappropriatedProfit(ds);
}

}  // namespace qn::finance
