#include "keishin/y_score.h"

#include <algorithm>
#include <array>

#include "app/rounding.h"
#include "app/values.h"

namespace qn::keishin {

namespace {

// Fixed bounds of one indicator: its worst and best value (the clamp range,
// whichever end is the smaller number) and the scale the graphs use.
struct Bounds {
  double worst, best, scale;
};

constexpr Bounds kX1{-9.5, 7.4, 1000};
constexpr Bounds kX2{-13.1, 15.8, 1000};
constexpr Bounds kX3{-7.5, 6.7, 1000};
constexpr Bounds kX4{3.4, -1.6, 1000};
constexpr Bounds kX5{37.9, 0, 100};
constexpr Bounds kX6{4.3, 0, 1000};
constexpr Bounds kX7{-23.5, 68.4, 100};
constexpr Bounds kX8{10.8, 0, 1000};
constexpr Bounds kX9{3.1, 0, 1000};
constexpr Bounds kX10{-76.5, 529.3, 1};
constexpr Bounds kX11{26.9, 754.5, 1};
constexpr Bounds kX12{61.5, 1430.6, 1};

constexpr double kElementScale = 1000;
constexpr double kYPerPoint = 215.3;
constexpr std::int16_t kCompanyBase = 720;
constexpr std::int16_t kProprietorBase = 420;

// Clamped into the range, then rounded to three decimals, halves away from
// zero: the value the element scores are computed from.
double settle(double value, const Bounds& b) {
  const auto [low, high] = std::minmax(b.worst, b.best);
  return roundHalfAwayFromZero(std::clamp(value, low, high), 3);
}

// A ratio in percent; a zero denominator gives the worst value.
double percent(double numerator, double denominator, const Bounds& b) {
  if (denominator == 0) return b.worst;
  return settle(numerator / denominator * 100, b);
}

// A ratio in percent that is always divided: a zero denominator makes an
// infinite ratio, which the clamp takes to the end of the range on the
// numerator's side.
double dividedPercent(double numerator, double denominator, const Bounds& b) {
  if (denominator != 0) return settle(numerator / denominator * 100, b);
  const auto [low, high] = std::minmax(b.worst, b.best);
  return numerator > 0 ? high : numerator < 0 ? low : settle(0, b);
}

// A multiple of the monthly sales; no sales gives the worst value.
double monthsOfSales(double numerator, double sales, const Bounds& b) {
  if (sales == 0) return b.worst;
  return settle(numerator / (sales / 12), b);
}

// X10 and X11: without fixed assets the sign of the numerator alone decides
// between the worst and the best value.
double perFixedAssets(double numerator, double fixedAssets, const Bounds& b) {
  if (fixedAssets == 0) return numerator <= 0 ? b.worst : b.best;
  return settle(numerator / fixedAssets * 100, b);
}

YIndicator indicator(const Bounds& b, double value) {
  return {b.worst, b.best, value, b.scale};
}

struct Weights {
  double a, b, c, constant;
};
constexpr Weights k収益性{0.10403, 0.03219, 0.06474, -0.52301};
constexpr Weights k流動性{0.13201, 0.06263, 0.16302, -1.21835};
constexpr Weights k安定性{0.00969, -0.16104, -0.36901, 0.43437};
constexpr Weights k健全性{0.00107, 0.00229, 0.00071, -0.94023};

double weigh(const Weights& w, double x, double y, double z) {
  return w.a * x + w.b * y + w.c * z + w.constant;
}

// An element over three indicators, evaluated on their worst, best and
// actual values alike; element scores are never rounded.
YIndicator element(const Weights& w, const YIndicator& x, const YIndicator& y,
                   const YIndicator& z) {
  return {weigh(w, x.first, y.first, z.first), weigh(w, x.second, y.second, z.second),
          weigh(w, x.value, y.value, z.value), kElementScale};
}

// The weights of the elements in y.
constexpr double kY収益性 = 0.708, kY流動性 = -0.291, kY安定性 = 0.721, kY健全性 = 0.419;
constexpr double kYConstant = 0.255;

double yOf(double 収益性, double 流動性, double 安定性, double 健全性) {
  return kY収益性 * 収益性 + kY流動性 * 流動性 + kY安定性 * 安定性 + kY健全性 * 健全性 + kYConstant;
}

// Elements from the twelve indicators, then y to two decimals and the best Y
// (from the unrounded best y). Leaves Y's value to the caller: the two
// computations floor it at different moments.
double fillElements(YResult& r) {
  r.収益性 = element(k収益性, r.X1, r.X2, r.X3);
  r.流動性 = element(k流動性, r.X4, r.X5, r.X6);
  r.安定性 = element(k安定性, r.X7, r.X8, r.X9);
  r.健全性 = element(k健全性, r.X10, r.X11, r.X12);
  const double best = yOf(r.収益性.second, r.流動性.second, r.安定性.second, r.健全性.second);
  r.Y = {0, maskRound(best * kYPerPoint + r.base), 0, 1};
  // The exact y has at most eleven decimals (three of an indicator, five of
  // an element weight, three of a y weight). Rounding there first drops the
  // binary noise the cancelling terms leave, so that a y of exactly −0.005
  // is seen as a half and not as −0.0049999….
  const double exact = roundHalfAwayFromZero(
      yOf(r.収益性.value, r.流動性.value, r.安定性.value, r.健全性.value), 11);
  return roundHalfAwayFromZero(exact, 2);
}

}  // namespace

YResult computeY(const store::PLRecord& pl, const store::BSRecord& bs,
                 const store::BSRecord& previous, std::string_view kind) {
  YResult r;
  const double sales = pl.売上高計;
  const double receivables = bs.受取手形 + bs.完成工事未収入金 + bs.売掛金;
  const double equity = bs.資本合計 - pl.配当金 - pl.役員賞与;
  const double capital = bs.資本合計 + bs.負債合計;
  const double previousCapital = previous.資本合計 + previous.負債合計;
  r.CF =
      pl.当期利益 + pl.法人税等調整額 + pl.当期減価償却 + pl.引当金増加額 - pl.配当金 - pl.役員賞与;
  r.V = sales - pl.材料費 - pl.外注費 - pl.うち労務外注費 - pl.兼業商品仕入高 - pl.兼業外注加工費 -
        pl.兼業材料費;

  r.X1 = indicator(kX1, percent(pl.営業利益, sales, kX1));
  r.X2 = indicator(kX2, percent(pl.経常利益, (capital + previousCapital) * 0.5, kX2));
  r.X3 = indicator(kX3, percent(r.CF, sales, kX3));

  // The stored 未完工事… columns are the 未成工事… items.
  const double workingCapital =
      receivables + bs.未完工事支出金 - bs.支払手形 - bs.工事未払金 - bs.買掛金 - bs.未完工事受入金;
  r.X4 = indicator(kX4, monthsOfSales(workingCapital, sales, kX4));
  r.X5 = indicator(kX5, percent(receivables + bs.未完工事支出金 - bs.未完工事受入金,
                                sales + bs.未完工事支出金, kX5));
  r.X6 = indicator(kX6, monthsOfSales(receivables, sales, kX6));

  r.X7 = indicator(kX7, percent(equity, capital, kX7));
  const double debt = bs.短期借入金 + bs.長期借入金 + bs.社債 + pl.受取手形割引高;
  r.X8 = indicator(kX8, monthsOfSales(debt, sales, kX8));
  r.X9 = indicator(kX9, percent(pl.支払利息割引料 - pl.受取利息配当金, sales, kX9));

  r.X10 = indicator(kX10, perFixedAssets(equity, bs.固定資産合計, kX10));
  r.X11 = indicator(kX11, perFixedAssets(equity + bs.固定負債合計, bs.固定資産合計, kX11));
  const double averageFixed = (bs.固定資産合計 + previous.固定資産合計) * 0.5;
  double x12 = kX12.worst;  // no value added scores the worst whatever the assets
  if (r.V > 0) x12 = averageFixed == 0 ? kX12.best : r.V / averageFixed * 100;
  r.X12 = indicator(kX12, settle(x12, kX12));

  r.base = trimBlanks(kind) == "個人" ? kProprietorBase : kCompanyBase;
  const double y = fillElements(r);
  r.Y.value = std::max(maskRound(y * kYPerPoint + r.base), 0.0);
  return r;
}

std::array<double, 12> contributionsToY(const YResult& r) {
  const auto terms = [](const Weights& w, double yWeight, const YIndicator& x, const YIndicator& y,
                        const YIndicator& z) {
    const double k = yWeight * kYPerPoint;
    return std::array<double, 3>{w.a * x.value * k, w.b * y.value * k, w.c * z.value * k};
  };
  const auto a = terms(k収益性, kY収益性, r.X1, r.X2, r.X3);
  const auto b = terms(k流動性, kY流動性, r.X4, r.X5, r.X6);
  const auto c = terms(k安定性, kY安定性, r.X7, r.X8, r.X9);
  const auto d = terms(k健全性, kY健全性, r.X10, r.X11, r.X12);
  return {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], d[0], d[1], d[2]};
}

double navigatorY(const BusinessAmounts& a, const finance::貸借対照表& bs,
                  const store::BSRecord& previous, std::string_view kind, YResult& out) {
  YResult r;
  const double sales = a.売上高;
  const double equity = a.自己資本;
  r.CF = a.CF;

  r.X1 = indicator(kX1, percent(a.営業利益, sales, kX1));
  // Only the current total capital is tested; an average that still comes
  // to 0 (a negative total) is no ratio either.
  const double previousCapital = previous.資本合計 + previous.負債合計;
  r.X2 =
      indicator(kX2, a.総資本 == 0 ? kX2.worst
                                   : percent(a.経常利益, (a.総資本 + previousCapital) * 0.5, kX2));
  r.X3 = indicator(kX3, percent(a.CF, sales, kX3));

  r.X4 = indicator(kX4, monthsOfSales(a.受取勘定 - a.支払勘定 + a.立替工事, sales, kX4));
  // The zero test uses the amounts' work in progress, the ratio the B/S's.
  // Past the test the ratio is divided and clamped, so when the two drift
  // apart and the B/S's denominator is 0, the numerator's sign picks the end
  // of the range (nothing over nothing is 0).
  r.X5 = indicator(kX5, sales + a.未成工事支出金 == 0
                            ? kX5.worst
                            : dividedPercent(a.受取勘定 + a.未成工事支出金 - bs.p未成工事受入金(),
                                             sales + bs.p未成工事支出金(), kX5));
  r.X6 = indicator(kX6, monthsOfSales(a.受取勘定, sales, kX6));

  // No own capital is the worst ratio even when there is capital; no total
  // capital with own capital gives 0.
  double x7 = kX7.worst;
  if (equity != 0) x7 = a.総資本 == 0 ? 0 : settle(equity / a.総資本 * 100, kX7);
  r.X7 = indicator(kX7, x7);
  r.X8 = indicator(kX8, monthsOfSales(a.利子負債, sales, kX8));
  r.X9 = indicator(kX9, percent(a.支払利息, sales, kX9));

  r.X10 = indicator(kX10, perFixedAssets(equity, a.固定資産, kX10));
  r.X11 = indicator(kX11, perFixedAssets(equity + bs.p固定負債合計(), a.固定資産, kX11));
  // A bound stands in for the value added (and is recorded as it) when there
  // is none or no fixed assets to divide by; the bound is then divided by the
  // assets like a value added, and no assets give 0 before the clamp.
  const double averageFixed = (a.固定資産 + previous.固定資産合計) * 0.5;
  const double valueAdded = sales - a.流出原価;
  r.V = valueAdded <= 0 ? kX12.worst : averageFixed == 0 ? kX12.best : valueAdded;
  r.X12 = indicator(kX12, settle(averageFixed == 0 ? 0 : r.V / averageFixed * 100, kX12));

  r.base = trimBlanks(kind) == "法人" ? kCompanyBase : kProprietorBase;
  const double y = fillElements(r);
  r.Y.value = maskRound(std::max(y * kYPerPoint + r.base, 0.0));
  out = r;
  return r.Y.value;
}

}  // namespace qn::keishin
