// Every rounding rule of the program lives here; nothing else rounds.
#pragma once

namespace qn {

// Rounds to `decimals` places, halves away from zero (the rule of mask
// formatting). Works on the decimal value the number prints as, so 2.675
// rounds to 2.68 at two places.
double roundHalfAwayFromZero(double value, int decimals = 0);

// Rounds to `decimals` places, halves to the even neighbour.
double roundHalfEven(double value, int decimals = 0);

// "Format with an integer mask and read back": a whole number, halves away
// from zero.
double maskRound(double value);

// The integer part below the value (floor): 2.9 → 2, -2.1 → -3.
double integerPart(double value);

// Thousands of yen cut to a whole number: formatted with two decimals
// ("###,###,##0.00"), the point and decimals dropped, read back. So the
// amount is rounded to two decimals, then truncated: 1234.567 → 1234,
// 1234.996 → 1235, -1234.567 → -1234.
double cutToThousands(double value);

}  // namespace qn
