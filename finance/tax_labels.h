// Fixed texts of the tax record: the labels at fixed item slots and the
// label lists the tax tab offers for its add-back and deduction rows.
#pragma once

#include <array>
#include <string_view>

#include "store/tax_labels.h"

namespace qn::finance {

// Add-back row 1 always carries the computed non-deductible entertainment.
inline constexpr std::string_view kEntertainmentAddBackLabel = "交際費の不算入額";
using store::kMachineCreditLabel;

// The label lists of the add-back and deduction rows (kept with the stored
// records, since the start-up reads them too).
using store::kAddBackLabels;
using store::kDeductionLabels;

}  // namespace qn::finance
