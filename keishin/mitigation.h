// The mitigation list: the evaluation computed under all eight combinations
// of the three averaging choices (激変緩和措置), so the sheet can show which
// combination gives each work type its best P.
#pragma once

#include <array>
#include <vector>

#include "keishin/keishin.h"

namespace qn::keishin {

// The combinations in the list's order, numbered 1 … 8. m1 changes slowest
// and m2 fastest, so 6 is the three-year average with the two-period own
// capital and the base-date staff count.
inline constexpr std::array<KeishinChoices, 8> kMitigationCombinations = {{
    {0, 0, 0},
    {0, 1, 0},
    {0, 0, 1},
    {0, 1, 1},
    {1, 0, 0},
    {1, 1, 0},
    {1, 0, 1},
    {1, 1, 1},
}};

struct MitigationResult {
  int number = 0;  // 1 … 8, the combination's place in the list
  KeishinChoices choices;
  KeishinResult result;
};

// The eight results, in the list's order. Each result is a value of its own;
// the data set changes only as computeKeishin changes it (a month count of 0
// becomes 12), and the score tables keep the side effects of the last
// combination (three-year X1 scale, its average completed works for W2).
std::vector<MitigationResult> mitigationResults(Class経審Tables_Serach& tables, store::DataSet& ds);

}  // namespace qn::keishin
