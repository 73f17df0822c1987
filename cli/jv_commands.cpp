// qnorde jv list / register / add-member / delete / evaluate: the
// joint-venture member list of the program folder and the evaluation of a
// venture.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/values.h"
#include "cli/cli_dialogs.h"
#include "cli/data_files.h"
#include "cli/jv_members.h"
#include "cli/score_tables_cli.h"
#include "keishin/jv_delete.h"
#include "keishin/jv_evaluation.h"
#include "keishin/jv_store.h"
#include "keishin/jv_typed.h"
#include "keishin/work_types.h"
#include "session/jv_registration.h"
#include "store/database.h"
#include "store/dataset_rows.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;
using keishin::ClassJV経審;

// Both wrappers pass straight to openJvList and jvMemberIndex.
ClassJV経審 openList(const Invocation& inv) {
  return openJvList(inv);
}

int indexOf(const ClassJV経審& list, const std::string& name) {
  return jvMemberIndex(list, name);
}

// Figures printed as text here go through the amount mask, so the list columns and the clamp
// notices share one format.
std::string amount(double v) {
  return formatNumber(v, kAmountMask);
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

// Flattens an evaluation into JSON: the venture's own scores, one object per scored work type,
// then the combined per-type record.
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
  // A work type is left out only when its amount, both permit fields and all three staff counts
  // are zero; any one non-zero figure keeps the whole entry.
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

// One line per member, tab-separated: number, name, then highest P, Y, own capital and W through
// the amount mask.
int listCommand(Invocation& inv) {
  inv.expectArgs(0, "jv list");
  const ClassJV経審 list = openList(inv);
  for (const auto& e : keishin::jvMemberList(list.members()))
    inv.out << e.no << "\t" << e.企業名 << "\t" << amount(e.最高P点) << "\t" << amount(e.評点Y)
            << "\t" << amount(e.自己資本額) << "\t" << amount(e.評点W) << "\n";
  return 0;
}

// The data set is opened first, then the score tables are loaded and the list opened, and
// registerOpenDataSet reports the registered name.
int registerCommand(Invocation& inv) {
  const char* usage = "jv register NAME --year N [--sim K]";
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  inv.expectArgs(1, usage);
  session::Session& opened = openDataSet(inv, inv.args[0], year, sim);
  keishin::Class経審Tables_Serach tables;
  loadScoreTables(inv, tables);
  ClassJV経審 list = openList(inv);
  const auto name = session::registerOpenDataSet(opened, tables, list);
  if (!name) throw CommandError{name.failure().message};
  inv.out << *name << " をJVリストに登録しました。\n";
  return 0;
}

constexpr const char* kAddMemberUsage =
    "jv add-member --file MEMBER.json\n"
    "  MEMBER.json, the fields the joint-venture window takes for a typed firm:\n"
    "    {\"企業名\": TEXT, \"年度\": YEAR (the year of the 審査基準日),\n"
    "     \"工種\": [{\"工事の種類\": NAME, \"申請\": \"\"|\"*\", \"許可\": \"\"|\"特\"|\"般\",\n"
    "               \"2年平均\": THOUSANDS_OF_YEN, \"1級\": N, \"2級\": N, \"その他\": N}, ...],\n"
    "     \"評点Y\": 0-1430, \"自己資本額\": THOUSANDS_OF_YEN, \"建設業従事職員数\": N, "
    "\"評点W\": 0-967}\n"
    "  A work type is named by its row label, long or short name; every field but 企業名 "
    "and 年度 may be left out (0 or empty).\n"
    "  The sub-entries (（ＰＣ）, 法面処理, （鋼橋上）) take 申請 and 許可 of their "
    "parent; その他 has neither.\n"
    "  Values outside their bounds are held to the bound, as the window does, and named "
    "on stderr.\n"
    "  A member of the same 企業名 is replaced.";

// Reads the whole file and parses it; a parse error becomes a CommandError carrying 2, as the
// other errors about the JSON's content do, while an unreadable file carries none.
Json readJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandError{path + ": 読めません"};
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Json::parse(ss.str());
  } catch (const Json::parse_error& e) {
    throw CommandError{path + ": JSON ではありません: " + e.what(), 2};
  }
}

// An absent key reads as 0; a present key must be a JSON number, integer or not, and is returned
// as double.
double numberField(const Json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) return 0;
  const Json& v = j.at(key);
  if (!v.is_number()) throw CommandError{where + key + " は数値です", 2};
  return v.get<double>();
}

// An absent key reads as the empty string; a present one must be a string equal to one of allowed,
// and the error lists every allowed value in quotes.
std::string textField(const Json& j, const char* key, const std::string& where,
                      std::initializer_list<const char*> allowed) {
  if (!j.contains(key)) return {};
  const Json& v = j.at(key);
  if (!v.is_string()) throw CommandError{where + key + " は文字列です", 2};
  const std::string s = v.get<std::string>();
  for (const char* a : allowed)
    if (s == a) return s;
  std::string list;
  for (const char* a : allowed) list.append(" \"").append(a).append("\"");
  throw CommandError{where + key + " は" + list + " のいずれかです: " + s, 2};
}

keishin::JvTypedForm typedFormOf(const Json& j) {
  // Unknown top-level keys are refused before anything is read, so a misspelt field is never
  // ignored; 年度 is accepted here but read by the caller.
  if (!j.is_object()) throw CommandError{"JVデータはオブジェクトです", 2};
  for (const auto& [key, value] : j.items()) {
    static const char* known[] = {"企業名",           "年度", "工種", "評点Y", "自己資本額",
                                  "建設業従事職員数", "評点W"};
    if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) ==
        std::end(known))
      throw CommandError{"JVデータにない項目です: " + key, 2};
  }
  keishin::JvTypedForm form;
  if (j.contains("企業名")) {
    if (!j["企業名"].is_string()) throw CommandError{"企業名 は文字列です", 2};
    form.企業名 = j["企業名"].get<std::string>();
  }
  form.評点Y = numberField(j, "評点Y", "");
  form.自己資本額 = numberField(j, "自己資本額", "");
  form.建設業従事職員数 = numberField(j, "建設業従事職員数", "");
  form.評点W = numberField(j, "評点W", "");
  if (!j.contains("工種")) return form;
  if (!j["工種"].is_array()) throw CommandError{"工種 は配列です", 2};
  // Tracks the rows already given, so naming one work type twice, even under its long and its
  // short name, is refused.
  std::vector<bool> seen(keishin::kJvRowCount, false);
  for (const Json& w : j["工種"]) {
    if (!w.is_object() || !w.contains("工事の種類") || !w["工事の種類"].is_string())
      throw CommandError{"工種 の各要素には 工事の種類 の名前が要ります", 2};
    const std::string name = w["工事の種類"].get<std::string>();
    const std::string where = name + ": ";
    // A negative row means the name matched no work type; the total row is refused because it is
    // the sum of the others.
    const int row = keishin::ClassJV経審::Search工種num(name);
    if (row < 0) throw CommandError{"工事の種類ではありません: " + name, 2};
    if (row == keishin::kJvTotalRow)
      throw CommandError{"合計の行は各工種の和です。入力できません", 2};
    if (seen[static_cast<std::size_t>(row)]) throw CommandError{where + "二度目の指定です", 2};
    seen[static_cast<std::size_t>(row)] = true;
    for (const auto& [key, value] : w.items()) {
      static const char* known[] = {"工事の種類", "申請", "許可",  "2年平均",
                                    "1級",        "2級",  "その他"};
      if (std::find_if(std::begin(known), std::end(known),
                       [&](const char* k) { return key == k; }) == std::end(known))
        throw CommandError{where + "工種の項目ではありません: " + key, 2};
    }
    keishin::JvTypedRow& r = form.rows[static_cast<std::size_t>(row)];
    // 申請 and 許可 are refused on rows without spinners before either is read.
    if ((w.contains("申請") || w.contains("許可")) && !keishin::jvRowHasSpinners(row))
      throw CommandError{where + "この行の申請と許可は入力できません (内訳の行は親の行に従います)",
                         2};
    // Each field absent from the row reads as empty text or 0.
    r.申請区分 = textField(w, "申請", where, {"", "*"});
    r.許可区分 = textField(w, "許可", where, {"", "特", "般"});
    r.二年平均 = numberField(w, "2年平均", where);
    r.一級 = numberField(w, "1級", where);
    r.二級 = numberField(w, "2級", where);
    r.その他 = numberField(w, "その他", where);
  }
  return form;
}

int addMemberCommand(Invocation& inv) {
  const auto file = inv.takeOption("--file");
  // Positional arguments are refused before --file is checked, and a missing --file prints the
  // whole usage with the JSON layout.
  inv.expectArgs(0, kAddMemberUsage);
  if (!file) throw CommandError{std::string("使い方: qnorde ") + kAddMemberUsage, 2};
  const Json j = readJsonFile(*file);
  keishin::JvTypedForm form = typedFormOf(j);
  // The name is checked before 年度, and every check here runs before the list is opened, so a bad
  // file leaves the list unopened.
  if (auto checked = keishin::checkJvMemberName(form.企業名); !checked)
    throw CommandError{checked.failure().message};
  if (!j.contains("年度") || !j["年度"].is_number_integer())
    throw CommandError{"年度 (審査基準日の年) を整数で指定して下さい", 2};
  const long year = j["年度"].get<long>();
  // 年度 must fit the int16_t it is saved as: 0 to 32767.
  if (year < 0 || year > 32767) throw CommandError{"年度 が範囲外です", 2};
  // clampJvTypedForm returns each held field with its typed and kept values; each is reported on
  // stderr and saving goes on.
  for (const keishin::JvClamped& c : keishin::clampJvTypedForm(form))
    inv.err << c.field << ": " << amount(c.typed) << " は範囲外のため " << amount(c.kept)
            << " にしました\n";
  ClassJV経審 list = openList(inv);
  const auto saved = keishin::saveJvTypedForm(list, form, static_cast<std::int16_t>(year));
  if (!saved) throw CommandError{saved.failure().message};
  inv.out << form.企業名 << " をJVリストに登録しました。\n";
  return 0;
}

int deleteCommand(Invocation& inv) {
  const bool yes = inv.takeFlag("--yes");
  inv.expectArgs(1, "jv delete MEMBER [--yes]");
  ClassJV経審 list = openList(inv);
  // The member is resolved by name before the dialogs are built; the deletion asks through them,
  // and --yes is handed to them.
  const int at = indexOf(list, inv.args[0]);
  CliDialogs dialogs(yes, inv.out, inv.err);
  if (auto r = keishin::deleteJvMember(list, at, dialogs); !r)
    throw CommandError{r.reason() == Reason::Cancelled ? std::string() : r.failure().message};
  inv.out << inv.args[0] << " を削除しました。\n";
  return 0;
}

int evaluateCommand(Invocation& inv) {
  // --former-standard turns evaluateTickedJv's last argument off; by default it is true.
  const bool former = inv.takeFlag("--former-standard");
  inv.expectNoOptions();
  // With no member names the command fails with the library's no-selection message before the list
  // is opened.
  if (inv.args.empty()) throw CommandError{std::string(keishin::kJvNoSelectionMessage)};
  const ClassJV経審 list = openList(inv);
  // Member names become ticks in the list; a failure here stops the command before the score
  // tables are loaded.
  const auto ticks = keishin::jvTicksOfNames(list, inv.args);
  if (!ticks) throw CommandError{ticks.failure().message};
  keishin::Class経審Tables_Serach tables;
  loadScoreTables(inv, tables);
  const auto e = keishin::evaluateTickedJv(tables, list.members(), *ticks, !former);
  if (!e) throw CommandError{e.failure().message};
  inv.out << evaluationJson(*e).dump(2) << "\n";
  return 0;
}

}  // namespace

void addJvCommands(std::vector<Command>& out) {
  out.push_back(Command{{"jv", "list"}, "jv list", listCommand});
  out.push_back(
      Command{{"jv", "register"}, "jv register NAME --year N [--sim K]", registerCommand});
  out.push_back(Command{{"jv", "add-member"}, kAddMemberUsage, addMemberCommand});
  out.push_back(Command{{"jv", "delete"}, "jv delete MEMBER [--yes]", deleteCommand});
  out.push_back(
      Command{{"jv", "evaluate"}, "jv evaluate MEMBER... [--former-standard]", evaluateCommand});
}

}  // namespace qn::cli
