// qnorde mitigation: the evaluation of a data set under all eight
// combinations of the averaging choices, as the mitigation list shows them.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/data_files.h"
#include "cli/score_tables_cli.h"
#include "keishin/mitigation.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;

// Each combination is reported with its three choices and the scores they affect: average
// completed works, X2, Y and W, plus P, X1 and Z per work type.
Json resultJson(const keishin::MitigationResult& m) {
  const keishin::KeishinResult& r = m.result;
  Json workTypes = Json::array();
  for (const auto& w : r.workTypes)
    workTypes.push_back(
        {{"index", w.index}, {"name", w.name}, {"P", w.P}, {"X1", w.X1}, {"Z", w.Z}});
  return Json{{"m1", m.choices.m1}, {"m2", m.choices.m2},
              {"m3", m.choices.m3}, {"averageCompletedWorks", r.averageCompletedWorks},
              {"X2", r.X2},         {"Y", r.y.Y.value},
              {"W", r.W},           {"workTypes", workTypes}};
}

int mitigation(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  // --sim defaults to 0, and both options are taken before expectArgs leaves only NAME.
  const long sim = selectionOption(inv, "--sim", 0);
  inv.expectArgs(1, "mitigation NAME --year N [--sim K]");
  session::Session& s = openDataSet(inv, inv.args[0], year, sim);
  keishin::Class経審Tables_Serach tables;
  loadScoreTables(inv, tables);

  Json out = Json::array();
  // Adds one array element per result s.mitigation returns, in the order it returns them, then
  // prints the whole array as indented JSON.
  for (const auto& m : s.mitigation(tables)) out.push_back(resultJson(m));
  inv.out << out.dump(2) << "\n";
  return 0;
}

}  // namespace

void addMitigationCommands(std::vector<Command>& out) {
  out.push_back(Command{{"mitigation"}, "mitigation NAME --year N [--sim K]", mitigation});
}

}  // namespace qn::cli
