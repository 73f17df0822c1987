// The two cost lists of the break-even form as one object, which the form
// shows and edits through: the rows, what an edit of a row recomputes, and
// the lists as settings for the analysis and its sheet. A row keeps its
// multiplier as typed; a text that is no multiplier counts as 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finance/pl_statement.h"
#include "finance/break_even.h"

namespace qn::finance {

class BreakEvenLists {
 public:
  enum List { kFixed = 0, kVariable = 1 };

  struct Row {
    std::string item;
    std::string multiplierText;   // as typed
    std::int32_t multiplier = 0;  // what it counts as
    double balance = 0;           // 当期残高
    double setValue = 0;          // 設定値 = 当期残高 × 0.01 × 乗数
  };

  // `pl`: the base period's P/L (with the previous period's appropriation).
  BreakEvenLists(finance::損益計算書 pl, BreakEvenSettings settings);

  const std::vector<Row>& rows(int list) const { return rows_[index(list)]; }

  // "行追加": the first item the lists offer, at 100 %.
  void addRow(int list);
  // "行削除". False for a row that is not there.
  bool removeRow(int list, int row);
  // The item of a row (one of breakEvenItems()); false for another name.
  bool setItem(int list, int row, const std::string& item);
  // The multiplier cell left with `text`.
  bool setMultiplier(int list, int row, const std::string& text);
  // "変動費へ" / "固定費へ": the row moves to the end of the other list.
  bool transfer(int from, int row);

  // The lists as they stand, under the identity they were opened with.
  BreakEvenSettings settings() const;
  // "表示": the analysis of the lists.
  Result<BreakEvenResult> compute() const;

 private:
  static std::size_t index(int list) { return list == kVariable ? 1 : 0; }
  bool valid(int list, int row) const;
  Row rowOf(const BreakEvenEntry& e, std::string text) const;
  void refresh(Row& r) const;

  finance::損益計算書 pl_;
  BreakEvenSettings identity_;
  std::vector<Row> rows_[2];
};

}  // namespace qn::finance
