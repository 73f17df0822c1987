// qnorde statements / tax: the statements and the tax tab of a data set.
#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

#include "app/settings.h"
#include "cli/data_files.h"
#include "cli/tax_json.h"
#include "finance/bs_balance.h"
#include "finance/bs_members.h"
#include "finance/bs_statement.h"
#include "finance/dataset_tax.h"
#include "finance/pl_members.h"
#include "finance/pl_statement.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;

Json plJson(const finance::損益計算書& pl) {
  Json o = Json::object();
  for (const auto& [name, member] : finance::plMembers()) o[std::string(name)] = pl.items().*member;
  return o;
}

Json bsJson(const finance::貸借対照表& bs) {
  Json o = Json::object();
  for (const auto& [name, item] : finance::bsMembers()) o[std::string(name)] = bs.item(item);
  // The check is of the totals printed above, not of the stored ones.
  const double difference = bs.p資産合計() - bs.p負債資本合計();
  o["貸借差異"] = difference;
  o["貸借一致"] = difference == 0;
  return o;
}

int statements(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  inv.expectArgs(1, "statements NAME --year N [--sim K]");
  const session::Statements& statements =
      openDataSet(inv, inv.args[0], year, sim).statements();
  Json pl = Json::array(), bs = Json::array();
  for (const auto& s : statements.pl) pl.push_back(plJson(s));
  for (const auto& s : statements.bs) bs.push_back(bsJson(s));
  inv.out << Json{{"pl", pl}, {"bs", bs}}.dump(2) << "\n";
  return 0;
}

int tax(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  const bool manual = inv.takeFlag("--manual");
  inv.expectArgs(1, "tax NAME --year N [--sim K] [--manual]");
  // The linkage of simulations is on unless the options turned it off; the
  // command line has no settings store of its own, so it is on.
  const session::TaxFigures& tax = openDataSet(inv, inv.args[0], year, sim).tax(true, manual);
  Json out = taxResultJson(tax.record);
  if (!tax.linkage) {
    inv.out << out.dump(2) << "\n";
    return 0;
  }
  out["連動"] = {{"法人税､住民税及び事業税", tax.linkage->plTax},
                 {"未払法人税等", tax.linkage->unpaid},
                 {"その他流動資産", tax.linkage->otherAssets},
                 {"表示", tax.linkage->message}};
  inv.out << out.dump(2) << "\n";
  return 0;
}

}  // namespace

void addFinanceCommands(std::vector<Command>& out) {
  out.push_back(Command{{"statements"}, "statements NAME --year N [--sim K]", statements});
  out.push_back(Command{{"tax"}, "tax NAME --year N [--sim K] [--manual]", tax});
}

}  // namespace qn::cli
