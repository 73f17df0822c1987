// The analysis and cash-flow tabs of the data-entry workspace: the
// statements of the open data set shown as read-only grids. They are
// recomputed from the session whenever the tab is entered.
#pragma once

#include <string>
#include <vector>

#include "finance/analysis_statement.h"
#include "finance/cash_flow_statement.h"
#include "session/grid_sheet.h"

namespace qn::session {

// The five blocks of the analysis statement one below the other (a blank
// row between them): caption, previous period, base period.
class AnalysisGrid final : public session::GridSheet {
 public:
  void update(const finance::AnalysisStatement& statement);
  int rowCount() const override { return static_cast<int>(rows_.size()) + 1; }
  int columnCount() const override { return 3; }
  session::CellView cell(int row, int column) const override;
  int frozenRows() const override { return 1; }
  int frozenColumns() const override { return 1; }
  bool setCell(int, int, const std::string&, UserDialogs&) override { return false; }

 private:
  struct Row {
    std::string label;
    bool heading = false;
    bool blank = false;
    double previous = 0, base = 0;
  };
  std::vector<Row> rows_;
};

// Rows 2 … 36 of the cash-flow statement: caption and the current figure,
// and for a simulation its figure and the difference beside them.
class CashFlowGrid final : public session::GridSheet {
 public:
  void update(const finance::CashFlowStatement& statement);
  int rowCount() const override { return static_cast<int>(lines_.size()) + 1; }
  int columnCount() const override { return simulation_ ? 4 : 2; }
  session::CellView cell(int row, int column) const override;
  int frozenRows() const override { return 1; }
  int frozenColumns() const override { return 1; }
  bool setCell(int, int, const std::string&, UserDialogs&) override { return false; }

  const std::string& commentary() const { return commentary_; }
  // The status line of the tab's timer: "C/F 差異　= " and the difference
  // between the cash the flows arrive at (row 35) and the B/S's 現金預金
  // (row 36), of the figures on show.
  std::string differenceLine() const { return differenceLine_; }

 private:
  std::vector<finance::CashFlowLine> lines_;
  bool simulation_ = false;
  std::string commentary_;
  std::string differenceLine_;
};

}  // namespace qn::session
