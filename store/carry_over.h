// Creating the next fiscal year of a data file from its last one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/context.h"
#include "app/result.h"
#include "store/dataset.h"

namespace qn::store {

struct CarriedOver {
  DataSet newYear;             // the new year's data set as written
  CurrentSelection selection;  // the new year, real data
};

// Carries the last fiscal year of the file (by 事業年度) over to a new year:
// from its real data (sourceSimulation 0) or from one of its simulations.
// The new year is real data, SeqNo + 1, 事業年度 + 1. Everything is written
// in one transaction; the source rows are never changed. A failure says why
// nothing was written.
Result<CarriedOver> carryOverYear(const std::filesystem::path& file, const std::string& password,
                                  int sourceSimulation);

// The preview of a carry-over rule on a value: value is one text or a
// parenthesised list "(a,b,…)"; op is "＋"/"0", "－"/"1", "×"/"2",
// "CP"/"3", "CPO"/"4" or "DEL"/"5".
std::string applyCarryOverRule(std::string_view value, std::string_view op,
                               std::string_view constant);

}  // namespace qn::store
