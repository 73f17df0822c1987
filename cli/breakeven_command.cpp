// qnorde breakeven: the break-even figures of a data set as the break-even
// form computes them, with the form's default cost lists or lists given on
// the command line.
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cli/data_files.h"
#include "finance/break_even.h"
#include "finance/period_pair.h"
#include "reports/sheets/break_even_sheet.h"
#include "session/period_statements.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUsage =
    "breakeven NAME --year N [--sim K] [--fixed ITEM=PCT]… [--variable ITEM=PCT]…";

std::string itemList() {
  std::string s;
  for (std::string_view item : finance::breakEvenItems()) {
    if (!s.empty()) s.append(", ");
    s.append(item);
  }
  return s;
}

// "ITEM=PCT": an item the lists may hold and a multiplier the form takes.
finance::BreakEvenEntry entryOf(const std::string& option, const std::string& text) {
  const std::size_t eq = text.rfind('=');
  if (eq == std::string::npos)
    throw CommandError{option + " は 科目=乗数 の形で指定して下さい: " + text, 2};
  const std::string item = text.substr(0, eq);
  if (!finance::isBreakEvenItem(item))
    throw CommandError{
        option + " に使えない科目です: " + item + " (使える科目: " + itemList() + ")", 2};
  const auto pct = finance::breakEvenMultiplier(text.substr(eq + 1));
  if (!pct)
    throw CommandError{option + " の乗数は 0 から 999999999 までの整数で指定して下さい: " + text,
                       2};
  return {item, *pct};
}

// Every "--option ITEM=PCT" in the order given; nothing when there is none.
std::optional<std::vector<finance::BreakEvenEntry>> listOption(Invocation& inv,
                                                               const std::string& option) {
  std::optional<std::vector<finance::BreakEvenEntry>> list;
  while (auto text = inv.takeOption(option)) {
    if (!list) list.emplace();
    list->push_back(entryOf(option, *text));
  }
  return list;
}

Json listJson(const std::vector<finance::BreakEvenEntry>& list) {
  Json out = Json::array();
  for (const finance::BreakEvenEntry& e : list) out.push_back(Json::array({e.item, e.multiplier}));
  return out;
}

int breakeven(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  auto fixed = listOption(inv, "--fixed");
  auto variable = listOption(inv, "--variable");
  inv.expectArgs(1, kUsage);
  session::Session& s = openDataSet(inv, inv.args[0], year, sim);

  // A list given replaces that whole list; the other keeps its defaults.
  finance::BreakEvenSettings settings = reports::breakEvenSettingsFor(s);
  if (fixed) settings.fixed = std::move(*fixed);
  if (variable) settings.variable = std::move(*variable);

  const auto result = finance::computeBreakEven(session::periodPairOf(s.statements()).pl, settings);
  if (!result) throw CommandError{result.failure().message};

  Json results = Json::array();
  for (const finance::BreakEvenValue& v : result->values)
    results.push_back({{"name", std::string(v.name)}, {"value", v.value}, {"text", v.text}});
  const Json out = {{"fixed", listJson(settings.fixed)},
                    {"variable", listJson(settings.variable)},
                    {"results", results}};
  inv.out << out.dump(2) << "\n";
  return 0;
}

}  // namespace

void addBreakEvenCommands(std::vector<Command>& out) {
  out.push_back(Command{{"breakeven"}, kUsage, breakeven});
}

}  // namespace qn::cli
