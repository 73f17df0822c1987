// The one way from a sheet id or graph kind to drawn pages: the preview,
// the print commands and the command line's render all come through here.
// The inputs of a sheet are prepared once, when its pages are asked for;
// each page can then be drawn as often as the preview needs.
#pragma once

#include <vector>

#include "app/result.h"
#include "reports/canvas/sheet_canvas.h"
#include "reports/sheet_id.h"
#include "reports/sheet_sources.h"

namespace qn::reports {

// The pages of a sheet of the sources' open data set (one page but for the
// journal-slip list, which pages its slips). The joint-venture notice needs
// sources.jointVenture; without one it has no pages.
std::vector<PageDrawer> sheetPages(SheetId id, SheetSources& sources);

// Whether the open data set gives the sheet: the diagnoses and the
// break-even analysis divide by sales and are refused without them (the
// window and the command line refuse alike, before anything is drawn).
Result<void> checkSheetData(SheetId id, session::Session& session);

// A graph of the open data set's keishin result.
PageDrawer graphPage(GraphKind kind, SheetSources& sources);

}  // namespace qn::reports
