// A grid of the workspace written as an Excel workbook (.xlsx): one sheet
// "sheet1" holding the grid's cells as shown, amounts as numbers, the
// grid's merged heads merged. Written under a temporary name and renamed
// into place.
#pragma once

#include <filesystem>
#include <string>

#include "session/grid_sheet.h"

namespace qn::reports {

inline constexpr const char* kWorkbookSheetName = "sheet1";

// An empty string on success, otherwise one line saying what failed. A
// line saying what was written (or why not) is added to `log` when given.
std::string writeGridWorkbook(const session::GridSheet& grid, const std::filesystem::path& out,
                              const std::filesystem::path& log = {});

}  // namespace qn::reports
