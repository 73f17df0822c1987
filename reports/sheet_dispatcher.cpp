/*
 * Maps a sheet id or graph kind to page drawers. Inputs are computed at once from the sources and
 * held behind a shared pointer to const that each drawer captures, so copies of a drawer share one
 * input set and redraws never recompute it. The journal list is the one sheet that yields several
 * drawers, one per page, all sharing its inputs.
 */
#include "reports/sheet_dispatcher.h"

#include <memory>

#include "finance/break_even.h"
#include "reports/graph_series.h"
#include "reports/graphs/graph.h"
#include "reports/sheets/analysis_sheet.h"
#include "reports/sheets/break_even_sheet.h"
#include "reports/sheets/cash_flow_sheet.h"
#include "reports/sheets/diagnosis_bs_sheet.h"
#include "reports/sheets/diagnosis_pl_sheet.h"
#include "reports/sheets/journal_list_sheet.h"
#include "reports/sheets/keishin_notice_sheet.h"
#include "reports/sheets/mitigation_list_sheet.h"
#include "reports/sheets/tax_table_sheet.h"

namespace qn::reports {

namespace {

// One page over inputs prepared now and shared by every redraw.
template <class Inputs, class Draw>
PageDrawer pageOver(Inputs inputs, Draw draw) {
  // The shared pointer keeps the inputs alive as long as any copy of the drawer exists, and const
  // keeps a redraw from changing them.
  auto shared = std::make_shared<const Inputs>(std::move(inputs));
  return [shared, draw](SheetCanvas& c) { return draw(*shared, c); };
}

}  // namespace

Result<void> checkSheetData(SheetId id, session::Session& session) {
  // Every other sheet passes with no data check.
  if (id != SheetId::DiagnosisBs && id != SheetId::DiagnosisPl && id != SheetId::BreakEven)
    return {};
  const auto& statements = session.statements();
  // With no P/L at all, the same refusal as for missing sales is returned instead of indexing an
  // empty list.
  if (statements.pl.empty()) return Failure{Reason::Refused, std::string(finance::kNoSalesMessage)};
  // Only the base period's P/L decides.
  return finance::requireSales(statements.pl[0]);
}

std::vector<PageDrawer> sheetPages(SheetId id, SheetSources& src) {
  switch (id) {
    case SheetId::Analysis:
      return {pageOver(analysisSheetInputsOf(src), drawAnalysisSheet)};
    case SheetId::CashFlow:
      return {pageOver(cashFlowSheetInputsOf(src), drawCashFlowSheet)};
    case SheetId::TaxTable:
      return {pageOver(taxTableSheetInputsOf(src), drawTaxTableSheet)};
    case SheetId::Notice:
      // The user's choices are used when present; otherwise the notice is built from the sources
      // alone.
      return {pageOver(
          src.choices ? keishinNoticeInputsOf(src, *src.choices) : keishinNoticeInputsOf(src),
          drawKeishinNoticeSheet)};
    case SheetId::JvNotice:
      // With no joint venture the result is an empty page list, not an error.
      if (!src.jointVenture) return {};
      return {pageOver(jvNoticeInputsOf(*src.jointVenture, src.clock, src.jointVentureNewStandard),
                       drawKeishinNoticeSheet)};
    case SheetId::Mitigation:
      return {pageOver(mitigationListInputsOf(src), drawMitigationListSheet)};
    case SheetId::DiagnosisBs:
      return {pageOver(diagnosisBsSheetInputsOf(src), drawDiagnosisBsSheet)};
    case SheetId::DiagnosisPl:
      return {pageOver(diagnosisPlSheetInputsOf(src), drawDiagnosisPlSheet)};
    case SheetId::BreakEven:
      return {pageOver(breakEvenSheetInputsOf(src), drawBreakEvenSheet)};
    case SheetId::JournalList: {
      auto inputs = std::make_shared<const JournalListInputs>(journalListInputsOf(src));
      // At least one page, so an empty slip list still draws a single page.
      const std::size_t count = std::max<std::size_t>(1, journalPages(*inputs).size());
      std::vector<PageDrawer> pages;
      for (std::size_t p = 0; p < count; ++p)
        pages.push_back(
            [inputs, p](SheetCanvas& c) { return drawJournalListPage(*inputs, int(p) + 1, c); });
      return pages;
    }
  }
  // Reached only by a value outside the enum, which gets no pages.
  return {};
}

PageDrawer graphPage(GraphKind kind, SheetSources& src) {
  // The kind is captured so that the one shared input set is drawn as the chosen graph.
  return pageOver(graphInputsOf(src, kind),
                  [kind](const GraphInputs& in, SheetCanvas& c) { return drawGraph(kind, in, c); });
}

}  // namespace qn::reports
