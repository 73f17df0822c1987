// The break-even analysis of one P/L: the costs split into a fixed and a
// variable part by per-item multipliers, the seventeen figures computed from
// that split, and the scale of the break-even chart. Amounts are thousands
// of yen; ratios are per cent.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/values.h"
#include "finance/pl_statement.h"
#include "app/result.h"

namespace qn::finance {

// One row of a cost list: a P/L item and the share of it (乗数, per cent)
// that counts as fixed or as variable cost.
struct BreakEvenEntry {
  std::string item;
  std::int32_t multiplier = 100;
  bool operator==(const BreakEvenEntry&) const = default;
};

// What the break-even form works with: the data set it was opened for and
// the two cost lists. The lists start from the defaults each time the form
// opens and live only as long as it is open.
struct BreakEvenSettings {
  std::string dataFileName;
  std::string title;
  std::int16_t businessYear = 0;
  std::vector<BreakEvenEntry> fixed;
  std::vector<BreakEvenEntry> variable;

  // The lists the form opens with (the identity left empty): 経費 counts
  // 80 % fixed and 20 % variable, every other item wholly on one side.
  static BreakEvenSettings defaults();
};

// The largest multiplier a row takes: nine digits, as its cell.
inline constexpr auto kMaxBreakEvenMultiplier = static_cast<std::int32_t>(kInputLimit);

// A typed multiplier: a whole number of per cent from 0 to the largest,
// read whole (blanks around it aside); nothing for any other text.
std::optional<std::int32_t> breakEvenMultiplier(std::string_view text);

// The item names a list may hold, in the order the form offers them.
const std::vector<std::string_view>& breakEvenItems();
bool isBreakEvenItem(std::string_view name);

// The refusal when the P/L has no sales.
inline constexpr std::string_view kNoSalesMessage = "売上高がありません。";
// The one check every analysis (the diagnoses, the break-even analysis)
// makes first: the base period's P/L has sales (売上高計 > 0). Refused with
// kNoSalesMessage otherwise.
Result<void> requireSales(const finance::損益計算書& base);

// One list row as the form shows it.
struct BreakEvenRow {
  std::string item;
  double balance = 0;           // 当期残高
  std::int32_t multiplier = 0;  // 乗数(%)
  double setValue = 0;          // 設定値 = 当期残高 × 0.01 × 乗数
};

// 当期残高 of an item: the P/L's balance of that name net of the notes it
// contains (so 経費 leaves out the depreciation and 販売費及び一般管理費 the
// entertainment expenses, which the lists carry as items of their own), as
// the statement reports it: whole thousands. 0 for a name the P/L does not
// report.
double breakEvenBalance(const finance::損益計算書& pl, std::string_view item);
std::vector<BreakEvenRow> breakEvenRows(const finance::損益計算書& pl,
                                        const std::vector<BreakEvenEntry>& list);

// The seventeen figures, in the order the form and the sheet list them.
enum class BreakEvenFigure {
  売上高,
  営業利益,
  受取利息配当金,
  金融費用,
  経常利益,
  経常利益率,
  総費用,
  固定費,
  売上高固定費比率,
  変動費,
  変動費率,
  限界利益,
  限界利益率,
  損益分岐点,
  損益分岐点比率,
  MS比率,
  DOL倍,
};
inline constexpr std::size_t kBreakEvenFigureCount = 17;

struct BreakEvenValue {
  std::string_view name;
  double value = 0;
  // Amounts "###,###,##0", ratios "#0.00" + " %", DOL倍 "##0.00".
  std::string text;
};

struct BreakEvenResult {
  std::vector<BreakEvenRow> fixedRows;
  std::vector<BreakEvenRow> variableRows;
  std::array<BreakEvenValue, kBreakEvenFigureCount> values;

  const BreakEvenValue& operator[](BreakEvenFigure f) const {
    return values[static_cast<std::size_t>(f)];
  }
  double value(BreakEvenFigure f) const { return (*this)[f].value; }
};

// Refused with kNoSalesMessage when 売上高計 ≤ 0. Otherwise no figure divides
// by zero: with variable costs equal to the sales there is no break-even
// point and 損益分岐点 is 0 (損益分岐点比率 0, MS比率 100); with an operating
// profit of 0 the leverage is undefined and DOL倍 is 0.
Result<BreakEvenResult> computeBreakEven(const finance::損益計算書& pl,
                                                  const BreakEvenSettings& settings);

// The chart's axes, in hundreds of millions of yen (億円): the maximum is
// eight steps; one 億円 is `unit` page units along either axis.
struct BreakEvenScale {
  double max = 0;
  double step = 0;
  double unit = 0;
  int decimals = 0;  // the decimals a tick label needs to show the step
};

// From sales of `sales` thousands: the first maximum is 1.5 × the sales,
// the step an eighth of it rounded half up to one significant digit, and the
// maximum eight steps (so it may end below the first maximum). Sales ≤ 0
// give a scale of zeros (nothing to scale).
BreakEvenScale breakEvenScale(double sales);

}  // namespace qn::finance
