// qnorde equipment: the equipment-investment navigator headless. The
// options are typed into the navigator's fields, "残高結果表示" builds and
// tries the slip, and its lines and result rows are printed as JSON; with
// --post the slip goes to the journal and is approved there.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/values.h"
#include "cli/cli_dialogs.h"
#include "cli/data_files.h"
#include "journal/equipment_navigator.h"
#include "journal/journal_prompts.h"
#include "journal/journal_session.h"

namespace qn::cli {

namespace {

using journal::Benefit;
using journal::EquipmentField;
using journal::Financing;
using Json = nlohmann::ordered_json;

// Usage text, also appended to the missing --mode message and passed to expectArgs.
constexpr const char* kUsage =
    "equipment NAME --year N [--sim K] --mode 自己資金|割賦|ﾌｧｲﾅﾝｽﾘｰｽ|レンタル --amount A "
    "[--percent P0,P1,P2] [--short-rate R] [--long-rate R] [--count N] [--fee A] "
    "[--lease-years Y] [--lease-months M] [--months M] [--benefit 利用しない|特別償却|税額控除] "
    "[--special-rate R] [--credit-rate R] [--credit-base A] [--yes] [--post]";

[[noreturn]] void fail(const std::string& message) {
  throw CommandError{message};
}

// Each financing mode is accepted by its Japanese name, an English word or a digit from 0 to 3;
// anything else stops the command and lists the Japanese names.
Financing modeOf(const std::string& text) {
  const std::pair<const char*, Financing> names[] = {{"自己資金", Financing::OwnFunds},
                                                     {"own", Financing::OwnFunds},
                                                     {"0", Financing::OwnFunds},
                                                     {"割賦", Financing::Instalments},
                                                     {"instalment", Financing::Instalments},
                                                     {"1", Financing::Instalments},
                                                     {"ﾌｧｲﾅﾝｽﾘｰｽ", Financing::FinanceLease},
                                                     {"lease", Financing::FinanceLease},
                                                     {"2", Financing::FinanceLease},
                                                     {"レンタル", Financing::Rental},
                                                     {"rental", Financing::Rental},
                                                     {"3", Financing::Rental}};
  for (const auto& [name, mode] : names)
    if (text == name) return mode;
  fail("--mode は 自己資金, 割賦, ﾌｧｲﾅﾝｽﾘｰｽ, レンタル のいずれかでなければなりません: " + text);
}

// Matches like modeOf but takes no digits; an absent --benefit never reaches here and means
// Benefit::None.
Benefit benefitOf(const std::string& text) {
  const std::pair<const char*, Benefit> names[] = {{"利用しない", Benefit::None},
                                                   {"none", Benefit::None},
                                                   {"特別償却", Benefit::SpecialDepreciation},
                                                   {"special", Benefit::SpecialDepreciation},
                                                   {"税額控除", Benefit::TaxCredit},
                                                   {"credit", Benefit::TaxCredit}};
  for (const auto& [name, b] : names)
    if (text == name) return b;
  fail("--benefit は 利用しない, 特別償却, 税額控除 のいずれかでなければなりません: " + text);
}

// Indexed by the enum's value, so the names must stay in Financing's declaration order; the same
// holds for benefitName and Benefit.
const char* modeName(Financing m) {
  constexpr const char* names[] = {"自己資金", "割賦", "ﾌｧｲﾅﾝｽﾘｰｽ", "レンタル"};
  return names[static_cast<int>(m)];
}

const char* benefitName(Benefit b) {
  constexpr const char* names[] = {"利用しない", "特別償却", "税額控除"};
  return names[static_cast<int>(b)];
}

// A typed field: what the navigator's rule for the field takes (see
// fieldRule); a value beyond its range is held to the bound, as the window
// holds it, and said on stderr.
struct Typed {
  std::string option;
  // The text exactly as typed; this, not value, is what the navigator is given.
  std::string text;
  double value = 0;
};

std::optional<Typed> typedOption(Invocation& inv, const std::string& option, EquipmentField f) {
  auto text = inv.takeOption(option);
  if (!text) return std::nullopt;
  const journal::EquipmentFieldRule rule = journal::fieldRule(f);
  // The text must be non-empty and hold only digits, plus '.' where the field is not whole-number
  // and ',' where it takes separators: "1,500" passes a separators field, "1.5" fails a
  // whole-number one, and "-3" fails every field.
  bool digits = !text->empty();
  for (char c : *text)
    if (!(c >= '0' && c <= '9') && !(c == '.' && !rule.whole) && !(c == ',' && rule.separators))
      digits = false;
  // validateNumber must also accept the text, so the character check alone does not admit it.
  const NumberCheck check = validateNumber(*text);
  if (!digits || !check.valid)
    fail(option + " の値 " + *text + " は" + (rule.whole ? "整数" : "数値") + "ではありません");
  // std::clamp needs rule.low not above rule.high; a value held to a bound is reported on stderr
  // with the kept value, and the command goes on.
  const double kept = std::clamp(check.value, rule.low, rule.high);
  if (kept != check.value)
    inv.err << option << ": " << *text << " は範囲外のため "
            << formatNumber(kept, kAmountMask) << " にしました\n";
  return Typed{option, *text, kept};
}

// Parses exactly three comma-separated integers of at most three digits, each at most 100 and
// summing to at most 100; for "30,50,20" the commas at 2 and 5 give 30 and 50, the third part runs
// from 6 to the end, and the sum 100 passes.
std::array<int, 3> percentages(const std::string& text) {
  std::array<int, 3> out{};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',', at);
    // The first two parts must end at a comma and the last must not, so "30,50" and "1,2,3,4" both
    // break out to the format error.
    if ((i < 2) != (comma != std::string::npos)) break;
    const std::string part = text.substr(at, i < 2 ? comma - at : std::string::npos);
    // The three-digit limit keeps stoi from overflowing before the 100 check.
    bool digits = !part.empty() && part.size() <= 3;
    for (char c : part) digits = digits && c >= '0' && c <= '9';
    if (!digits || std::stoi(part) > 100) break;
    out[static_cast<std::size_t>(i)] = std::stoi(part);
    if (i == 2) {
      if (out[0] + out[1] + out[2] > 100) fail("--percent の比率の合計が 100 を超えています");
      return out;
    }
    at = comma + 1;
  }
  fail("--percent は 0 から 100 までの整数 3 つをカンマで区切って指定します: " + text);
}

// Builds the printed JSON from the navigator's current state: slip lines and result rows always,
// and figures tied to a financing mode only for that mode.
Json slipJson(const journal::EquipmentNavigatorSession& nav) {
  Json lines = Json::array();
  for (const journal::SlipLine& l : nav.lines())
    lines.push_back({{"memo", l.memo},
                     {"debit", l.debit.account},
                     {"debitAmount", l.debit.amount},
                     {"credit", l.credit.account},
                     {"creditAmount", l.credit.amount}});
  Json rows = Json::array();
  for (const journal::EquipmentResultRow& r : nav.resultRows())
    rows.push_back({{"account", r.account},
                    {"current", r.current},
                    {"change", r.change},
                    {"result", r.result},
                    {"negative", r.negative}});
  // An empty depreciation figure becomes JSON null instead of being left out, so the depreciation
  // object always has all four keys.
  auto optional = [](const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); };
  Json out = {{"mode", modeName(nav.mode())},
              {"benefit", benefitName(nav.benefit())},
              {"title", nav.slipTitle()},
              {"ready", nav.handOverEnabled()}};
  if (nav.mode() == Financing::OwnFunds)
    out["procured"] = {nav.procured(0), nav.procured(1), nav.procured(2)};
  if (nav.mode() == Financing::Instalments) {
    out["currentPayment"] = nav.currentPayment();
    out["feeRate"] = nav.feeRateText();
  }
  if (nav.mode() == Financing::FinanceLease) {
    out["currentLease"] = nav.currentLease();
    out["leaseTotal"] = nav.leaseTotal();
  }
  if (nav.normalFrameShown() || nav.specialFrameShown())
    out["depreciation"] = {{"normalFirstYear", nav.normalFirstYear()},
                           {"normalNextYear", optional(nav.normalNextYear())},
                           {"specialFirstYear", optional(nav.specialFirstYear())},
                           {"specialNextYear", optional(nav.specialNextYear())}};
  if (const auto& c = nav.credit())
    out["credit"] = {{"base", nav.creditBase()},
                     {"corporate", c->corporate},
                     {"corporateCarried", c->corporateCarried},
                     {"local", c->local},
                     {"localCarried", c->localCarried}};
  out["lines"] = lines;
  out["results"] = rows;
  return out;
}

int equipmentCommand(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  const auto modeText = inv.takeOption("--mode");
  if (!modeText) fail(std::string("--mode がありません\n使い方: qnorde ") + kUsage);
  const Financing mode = modeOf(*modeText);
  // Indexed by the mode's enum value: --amount fills the purchase price for own funds, the
  // instalment amount, the monthly lease or the annual rental.
  constexpr EquipmentField mainAmount[] = {
      EquipmentField::Purchase, EquipmentField::InstalmentAmount, EquipmentField::MonthlyLease,
      EquipmentField::AnnualRental};
  const EquipmentField mainField = mainAmount[static_cast<int>(mode)];
  // Every option is read and checked before the data file is opened.
  const auto amount = typedOption(inv, "--amount", mainField);
  const auto percentText = inv.takeOption("--percent");
  const auto shortRate = typedOption(inv, "--short-rate", EquipmentField::ShortRate);
  const auto longRate = typedOption(inv, "--long-rate", EquipmentField::LongRate);
  const auto count = typedOption(inv, "--count", EquipmentField::InstalmentCount);
  const auto fee = typedOption(inv, "--fee", EquipmentField::InstalmentFee);
  const auto leaseYears = typedOption(inv, "--lease-years", EquipmentField::LeaseYears);
  const auto leaseMonths = typedOption(inv, "--lease-months", EquipmentField::LeaseMonths);
  const auto months = typedOption(inv, "--months", EquipmentField::DepreciationMonths);
  const auto benefitText = inv.takeOption("--benefit");
  const auto specialRate = typedOption(inv, "--special-rate", EquipmentField::SpecialRate);
  const auto creditRate = typedOption(inv, "--credit-rate", EquipmentField::CreditRate);
  const auto creditBase = typedOption(inv, "--credit-base", EquipmentField::CreditBase);
  const bool yes = inv.takeFlag("--yes");
  const bool post = inv.takeFlag("--post");
  inv.expectArgs(1, kUsage);
  // --percent and --benefit are parsed here, still before the data set is opened, so a malformed
  // value stops the command without touching the file.
  const std::optional<std::array<int, 3>> percent =
      percentText ? std::optional(percentages(*percentText)) : std::nullopt;
  const Benefit benefit = benefitText ? benefitOf(*benefitText) : Benefit::None;
  if (!amount) fail("--amount がありません");

  // Only --post opens the data set for writing; without it the journal is never opened.
  session::Session& s = post ? openDataSetForWriting(inv, inv.args[0], year, sim)
                             : openDataSet(inv, inv.args[0], year, sim);
  CliDialogs dialogs(yes, inv.out, inv.err);
  journal::EquipmentNavigatorSession nav(s, dialogs);
  // The navigator is opened and the mode chosen before any field is typed; a failed open stops the
  // command with its message.
  if (auto r = nav.open(); !r) fail(r.failure().message);
  nav.chooseMode(mode);
  // Only the options that were given are typed, each as the text the user wrote, not the clamped
  // value.
  auto type = [&](EquipmentField f, const std::optional<Typed>& t) {
    if (t) nav.type(f, t->text);
  };
  if (percent) {
    // Lowered percentages first, so the three never exceed 100 on the way.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < 3; ++i) {
        const int p = (*percent)[static_cast<std::size_t>(i)];
        // Pass 0 applies the targets at or below the current share, pass 1 the raises: going from
        // 60,40,0 to 20,30,50, pass 0 sets 20 and 30 (total 50) and pass 1 sets 50 (total 100),
        // where setting 50 first would reach 150.
        if ((p <= nav.percentage(i)) == (pass == 0)) nav.setPercentage(i, p);
      }
  }
  // Rates, months, counts and lease terms go in before the main amount, and the amount before the
  // benefit, because whether a benefit can be chosen depends on the financing mode and the amount.
  type(EquipmentField::ShortRate, shortRate);
  type(EquipmentField::LongRate, longRate);
  type(EquipmentField::DepreciationMonths, months);
  type(EquipmentField::InstalmentCount, count);
  type(EquipmentField::InstalmentFee, fee);
  type(EquipmentField::LeaseYears, leaseYears);
  type(EquipmentField::LeaseMonths, leaseMonths);
  type(mainField, amount);
  // A benefit is chosen only when --benefit was given; if the navigator refuses it, the command
  // stops.
  if (benefitText && !nav.chooseBenefit(benefit))
    fail(std::string("優遇措置「") + benefitName(benefit) +
         "」はこの資金調達方法・資本金・金額では選べません");
  // The benefit's own rates and the credit base are typed only after the benefit is chosen.
  type(EquipmentField::SpecialRate, specialRate);
  type(EquipmentField::CreditRate, creditRate);
  type(EquipmentField::CreditBase, creditBase);

  if (auto tried = nav.showResults(); !tried) {
    // A shortage still shows the balances the slip would leave.
    if (tried.reason() == session::Reason::Refused) inv.out << slipJson(nav).dump(2) << "\n";
    if (tried.reason() == session::Reason::Cancelled) throw CommandError{};
    fail(tried.failure().message);
  }
  // The JSON is built before posting, so the printed figures are those of the tried slip, and only
  // "slip" is added after approval.
  Json out = slipJson(nav);
  if (post) {
    journal::AcceptingPrompts prompts;
    journal::JournalSession journal(s, dialogs, prompts,
                                    journal::JournalOptions{inv.ctx.testCode, false, true});
    if (auto r = journal.open(); !r) fail(r.failure().message);
    // handOver gives the new slip's number, or nothing when the slip cannot be entered.
    const auto number = nav.handOver(journal);
    if (!number) fail("仕訳伝票を起票できません");
    auto approved = journal.approve();
    // journalClosed runs before the approval result is examined, so the navigator is told the
    // journal closed even when approval failed or was cancelled.
    auto back = nav.journalClosed(journal);
    if (!approved) {
      if (approved.reason() == session::Reason::Cancelled) throw CommandError{};
      fail(approved.failure().message);
    }
    if (!back) fail(back.failure().message);
    out["slip"] = *approved;
  }
  inv.out << out.dump(2) << "\n";
  return 0;
}

}  // namespace

void addEquipmentCommands(std::vector<Command>& out) {
  out.push_back(Command{{"equipment"}, kUsage, equipmentCommand});
}

}  // namespace qn::cli
