#include "finance/tax.h"

#include <algorithm>

#include "app/rounding.h"

namespace qn::finance {

namespace {

// Income split into brackets: rate1 up to limit1, rate2 up to limit2, rate3
// above (limits already scaled to the period).
double bracketed(double income, double limit1, double limit2, double rate1, double rate2,
                 double rate3) {
  if (income <= limit1) return income * rate1;
  if (income <= limit2) return limit1 * rate1 + (income - limit1) * rate2;
  return limit1 * rate1 + (limit2 - limit1) * rate2 + (income - limit2) * rate3;
}

// Percent of the base profit. Multiplying first keeps the quotient of whole
// thousands correctly rounded: 4,257 of 10,000 is exactly the double 42.57.
double percentOf(double amount, double base) {
  return amount * 100 / base;
}

}  // namespace

税務::税務() {
  税務Ini();
}

void 税務::税務Ini() {
  定数_ = 税務定数{};
  定数_.法人税率22 = 0.22;
  定数_.法人税率30 = 0.3;
  定数_.法人税区分額 = 8000;
  定数_.法人事業税所得額区分40 = 4000;
  定数_.法人事業税所得額区分80 = 8000;
  定数_.法人事業税率50 = 0.05;
  定数_.法人事業税率73 = 0.073;
  定数_.法人事業税率96 = 0.096;
  定数_.法人事業税率ALF = 1.05;
  定数_.法人事業税所得Bk = 25000;
  定数_.法人住民税率173 = 0.173;
  定数_.法人住民税率207 = 0.207;
  定数_.法人住民税額Bk = 10000;
  定数_.交際費Bk4 = 4000;
  定数_.交際費Bk3 = 3000;
  定数_.交際費不算率 = 0.2;
  定数_.交際費全額不算入資本金 = 50000;
  定数_.交際費定額控除資本金 = 10000;
  定数_.大法人資本金 = 100000;
  定数_.留保金税率10 = 0.10;
  定数_.留保金税率15 = 0.15;
  定数_.留保金税率20 = 0.20;
  定数_.留保金区分額30 = 30000;
  定数_.留保金区分額100 = 100000;
  定数_.留保控除定額 = 15000;
  定数_.留保控除所得率 = 0.35;
  定数_.留保控除資本金率 = 0.25;
}

bool 税務::大法人地方税() const {
  return 資本金 + 資本積立金 > 定数_.大法人資本金;
}

// Within the limit only 交際費不算率 of the expense is non-deductible, above
// it all of the excess; a large company deducts nothing (and its amount is
// taken as it stands, uncut).
double 税務::交際費不算入額計算() const {
  if (交際費 <= 0) return 0;
  if (資本金 > 定数_.交際費全額不算入資本金) return 交際費;
  const double 限度 =
      (資本金 <= 定数_.交際費定額控除資本金 || 平成14改正) ? 定数_.交際費Bk4 : 定数_.交際費Bk3;
  double 控除限度 = 限度 * 月数比();
  double 超過額 = 交際費 - 控除限度;
  if (超過額 <= 0) {
    超過額 = 0;
    控除限度 = 交際費;
  }
  return cutToThousands(超過額 + 控除限度 * 定数_.交際費不算率);
}

double 税務::課税所得() const {
  return 税引前当期利益 + 加算金額 - 減算金額 - 欠損金額;
}

// The reduced rate covers the first 法人税区分額 × m of income, except for
// companies with 資本金 over 大法人資本金, which pay the standard rate on all.
double 税務::控除前法人税額計算() const {
  const double 所得 = 課税所得();
  double 税額 = 0;
  if (所得 > 0) {
    if (資本金 > 定数_.大法人資本金) {
      税額 = 所得 * 定数_.法人税率30;
    } else {
      const double 区分 = 定数_.法人税区分額 * 月数比();
      税額 = 所得 >= 区分 ? 区分 * 定数_.法人税率22 + (所得 - 区分) * 定数_.法人税率30
                          : 所得 * 定数_.法人税率22;
    }
  }
  return cutToThousands(税額);
}

// The largest of a fixed amount, a share of the profit and a share of the
// capital less the change of retained earnings.
double 税務::留保控除額() const {
  const double m = 月数比();
  return std::max({定数_.留保控除定額 * m, 税引前当期利益 * 定数_.留保控除所得率,
                   資本金 * 定数_.留保控除資本金率 - 利益積立金増減額});
}

double 税務::留保金税額計算() const {
  double 税額 = 0;
  if (留保金額 > 0) {
    const double 課税留保金額 = 留保金額 - 留保控除額();
    if (課税留保金額 > 0) {
      const double m = 月数比();
      税額 = bracketed(課税留保金額, 定数_.留保金区分額30 * m, 定数_.留保金区分額100 * m,
                       定数_.留保金税率10, 定数_.留保金税率15, 定数_.留保金税率20);
    }
  }
  return cutToThousands(税額);
}

double 税務::法人税明細計算() const {
  return 控除前法人税額計算() + 留保金税額計算() + 使途不明金重課額;
}

// The lower rate needs both a small company and a small corporate-tax amount.
double 税務::都民税法人税割(double 対象法人税額) const {
  double 税額 = 0;
  if (対象法人税額 > 0) {
    const bool 軽減 = !大法人地方税() && 対象法人税額 <= 定数_.法人住民税額Bk * 月数比();
    税額 = 対象法人税額 * (軽減 ? 定数_.法人住民税率173 : 定数_.法人住民税率207);
  }
  return cutToThousands(税額);
}

// Three brackets scaled to the period; the surcharge factor applies to the
// whole tax before the cut, for a large company or an income over
// 法人事業税所得Bk (a yearly figure, not scaled).
double 税務::事業税額計算() const {
  const double 所得 = 課税所得();
  double 税額 = 0;
  if (所得 > 0) {
    const double 係数 =
        (大法人地方税() || 所得 > 定数_.法人事業税所得Bk) ? 定数_.法人事業税率ALF : 1.0;
    const double m = 月数比();
    税額 = bracketed(所得, 定数_.法人事業税所得額区分40 * m, 定数_.法人事業税所得額区分80 * m,
                     定数_.法人事業税率50, 定数_.法人事業税率73, 定数_.法人事業税率96) *
           係数;
  }
  return cutToThousands(税額);
}

double 税務::都民税均等割() const {
  return 0;
}

// The inhabitant tax is levied on the whole corporate-tax detail total. The
// municipal 法人税割 and 均等割 are not estimated separately: they add 0.
double 税務::控除前地方税計() const {
  return 都民税法人税割(法人税明細計算()) + 事業税額計算() + 都民税均等割() + 利子割;
}

double 税務::控除前税率計算() const {
  return 課税所得() > 0 && 税引前当期利益 != 0
             ? percentOf(控除前法人税額計算() + 控除前地方税計(), 税引前当期利益)
             : 0;
}

// Only 法人税 is floored at 0; a 住民税 credit larger than the inhabitant
// taxes leaves 法人住民税額 negative.
税務結果 税務::最終税額計算() const {
  税務結果 r;
  r.課税所得 = 課税所得();
  r.法人税控除前額 = 控除前法人税額計算();
  r.留保金税額 = 留保金税額計算();
  r.法人税明細計 = 法人税明細計算();
  r.法人税割 = 都民税法人税割(r.法人税明細計);
  r.均等割 = 都民税均等割();
  r.法人事業税控除前額 = 事業税額計算();
  r.控除前地方税計 = 控除前地方税計();
  r.控除前税率 = 控除前税率計算();
  r.法人税額 = std::max(0.0, r.法人税控除前額 - 税額控除法人税);
  r.法人事業税額 = r.法人事業税控除前額 - 税額控除法人事業税;
  r.法人住民税額 = r.控除前地方税計 - 税額控除住民税 - r.法人事業税控除前額;
  r.税総額 = r.法人税額 + r.法人事業税額 + r.法人住民税額;
  r.税率 = 税引前当期利益 > 0 ? percentOf(r.税総額, 税引前当期利益) : 0;
  return r;
}

}  // namespace qn::finance
