// The simple cash-flow statement of a base period: operating, investing and
// financing flows derived from two consecutive P/Ls and B/Ss, cash being the
// B/S's 現金預金. Rows 2 … 36 of the sheet (row 1 is its head). For a
// simulation the real data's flows stand beside the simulation's.
// Amounts are thousands of yen, unrounded; a row marked "（△）" is an
// outflow when its figure is negative.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finance/period_pair.h"

namespace qn::finance {

struct CashFlowLine {
  int row = 0;  // 2 … 36
  std::string_view label;
  bool heading = false;  // a section line without a figure (rows 3, 6, 8)
  double current = 0;    // the real data's flow (the data set's own for the real data)
  std::optional<double> simulation;
  std::optional<double> difference;  // simulation − current
};

class CashFlowStatement {
 public:
  static constexpr int kFirstRow = 2;
  static constexpr int kLastRow = 36;
  static constexpr std::size_t kRowCount = kLastRow - kFirstRow + 1;
  using Amounts = std::array<double, kRowCount>;  // [row − 2]

  // The flows of one data set's own statements (the real data on show).
  static CashFlowStatement of(const PeriodPair& data);
  // A simulation on show: the real data's flows as the current values, the
  // simulation's beside them.
  static CashFlowStatement compare(const PeriodPair& real, const PeriodPair& simulation);

  // Rows 2 … 36 of one pair of periods; headings are 0.
  static Amounts amounts(const PeriodPair& data);
  static std::string_view label(int row);
  static bool isHeading(int row);

  bool hasSimulation() const { return simulation_.has_value(); }
  const std::vector<CashFlowLine>& lines() const { return lines_; }
  const CashFlowLine& line(int row) const;
  // The figure the commentary judges: the simulation's when one is on
  // show, the current one otherwise.
  double shown(int row) const;

  // The commentary, line by line, an empty line between its four sections.
  std::vector<std::string> commentary() const;
  // The same lines joined by "\r\n", as the sheet splits them again.
  std::string commentaryText() const;

 private:
  CashFlowStatement(const Amounts& current, const std::optional<Amounts>& simulation);

  Amounts current_{};
  std::optional<Amounts> simulation_;
  std::vector<CashFlowLine> lines_;
};

// The commentary for the operating (row 16), investing (23), free (24) and
// financing (32) totals: a section's favourable text when its total is not
// negative.
std::vector<std::string> cashFlowCommentary(double operating, double investing, double free,
                                            double financing);

}  // namespace qn::finance
