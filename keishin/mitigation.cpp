/*
 * Runs the full evaluation once per averaging combination over the same tables and data set,
 * numbering the results 1 … 8 in list order.
 */
#include "keishin/mitigation.h"

namespace qn::keishin {

std::vector<MitigationResult> mitigationResults(const Class経審Tables_Serach& tables,
                                                const store::DataSet& ds) {
  std::vector<MitigationResult> out;
  out.reserve(kMitigationCombinations.size());
  int number = 0;
  for (const auto& choices : kMitigationCombinations)
    out.push_back(MitigationResult{++number, choices, computeKeishin(tables, choices, ds)});
  return out;
}

}  // namespace qn::keishin
