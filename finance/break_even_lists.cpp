/*
 * Keeps the two cost lists of the break-even form as rows that carry both the typed multiplier
 * text and what it counts as. Whenever a row's item or text changes, its multiplier, balance and
 * set value are recomputed from the held P/L. The constructor turns the settings' entries into
 * rows and empties the settings' lists, so only the identity remains there. settings() rebuilds
 * the entries from the rows under that identity, and compute() hands them to computeBreakEven.
 * Edits address a row by list and index and return false when the index is out of range.
 */
#include "finance/break_even_lists.h"

#include <utility>

namespace qn::finance {

BreakEvenLists::BreakEvenLists(finance::損益計算書 pl, BreakEvenSettings settings)
    : pl_(std::move(pl)), identity_(std::move(settings)) {
  // Each entry's multiplier is passed back through its decimal text, so a stored multiplier above
  // kMaxBreakEvenMultiplier or below 0 counts as 0, like any other text that is no multiplier.
  for (int list : {kFixed, kVariable})
    for (const BreakEvenEntry& e : list == kFixed ? identity_.fixed : identity_.variable)
      rows_[index(list)].push_back(rowOf(e, std::to_string(e.multiplier)));
  // From here the lists live only in rows_, so settings() does not repeat the opening entries;
  // identity_ keeps the file name, title and year.
  identity_.fixed.clear();
  identity_.variable.clear();
}

BreakEvenLists::Row BreakEvenLists::rowOf(const BreakEvenEntry& e, std::string text) const {
  Row r;
  r.item = e.item;
  r.multiplierText = std::move(text);
  refresh(r);
  return r;
}

void BreakEvenLists::refresh(Row& r) const {
  r.multiplier = breakEvenMultiplier(r.multiplierText).value_or(0);
  r.balance = breakEvenBalance(pl_, r.item);
  // For example, a balance of 12,000 at multiplier 80 gives 12,000 × 0.01 × 80 = 9,600.
  r.setValue = r.balance * 0.01 * double(r.multiplier);
}

bool BreakEvenLists::valid(int list, int row) const {
  // index() maps any value other than kVariable to 0, so the list number has to be checked here
  // before it picks a vector.
  return (list == kFixed || list == kVariable) && row >= 0 &&
         static_cast<std::size_t>(row) < rows_[index(list)].size();
}

void BreakEvenLists::addRow(int list) {
  if (list != kFixed && list != kVariable) return;
  rows_[index(list)].push_back(rowOf({std::string(breakEvenItems().front()), 100}, "100"));
}

bool BreakEvenLists::removeRow(int list, int row) {
  if (!valid(list, row)) return false;
  auto& rows = rows_[index(list)];
  rows.erase(rows.begin() + row);
  return true;
}

bool BreakEvenLists::setItem(int list, int row, const std::string& item) {
  if (!valid(list, row) || !isBreakEvenItem(item)) return false;
  Row& r = rows_[index(list)][static_cast<std::size_t>(row)];
  r.item = item;
  refresh(r);
  return true;
}

bool BreakEvenLists::setMultiplier(int list, int row, const std::string& text) {
  if (!valid(list, row)) return false;
  Row& r = rows_[index(list)][static_cast<std::size_t>(row)];
  r.multiplierText = text;
  refresh(r);
  return true;
}

bool BreakEvenLists::transfer(int from, int row) {
  if (!valid(from, row)) return false;
  auto& source = rows_[index(from)];
  Row moved = std::move(source[static_cast<std::size_t>(row)]);
  source.erase(source.begin() + row);
  // The moved row keeps its text, multiplier, balance and set value, so it needs no refresh.
  rows_[index(from == kFixed ? kVariable : kFixed)].push_back(std::move(moved));
  return true;
}

BreakEvenSettings BreakEvenLists::settings() const {
  BreakEvenSettings s = identity_;
  // rows_[0] is the fixed list. The counted multiplier goes out, not the text, so a row with
  // unreadable text enters the analysis at 0 %.
  for (const Row& r : rows_[0]) s.fixed.push_back({r.item, r.multiplier});
  for (const Row& r : rows_[1]) s.variable.push_back({r.item, r.multiplier});
  return s;
}

Result<BreakEvenResult> BreakEvenLists::compute() const {
  return computeBreakEven(pl_, settings());
}

}  // namespace qn::finance
