// The social-item lookups: W1 … W4 and W.
#include "app/rounding.h"
#include "app/values.h"
#include "keishin/score_tables.h"

namespace qn::keishin {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The completed-works row (from 1) of "W2" or "W4"; 0 when none fits.
std::size_t salesRow(const std::vector<SalesBandRow>& t, double s) {
  if (t.empty()) return 0;
  if (s < t.back().salesBelow) return t.size();
  if (scoreReaches(s, t.front().salesFrom)) return 1;
  for (std::size_t i = 1; i + 1 < t.size(); ++i)
    if (s < t[i].salesBelow && scoreReaches(s, t[i].salesFrom)) return i + 1;
  return 0;
}

// The W4 rows whose fixed rules stand before their bands: the two bands of
// the smallest completed works, where a single accounting clerk decides.
constexpr std::size_t kW4SmallestRow = 6;
constexpr std::size_t kW4SmallRow = 5;

}  // namespace

int Class経審Tables_Serach::Calc_W0(double sum, double& W) const {
  const auto& t = tables_.w;
  if (t.empty()) return -1;
  // Sums beyond the table take its end rows, so W is always defined.
  if (sum > t.front().key) {
    W = t.front().score;
    return 0;
  }
  if (sum < t.back().key) {
    W = t.back().score;
    return 0;
  }
  for (const ScoreKey& r : t)
    if (r.key == sum) {
      W = r.score;
      return 0;
    }
  return -1;
}

double Class経審Tables_Serach::Calc_W1(std::string_view 雇用保険, std::string_view 健保厚生,
                                       std::string_view 賃金不払件数, std::string_view 退職共済,
                                       std::string_view 退職一時金, std::string_view 企業年金,
                                       std::string_view 労災補償) const {
  const auto& w1 = tables_.w1;
  // The insurance items cost points only when missing, so an answer such as
  // "適用除外" counts as insured; the schemes earn points only with "有".
  auto insured = [&](W1Item item, std::string_view answer) {
    return trimmed(answer) != "無" ? w1[item].有 : w1[item].無;
  };
  auto scheme = [&](W1Item item, std::string_view answer) {
    return trimmed(answer) == "有" ? w1[item].有 : w1[item].無;
  };
  const double cases = parseAmount(賃金不払件数);
  const double sum = scheme(kW1退職共済, 退職共済) + scheme(kW1退職一時金, 退職一時金) +
                     scheme(kW1企業年金, 企業年金) + scheme(kW1労災補償, 労災補償) +
                     insured(kW1雇用保険, 雇用保険) + insured(kW1健保厚生, 健保厚生) +
                     w1[kW1賃金不払].有 * cases;
  if (sum < 0) return 0;
  return roundHalfAwayFromZero(sum);
}

int Class経審Tables_Serach::Calc_W2(double 完工高, std::string_view 前年死亡者,
                                    std::string_view 前々年死亡者, std::string_view 前年負傷者,
                                    std::string_view 前々年負傷者, double& 平均死亡者数,
                                    double& 負傷者項, double& W2, std::string& text,
                                    double& 災害指数) const {
  const std::size_t row = salesRow(tables_.w2, 完工高 * kThousandYenTo億円);
  平均死亡者数 = (parseAmount(前年死亡者) + parseAmount(前々年死亡者)) / 2;
  // An injury weighs a twentieth of a death; the two years are summed.
  負傷者項 = (parseAmount(前年負傷者) + parseAmount(前々年負傷者)) / 20;
  災害指数 = 平均死亡者数 + 負傷者項;
  if (災害指数 == 0) {
    W2 = 30;
    text = "0";
    return static_cast<int>(row);
  }
  if (row == 0) return 0;
  // Bands 1 … 7 score 30, 25, … 0; band 1 is only ever met by an index of 0.
  const auto& bands = tables_.w2[row - 1].bands;
  const CountBand& worst = bands.back();
  if (scoreReaches(災害指数, worst.lower)) {
    W2 = 0;
    text = store::asText(worst.lower) + " 以下";
    return static_cast<int>(row);
  }
  for (std::size_t t = 2; t <= bands.size(); ++t) {
    const CountBand& b = bands[t - 1];
    if (災害指数 > b.lower && scoreWithin(災害指数, b.upper)) {
      W2 = 35 - 5 * static_cast<double>(t);
      text = store::asText(b.lower) + "～" + store::asText(b.upper);
      break;
    }
  }
  return static_cast<int>(row);
}

double Class経審Tables_Serach::Calc_W3(std::int16_t years) const {
  if (years < 5) return 0;
  const auto& t = tables_.w3;
  if (t.empty()) return 0;
  // One row per year, the year count in "max（未満）", the most years last.
  if (years > t.back().upper) return t.back().score;
  for (const ScoreRange& r : t)
    if (r.upper == years) return r.score;
  return 0;
}

double Class経審Tables_Serach::Calc_W4(double amount, double 一級, double 二級, double 三級,
                                       double& weighted) const {
  weighted = 一級 + 二級 * 0.4 + 三級 * 0.2;
  const double c = weighted;
  const auto& t = tables_.w4;
  if (t.empty()) return 0;
  std::size_t row = salesRow(t, amount * kThousandYenTo億円);
  if (row == 0) row = t.size();
  if (row == kW4SmallestRow) {
    if (scoreReaches(c, 0.4)) return 10;
    if (c == 0.2) return 6;
    return 0;
  }
  if (row == kW4SmallRow) {
    if (c == 0.2) return 2;
    if (c == 0) return 0;
  }
  const auto& bands = t[row - 1].bands;
  for (std::size_t i = 1; i <= bands.size(); ++i)
    if (c < bands[i - 1].upper && scoreReaches(c, bands[i - 1].lower))
      return 12 - 2 * static_cast<double>(i);
  return 0;
}

}  // namespace qn::keishin
