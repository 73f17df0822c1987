// qnorde tax-calc: the tax run over figures given as one JSON object on
// standard input, printed as the "税務2_MAIN" row plus the figures the row
// has no column for.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "app/values.h"
#include "cli/cli.h"
#include "cli/tax_json.h"
#include "finance/tax_labels.h"
#include "finance/tax_run.h"
#include "store/json_text.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;

// The usage text is both the message for wrong arguments and the help line registered with the
// command; the figures themselves come only from standard input.
constexpr const char* kUsage = "tax-calc < 入力.json";

// Add-back row 1 is the computed entertainment row, so a list fills rows 2–10.
constexpr std::size_t kMaxAddBacks = store::kTaxItemCount - 1;
// Deductions have no computed row, so a 減算 list may fill every slot starting at slot 0.
constexpr std::size_t kMaxDeductions = store::kTaxItemCount;
// Credit row 1 is the machine-investment credit, row 2 the other credits.
constexpr std::size_t kMaxCredits = 2;

// Each of these keys must be present. Together with kOptional they form the whole set of accepted
// top-level keys, and parseInput refuses any other key.
constexpr std::string_view kRequired[] = {"税引前当期利益", "資本金",   "資本積立金", "交際費",
                                          "決算月数",       "法人FLAG", "平成14改正"};
constexpr std::string_view kOptional[] = {"加算", "減算", "利子割", "控除法人税", "控除住民税"};

// Every check in this file stops through here by throwing CommandError. The command therefore
// reports only the first bad field and computes nothing.
[[noreturn]] void fail(const std::string& message) {
  throw CommandError{message};
}

// Wraps the key in 「」, so messages read like 項目「交際費」は….
std::string fieldName(std::string_view field) {
  return "項目「" + std::string(field) + "」";
}

// Accepts both JSON integers and floats. Anything not finite, or beyond kInputLimit either way, is
// refused with the message's stated range.
double amount(const Json& value, std::string_view field) {
  if (!value.is_number()) fail(fieldName(field) + "は数値でなければなりません");
  const double v = value.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > kInputLimit)
    fail(fieldName(field) + "は -999,999,999 から 999,999,999 までの数値でなければなりません");
  return v;
}

bool flag(const Json& value, std::string_view field) {
  if (!value.is_boolean()) fail(fieldName(field) + "は true か false でなければなりません");
  return value.get<bool>();
}

// Only a JSON integer passes. 12.0 is parsed as a float, so it is refused even though its value is
// in range.
int months(const Json& value) {
  const std::string_view field = "決算月数";
  const std::string why = fieldName(field) + "は 1 から 12 までの整数でなければなりません";
  if (!value.is_number_integer()) fail(why);
  const auto v = value.get<std::int64_t>();
  if (v < 1 || v > 12) fail(why);
  return static_cast<int>(v);
}

// [[label, amount], …] into the slots from `first` on.
void labelledRows(const Json& value, std::string_view field, std::size_t first,
                  std::size_t capacity, store::TaxItemsRecord& items) {
  // An empty array passes and leaves the slots as they were. An array longer than `capacity` is
  // refused before any slot is written.
  if (!value.is_array() || value.size() > capacity)
    fail(fieldName(field) + "は " + std::to_string(capacity) +
         " 行までの [項目名, 金額] の配列でなければなりません");
  for (std::size_t i = 0; i < value.size(); ++i) {
    const Json& row = value[i];
    if (!row.is_array() || row.size() != 2 || !row[0].is_string())
      fail(fieldName(field) + "の " + std::to_string(i + 1) +
           " 行目は [項目名, 金額] でなければなりません");
    // Rows land at `first + i`. With first = 1, three add-backs go to slots 1, 2 and 3, and slot 0
    // stays free for the computed entertainment row.
    items.labels[first + i] = row[0].get<std::string>();
    items.amounts[first + i] = amount(row[1], std::string(field) + "の金額");
  }
}

// Amounts fill slots 0 and 1 in list order.
void creditRows(const Json& value, std::string_view field, store::TaxItemsRecord& items) {
  if (!value.is_array() || value.size() > kMaxCredits)
    fail(fieldName(field) + "は " + std::to_string(kMaxCredits) +
         " 件までの金額の配列でなければなりません");
  // Slot 0 gets the machine-credit label even when the array is empty. Slot 1's label is not set
  // here.
  items.labels[0] = std::string(finance::kMachineCreditLabel);
  for (std::size_t i = 0; i < value.size(); ++i)
    items.amounts[i] = amount(value[i], std::string(field) + "の金額");
}

// Turns parser problems into messages, then checks the top-level shape. Unknown keys are checked
// before missing ones, so input with both faults reports the unknown key.
Json parseInput(const std::string& text) {
  // The items are the keys of the top object: a problem inside one is told
  // by the item's name.
  auto parsed = store::parseJsonText(text, [](const store::JsonProblem& problem) {
    const store::JsonPath& at = problem.path;
    switch (problem.kind) {
      case store::JsonProblem::Kind::Syntax:
        break;
      case store::JsonProblem::Kind::DuplicateKey:
        // Only a duplicate directly under the top object is reported by item name. A duplicate
        // nested deeper falls through to the general message.
        if (at.size() == 1) return fieldName(at[0]) + "が重複しています";
        break;
      case store::JsonProblem::Kind::Overflow:
        // An overflowing number anywhere inside an item is reported under that item's top-level
        // key, together with the offending token.
        if (!at.empty()) return fieldName(at[0]) + "の数値 " + problem.token + " は大きすぎます";
        break;
    }
    // Syntax errors and the cases not named above get the parser's own text after this prefix.
    return "標準入力が " + problem.text;
  });
  if (!parsed) fail(parsed.failure().message);
  const Json& input = *parsed;
  if (!input.is_object()) fail("標準入力は JSON のオブジェクト {…} でなければなりません");
  for (const auto& [key, value] : input.items()) {
    bool known = false;
    for (auto name : kRequired) known = known || key == name;
    for (auto name : kOptional) known = known || key == name;
    if (!known) fail("不明な" + fieldName(key) + "があります");
  }
  for (auto name : kRequired)
    if (!input.contains(name)) fail(fieldName(name) + "がありません");
  return input;
}

// Fields are read in this fixed order, so among several bad fields the first one here is reported.
// 税引前当期利益 goes to the stored main row rather than the figures.
finance::TaxRecord recordFrom(const Json& in) {
  using finance::TaxList;
  finance::TaxRecord r;
  r.figures.資本金 = amount(in.at("資本金"), "資本金");
  r.figures.資本積立金 = amount(in.at("資本積立金"), "資本積立金");
  r.figures.交際費 = amount(in.at("交際費"), "交際費");
  r.figures.決算月数 = months(in.at("決算月数"));
  r.figures.法人FLAG = flag(in.at("法人FLAG"), "法人FLAG");
  r.figures.平成14改正 = flag(in.at("平成14改正"), "平成14改正");
  r.stored.main.税引前当期利益 = amount(in.at("税引前当期利益"), "税引前当期利益");
  if (in.contains("加算"))
    labelledRows(in.at("加算"), "加算", 1, kMaxAddBacks, r.items(TaxList::加算));
  if (in.contains("減算"))
    labelledRows(in.at("減算"), "減算", 0, kMaxDeductions, r.items(TaxList::減算));
  // When 利子割 is absent, the record keeps its default value.
  if (in.contains("利子割")) r.stored.main.利子割税額 = amount(in.at("利子割"), "利子割");
  if (in.contains("控除法人税"))
    creditRows(in.at("控除法人税"), "控除法人税", r.items(TaxList::特控除法人税));
  if (in.contains("控除住民税"))
    creditRows(in.at("控除住民税"), "控除住民税", r.items(TaxList::特控除住民税));
  return r;
}

}  // namespace

// Every amount column of the row in column order, then the taxable income,
// the entertainment add-back and the rate before credits.
Json taxResultJson(const finance::TaxRecord& r) {
  Json out = Json::object();
  // Only bindings that have a getter and an R8 column are written. Because ordered_json keeps
  // insertion order, the output follows the schema's column order and then the three extra keys.
  for (const auto& b : store::taxMainSchema().bindings)
    if (b.get && b.column.type == store::ColType::R8)
      out[b.column.name] = store::asDouble(b.get(r.stored.main));
  out["課税所得"] = r.課税所得;
  // Slot 0 of the 加算 list is the entertainment row. recordFrom left it free and the computation
  // fills it.
  out[std::string(finance::kEntertainmentAddBackLabel)] =
      r.items(finance::TaxList::加算).amounts[0];
  out["控除前税率"] = r.控除前税率;
  return out;
}

namespace {

// Takes no arguments and reads standard input to the end. It then validates, builds the record,
// runs the computation and prints the result with two-space indentation. Input errors leave as
// CommandError from the helpers, so 0 is returned only after a full run.
int taxCalc(Invocation& inv) {
  inv.expectArgs(0, kUsage);
  const std::string text((std::istreambuf_iterator<char>(std::cin)),
                         std::istreambuf_iterator<char>());
  finance::TaxRecord record = recordFrom(parseInput(text));
  finance::税務 engine;
  finance::runTaxComputation(engine, record);
  inv.out << taxResultJson(record).dump(2) << "\n";
  return 0;
}

}  // namespace

void addTaxCommands(std::vector<Command>& out) {
  out.push_back(Command{{"tax-calc"}, kUsage, taxCalc});
}

}  // namespace qn::cli
