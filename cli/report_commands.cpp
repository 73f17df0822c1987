// qnorde cashflow / analysis: the figures of the cash-flow statement and of
// the analysis statements of a data set, as their sheets print them.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cli/data_files.h"
#include "session/period_statements.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;

// A missing figure becomes JSON null rather than 0, so an absent simulation or difference stays
// distinct from a real zero.
Json optionalJson(const std::optional<double>& v) {
  return v ? Json(*v) : Json(nullptr);
}

// Rows 2 … 36. A section line has no figures; for the real data the
// simulation and difference columns are empty (null).
Json cashFlowJson(const finance::CashFlowStatement& cf) {
  // Each line gives row, label and three figures. A heading line gets null in all three, whatever
  // values it stores. The commentary follows once, after the rows.
  Json rows = Json::array();
  for (const finance::CashFlowLine& l : cf.lines()) {
    Json r = {{"row", l.row}, {"label", std::string(l.label)}};
    r["current"] = l.heading ? Json(nullptr) : Json(l.current);
    r["simulation"] = l.heading ? Json(nullptr) : optionalJson(l.simulation);
    r["difference"] = l.heading ? Json(nullptr) : optionalJson(l.difference);
    rows.push_back(std::move(r));
  }
  return Json{{"rows", rows}, {"commentary", cf.commentary()}};
}

// Shared by the five row groups of the analysis statement. Heading rows get null for both previous
// and base.
Json rowsJson(const std::vector<finance::AnalysisRow>& rows) {
  Json out = Json::array();
  for (const finance::AnalysisRow& r : rows) {
    Json o = {{"label", std::string(r.label)}};
    o["previous"] = r.heading ? Json(nullptr) : Json(r.previous);
    o["base"] = r.heading ? Json(nullptr) : Json(r.base);
    out.push_back(std::move(o));
  }
  return out;
}

// Each entry keeps its share twice: as a number (null when absent) and as the text the sheet
// prints. ordered_json keeps the keys in the order they are inserted here.
Json analysisJson(const finance::AnalysisStatement& a) {
  Json entries = Json::array();
  for (const finance::AnalysisEntry& e : a.entries()) {
    entries.push_back({{"label", std::string(e.label)},
                       {"amount", e.amount},
                       {"share", optionalJson(e.share)},
                       {"shareText", e.shareText}});
  }
  return Json{{"entries", entries},
              {"assets", rowsJson(a.assets())},
              {"liabilitiesAndCapital", rowsJson(a.liabilitiesAndCapital())},
              {"profitAndLoss", rowsJson(a.profitAndLoss())},
              {"appropriation", rowsJson(a.appropriation())},
              {"notes", rowsJson(a.notes())},
              {"balanced", a.balanced()},
              {"balanceDifference", a.balanceDifference()}};
}

// The data set of "COMMAND NAME --year N [--sim K]", opened.
session::Session& openedFor(Invocation& inv, const std::string& command) {
  // Shared by cashflow and analysis. The options are taken first, and expectArgs is given one
  // argument and a usage line built from the command's name, so each command reports its own
  // usage.
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  const std::string usage = command + " NAME --year N [--sim K]";
  inv.expectArgs(1, usage.c_str());
  return openDataSet(inv, inv.args[0], year, sim);
}

int cashflow(Invocation& inv) {
  session::Session& s = openedFor(inv, "cashflow");
  // Printed with a two-space indent and a trailing newline.
  inv.out << cashFlowJson(session::cashFlowStatementOf(s)).dump(2) << "\n";
  return 0;
}

int analysis(Invocation& inv) {
  session::Session& s = openedFor(inv, "analysis");
  inv.out << analysisJson(session::analysisStatementOf(s)).dump(2) << "\n";
  return 0;
}

}  // namespace

void addReportCommands(std::vector<Command>& out) {
  out.push_back(Command{{"cashflow"}, "cashflow NAME --year N [--sim K]", cashflow});
  out.push_back(Command{{"analysis"}, "analysis NAME --year N [--sim K]", analysis});
}

}  // namespace qn::cli
