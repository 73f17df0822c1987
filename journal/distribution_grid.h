// The grid of the window "建設工事の種類別完成工事高" over a completed-works
// distribution: one row per work type (code, name, whether applied for, the
// current amount, the manual increment and its result, the automatic
// increment and its result) and the total row. Only the manual increments
// take input; they read as the slip grids' amounts do (a refused text beeps)
// and are taken as whole thousands.
#pragma once

#include <optional>
#include <string>

#include "keishin/distribution.h"
#include "session/grid_sheet.h"

namespace qn::journal {

class DistributionGrid final : public session::GridSheet {
 public:
  enum Column : int {
    kCode,
    kName,
    kApplied,
    kCurrent,
    kManualIncrement,
    kManualResult,
    kAutomaticIncrement,
    kAutomaticResult,
  };

  explicit DistributionGrid(keishin::CompletedWorksDistribution& distribution)
      : distribution_(distribution) {}

  int rowCount() const override { return keishin::kWorkTypeCount + 1; }
  int columnCount() const override {
    return static_cast<int>(keishin::kDistributionColumns.size());
  }
  session::CellView cell(int row, int column) const override;
  bool setCell(int row, int column, const std::string& text, UserDialogs& dialogs) override;
  std::optional<std::string> columnCaption(int column) const override;

  int totalRow() const { return keishin::kWorkTypeCount; }

 private:
  std::optional<double> amountAt(int row, int column) const;

  keishin::CompletedWorksDistribution& distribution_;
};

}  // namespace qn::journal
