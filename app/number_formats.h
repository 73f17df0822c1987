// The number patterns of the sheets. None of them ever prints "nan" or
// "inf": a value that is not finite prints as 0.
#pragma once

#include <string>
#include <string_view>

namespace qn {

// "###,###,##0": thousands of yen and other integers, rounded.
std::string fmtAmount(double v);
// "###,###,##0.00" with the last three characters cut: rounded to two
// decimals, the decimals then dropped (1234.56 → "1,234").
std::string fmtThousandsCut(double v);
// "#,##0": amounts in graphs and tables.
std::string fmtGrouped(double v);
// "#0.0", "#0.00", "#0.000" and the like.
std::string fmtFixed(double v, int decimals);
// The same + " %".
std::string fmtPercent(double v, int decimals);
// Any other mask of the program's formatter, with the same guard.
std::string fmtMask(double v, std::string_view mask);

// a ÷ b, 0 when b is 0 (or the quotient is not finite).
double safeDivide(double a, double b);

}  // namespace qn
