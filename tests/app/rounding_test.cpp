/*
 * Pins down the rounding helpers: half away from zero and half to even at a given number of
 * decimals, maskRound to a whole number, and cutToThousands, which rounds to hundredths and then
 * drops the fraction. Tables of value, decimals and expected result are checked one by one with
 * EXPECT_DOUBLE_EQ. Further tests require zero results to be unsigned, and infinities, NaN and the
 * largest double to come back unchanged.
 */
#include "app/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qn {
namespace {

struct RoundCase {
  double value;
  int decimals;
  double expected;
};

// Values such as 2.675 are stored just below their decimal half
// (2.67499999…); the rules round the decimal the value prints as.
TEST(RoundHalfAwayFromZero, RoundsPrintedHalvesAwayFromZero) {
  // Negative decimals round left of the point: 1250 at −2 is 12.5 hundreds, giving 1300. 0.15 * 3
  // is just below 0.45 in binary, yet it must give 0.5.
  const RoundCase cases[] = {
      {2.5, 0, 3},
      {-2.5, 0, -3},
      {0.5, 0, 1},
      {-0.5, 0, -1},
      {1.49999, 0, 1},
      {-1.49999, 0, -1},
      {1234.5, 0, 1235},
      {999.5, 0, 1000},
      {2.675, 2, 2.68},
      {-2.675, 2, -2.68},
      {1.005, 2, 1.01},
      {0.285, 2, 0.29},
      {1.15, 1, 1.2},
      {9.995, 2, 10},
      {-9.995, 2, -10},
      {0.15 * 3, 1, 0.5},
      {2.665, 2, 2.67},
      {0.04, 1, 0},
      {0.05, 1, 0.1},
      {1250, -2, 1300},
      {-1249.9, -2, -1200},
      {5e-324, 2, 0},
      {1234.5678, 6, 1234.5678},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.expected)
        << c.value << " to " << c.decimals << " places";
  }
}

TEST(RoundHalfEven, RoundsPrintedHalvesToTheEvenNeighbour) {
  // Only an exact printed half goes to the even neighbour: 2.665 gives 2.66 and 2.675 gives 2.68,
  // while 2.51 lies above the half and gives 3.
  const RoundCase cases[] = {
      {0.5, 0, 0},     {1.5, 0, 2},      {2.5, 0, 2},      {-2.5, 0, -2},
      {-3.5, 0, -4},   {12.5, 0, 12},    {13.5, 0, 14},    {2.51, 0, 3},
      {2.4999, 0, 2},  {-0.5, 0, 0},     {2.675, 2, 2.68}, {2.665, 2, 2.66},
      {1.005, 2, 1.0}, {0.125, 2, 0.12}, {0.135, 2, 0.14}, {32767.5, 0, 32768},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.expected)
        << c.value << " to " << c.decimals << " places";
  }
}

TEST(Rounding, ZeroResultsHaveNoSign) {
  // −0.4 and −1e-20 round to zero from below, and −0.0 is already zero; each must come back as
  // +0.0.
  for (double v : {-0.4, -0.0, -1e-20}) {
    EXPECT_FALSE(std::signbit(maskRound(v))) << v;
    EXPECT_FALSE(std::signbit(roundHalfEven(v))) << v;
    EXPECT_FALSE(std::signbit(cutToThousands(v))) << v;
  }
}

TEST(Rounding, NonFiniteValuesPassThrough) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(roundHalfAwayFromZero(inf, 2), inf);
  EXPECT_EQ(roundHalfEven(-inf), -inf);
  EXPECT_TRUE(std::isnan(maskRound(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_DOUBLE_EQ(maskRound(1.7976931348623157e308), 1.7976931348623157e308);
}

TEST(MaskRound, IsAWholeNumberWithHalvesAwayFromZero) {
  const struct {
    double value, expected;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {3.5, 4}, {0.49999, 0}, {1234.4999, 1234}, {-7.5, -8}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(maskRound(c.value), c.expected) << c.value;
}

// Two decimals first, then the decimals are dropped: only amounts within half
// a hundredth of the next whole thousand reach it.
TEST(CutToThousands, RoundsToHundredthsThenTruncates) {
  const struct {
    double value, expected;
  } cases[] = {
      {1234.567, 1234},   {1234.996, 1235},
      {-1234.567, -1234}, {-1234.996, -1235},
      {1234.994, 1234},   {1234.995, 1235},
      {0.995, 1},         {0.994, 0},
      {-0.4, 0},          {999999999.999, 1000000000},
  };
  // 1234.995 becomes 1235.00 at two decimals and stays 1235; 1234.994 becomes 1234.99 and
  // truncates to 1234.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(cutToThousands(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace qn
