#include "finance/tax_run.h"

#include <numeric>
#include <string>

#include "finance/tax_labels.h"

namespace qn::finance {

double itemTotal(const store::TaxItemsRecord& items) {
  return std::accumulate(items.amounts.begin(), items.amounts.end(), 0.0);
}

void runTaxComputation(const 税務& rates, TaxRecord& record) {
  store::TaxMainRecord& main = record.stored.main;
  const TaxFigures& f = record.figures;

  // A copy with this record's figures only: the engine handed in keeps no
  // trace of the run, and no input of an earlier run reaches this one.
  税務 engine = rates;
  static_cast<税務入力&>(engine) = 税務入力{};
  engine.平成14改正 = f.平成14改正;
  engine.決算月数 = f.決算月数;
  engine.税引前当期利益 = main.税引前当期利益;
  engine.資本金 = f.資本金;
  engine.資本積立金 = f.資本積立金;
  engine.交際費 = f.交際費;
  engine.法人FLAG = f.法人FLAG;
  engine.従業員数 = f.従業員数;

  store::TaxItemsRecord& addBacks = record.items(TaxList::加算);
  addBacks.labels[0] = std::string(kEntertainmentAddBackLabel);
  addBacks.amounts[0] = engine.交際費不算入額();
  engine.加算金額 = main.加算金額計 = itemTotal(addBacks);
  engine.減算金額 = main.減算金額計 = itemTotal(record.items(TaxList::減算));
  engine.利子割 = main.利子割税額;
  engine.税額控除法人税 = main.法人税控除計 = itemTotal(record.items(TaxList::特控除法人税));
  engine.税額控除住民税 = main.住民税控除計 = itemTotal(record.items(TaxList::特控除住民税));
  engine.税額控除法人事業税 = 0;  // no list carries credits against 事業税

  // No run carries a loss forward, retains earnings or has undisclosed
  // expenditure: the inputs stay 0 and their columns are written as 0.
  main.欠損金 = main.留保金額 = 0;
  main.使途不明金税額 = main.道府県使途不明 = main.市町村使途不明 = 0;

  const 税務結果 r = engine.最終税額計算();
  record.課税所得 = r.課税所得;
  main.法人税額 = r.法人税控除前額;
  main.留保金税額 = r.留保金税額;
  main.法人税明細計 = r.法人税明細計;
  main.道府県法人税割 = r.法人税割;
  main.道府県均等割 = r.均等割;
  main.道府県事業税 = r.法人事業税控除前額;
  main.市町村法人税割 = main.市町村均等割 = 0;
  main.法人住民税明細計 = r.控除前地方税計;

  record.控除前法人税 = main.法人税明細計;
  record.控除前法人事業税 = main.道府県事業税;
  record.控除前法人住民税 = main.法人住民税明細計 - main.道府県事業税;
  record.控除前合計税額 = main.法人税明細計 + main.法人住民税明細計;
  record.控除前税率 = r.控除前税率;

  main.最終法人税額 = r.法人税額;
  main.最終法人事業税額 = r.法人事業税額;
  main.最終法人住民税額 = r.法人住民税額;
  main.最終合計税額 = r.税総額;
  main.最終税額実行税率 = r.税率;
}

void runTaxComputation(TaxRecord& record) {
  runTaxComputation(税務{}, record);
}

void runTaxComputation(std::optional<税務>& engine, TaxRecord& record) {
  if (!engine) engine.emplace();  // the constructor runs 税務Ini, once
  runTaxComputation(*engine, record);
}

// Era years: 平成14 from April on, and every later year.
bool 平成14改正判定(int 期初年, int 期初月) {
  return (期初年 == 14 && 期初月 >= 4) || 期初年 >= 15;
}

bool 法人判定(std::string_view 区分) {
  return 区分.find("法人") != std::string_view::npos;
}

}  // namespace qn::finance
