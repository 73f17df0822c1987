// qnorde navigate: the keishin navigator without its window. The steps
// (--measure, --staff, --social) are applied in the order given and the
// scores of the chosen work type printed after each, one JSON object a line;
// --required answers the X2 tab's reverse calculation; --write-back writes
// the changed figures and the navigator slips into a simulation.
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/rounding.h"
#include "cli/cli_dialogs.h"
#include "cli/data_files.h"
#include "cli/score_tables_cli.h"
#include "finance/dataset_tax.h"
#include "journal/keishin_navigator_session.h"
#include "keishin/navigator.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;

// Registered as the command's usage and passed to expectArgs. The second line documents
// --write-back.
constexpr const char* kUsage =
    "navigate NAME --year N [--sim K] [--work-type I] [--measure TITLE=AMOUNT]... "
    "[--staff 1級,2級,その他]... [--social FIELD=VALUE]... [--required x21|x22 SCORE] "
    "[--write-back]\n"
    "  --write-back (a simulation only): after the steps, the staff and social figures and the "
    "slips \"経審ナビ仕訳\" are written into the simulation, each slip approved as a journal "
    "slip; the B/S must balance after the last step";

// One step option with its raw value, which is parsed only when the step runs.
struct Step {
  std::string option, value;
};

// The step options in the order they were given (they may repeat).
std::vector<Step> takeSteps(Invocation& inv) {
  // Scans up to a "--" argument. Each step option and its value are erased from inv.args and i is
  // not advanced, so the next argument moves into slot i. For example, [NAME, --staff, 1,2,3,
  // --social, 営業年度=5] leaves [NAME] and yields two steps.
  std::vector<Step> steps;
  auto& a = inv.args;
  for (std::size_t i = 0; i < a.size() && a[i] != "--";) {
    if (a[i] == "--measure" || a[i] == "--staff" || a[i] == "--social") {
      // A step option that is last, or is followed by "--", has no value and fails with exit code
      // 2.
      if (i + 1 >= a.size() || a[i + 1] == "--") throw CommandError{a[i] + " の値がありません", 2};
      steps.push_back({a[i], a[i + 1]});
      a.erase(a.begin() + static_cast<std::ptrdiff_t>(i),
              a.begin() + static_cast<std::ptrdiff_t>(i + 2));
    } else {
      ++i;
    }
  }
  return steps;
}

// from_chars must consume the whole text and produce a finite number. "12abc", "" and "inf" all
// fail with exit code 2.
double number(const std::string& text, const std::string& what) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc{} || p != end || !std::isfinite(v))
    throw CommandError{what + " は数値ではありません: " + text, 2};
  return v;
}

// Accepts only a whole number from 0 to 32767, the int16 range. "2.5" and "-1" both fail.
std::int16_t count(const std::string& text, const std::string& what) {
  const double v = number(text, what);
  if (v != std::floor(v) || v < 0 || v > 32767)
    throw CommandError{what + " は 0 以上の整数です: " + text, 2};
  return static_cast<std::int16_t>(v);
}

std::pair<std::string, std::string> keyValue(const std::string& text, const std::string& option) {
  // Splits at the last '=', so "a=b=3" gives the name "a=b" and the value "3". A missing '=' or an
  // empty name fails; an empty value is passed on and judged by its caller.
  const auto eq = text.rfind('=');
  if (eq == std::string::npos || eq == 0)
    throw CommandError{option + " は 名前=値 の形です: " + text, 2};
  return {text.substr(0, eq), text.substr(eq + 1)};
}

// The entry of a measure: its title, or its number 0 … 49 (two entries share
// the title "営業外費用の減少").
int measureEntry(const keishin::KeishinNavigator& nav, const std::string& title) {
  // The text is first looked up as a title. Only when no title matches does a number of one or two
  // digits count as the entry, and the range check below still rejects numbers outside the
  // navigator's entries.
  int entry = keishin::naviMeasureIndex(nav.state().measures, title);
  if (entry < 0 && !title.empty() && title.find_first_not_of("0123456789") == std::string::npos &&
      title.size() <= 2)
    entry = std::stoi(title);
  if (entry < 0 || entry >= keishin::kNaviMeasureCount)
    throw CommandError{"経審ナビの勘定の増減にない項目です: " + title, 2};
  return entry;
}

void applySocial(keishin::NaviSocial& s, const std::string& field, const std::string& value) {
  store::SocialRecord& r = s.record;
  // The six yes/no answers accept only 有, 無 or 適用除外. Fields and names are paired by position, so
  // both arrays must keep the same order.
  std::string* answers[] = {&r.雇用保険加入の有無,
                            &r.健康保険及び厚生年金加入の有無,
                            &r.建設業退職金共済制度加入の有無,
                            &r.退職一時金制度導入の有無,
                            &r.企業年金制度導入の有無,
                            &r.法定労働災害補償制度加入の有無};
  const char* answerNames[] = {"雇用保険加入の有無",
                               "健康保険及び厚生年金加入の有無",
                               "建設業退職金共済制度加入の有無",
                               "退職一時金制度導入の有無",
                               "企業年金制度導入の有無",
                               "法定労働災害補償制度加入の有無"};
  for (std::size_t k = 0; k < std::size(answers); ++k)
    if (field == answerNames[k]) {
      if (value != "有" && value != "無" && value != "適用除外")
        throw CommandError{field + " は 有、無、適用除外 のいずれかです: " + value, 2};
      *answers[k] = value;
      return;
    }
  // Counts are stored as the decimal string of the parsed number, so "03" is written as "3".
  std::string* counts[] = {&r.賃金不払の件数, &r.前年業務災害による死亡者の数,
                           &r.前年業務災害による負傷者の数, &r.前々年業務災害による死亡者の数,
                           &r.前々年業務災害による負傷者の数};
  const char* countNames[] = {"賃金不払の件数", "前年業務災害による死亡者の数",
                              "前年業務災害による負傷者の数", "前々年業務災害による死亡者の数",
                              "前々年業務災害による負傷者の数"};
  for (std::size_t k = 0; k < std::size(counts); ++k)
    if (field == countNames[k]) {
      *counts[k] = std::to_string(count(value, field));
      return;
    }
  // These fields are doubles but still only take whole counts from 0 to 32767.
  double* staff[] = {&r.一級建設業経理事務士の数, &r.二級建設業経理事務士の数,
                     &r.三級建設業経理事務士の数};
  const char* staffNames[] = {"一級建設業経理事務士の数", "二級建設業経理事務士の数",
                              "三級建設業経理事務士の数"};
  for (std::size_t k = 0; k < std::size(staff); ++k)
    if (field == staffNames[k]) {
      *staff[k] = count(value, field);
      return;
    }
  // 営業年度 sets the years held beside the record, not a field of the record itself.
  if (field == "営業年度") {
    s.years = count(value, field);
    return;
  }
  // A name matching none of the tables above is refused with exit code 2.
  throw CommandError{"社会性の項目ではありません: " + field, 2};
}

Json scoresJson(const keishin::KeishinNavigator& nav) {
  const keishin::NaviScores& s = nav.scores();
  // P is rounded half away from zero for printing; the other scores are printed as the navigator
  // holds them.
  return Json{{"workType", nav.selectedWorkType().index},
              {"X1", s.X1},
              {"Z", s.Z},
              {"X21", s.X21},
              {"X22", s.X22},
              {"X2", s.X2},
              {"Y", s.Y},
              {"W", s.W},
              {"P", roundHalfAwayFromZero(s.P)}};
}

Json slipJson(const keishin::NaviSlip& slip) {
  const auto lines = [](const std::vector<keishin::NaviSlipLine>& v) {
    Json out = Json::array();
    for (const auto& l : v) out.push_back({{"account", l.account}, {"amount", l.amount}});
    return out;
  };
  return Json{{"number", slip.number},
              {"title", slip.title},
              {"debit", lines(slip.debit)},
              {"credit", lines(slip.credit)}};
}

Json requiredJson(const std::string& which, const keishin::NaviRequired& r) {
  // For x22 the amount and the base are rounded half away from zero, while x21 prints them as
  // computed. ratioUpper is null for a band with no top, and upper is null when there is no upper
  // bound.
  const bool staff = which == "x22";
  return Json{{"required", which},
              {"score", r.score},
              {"ratioLower", r.ratioLower},
              {"ratioUpper", r.openTop ? Json(nullptr) : Json(r.ratioUpper)},
              {"completedWorks", r.completedWorks},
              {"amount", staff ? roundHalfAwayFromZero(r.required) : r.required},
              {"baseNeeded", staff ? roundHalfAwayFromZero(r.baseNeeded) : r.baseNeeded},
              {"previous", r.previous},
              {"lower", r.lowerBound},
              {"upper", r.upperBound ? Json(*r.upperBound) : Json(nullptr)},
              {"exact", r.exact}};
}

int navigate(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  const auto workType = inv.takeOption("--work-type");
  const bool writeBack = inv.takeFlag("--write-back");
  std::optional<std::pair<std::string, std::string>> requiredArg;
  // --required takes two values and is removed before takeSteps runs. Only its first occurrence
  // before "--" is used, because the loop stops there.
  for (std::size_t i = 0; i < inv.args.size() && inv.args[i] != "--"; ++i)
    if (inv.args[i] == "--required") {
      if (i + 2 >= inv.args.size()) throw CommandError{"--required の値がありません", 2};
      requiredArg.emplace(inv.args[i + 1], inv.args[i + 2]);
      inv.args.erase(inv.args.begin() + static_cast<std::ptrdiff_t>(i),
                     inv.args.begin() + static_cast<std::ptrdiff_t>(i + 3));
      break;
    }
  if (requiredArg && requiredArg->first != "x21" && requiredArg->first != "x22")
    throw CommandError{"--required は x21 か x22 です: " + requiredArg->first, 2};
  const std::vector<Step> steps = takeSteps(inv);
  inv.expectArgs(1, kUsage);

  // --write-back opens the data set for writing. The check that it is a simulation runs only after
  // the data set and the tables are loaded.
  session::Session& s = writeBack ? openDataSetForWriting(inv, inv.args[0], year, sim)
                                  : openDataSet(inv, inv.args[0], year, sim);
  keishin::Class経審Tables_Serach tables;
  loadScoreTables(inv, tables);
  if (writeBack && !s.dataSet().isSimulation())
    throw CommandError{
        "--write-back は実データには使えません: シミュレーションを --sim で指定して下さい", 2};
  // The dialogs are built with yes set, and the prompts are AcceptingPrompts.
  CliDialogs dialogs(true, inv.out, inv.err);
  journal::AcceptingPrompts prompts;
  journal::KeishinNavigatorSession navigator(s, tables, dialogs, prompts);
  if (auto opened = navigator.open(); !opened) throw CommandError{opened.failure().message};
  keishin::KeishinNavigator& nav = navigator.navigator();
  if (workType) {
    // The index must lie between 0 and kWorkTypeCount - 1. A type in range that the navigator
    // refuses to select fails as not applied for.
    const long index = rangedNumber("--work-type", *workType, 0, long(store::kWorkTypeCount) - 1);
    if (!nav.selectWorkType(static_cast<int>(index)))
      throw CommandError{"--work-type " + *workType + " は申請業種ではありません", 2};
  }

  // The scores before any step are printed as the "開始" line; each step then adds one line.
  Json first{{"step", "開始"}};
  first.update(scoresJson(nav));
  inv.out << first.dump() << "\n";
  for (const Step& step : steps) {
    Json line{{"step", step.option + " " + step.value}};
    if (step.option == "--measure") {
      const auto [title, amountText] = keyValue(step.value, "--measure");
      const int entry = measureEntry(nav, title);
      const double amount = number(amountText, "--measure " + title);
      // Only a measure step reports its outcome. The slip title is read from the last slip, which
      // this step has just built.
      const keishin::NaviStepResult r = nav.stepMeasure(entry, amount);
      line["applied"] = r.applied;
      line["balanced"] = r.balanced;
      if (r.beeped) line["beep"] = true;
      if (r.slipBuilt) line["slip"] = nav.state().slips.back().title;
      if (!r.message.empty()) line["message"] = r.message;
      if (!r.question.empty()) line["question"] = r.question;
    } else if (step.option == "--staff") {
      // The value must hold exactly two commas: the first two counts each need a comma after them
      // and the third must have none. "3,1,0" sets 3, 1 and 0, while "3,1" and "3,1,0,2" fail.
      std::array<std::int16_t, 3> c{};
      std::size_t from = 0;
      for (std::size_t k = 0; k < 3; ++k) {
        const auto comma = step.value.find(',', from);
        if ((k < 2) != (comma != std::string::npos))
          throw CommandError{"--staff は 1級,2級,その他 の三つの人数です: " + step.value, 2};
        c[k] = count(step.value.substr(from, comma - from), "--staff");
        from = comma + 1;
      }
      nav.setStaff(c[0], c[1], c[2]);
    } else {
      const auto [field, value] = keyValue(step.value, "--social");
      // A copy of the current social figures is changed and set back whole. A bad field throws
      // before setSocial, leaving the navigator unchanged.
      keishin::NaviSocial social = nav.social();
      applySocial(social, field, value);
      nav.setSocial(social);
    }
    line.update(scoresJson(nav));
    inv.out << line.dump() << "\n";
  }
  // After the steps, every slip the navigator holds is printed on one line.
  Json slips = Json::array();
  for (const auto& slip : nav.state().slips) slips.push_back(slipJson(slip));
  inv.out << Json{{"slips", slips}}.dump() << "\n";

  if (writeBack) {
    // The write-back runs after all the step lines are printed, so a failure here still leaves
    // them on the output.
    auto done = navigator.writeBack();
    if (!done) throw CommandError{done.failure().message};
    Json slipNumbers = Json::array();
    for (int n : done->slips) slipNumbers.push_back(n);
    Json messages = Json::array();
    for (const auto& m : done->messages) messages.push_back(m);
    inv.out << Json{{"writtenBack",
                     {{"staff", done->staff},
                      {"social", done->social},
                      {"journalSlips", slipNumbers},
                      {"messages", messages}}}}
                   .dump()
            << "\n";
  }

  if (requiredArg) {
    // The reverse calculation runs last, against the state left by every step and by any
    // write-back. A score with no band fails with the default exit code rather than 2.
    const double score = number(requiredArg->second, "--required");
    const auto r = requiredArg->first == "x21" ? nav.requiredX21(score) : nav.requiredX22(score);
    if (!r) throw CommandError{"点数 " + requiredArg->second + " の評点の帯はありません"};
    inv.out << requiredJson(requiredArg->first, *r).dump() << "\n";
  }
  return 0;
}

}  // namespace

void addNavigateCommands(std::vector<Command>& out) {
  out.push_back(Command{{"navigate"}, kUsage, navigate});
}

}  // namespace qn::cli
