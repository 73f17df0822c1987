// qnorde slip post / list / reverse: journal slips approved headless, with
// the journal window's checks and messages; answers to its dialogs come
// from the slip given.
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "cli/cli_dialogs.h"
#include "cli/data_files.h"
#include "cli/slip_json.h"
#include "journal/appropriation_session.h"
#include "journal/journal_session.h"

namespace qn::cli {

namespace {

using journal::Side;

constexpr const char* kPostUsage =
    "slip post NAME --year N [--sim K] (FILE.json | --sample CATEGORY/TITLE [--amount A])";
constexpr const char* kListUsage = "slip list NAME --year N [--sim K]";
constexpr const char* kReverseUsage = "slip reverse NAME --year N [--sim K] --slip S";

// The dialogs of the journal window answered from the given slip: the
// breakdowns and distributions it names, the appropriation as it stands.
class GivenPrompts final : public journal::JournalPrompts {
 public:
  std::map<std::pair<int, int>, GivenSide> sides;  // (line, side) → what was given
  int line = 0;
  Side side = Side::Debit;
  bool asked = false;

  std::optional<double> askBreakdown(const journal::BreakdownRequest&) override {
    // A second request means the given breakdown failed its check: cancel.
    if (asked) return std::nullopt;
    asked = true;
    const GivenSide* g = given();
    return g && g->breakdown ? *g->breakdown : 0.0;
  }
  keishin::CompletedWorksDistribution::Outcome distribute(
      keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works) override {
    const GivenSide* g = given();
    if (g && g->works) {
      dialog.setMethod(keishin::CompletedWorksDistribution::Method::Manual);
      for (const auto& [index, amount] : *g->works) dialog.setManualIncrement(index, amount);
    }
    auto outcome = dialog.ok(works);
    return outcome == keishin::CompletedWorksDistribution::Outcome::Open ? dialog.cancel()
                                                                         : outcome;
  }
  bool appropriate(journal::AppropriationSession& session) override { return session.ok(); }

 private:
  const GivenSide* given() const {
    auto it = sides.find({line, static_cast<int>(side)});
    return it == sides.end() ? nullptr : &it->second;
  }
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandError{path + ": 読めません"};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string oneLine(std::string_view text) {
  std::string out;
  for (char c : text) out.push_back(c == '\n' ? ' ' : c);
  return out;
}

struct Opened {
  session::Session& session;
  CliDialogs dialogs{false};
  GivenPrompts prompts;
  journal::JournalSession journal;
  Opened(Invocation& inv, session::Session& s, bool breakdownAlways)
      : session(s),
        journal(s, dialogs, prompts,
                journal::JournalOptions{inv.ctx.testCode, breakdownAlways, false}) {
    if (auto r = journal.open(); !r) throw CommandError{r.failure().message};
  }
};

// Enters one side as the window would; a refusal ends the command.
void enterSide(Opened& o, int line, Side side, const GivenSide& g) {
  o.journal.chooseAccount(line, side, g.account);
  o.prompts.line = line;
  o.prompts.side = side;
  o.prompts.asked = false;
  switch (o.journal.enterAmount(line, side, g.amount)) {
    case journal::Entry::Overdrawn:
      throw CommandError{oneLine(journal::kOverdraftMessage)};
    case journal::Entry::Cancelled:
      throw CommandError{o.dialogs.lastMessage().empty()
                             ? "内訳が設定されませんでした: " + g.account
                             : o.dialogs.lastMessage()};
    default:
      break;
  }
}

void approveAndPrint(Invocation& inv, Opened& o) {
  auto r = o.journal.approve();
  if (!r)
    throw CommandError{
        oneLine(r.failure().message.empty() ? o.dialogs.lastMessage() : r.failure().message)};
  inv.out << *r << "\n";
}

int postCommand(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  inv.expectArgs(2, kPostUsage);
  // The slip is read whole before the data set is opened.
  const GivenSlip slip = parseSlipJson(readFile(inv.args[1]));
  bool breakdowns = false;
  for (const auto& l : slip.lines)
    for (const auto* s : {&l.debit, &l.credit})
      if (*s && (*s)->breakdown) breakdowns = true;
  session::Session& s = openDataSet(inv, inv.args[0], year, sim);
  Opened o(inv, s, breakdowns || inv.ctx.startup.journalBreakdown == 1);
  o.journal.newSlip();
  o.journal.setTitle(slip.title);
  for (std::size_t i = 0; i < slip.lines.size(); ++i) {
    const int line = static_cast<int>(i);
    const GivenLine& g = slip.lines[i];
    if (g.debit) o.prompts.sides[{line, 0}] = *g.debit;
    if (g.credit) o.prompts.sides[{line, 1}] = *g.credit;
    o.journal.setMemo(line, g.memo);
    if (g.debit) enterSide(o, line, Side::Debit, *g.debit);
    if (g.credit) enterSide(o, line, Side::Credit, *g.credit);
  }
  approveAndPrint(inv, o);
  return 0;
}

int listCommand(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  inv.expectArgs(1, kListUsage);
  session::Session& s = openDataSet(inv, inv.args[0], year, sim);
  Opened o(inv, s, false);
  inv.out << slipsJson(o.journal.slips()).dump(2) << "\n";
  return 0;
}

int reverseCommand(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  const long number = intOption(inv, "--slip", std::nullopt);
  inv.expectArgs(1, kReverseUsage);
  session::Session& s = openDataSet(inv, inv.args[0], year, sim);
  Opened o(inv, s, false);
  if (!o.journal.showSlip(static_cast<int>(number)) || !o.journal.shown().approved)
    throw CommandError{"伝票 " + std::to_string(number) + " がありません"};
  o.journal.reverse();
  approveAndPrint(inv, o);
  return 0;
}

}  // namespace

void addSlipCommands(std::vector<Command>& out) {
  out.push_back(Command{{"slip", "post"}, kPostUsage, postCommand});
  out.push_back(Command{{"slip", "list"}, kListUsage, listCommand});
  out.push_back(Command{{"slip", "reverse"}, kReverseUsage, reverseCommand});
}

}  // namespace qn::cli
