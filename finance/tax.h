// The corporate-tax estimate `税務`: 法人税, 法人事業税 and the 法人住民税 on
// the corporate-tax amount of one period, from its profit and a few company
// figures. Amounts are thousands of yen; every tax amount is cut to whole
// thousands (qn::cutToThousands); rates are percent and never rounded.
//
// Every operation derives its figure from the inputs alone (computing the
// steps it builds on itself), so they can be called in any order and any
// number of times; 最終税額計算 gives every figure of the run at once.
#pragma once

namespace qn::finance {

// Fixed rates and limits, set by 税務Ini. A limit marked "× m" is per 12
// months and scales with the period (m = 決算月数 ÷ 12).
struct 税務定数 {
  double 法人税率22 = 0;    // reduced corporate-tax rate
  double 法人税率30 = 0;    // standard corporate-tax rate
  double 法人税区分額 = 0;  // × m: income taxed at the reduced rate
  double 法人事業税所得額区分40 = 0, 法人事業税所得額区分80 = 0;  // × m: bracket limits
  double 法人事業税率50 = 0, 法人事業税率73 = 0, 法人事業税率96 = 0;
  double 法人事業税率ALF = 0;   // surcharge factor of large companies and incomes
  double 法人事業税所得Bk = 0;  // income above which the surcharge applies; not × m
  double 法人住民税率173 = 0, 法人住民税率207 = 0;
  double 法人住民税額Bk = 0;            // × m: corporate-tax amount taxed at the lower rate
  double 交際費Bk4 = 0, 交際費Bk3 = 0;  // × m: entertainment limits after / before 平成14
  double 交際費不算率 = 0;              // non-deductible share of the expenses within the limit

  // Capital thresholds. Above 大法人資本金 (資本金, or 資本金 + 資本積立金 for
  // the local taxes) a company pays the standard rates.
  double 交際費全額不算入資本金 = 0;  // above it no entertainment expense is deductible
  double 交際費定額控除資本金 = 0;    // up to it the 平成14 limit applies in every period
  double 大法人資本金 = 0;

  // Retained-earnings tax of family companies: brackets of the taxable
  // retained amount (× m) and the parts of its deduction 留保控除額.
  double 留保金税率10 = 0, 留保金税率15 = 0, 留保金税率20 = 0;
  double 留保金区分額30 = 0, 留保金区分額100 = 0;  // × m
  double 留保控除定額 = 0;                         // × m
  double 留保控除所得率 = 0, 留保控除資本金率 = 0;
};

// Every figure of one computation.
struct 税務結果 {
  double 課税所得 = 0;
  double 法人税控除前額 = 0;
  double 留保金税額 = 0;
  double 法人税明細計 = 0;  // 法人税控除前額 + 留保金税額 + 使途不明金重課額
  double 法人事業税控除前額 = 0;
  double 法人税割 = 0;  // inhabitant tax on the corporate-tax amount
  double 均等割 = 0;    // per-capita levy: not estimated, always 0
  double 控除前地方税計 = 0;
  double 控除前税率 = 0;  // percent
  double 法人税額 = 0, 法人事業税額 = 0, 法人住民税額 = 0, 税総額 = 0;
  double 税率 = 0;  // percent
};

// The figures one computation starts from.
struct 税務入力 {
  double 税引前当期利益 = 0;  // base profit of the computation
  double 加算金額 = 0;        // total of the add-back rows
  double 減算金額 = 0;        // total of the deduction rows
  double 欠損金額 = 0;        // loss carried forward and used
  double 資本金 = 0;
  double 資本積立金 = 0;  // B/S 資本準備金 + 自己株式 (自己株式 is negative)
  double 交際費 = 0;
  int 決算月数 = 12;
  bool 法人FLAG = true;         // carried for the company; no rule of the estimate reads it
  int 従業員数 = 0;             // only the per-capita levy would use it
  bool 平成14改正 = true;       // the period starts in April 平成14 or later
  double 留保金額 = 0;          // retained amount of a family company
  double 利益積立金増減額 = 0;  // change of retained earnings, for 留保控除額
  double 使途不明金重課額 = 0;
  double 利子割 = 0;
  double 税額控除法人税 = 0, 税額控除住民税 = 0, 税額控除法人事業税 = 0;
};

// The constants and the inputs; nothing else is kept.
class 税務 : public 税務入力 {
 public:
  税務();  // runs 税務Ini

  // Sets the constants; the inputs stay.
  void 税務Ini();
  const 税務定数& 定数() const { return 定数_; }
  // m: the period's share of a year, which scales every "× m" limit.
  double 月数比() const { return 決算月数 / 12.0; }

  double 交際費不算入額() const { return 交際費不算入額計算(); }
  double 交際費不算入額計算() const;
  double 課税所得() const;
  double 控除前法人税額計算() const;
  double 留保控除額() const;
  double 留保金税額計算() const;
  double 法人税明細計算() const;
  double 都民税法人税割(double 対象法人税額) const;
  double 事業税額計算() const;
  double 都民税均等割() const;
  double 控除前地方税計() const;
  double 控除前税率計算() const;
  // Every step in the run's order, and the final amounts after the credits.
  税務結果 最終税額計算() const;

  税務結果 結果() const { return 最終税額計算(); }
  double 法人税額() const { return 結果().法人税額; }
  double 法人事業税額() const { return 結果().法人事業税額; }
  double 法人住民税額() const { return 結果().法人住民税額; }
  double 税総額() const { return 結果().税総額; }
  double 税率() const { return 結果().税率; }

 private:
  // C + 資本積立金 over the threshold: the local taxes take their higher rates.
  bool 大法人地方税() const;

  税務定数 定数_;
};

}  // namespace qn::finance
