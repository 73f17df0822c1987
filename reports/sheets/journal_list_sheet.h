// Sheet 8, "仕訳伝票一覧": the journal slips of the open simulation, each
// with its entry lines and a total line, at most 24 lines to a page.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "finance/slip.h"
#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"
#include "reports/sheet_sources.h"
#include "store/records.h"

namespace qn::reports {

inline constexpr int kJournalLinesPerPage = 24;

struct JournalListInputs {
  SheetHeading heading;
  // Each slip takes its lines and a total line on a page.
  std::vector<finance::Slip> slips;
};

// A run of one slip's rows on a page: entry lines [fromLine, toLine), then
// the total line when `total` is set.
struct JournalPagePart {
  std::size_t slip = 0;
  std::size_t fromLine = 0, toLine = 0;
  bool total = false;
};

struct JournalPage {
  std::vector<JournalPagePart> parts;
  int rows() const;
};

// The slips from stored lines (finance::slipsOfRows).
JournalListInputs journalListInputsFrom(const SheetHeading& heading,
                                        const std::vector<store::JournalLineRecord>& lines);

// The open data set's slips, read from its data file.
JournalListInputs journalListInputsOf(SheetSources& sources);

// The pages: a slip that would cross the 24-line limit starts a new page (a
// slip longer than a whole page goes on over as many as it needs). An empty
// list still has one page.
std::vector<JournalPage> journalPages(const JournalListInputs& in);

// Page `page` (from 1) of the list; false when the header's logo could not
// be copied to the printer, or the page does not exist.
bool drawJournalListPage(const JournalListInputs& in, int page, SheetCanvas& c);

}  // namespace qn::reports
