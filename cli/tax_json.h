// The JSON of a computed tax record, shared by the tax commands.
#pragma once

#include <nlohmann/json.hpp>

#include "finance/tax_run.h"

namespace qn::cli {

nlohmann::ordered_json taxResultJson(const finance::TaxRecord& record);

}  // namespace qn::cli
