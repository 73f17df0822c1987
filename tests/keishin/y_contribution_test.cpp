// What each indicator adds to Y: its term of the Y formula in points.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "keishin/y_score.h"

namespace {

using namespace qn::keishin;

constexpr double kPoints = 215.3;

TEST(ContributionsToY, AreEachIndicatorsTermInPoints) {
  // One indicator set at a time, worked out by hand from the element and y
  // weights: weight in the element × weight of the element in y × 215.3.
  struct Case {
    YIndicator YResult::*member;
    int index;
    double value;
    double points;
  } cases[] = {
      {&YResult::X1, 0, 5, 0.10403 * 5 * 0.708 * kPoints},
      {&YResult::X3, 2, -2, 0.06474 * -2 * 0.708 * kPoints},
      // A less-is-better indicator of the liquidity group: a negative value
      // adds to Y (two negative weights).
      {&YResult::X4, 3, -1, 0.13201 * -1 * -0.291 * kPoints},
      {&YResult::X5, 4, 20, 0.06263 * 20 * -0.291 * kPoints},
      {&YResult::X7, 6, 40, 0.00969 * 40 * 0.721 * kPoints},
      {&YResult::X9, 8, 1, -0.36901 * 1 * 0.721 * kPoints},
      {&YResult::X12, 11, 300, 0.00071 * 300 * 0.419 * kPoints},
  };
  for (const Case& c : cases) {
    YResult r;
    r.*c.member = {0, 0, c.value, 0};
    const auto terms = contributionsToY(r);
    for (int i = 0; i < 12; ++i)
      EXPECT_NEAR(terms[std::size_t(i)], i == c.index ? c.points : 0.0, 1e-9)
          << "X" << c.index + 1 << " = " << c.value << ", term " << i + 1;
  }
}

TEST(ContributionsToY, WithTheConstantsAndTheBaseMakeUpY) {
  qn::store::PLRecord pl;
  qn::store::BSRecord bs, previous;
  pl.売上高計 = pl.完成工事高 = 300000;
  pl.外注費 = 150000;
  pl.営業利益 = 9000;
  pl.経常利益 = 8000;
  pl.当期利益 = 5000;
  pl.当期減価償却 = 3000;
  pl.支払利息割引料 = 1200;
  bs.受取手形 = 20000;
  bs.完成工事未収入金 = 40000;
  bs.支払手形 = 15000;
  bs.工事未払金 = 25000;
  bs.短期借入金 = 30000;
  bs.固定資産合計 = previous.固定資産合計 = 60000;
  bs.固定負債合計 = 20000;
  bs.資本合計 = 70000;
  bs.負債合計 = 110000;
  previous.資本合計 = 65000;
  previous.負債合計 = 105000;
  const YResult r = computeY(pl, bs, previous, "法人");
  const auto terms = contributionsToY(r);
  const double constants =
      (0.708 * -0.52301 - 0.291 * -1.21835 + 0.721 * 0.43437 + 0.419 * -0.94023 + 0.255) * kPoints;
  const double total = std::accumulate(terms.begin(), terms.end(), 0.0) + constants + r.base;
  // Y is y rounded to two decimals, then to whole points.
  EXPECT_NEAR(total, r.Y.value, 0.005 * kPoints + 0.5);
}

}  // namespace
