// qnorde show / add-simulation / carry-over / demo.
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/values.h"
#include "cli/cli_dialogs.h"
#include "cli/data_files.h"
#include "session/session.h"
#include "store/add_simulation.h"
#include "store/carry_over.h"
#include "store/demo.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;

// The value is mapped by its alternative: integers and doubles become JSON numbers, text becomes a
// string, and any other alternative becomes null.
Json toJson(const store::Value& v) {
  if (auto i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto s = std::get_if<std::string>(&v)) return *s;
  return nullptr;
}

// A record as {column: value} in column order, as the file stores it.
template <class R>
Json record(const store::RecordSchema<R>& schema, const R& r) {
  Json o = Json::object();
  // A binding without a getter is left out. Keys follow the schema's binding order because Json is
  // ordered_json.
  for (const auto& b : schema.bindings)
    if (b.get) o[b.column.name] = toJson(b.get(r));
  return o;
}

Json taxSet(const store::TaxSet& t) {
  Json o = Json::object();
  o["税務2_MAIN"] = record(store::taxMainSchema(), t.main);
  // items[i] belongs to kTaxItemTables[i]; that same name serves both as the JSON key and for the
  // schema lookup.
  for (std::size_t i = 0; i < store::kTaxItemTables.size(); ++i) {
    std::string name(store::kTaxItemTables[i]);
    o[name] = record(store::taxItemsSchema(name), t.items[i]);
  }
  return o;
}

Json dataSetJson(const store::DataSet& ds) {
  Json j = Json::object();
  j["window"] = {{"completedWorksPeriods", ds.window.completedWorksPeriods},
                 {"staffPeriods", ds.window.staffPeriods},
                 {"plPeriods", ds.window.plPeriods},
                 {"bsPeriods", ds.window.bsPeriods}};
  j["key"] = {{"ﾀｲﾄﾙ", ds.key.title},
              {"事業年度", ds.key.事業年度},
              {"SeqNo", ds.key.SeqNo},
              {"LockFlag", ds.key.LockFlag},
              {"データコメント", ds.key.データコメント},
              {"データラベル", ds.key.データラベル},
              {"備考", ds.key.備考}};
  j["企業情報"] = record(store::companySchema(), ds.company);
  j["社会性等"] = record(store::socialSchema(), ds.social);
  Json works = Json::array(), permits = Json::array(), staff = Json::array();
  // The three arrays are filled in one pass, so index i of 完工高, 申請許可 and 技術職員 is the same work
  // type.
  for (const auto& w : ds.workTypes) {
    works.push_back(record(store::completedWorksSchema(), w.works));
    permits.push_back(record(store::permitSchema(), w.permits));
    staff.push_back(record(store::staffSchema(), w.staff));
  }
  j["完工高"] = works;
  j["申請許可"] = permits;
  j["技術職員"] = staff;
  Json pl = Json::array(), bs = Json::array();
  for (const auto& r : ds.pl) pl.push_back(record(store::plSchema(), r));
  for (const auto& r : ds.bs) bs.push_back(record(store::bsSchema(), r));
  j["損益計算書"] = pl;
  j["貸借対照表"] = bs;
  j["税務"] = taxSet(ds.realTax);
  Json variants = Json::array();
  for (const auto& v : ds.taxVariants) variants.push_back(taxSet(v));
  j["税務_変種"] = variants;
  // For real data these two keys are absent, not empty.
  if (ds.isSimulation()) {
    Json tips = Json::array();
    for (const auto& t : ds.taxTips) tips.push_back(record(store::taxTipsSchema(), t));
    j["税務2_勘どころ"] = tips;
    j["税務_履歴"] = taxSet(ds.historyTax);
  }
  j["samary"] = record(store::summarySchema(), ds.summary);
  return j;
}

}  // namespace

void addDatasetCommands(std::vector<Command>& out) {
  // show only reads, so it takes no lock; --sim defaults to 0, the real data.
  out.push_back(Command{{"show"}, "show NAME --year N [--sim K]", [](Invocation& inv) {
                          const long year = selectionOption(inv, "--year", std::nullopt);
                          const long sim = selectionOption(inv, "--sim", 0);
                          inv.expectArgs(1, "show NAME --year N [--sim K]");
                          const auto& s = openDataSet(inv, inv.args[0], year, sim);
                          inv.out << dataSetJson(s.dataSet()).dump(2) << "\n";
                          return 0;
                        }});
  out.push_back(Command{
      {"add-simulation"}, "add-simulation NAME --year N --title T [--from K]", [](Invocation& inv) {
        const long year = selectionOption(inv, "--year", std::nullopt);
        auto title = inv.takeOption("--title");
        if (!title) throw CommandError{"--title を指定して下さい", 2};
        // --from defaults to 0, the real data.
        const long from = selectionOption(inv, "--from", 0);
        inv.expectArgs(1, "add-simulation NAME --year N --title T [--from K]");
        auto file = existingDataFile(inv, inv.args[0]);
        // The lock is taken before the session reads the file, so the read and the write form one
        // transaction, which runCli commits only when this returns 0.
        inv.lockDataFile(file);
        // The address always names simulation 0 of the year; the simulation to start from is
        // passed separately as from.
        auto r = inv.session().addSimulation(session::DataSetAddress{file, static_cast<int>(year), 0},
                                             *title, static_cast<int>(from));
        if (!r) throw CommandError{r.failure().message};
        inv.out << simulationTitle(r->simulation) << "\t" << *title << "\n";
        return 0;
      }});
  out.push_back(Command{{"carry-over"}, "carry-over NAME [--from-sim K]", [](Invocation& inv) {
                          const long sim = selectionOption(inv, "--from-sim", 0);
                          inv.expectArgs(1, "carry-over NAME [--from-sim K]");
                          auto file = existingDataFile(inv, inv.args[0]);
                          inv.lockDataFile(file);
                          // carry-over locks the file the same way; the result reports the new
                          // year, which is printed.
                          auto r = inv.session().carryOver(file, static_cast<int>(sim));
                          if (!r) throw CommandError{r.failure().message};
                          inv.out << "第" << r->year << "期を作成しました。\n";
                          return 0;
                        }});
  out.push_back(Command{{"demo"}, "demo", [](Invocation& inv) {
                          // demo takes no lock, so runCli has nothing to commit. password() fails
                          // before anything is made when the ini has no password, and an existing
                          // demo file is reported rather than treated as an error.
                          inv.expectArgs(0, "demo");
                          auto r = store::createDemoDataFile(inv.ctx, inv.password());
                          if (!r) throw CommandError{r.failure().message};
                          inv.out << store::kDemoCompany
                                  << (*r == store::DemoFile::Created ? " を作成しました。\n"
                                                                     : " は作成済みです。\n");
                          return 0;
                        }});
}

}  // namespace qn::cli
