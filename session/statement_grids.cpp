/*
 * Turns the analysis and cash-flow statements into read-only grid cells. Each update copies the
 * statement's figures into rows the grid keeps, and cell then reads from those rows. Row 0 is
 * always the heading, and grid row n shows stored row n−1. Every amount goes through one helper
 * that formats it and marks it as numeric.
 */
#include "session/statement_grids.h"

#include "app/values.h"

namespace qn::session {

namespace {

// The cell is flagged negative only for v < 0, so a zero amount is never marked negative.
session::CellView amountCell(double v) {
  session::CellView c = session::textCell(formatNumber(v, kAmountMask));
  c.numeric = true;
  c.negative = v < 0;
  return c;
}

}  // namespace

void AnalysisGrid::update(const finance::AnalysisStatement& s) {
  rows_.clear();
  for (const auto* block : {&s.assets(), &s.liabilitiesAndCapital(), &s.profitAndLoss(),
                            &s.appropriation(), &s.notes()}) {
    // A blank row goes before every block except the first. Five blocks of 3 rows each give 15 + 4
    // = 19 stored rows, and rowCount adds 1 for the heading, giving 20.
    if (!rows_.empty()) rows_.push_back(Row{{}, false, true, 0, 0});
    for (const finance::AnalysisRow& r : *block)
      rows_.push_back(Row{std::string(r.label), r.heading, false, r.previous, r.base});
  }
}

session::CellView AnalysisGrid::cell(int row, int column) const {
  if (row == 0) {
    static const char* const kHeads[] = {"科目", "前期", "基準決算"};
    return session::headingCell(kHeads[column]);
  }
  const Row& r = rows_[static_cast<std::size_t>(row - 1)];
  if (column == 0) return r.heading ? session::headingCell(r.label) : session::textCell(r.label);
  // Heading and blank rows carry only a caption, so their amount columns are default, empty views.
  if (r.heading || r.blank) return {};
  return amountCell(column == 1 ? r.previous : r.base);
}

void CashFlowGrid::update(const finance::CashFlowStatement& s) {
  lines_ = s.lines();
  simulation_ = s.hasSimulation();
  commentary_ = s.commentaryText();
  differenceLine_ = "C/F 差異　= " + formatNumber(s.shown(finance::CashFlowStatement::kLastRow - 1) -
                                                      s.shown(finance::CashFlowStatement::kLastRow),
                                                  kAmountMask);
}

session::CellView CashFlowGrid::cell(int row, int column) const {
  if (row == 0) {
    static const char* const kHeads[] = {"項目", "実データ", "シミュレーション", "差額"};
    // Without a simulation only two columns exist, so column 1 is headed "金額" rather than "実データ".
    return session::headingCell(column == 1 && !simulation_ ? "金額" : kHeads[column]);
  }
  const finance::CashFlowLine& l = lines_[static_cast<std::size_t>(row - 1)];
  if (column == 0)
    return l.heading ? session::headingCell(std::string(l.label))
                     : session::textCell(std::string(l.label));
  if (l.heading) return {};
  if (column == 1) return amountCell(l.current);
  // Columns 2 and 3 read the simulation figure and the difference. When a line has no value there,
  // the cell is left empty instead of showing 0.
  const std::optional<double>& v = column == 2 ? l.simulation : l.difference;
  return v ? amountCell(*v) : session::CellView{};
}

}  // namespace qn::session
