// The analysis statements of a data set: its balance sheet, P/L,
// appropriation and notes with the previous and the base period side by
// side, and the compact analysis record of the base period with each
// entry's share (構成比) that the diagnosis sheets and the workspace's
// analysis tab reuse. Figures are thousands of yen, unrounded; shares are
// per cent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finance/period_pair.h"

namespace qn::finance {

// One entry of the analysis record (base period only).
struct AnalysisEntry {
  std::string_view label;
  double amount = 0;
  // amount ÷ the entry it is a share of × 100; 0 when either is 0. None for
  // the entries that are no one's share (負債・資本合計, 有利子負債).
  std::optional<double> share;
  std::string shareText;  // "#0.0" + " %", empty without a share
};

// One printed row of a statement block: previous period, then base period.
struct AnalysisRow {
  std::string_view label;
  bool heading = false;  // a section head without figures
  double previous = 0;
  double base = 0;
};

class AnalysisStatement {
 public:
  // `extendedItems`: the notes of the extended item set (社長借入金等 and
  // the special-depreciation reserve movements) are listed too.
  static AnalysisStatement of(const PeriodPair& data, bool extendedItems);

  const std::vector<AnalysisEntry>& entries() const { return entries_; }
  // The entry of that label; throws std::out_of_range for another.
  const AnalysisEntry& entry(std::string_view label) const;

  const std::vector<AnalysisRow>& assets() const { return assets_; }
  const std::vector<AnalysisRow>& liabilitiesAndCapital() const { return liabilities_; }
  const std::vector<AnalysisRow>& profitAndLoss() const { return profitAndLoss_; }
  const std::vector<AnalysisRow>& appropriation() const { return appropriation_; }
  const std::vector<AnalysisRow>& notes() const { return notes_; }

  // 資産合計 − 負債・資本合計 of the base B/S; the sheet notes a mismatch
  // over both B/S blocks and still prints every figure.
  double balanceDifference() const { return balanceDifference_; }
  bool balanced() const { return balanceDifference_ == 0; }

 private:
  std::vector<AnalysisEntry> entries_;
  std::vector<AnalysisRow> assets_, liabilities_, profitAndLoss_, appropriation_, notes_;
  double balanceDifference_ = 0;
};

// The share of `amount` in `whole`, per cent; 0 when either is 0.
double shareOf(double amount, double whole);

}  // namespace qn::finance
