// The scores of the last keishin computation as a read-only grid beside the
// summary: X1, Z and P of every work type evaluated, then X2, Y and W of
// the company.
#pragma once

#include <string>
#include <vector>

#include "keishin/keishin.h"
#include "session/grid_sheet.h"

namespace qn::ui {

class KeishinScoresSheet final : public session::GridSheet {
 public:
  void fill(const keishin::KeishinResult& result);

  int rowCount() const override { return static_cast<int>(rows_.size()) + 1; }
  int columnCount() const override { return 4; }
  session::CellView cell(int row, int column) const override;
  int frozenRows() const override { return 1; }
  bool setCell(int, int, const std::string&, UserDialogs&) override { return false; }

 private:
  struct Row {
    std::string caption;
    std::vector<double> scores;  // X1, Z, P, or one company score
  };
  std::vector<Row> rows_;
};

}  // namespace qn::ui
