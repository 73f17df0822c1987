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

// The eight results, in the list's order, each a value of its own: neither
// the data set nor the tables change, so each equals the combination
// computed alone.
std::vector<MitigationResult> mitigationResults(const Class経審Tables_Serach& tables,
                                                const store::DataSet& ds);

}  // namespace qn::keishin
