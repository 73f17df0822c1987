/*
 * Builds an empty data set sized by the history window and keys its records. emptyDataSet fills
 * the period lists, the months and the two tax sets, then keys everything with year 0 through
 * keyNewDataSet, which can run again with the business year without losing the months.
 */
#include "store/new_dataset.h"

#include <algorithm>

namespace qn::store {

namespace {

// A new data set's records are real data; their labels stay as typed.
template <class R>
void setRealKey(R& r, std::int32_t seq, std::int16_t year) {
  setKey(r, std::string(kRealDataTitle), seq, year, r.key.データラベル);
}

void setTax(TaxSet& t, std::int32_t seq, std::int16_t year) {
  setRealKey(t.main, seq, year);
  for (auto& i : t.items) setRealKey(i, seq, year);
}

}  // namespace

DataSet emptyDataSet(const HistoryWindow& window, const std::array<int, 6>& months) {
  DataSet ds;
  ds.window = window;
  // At least one period, even when the window counts none.
  ds.workTypes.resize(static_cast<std::size_t>(std::max<int>(window.completedWorksPeriods, 1)));
  for (std::size_t i = 0; i < ds.workTypes.size(); ++i) {
    // Periods beyond the six given months count as 12, and 12 is stored as 0.
    int m = i < months.size() ? months[i] : 12;
    ds.workTypes[i].works.key.LockFlag = static_cast<std::int16_t>(m == 12 ? 0 : m);
  }
  ds.pl.resize(static_cast<std::size_t>(std::max<int>(window.plPeriods, 1)));
  ds.bs.resize(2);
  ds.taxVariants = {emptyTaxSet()};
  ds.taxVariants[0].main.種別 = "手動";
  ds.realTax = ds.taxVariants[0];
  ds.realTax.main.種別 = "自動";
  ds.saveTaxVariant = {true};
  keyNewDataSet(ds, 0);
  return ds;
}

void keyNewDataSet(DataSet& ds, std::int16_t year) {
  setRealKey(ds.company, 0, year);
  setRealKey(ds.social, 0, year);
  for (std::size_t k = 0; k < ds.workTypes.size(); ++k) {
    // Period k steps back: with year 2024, k = 2 gets SeqNo −2 and year 2022.
    auto seq = -static_cast<std::int32_t>(k);
    auto y = static_cast<std::int16_t>(year - static_cast<int>(k));
    WorkTypeRecord& w = ds.workTypes[k];
    // The months are saved and put back around the re-keying so that they survive it.
    std::int16_t months = w.works.key.LockFlag;
    setRealKey(w.works, seq, y);
    setRealKey(w.permits, seq, y);
    setRealKey(w.staff, seq, y);
    w.works.key.LockFlag = months;
  }
  for (std::size_t k = 0; k < ds.pl.size(); ++k)
    setRealKey(ds.pl[k], -static_cast<std::int32_t>(k), static_cast<std::int16_t>(year - k));
  for (std::size_t k = 0; k < ds.bs.size(); ++k)
    setRealKey(ds.bs[k], -static_cast<std::int32_t>(k), static_cast<std::int16_t>(year - k));
  for (auto& t : ds.taxVariants) setTax(t, 0, year);
  setTax(ds.realTax, 0, year);
  setRealKey(ds.summary, 0, year);
  ds.key = ds.company.key;
}

}  // namespace qn::store
