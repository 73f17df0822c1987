/*
 * Computes the break-even analysis of a P/L. The settings list fixed and variable items with
 * percentage multipliers. Each item's balance is looked up on the statement by name and scaled
 * into a set value, and the two sums give fixed and variable cost. Marginal profit, the break-even
 * point and the ratios follow from those costs and sales. Results are stored by index as name,
 * value and display text. breakEvenScale derives a chart axis from sales, and breakEvenMultiplier
 * checks a typed multiplier.
 */
#include "finance/break_even.h"

#include <charconv>

#include <algorithm>
#include <cmath>

#include "app/values.h"
#include "app/number_formats.h"

namespace qn::finance {

namespace {

// The names are stored by index and matched to figures by casting that index to BreakEvenFigure,
// so this order must follow the enum's order.
constexpr std::string_view kFigureNames[kBreakEvenFigureCount] = {
    "売上高",     "営業利益",   "受取利息配当金",   "金融費用", "経常利益", "経常利益率",
    "総費用",     "固定費",     "売上高固定費比率", "変動費",   "変動費率", "限界利益",
    "限界利益率", "損益分岐点", "損益分岐点比率",   "MS比率",   "DOL倍",
};

enum class Shown { Amount, Ratio, Times };

Shown shownAs(BreakEvenFigure f) {
  switch (f) {
    case BreakEvenFigure::経常利益率:
    case BreakEvenFigure::売上高固定費比率:
    case BreakEvenFigure::変動費率:
    case BreakEvenFigure::限界利益率:
    case BreakEvenFigure::損益分岐点比率:
    case BreakEvenFigure::MS比率:
      return Shown::Ratio;
    case BreakEvenFigure::DOL倍:
      return Shown::Times;
    default:
      return Shown::Amount;
  }
}

std::string displayText(BreakEvenFigure f, double v) {
  switch (shownAs(f)) {
    case Shown::Ratio:
      return fmtPercent(v, 2);
    case Shown::Times:
      return fmtMask(v, "##0.00");
    case Shown::Amount:
      break;
  }
  return fmtAmount(v);
}

double sumOfSetValues(const std::vector<BreakEvenRow>& rows) {
  double sum = 0;
  for (const BreakEvenRow& r : rows) sum += r.setValue;
  return sum;
}

// The name under which the P/L reports its financing cost gross of the
// interest and dividends received.
constexpr std::string_view kFinancingCostGross = "金融費用..";

}  // namespace

// 経費 is split 80 fixed and 20 variable, so by default it counts once in total across the two
// lists.
BreakEvenSettings BreakEvenSettings::defaults() {
  BreakEvenSettings s;
  s.fixed = {{"労務費...", 100},          {"経費", 80},    {"販売費及び一般管理費", 100},
             {"当期減価償却実施額", 100}, {"交際費", 100}, {"金融費用", 100}};
  s.variable = {{"材料費", 100},
                {"（うち労務外注費）", 100},
                {"外注費", 100},
                {"経費", 20},
                {"兼業売上原価", 100}};
  return s;
}

const std::vector<std::string_view>& breakEvenItems() {
  static const std::vector<std::string_view> items = {
      "材料費",       "労務費...", "（うち労務外注費）",   "外注費",
      "兼業売上原価", "経費",      "販売費及び一般管理費", "当期減価償却実施額",
      "金融費用",     "交際費"};
  return items;
}

bool isBreakEvenItem(std::string_view name) {
  return std::ranges::find(breakEvenItems(), name) != breakEvenItems().end();
}

double breakEvenBalance(const finance::損益計算書& pl, std::string_view item) {
  return parseAmount(pl.StripValueSearch(item));
}

std::vector<BreakEvenRow> breakEvenRows(const finance::損益計算書& pl,
                                        const std::vector<BreakEvenEntry>& list) {
  std::vector<BreakEvenRow> rows;
  rows.reserve(list.size());
  for (const BreakEvenEntry& e : list) {
    BreakEvenRow r;
    r.item = e.item;
    r.balance = breakEvenBalance(pl, e.item);
    r.multiplier = e.multiplier;
    // The multiplier is a percentage: a balance of 5000 at 80 gives a set value of 4000.
    r.setValue = r.balance * 0.01 * e.multiplier;
    rows.push_back(std::move(r));
  }
  return rows;
}

// The negated test also refuses NaN sales, not only zero or negative sales.
Result<void> requireSales(const finance::損益計算書& base) {
  if (!(base.p売上高計() > 0))
    return Failure{Reason::Refused, std::string(kNoSalesMessage)};
  return {};
}

Result<BreakEvenResult> computeBreakEven(const finance::損益計算書& pl,
                                                  const BreakEvenSettings& settings) {
  if (auto sold = requireSales(pl); !sold) return sold.failure();
  const double sales = pl.p売上高計();

  BreakEvenResult r;
  r.fixedRows = breakEvenRows(pl, settings.fixed);
  r.variableRows = breakEvenRows(pl, settings.variable);
  const double fixedCost = sumOfSetValues(r.fixedRows);
  const double variableCost = sumOfSetValues(r.variableRows);

  const finance::PLItems& i = pl.items();
  // The cost of sales as the P/L sheet totals it, overheads below it.
  const double costOfSales = i.材料費 + i.労務費 + i.外注費 + i.経費 + i.兼業売上原価;
  const double ordinary = pl.p経常利益();
  const double operating = pl.p営業利益();
  const double marginal = sales - variableCost;
  // Example: fixed 300, variable 600 and sales 1000 give 300 / (1 − 0.6) = 750. The break-even
  // ratio is then 75 and the MS ratio 25.
  const double breakEven = safeDivide(fixedCost, 1 - safeDivide(variableCost, sales));
  const double breakEvenRatio = safeDivide(breakEven, sales) * 100;

  const double values[kBreakEvenFigureCount] = {
      sales,
      operating,
      i.受取利息配当金,
      breakEvenBalance(pl, kFinancingCostGross),
      ordinary,
      safeDivide(ordinary, sales) * 100,
      // Other non-operating revenue counts with the costs here, as it does
      // in the financing cost.
      costOfSales + i.販売費及び一般管理費 + i.支払利息割引料 + i.その他の営業外費用 +
          i.その他の営業外収益 - i.受取利息配当金,
      fixedCost,
      safeDivide(fixedCost, sales) * 100,
      variableCost,
      safeDivide(variableCost, sales) * 100,
      marginal,
      safeDivide(marginal, sales) * 100,
      breakEven,
      breakEvenRatio,
      100 - breakEvenRatio,
      safeDivide(marginal, operating),
  };
  for (std::size_t k = 0; k < kBreakEvenFigureCount; ++k) {
    const auto f = static_cast<BreakEvenFigure>(k);
    r.values[k] = {kFigureNames[k], values[k], displayText(f, values[k])};
  }
  return r;
}

// Example: sales 10,000,000 gives first 150 and an eighth of 18.75, so d = 1, the digit is 2, the
// step is 20, the maximum is 160 and there are 0 decimals. Sales 100,000 gives a step of 0.2 with
// 1 decimal.
BreakEvenScale breakEvenScale(double sales) {
  const double first = sales * 1.5 * 0.00001;
  // Non-positive, NaN or infinite values return the default scale before the logarithm is taken.
  if (!(first > 0) || !std::isfinite(first)) return {};
  const double eighth = first / 8;
  const int d = static_cast<int>(std::floor(std::log10(eighth)));
  // 10^d, held as a whole power to divide or multiply by so that a step
  // such as 0.02 comes out as the literal would.
  const double power = std::pow(10.0, std::abs(d));
  const double scaled = d < 0 ? eighth * power : eighth / power;
  const double digit = std::floor(scaled + 0.5);
  BreakEvenScale s;
  s.step = d < 0 ? digit / power : digit * power;
  s.max = 8 * s.step;
  s.unit = safeDivide(18700, s.max);
  // Rounding up to 10 moves the step into the next decade: one decimal less.
  s.decimals = std::max(0, digit >= 10 ? -d - 1 : -d);
  return s;
}

// Only spaces are trimmed. A leading "+" or any other character fails the parse, and negative
// values are refused by the range check.
std::optional<std::int32_t> breakEvenMultiplier(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::int64_t v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size() || v < 0 ||
      v > kMaxBreakEvenMultiplier)
    return std::nullopt;
  return static_cast<std::int32_t>(v);
}

}  // namespace qn::finance
