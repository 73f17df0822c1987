// qnorde jv list / register / delete / evaluate: the joint-venture member
// list of the program folder and the evaluation of a venture.
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/values.h"
#include "cli/cli_dialogs.h"
#include "cli/data_files.h"
#include "cli/jv_members.h"
#include "cli/score_tables_cli.h"
#include "keishin/jv_delete.h"
#include "keishin/jv_evaluation.h"
#include "keishin/jv_store.h"
#include "keishin/work_types.h"
#include "store/database.h"
#include "store/dataset_rows.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;
using keishin::ClassJV経審;

ClassJV経審 openList(const Invocation& inv) {
  return openJvList(inv);
}

int indexOf(const ClassJV経審& list, const std::string& name) {
  return jvMemberIndex(list, name);
}

std::string amount(double v) {
  return formatNumber(v, "###,###,##0");
}

Json workTypeJson(const keishin::WorkTypeScore& w) {
  return Json{{"工事の種類", w.name},
              {"index", w.index},
              {"許可", std::string(keishin::permitText(w.permit))},
              {"完成工事高", w.year1},
              {"1級", w.staff[0]},
              {"2級", w.staff[1]},
              {"その他", w.staff[2]},
              {"X1", w.X1},
              {"Z", w.Z},
              {"Z値", w.Zvalue},
              {"P", w.P}};
}

Json evaluationJson(const keishin::JvEvaluation& e) {
  const auto& r = e.result;
  Json j = Json::object();
  j["データラベル"] = e.company.key.データラベル;
  j["会社名"] = e.company.会社名;
  j["W"] = r.W;
  j["Y"] = r.y.Y.value;
  j["自己資本額"] = r.ownCapital;
  j["建設業従事職員数"] = r.staffCount;
  j["完工高"] = r.averageCompletedWorks;
  j["X21比率"] = r.X21ratio;
  j["X21"] = r.X21;
  j["X22比率"] = r.X22ratio;
  j["X22"] = r.X22;
  j["X2"] = r.X2;
  Json types = Json::array();
  for (const auto& w : r.workTypes) types.push_back(workTypeJson(w));
  j["工種"] = std::move(types);
  // The combined record, entries with any figure only.
  Json combined = Json::array();
  for (std::size_t k = 0; k < store::kWorkTypeCount; ++k) {
    const auto& c = e.combined;
    if (c.works.amounts[k] == 0 && c.permits.申請[k] == 0 && c.permits.許可[k] == 0 &&
        c.staff.一級[k] == 0 && c.staff.二級[k] == 0 && c.staff.その他[k] == 0)
      continue;
    combined.push_back(Json{{"工事の種類", keishin::workTypeShortName(static_cast<int>(k))},
                            {"申請", c.permits.申請[k]},
                            {"許可", c.permits.許可[k]},
                            {"完成工事高", c.works.amounts[k]},
                            {"1級", c.staff.一級[k]},
                            {"2級", c.staff.二級[k]},
                            {"その他", c.staff.その他[k]}});
  }
  j["合算工種"] = std::move(combined);
  return j;
}

int listCommand(Invocation& inv) {
  inv.expectArgs(0, "jv list");
  const ClassJV経審 list = openList(inv);
  for (const auto& e : keishin::jvMemberList(list.members()))
    inv.out << e.no << "\t" << e.企業名 << "\t" << amount(e.最高P点) << "\t" << amount(e.評点Y)
            << "\t" << amount(e.自己資本額) << "\t" << amount(e.評点W) << "\n";
  return 0;
}

int registerCommand(Invocation& inv) {
  const char* usage = "jv register NAME --year N [--sim K]";
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  inv.expectArgs(1, usage);
  session::Session& opened = openDataSet(inv, inv.args[0], year, sim);
  const CurrentSelection& sel = opened.selection();
  const store::DataSet& ds = opened.dataSet();
  keishin::Class経審Tables_Serach tables;
  loadScoreTables(inv, tables);
  const auto& result = opened.keishin(tables, keishin::storedChoices(ds.company));
  ClassJV経審 list = openList(inv);
  const int at = keishin::registerJvMember(list, result, opened.realData().company.会社名,
                                           sel.NenDo, ds.company.key.データラベル);
  if (!list.lastWriteOk())
    throw CommandError{list.file().string() +
                       ": 書き込めませんでした。JVリストに登録されていません"};
  inv.out << list.members()[static_cast<std::size_t>(at)].企業名 << " をJVリストに登録しました。\n";
  return 0;
}

int deleteCommand(Invocation& inv) {
  const bool yes = inv.takeFlag("--yes");
  inv.expectArgs(1, "jv delete MEMBER [--yes]");
  ClassJV経審 list = openList(inv);
  const int at = indexOf(list, inv.args[0]);
  CliDialogs dialogs(yes);
  if (!keishin::deleteJvMember(list, at, dialogs)) throw CommandError{dialogs.lastMessage()};
  inv.out << inv.args[0] << " を削除しました。\n";
  return 0;
}

int evaluateCommand(Invocation& inv) {
  const bool former = inv.takeFlag("--former-standard");
  inv.expectNoOptions();
  const std::vector<keishin::JvMember> members = selectedJvMembers(inv, inv.args);
  keishin::Class経審Tables_Serach tables;
  loadScoreTables(inv, tables);
  const auto e = keishin::evaluateJv(tables, members, !former);
  if (!e) throw CommandError{std::string(keishin::kJvNoSelectionMessage)};
  inv.out << evaluationJson(*e).dump(2) << "\n";
  return 0;
}

}  // namespace

void addJvCommands(std::vector<Command>& out) {
  out.push_back(Command{{"jv", "list"}, "jv list", listCommand});
  out.push_back(
      Command{{"jv", "register"}, "jv register NAME --year N [--sim K]", registerCommand});
  out.push_back(Command{{"jv", "delete"}, "jv delete MEMBER [--yes]", deleteCommand});
  out.push_back(
      Command{{"jv", "evaluate"}, "jv evaluate MEMBER... [--former-standard]", evaluateCommand});
}

}  // namespace qn::cli
