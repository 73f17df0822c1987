// "激変緩和措置による総合評点一覧表" (sheet 17): the total score of every work
// type under the eight combinations of the three averaging choices, the
// best combination of each work type marked.
#pragma once

#include <optional>
#include <vector>

#include "keishin/keishin.h"
#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"
#include "reports/sheet_sources.h"

namespace qn::reports {

inline constexpr std::string_view kMitigationListHeading = "激変緩和措置による総合評点一覧表";

struct MitigationListInputs {
  SheetHeading heading;
  // The results of the combinations in the list's order (1: none, 2: own
  // capital, 3: staff, 4: both, 5–8 the same with the 3-year average).
  std::vector<keishin::KeishinResult> results;
};

MitigationListInputs mitigationListInputsOf(SheetSources& sources);

// Draws the list. False, with nothing more drawn, when header B could not
// copy the logo to the printer.
bool drawMitigationListSheet(const MitigationListInputs& in, SheetCanvas& canvas);

// The marks of the best combinations of one work type: the ones whose P, as
// the list shows it (a whole number), is the largest; ties are all marked.
// A combination without a score is never marked.
std::vector<bool> bestCombinations(const std::vector<std::optional<double>>& scores);

}  // namespace qn::reports
