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
#include "journal/samples.h"

namespace qn::cli {

namespace {

using journal::Side;

constexpr const char* kPostUsage =
    "slip post NAME --year N [--sim K] (FILE.json | --sample CATEGORY/TITLE [--amount A]...)";
constexpr const char* kListUsage = "slip list NAME --year N [--sim K]";
constexpr const char* kReverseUsage = "slip reverse NAME --year N [--sim K] --slip S";

// The dialogs of the journal window answered from the given slip: the
// breakdowns and distributions it names, the appropriation as it stands.
class GivenPrompts final : public journal::JournalPrompts {
 public:
  // Keyed by (line, int of side). postCommand writes the keys with literal 0 and 1, so given()
  // finds them only while Side::Debit and Side::Credit convert to 0 and 1.
  std::map<std::pair<int, int>, GivenSide> sides;  // (line, side) → what was given
  // The cell being entered. enterSide sets these before each enterAmount, so the callbacks below
  // answer for that cell.
  int line = 0;
  Side side = Side::Debit;
  bool asked = false;

  std::optional<double> askBreakdown(const journal::BreakdownRequest&) override {
    // A second request means the given breakdown failed its check: cancel.
    if (asked) return std::nullopt;
    asked = true;
    const GivenSide* g = given();
    // A side with no stored breakdown, or no entry at all, answers 0.0 instead of cancelling.
    return g && g->breakdown ? *g->breakdown : 0.0;
  }
  keishin::CompletedWorksDistribution::Outcome distribute(
      keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works) override {
    const GivenSide* g = given();
    if (g && g->works) {
      // Only given works switch the dialog to manual entry. Otherwise the dialog's own method and
      // figures stand.
      dialog.setMethod(keishin::CompletedWorksDistribution::Method::Manual);
      for (const auto& [index, amount] : *g->works) dialog.setManualIncrement(index, amount);
    }
    auto outcome = dialog.ok(works);
    // Open after ok means the dialog did not accept the figures. No one can correct them headless,
    // so it is cancelled and the cancel outcome is returned.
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
  return readUserFile(path);
}

// Newlines become spaces, so a multi-line journal message prints on one line: "a\nb" gives "a b".
std::string oneLine(std::string_view text) {
  std::string out;
  for (char c : text) out.push_back(c == '\n' ? ' ' : c);
  return out;
}

// Members are built in declaration order, so dialogs and prompts exist before journal is given
// references to them; keep journal declared last. A journal that fails to open ends the command
// from the constructor.
struct Opened {
  session::Session& session;
  CliDialogs dialogs;
  GivenPrompts prompts;
  journal::JournalSession journal;
  Opened(Invocation& inv, session::Session& s, bool breakdownAlways)
      : session(s),
        dialogs(false, inv.out, inv.err),
        journal(s, dialogs, prompts,
                journal::JournalOptions{inv.ctx.testCode, breakdownAlways, false}) {
    if (auto r = journal.open(); !r) throw CommandError{r.failure().message};
  }
};

// Enters one side as the window would; a refusal ends the command.
void enterSide(Opened& o, int line, Side side, const GivenSide& g) {
  // The account is chosen first. Resetting asked lets the first breakdown request for this cell be
  // answered, while a repeat request, which means a failed check, cancels.
  o.journal.chooseAccount(line, side, g.account);
  o.prompts.line = line;
  o.prompts.side = side;
  o.prompts.asked = false;
  // Each refusal ends the command. Overdrawn carries no text, because the journal has already told
  // the user.
  switch (o.journal.enterAmount(line, side, g.amount)) {
    case journal::Entry::OutOfRange:
      throw CommandError{"金額は -999,999,999 から 999,999,999 まででなければなりません: " +
                         g.account};
    case journal::Entry::Overdrawn:
      // The journal has told the overdraft.
      throw CommandError{};
    case journal::Entry::Cancelled:
      throw CommandError{"内訳が設定されませんでした: " + g.account};
    default:
      break;
  }
}

void approveAndPrint(Invocation& inv, Opened& o) {
  // A cancellation ends the command with an empty message; any other failure gives its message on
  // one line. On success the value approve returns is printed.
  auto r = o.journal.approve();
  if (!r)
    throw CommandError{r.reason() == session::Reason::Cancelled ? std::string()
                                                                : oneLine(r.failure().message)};
  inv.out << *r << "\n";
}

// The cells a sample filled, line by line, the debit before the credit.
std::vector<std::pair<int, Side>> filledCells(const journal::Slip& slip) {
  // All kMaxLines lines are scanned, not only up to the first free one, so cells after a gap still
  // count.
  std::vector<std::pair<int, Side>> out;
  for (int i = 0; i < journal::kMaxLines; ++i)
    for (Side side : {Side::Debit, Side::Credit})
      if (slip.lines[static_cast<std::size_t>(i)].side(side).hasAccount())
        out.emplace_back(i, side);
  return out;
}

// --sample CATEGORY/TITLE: the sample fills a new slip as "自動仕訳の選択"
// does. Without amounts the filled slip is printed in the form of a slip
// file and nothing is posted; one amount goes to every filled cell, several
// go to the filled cells in order.
int postSample(Invocation& inv, long year, long sim, const std::string& name,
               const std::vector<double>& amounts) {
  // The name is split at the first slash: "A/B/C" gives category "A" and title "B/C". A name
  // without a slash fails with the usage.
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos) throw CommandError{std::string("usage: ") + kPostUsage};
  auto library = journal::SampleLibrary::load(inv.ctx.sourceDatabase(), inv.password());
  if (!library) throw CommandError{library.failure().message};
  const journal::Sample* sample =
      journal::findSample(library->samples(), name.substr(0, slash), name.substr(slash + 1));
  if (!sample) throw CommandError{"仕訳サンプルがありません: " + name};
  const journal::ChosenAccounts chosen = journal::chooseSample(*sample, inv.ctx.testCode);
  // An account of the sample that cannot be resolved stops the command before the data set is
  // opened.
  for (const std::string* unknown : {&chosen.unknownDebit, &chosen.unknownCredit})
    if (!unknown->empty())
      throw CommandError{"仕訳サンプル「" + sample->title + "」の科目がありません: " + *unknown};
  session::Session& s = openDataSetForWriting(inv, inv.args[0], year, sim);
  // The breakdown dialog is always on when the startup setting journalBreakdown is 1.
  Opened o(inv, s, inv.ctx.startup.journalBreakdown == 1);
  o.journal.newSlip();
  // A sample that does not fit has told so.
  if (journal::fillSlip(o.journal, chosen, o.dialogs) != journal::FillResult::Filled)
    throw CommandError{};
  const auto cells = filledCells(o.journal.shown());
  // With no amounts, the filled slip is printed in the file form postCommand reads, every amount
  // 0. Lines up to firstFreeLine are included, and a line with neither side prints as {}.
  if (amounts.empty()) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (int i = 0; i < journal::firstFreeLine(o.journal.shown()); ++i) {
      const journal::SlipLine& l = o.journal.shown().lines[static_cast<std::size_t>(i)];
      nlohmann::ordered_json line = nlohmann::ordered_json::object();
      if (l.debit.hasAccount()) {
        line["debit"] = l.debit.account;
        line["debitAmount"] = 0;
      }
      if (l.credit.hasAccount()) {
        line["credit"] = l.credit.account;
        line["creditAmount"] = 0;
      }
      lines.push_back(std::move(line));
    }
    nlohmann::ordered_json slip = {{"title", o.journal.shown().title}, {"lines", lines}};
    inv.out << slip.dump(2) << "\n";
    return 0;
  }
  // With 3 filled cells, one amount goes to all three and three amounts go in cell order; two
  // amounts fail.
  if (amounts.size() != 1 && amounts.size() != cells.size())
    throw CommandError{"--amount: 金額は 1 個か " + std::to_string(cells.size()) +
                       " 個（記入された科目の数）で指定して下さい"};
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const auto [line, side] = cells[c];
    GivenSide g;
    g.account = o.journal.shown().lines[static_cast<std::size_t>(line)].side(side).account;
    g.amount = amounts.size() == 1 ? amounts[0] : amounts[c];
    // The given side is stored before entering, so the prompts can answer the breakdown and
    // distribution dialogs for this cell.
    o.prompts.sides[{line, static_cast<int>(side)}] = g;
    enterSide(o, line, side, g);
  }
  approveAndPrint(inv, o);
  return 0;
}

int postCommand(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  const auto sample = inv.takeOption("--sample");
  std::vector<double> amounts;
  // Every --amount is taken in the order given, and a text that is not an amount is named in the
  // error.
  while (auto a = inv.takeOption("--amount")) {
    auto d = parseAmountText(*a);
    if (!d) throw CommandError{"--amount: 金額ではありません: " + *a};
    amounts.push_back(*d);
  }
  if (sample) {
    inv.expectArgs(1, kPostUsage);
    return postSample(inv, year, sim, *sample, amounts);
  }
  // Amounts without --sample are refused, not ignored.
  if (!amounts.empty()) throw CommandError{"--amount は --sample と共に指定して下さい"};
  inv.expectArgs(2, kPostUsage);
  // The slip is read whole before the data set is opened.
  const GivenSlip slip = parseSlipJson(readFile(inv.args[1]));
  // Only a scalar breakdown turns the breakdown dialog on for the session; a works distribution
  // alone does not.
  bool breakdowns = false;
  for (const auto& l : slip.lines)
    for (const auto* s : {&l.debit, &l.credit})
      if (*s && (*s)->breakdown) breakdowns = true;
  session::Session& s = openDataSetForWriting(inv, inv.args[0], year, sim);
  Opened o(inv, s, breakdowns || inv.ctx.startup.journalBreakdown == 1);
  o.journal.newSlip();
  o.journal.setTitle(slip.title);
  for (std::size_t i = 0; i < slip.lines.size(); ++i) {
    const int line = static_cast<int>(i);
    const GivenLine& g = slip.lines[i];
    if (g.debit) o.prompts.sides[{line, 0}] = *g.debit;
    if (g.credit) o.prompts.sides[{line, 1}] = *g.credit;
    // Each line's memo is set before its amounts, and the debit is entered before the credit.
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
  // Listing opens the data set through openDataSet, not the writing variant, with the breakdown
  // dialog off.
  Opened o(inv, s, false);
  inv.out << slipsJson(o.journal.slips()).dump(2) << "\n";
  return 0;
}

int reverseCommand(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  // --slip has no default, and its range of 1 to kIntMax keeps the cast to int below in range.
  const long number = rangedOption(inv, "--slip", 1, kIntMax, std::nullopt);
  inv.expectArgs(1, kReverseUsage);
  session::Session& s = openDataSetForWriting(inv, inv.args[0], year, sim);
  Opened o(inv, s, false);
  // A slip that exists but is not approved is reported the same way as a missing one.
  if (!o.journal.showSlip(static_cast<int>(number)) || !o.journal.shown().approved)
    throw CommandError{"伝票 " + std::to_string(number) + " がありません"};
  // The reversal is shown and then approved like a new slip, so approveAndPrint prints its result.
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
