/*
 * Turns a keishin result into the rows of a read-only grid. fill rebuilds rows_ from the result,
 * one row per work type and then three company rows, and cell answers row 0 with the headings and
 * each later row with its caption and scores.
 */
#include "ui/workspace/keishin_scores_sheet.h"

#include "app/values.h"

namespace qn::ui {

namespace {
constexpr const char* kHead[] = {"", "Ｘ１", "Ｚ", "Ｐ"};
constexpr std::string_view kScoreMask = "###0";
}  // namespace

void KeishinScoresSheet::fill(const keishin::KeishinResult& r) {
  rows_.clear();
  for (const auto& w : r.workTypes) rows_.push_back({w.name, {w.X1, w.Z, w.P}});
  rows_.push_back({"Ｘ２", {r.X2}});
  rows_.push_back({"Ｙ", {r.y.Y.value}});
  rows_.push_back({"Ｗ", {r.W}});
}

session::CellView KeishinScoresSheet::cell(int row, int column) const {
  session::CellView c;
  if (row == 0) {
    c.heading = true;
    c.text = kHead[column];
    return c;
  }
  // Grid row r is rows_[r-1], because row 0 holds the headings.
  const Row& r = rows_.at(static_cast<std::size_t>(row - 1));
  if (column == 0) {
    c.text = r.caption;
    return c;
  }
  const auto k = static_cast<std::size_t>(column - 1);
  // Company rows hold one score, so their second and third score columns stay blank.
  if (k < r.scores.size()) {
    c.text = formatNumber(r.scores[k], kScoreMask);
    c.numeric = true;
    c.negative = r.scores[k] < 0;
  }
  return c;
}

}  // namespace qn::ui
