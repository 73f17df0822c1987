// The tax run: feeds a tax record to the `税務` engine and fills the record
// with its results. The tab, the journal-slip form, the navigators and the
// tax table report all compute taxes through it. A run reads nothing but the
// record (and the engine's constants), so runs give their answers in any
// order.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "finance/tax.h"
#include "store/dataset.h"

namespace qn::finance {

// The four item lists of a tax record, in the order of store::kTaxItemTables.
enum class TaxList : std::size_t { 加算 = 0, 減算 = 1, 特控除法人税 = 2, 特控除住民税 = 3 };

// The figures of the B/S, the P/L and the company information the run reads.
struct TaxFigures {
  double 資本金 = 0;      // B/S 資本金
  double 資本積立金 = 0;  // B/S 資本準備金 + 自己株式
  double 交際費 = 0;      // P/L 交際費
  int 決算月数 = 12;
  bool 法人FLAG = true;
  bool 平成14改正 = true;
  int 従業員数 = 0;
};

// A tax record in memory: the stored rows (the "税務2_MAIN" row and the four
// item lists, items addressed by slot: label k−1 / amount k−1 is row k) and
// the results the tax tab shows but the data file has no column for.
struct TaxRecord {
  TaxFigures figures;
  store::TaxSet stored;

  double 課税所得 = 0;
  double 控除前法人税 = 0;      // = 法人税明細計
  double 控除前法人事業税 = 0;  // = the 事業税 row
  double 控除前法人住民税 = 0;  // local total before credits less 事業税
  double 控除前合計税額 = 0;
  double 控除前税率 = 0;  // percent

  store::TaxItemsRecord& items(TaxList list) {
    return stored.items[static_cast<std::size_t>(list)];
  }
  const store::TaxItemsRecord& items(TaxList list) const {
    return stored.items[static_cast<std::size_t>(list)];
  }
};

// Sum of every slot of a list, filled or not.
double itemTotal(const store::TaxItemsRecord& items);

// The record must have its base profit (税引前当期利益), figures, add-back
// rows 2–10, deduction rows, 利子割税額 and credit rows filled; the run
// fills in the rest. The loss, the retained amount and the undisclosed
// expenditure are always passed as 0 (the estimate treats them as absent), so
// the run writes 0 to their columns (欠損金, 留保金額, 留保金税額 and the
// three 使途不明 rows); the 重加算 columns are left as they are.
void runTaxComputation(TaxRecord& record);
// The same with the constants of `rates`; its inputs are neither read nor
// changed.
void runTaxComputation(const 税務& rates, TaxRecord& record);
// The same, creating the engine (and running 税務Ini) on first use.
void runTaxComputation(std::optional<税務>& engine, TaxRecord& record);

// "The period starts in April 平成14 or later", from the era year and month
// of the start of the period.
bool 平成14改正判定(int 期初年, int 期初月);
// A company (as opposed to a sole proprietor): its 法人または個人の区分
// contains "法人".
bool 法人判定(std::string_view 区分);

}  // namespace qn::finance
