// qnorde keishin: the evaluation of a data set as JSON.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/data_files.h"
#include "cli/score_tables_cli.h"
#include "keishin/keishin.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;
// Serves both as the registered usage line and as the text expectArgs reports when the argument
// count is wrong.
constexpr const char* kUsage = "keishin NAME --year N [--sim K] [--m1 0|1] [--m2 0|1] [--m3 0|1]";

// Each indicator becomes one object holding its two inputs, its value and its scale.
Json indicator(const keishin::YIndicator& i) {
  return {{"first", i.first}, {"second", i.second}, {"value", i.value}, {"scale", i.scale}};
}

// ordered_json keeps these keys in the order written. Each group's X indicators therefore come
// before its subtotal, CF and V are plain numbers, and Y is given only as its value.
Json yJson(const keishin::YResult& y) {
  return {{"X1", indicator(y.X1)},   {"X2", indicator(y.X2)},     {"CF", y.CF},
          {"X3", indicator(y.X3)},   {"収益性", indicator(y.収益性)}, {"X4", indicator(y.X4)},
          {"X5", indicator(y.X5)},   {"X6", indicator(y.X6)},     {"流動性", indicator(y.流動性)},
          {"X7", indicator(y.X7)},   {"X8", indicator(y.X8)},     {"X9", indicator(y.X9)},
          {"安定性", indicator(y.安定性)}, {"X10", indicator(y.X10)}, {"X11", indicator(y.X11)},
          {"V", y.V},                {"X12", indicator(y.X12)},   {"健全性", indicator(y.健全性)},
          {"Y", y.Y.value},          {"base", y.base}};
}

// Builds one object per evaluation. The choices array maps positions 0, 1 and 2 to m1, m2 and m3,
// and each work type is listed with its permit, scores, amounts, three yearly figures and staff.
Json resultJson(const keishin::KeishinResult& r) {
  Json works = Json::array();
  for (const auto& w : r.workTypes)
    works.push_back({{"index", w.index},   {"name", w.name},   {"permit", w.permit},
                     {"P", w.P},           {"X1", w.X1},       {"Z", w.Z},
                     {"Zvalue", w.Zvalue}, {"amounts", w.amounts}, {"year1", w.year1},
                     {"year2", w.year2},   {"year3", w.year3}, {"staff", w.staff}});
  return {{"label", r.label},
          {"year", r.year},
          {"company", r.company},
          {"choices", {{"m1", r.choices[0]}, {"m2", r.choices[1]}, {"m3", r.choices[2]}}},
          {"averageCompletedWorks", r.averageCompletedWorks},
          {"months", r.months},
          {"totalSplit",
           {{"year1", r.totalSplit.year1},
            {"year2", r.totalSplit.year2},
            {"year3", r.totalSplit.year3},
            {"average", r.totalSplit.average},
            {"difference", r.totalSplit.difference}}},
          {"W1", r.W1},
          {"averageDeaths", r.averageDeaths},
          {"injuryTerm", r.injuryTerm},
          {"W2", r.W2},
          {"accidentIndex", r.accidentIndex},
          {"W3", r.W3},
          {"accountingStaff", r.accountingStaff},
          {"W4", r.W4},
          {"Wsum", r.Wsum},
          {"W", r.W},
          {"ownCapital", r.ownCapital},
          {"X21ratio", r.X21ratio},
          {"X21", r.X21},
          {"staffCount", r.staffCount},
          {"X22ratio", r.X22ratio},
          {"X22", r.X22},
          {"X2sum", r.X2sum},
          {"X2", r.X2},
          {"Y", yJson(r.y)},
          {"workTypes", works}};
}

// Narrows the value rangedOption returns, limited to 0 through 1, to the int16 the choices hold.
std::int16_t choiceOption(Invocation& inv, const std::string& name, std::int16_t current) {
  return static_cast<std::int16_t>(rangedOption(inv, name, 0, 1, current));
}

int keishinCommand(Invocation& inv) {
  // Every option is taken before expectArgs so that only NAME is left in inv.args. --year gets no
  // default and --sim defaults to 0.
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  auto m1 = inv.takeOption("--m1"), m2 = inv.takeOption("--m2"), m3 = inv.takeOption("--m3");
  inv.expectArgs(1, kUsage);
  session::Session& s = openDataSet(inv, inv.args[0], year, sim);
  keishin::Class経審Tables_Serach tables;
  loadScoreTables(inv, tables);
  // The choices stored with the data set, unless given.
  keishin::KeishinChoices choices = keishin::storedChoices(s.dataSet().company);
  // Puts an --mN value back onto inv.args as a name/value pair, so choiceOption parses and
  // range-checks it like any other option. An option that was not given leaves the stored choice
  // unchanged.
  auto pick = [&](const std::optional<std::string>& text, const char* name, std::int16_t& c) {
    if (!text) return;
    inv.args.insert(inv.args.end(), {name, *text});
    c = choiceOption(inv, name, c);
  };
  pick(m1, "--m1", choices.m1);
  pick(m2, "--m2", choices.m2);
  pick(m3, "--m3", choices.m3);
  // Evaluates with the merged choices and prints the result as JSON indented by two spaces.
  inv.out << resultJson(s.keishin(tables, choices)).dump(2) << "\n";
  return 0;
}

}  // namespace

void addKeishinCommands(std::vector<Command>& out) {
  out.push_back(Command{{"keishin"}, kUsage, keishinCommand});
}

}  // namespace qn::cli
