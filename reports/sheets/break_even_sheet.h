// Sheet 19, "損益分岐点分析": header A, the break-even chart and, at the
// right, the table of the seventeen break-even figures of the business year.
#pragma once

#include <cstdint>
#include <optional>

#include "finance/break_even.h"
#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"
#include "reports/sheet_sources.h"
#include "session/session.h"

namespace qn::reports {

struct BreakEvenSheetInputs {
  SheetHeading heading;
  std::int16_t businessYear = 0;
  // None when the P/L has no sales (the form refuses to open then).
  std::optional<finance::BreakEvenResult> result;
};

// The default lists with the identity of the session's open data set: its
// data file's name, title and business year.
finance::BreakEvenSettings breakEvenSettingsFor(const session::Session& s);

// The open data set's base-period P/L split by the form's current lists
// (sources.breakEven), or by the defaults when no form gave any.
BreakEvenSheetInputs breakEvenSheetInputsOf(SheetSources& sources);

// False when the header's logo could not be copied to the printer; nothing
// more of the sheet is drawn then. Without a result only the header is drawn.
bool drawBreakEvenSheet(const BreakEvenSheetInputs& in, SheetCanvas& c);

}  // namespace qn::reports
