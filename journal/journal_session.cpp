/*
 * Edits and approves journal slips. The slips come from the data file and the P/L and B/S come
 * from the session's data set. Each amount is posted to a working copy of both statements as it is
 * typed, so every side can show the balance it leaves. Approval rebuilds that copy, posts every
 * credit side and then every debit side, refuses B/S shortages and runs the tax linkage.
 * postAndStore then posts the slip into a copy of the data set and saves it together with the
 * slips. `pending_` collects appropriation-entry sides; when it is non-empty, approval goes
 * through the appropriation window instead of the normal checks.
 */
#include "journal/journal_session.h"

#include <algorithm>
#include <cmath>

#include "app/values.h"
#include "finance/appropriation.h"
#include "finance/dataset_tax.h"
#include "finance/pl_accounts.h"
#include "finance/tax_mode.h"
#include "journal/appropriation_session.h"
#include "journal/approval_posting.h"
#include "journal/slip_store.h"
#include "session/workspace_taxtab.h"

namespace qn::journal {

namespace {

using finance::損益計算書;
using finance::貸借対照表;
using session::Failure;
using session::Reason;

// Debit maps to column 0 and Credit to column 1, the index the sign tables of both statements
// take.
int sideIndex(Side s) {
  return s == Side::Debit ? 0 : 1;
}

// Accounts the P/L reports a balance for belong to the P/L; every other name
// (an unknown one too) counts as a B/S name.
bool ownedByPL(std::string_view account) {
  // A P/L account without a value function also counts as a B/S name.
  const finance::PLAccount* a = finance::findPLAccount(account);
  return a && a->value;
}

// Line indexes run from 0 to kMaxLines - 1; every per-line entry point refuses anything else.
bool validLine(int line) {
  return line >= 0 && line < kMaxLines;
}

}  // namespace

// Seeds slip 1 with the title prompt so that shown() has a slip before open() reads the file.
JournalSession::JournalSession(session::Session& session, UserDialogs& dialogs,
                               JournalPrompts& prompts, JournalOptions options)
    : session_(session), dialogs_(dialogs), prompts_(prompts), options_(options) {
  slips_.emplace_back();
  slips_.back().number = 1;
  slips_.back().title = std::string(kTitlePrompt);
}

session::Result<void> JournalSession::open() {
  if (!session_.hasDataSet()) return Failure{Reason::Missing, std::string(kNoDataMessage)};
  auto db =
      store::Database::open(session_.file(), store::OpenMode::ReadOnly, session_.password());
  if (!db) return session::openFailure(session_.file().filename().string(), db.failure());
  // The file is opened read-only here; slips are written only through the save in postAndStore.
  slips_ = readSlips(*db, session_.dataSet().key);
  if (slips_.empty()) {
    Slip s;
    s.number = 1;
    s.title = std::string(kTitlePrompt);
    slips_.push_back(std::move(s));
  }
  // Opening always shows the last slip, whether it is approved or not.
  shown_ = slips_.size() - 1;
  pending_.clear();
  clearEnabled_ = true;
  rebuildWorkingCopy();
  return {};
}

// Only one completion is held at a time, so a later call replaces an earlier one. postAndStore
// runs it on the data set copy and clears it once that slip number is saved.
void JournalSession::completeHandOverOnApproval(int number,
                                                std::function<void(store::DataSet&)> addToDataSet) {
  handOverCompletionSlip_ = number;
  handOverCompletion_ = std::move(addToDataSet);
}

// Reuses the shown slip only when it is the last one, unapproved and has an empty first line;
// otherwise a new slip is appended. Lines beyond the slip's capacity are dropped. Neither the
// balance check nor the breakdown dialog runs here.
int JournalSession::handOver(const std::vector<SlipLine>& prepared, const std::string& title) {
  options_.navigator = true;
  if (slips_.empty() || shown().approved || !shown().lines.front().empty() ||
      shown_ + 1 != slips_.size()) {
    Slip s;
    s.number = slipCount() + 1;
    slips_.push_back(std::move(s));
  }
  shown_ = slips_.size() - 1;
  Slip& slip = edited();
  slip.title = title;
  rebuildWorkingCopy();
  for (std::size_t i = 0; i < prepared.size() && i < slip.lines.size(); ++i) {
    SlipLine& l = slip.lines[i];
    l = prepared[i];
    for (Side side : {Side::Debit, Side::Credit}) {
      SlipSide& s = l.side(side);
      if (!s.hasAccount()) continue;
      SlipSide filled = s;
      // fillSide reads the balance before this side is posted, so a later line on the same account
      // sees the earlier lines' postings.
      fillSide(filled, side, s.account);
      s.balance = filled.balance;
      s.sign = filled.sign;
      s.checked = filled.checked;
      s.processed = false;
      if (s.amount != 0) {
        postToWorkingCopy(s);
        notePending(static_cast<int>(i), side);
      }
    }
  }
  clearEnabled_ = true;
  return slip.number;
}

std::string JournalSession::counterText() const {
  // For example, slip 3 of 5 is shown as "3/5".
  return std::to_string(shownNumber()) + "/" + std::to_string(slipCount());
}

double JournalSession::balanceOf(std::string_view account) const {
  if (ownedByPL(account)) return finance::findPLAccount(account)->value(pl_.items());
  return bs_.nValueSearch(account);
}

// For example, a balance of 1,000 with sign -1 and an amount of 300 shows "700" through
// kAmountMask.
std::pair<std::string, std::string> JournalSession::status(int line, Side side) const {
  if (!validLine(line)) return {};
  const SlipSide& s = shown().lines[static_cast<std::size_t>(line)].side(side);
  if (!s.hasAccount()) return {};
  // The balance the side's amount leaves, from the balance when the account
  // was chosen.
  return {s.account, formatNumber(s.balance + s.sign * s.amount, kAmountMask)};
}

// Throws away every posting made while typing. A second P/L record is passed only when the data
// set holds one, and without a data set both statements stay empty.
void JournalSession::rebuildWorkingCopy() {
  pl_ = 損益計算書{};
  bs_ = 貸借対照表{};
  if (!session_.hasDataSet()) return;
  const store::DataSet& ds = session_.dataSet();
  if (!ds.pl.empty()) pl_.loadFrom(ds.pl[0], ds.pl.size() > 1 ? &ds.pl[1] : nullptr);
  pl_.PLAcction();
  if (!ds.bs.empty()) bs_.loadFrom(ds.bs[0]);
  bs_.BsAcction();
}

// The sign and the checked flag come from the side's column in the owning statement's tables; the
// balance is taken from the current working copy.
void JournalSession::fillSide(SlipSide& s, Side side, const std::string& account) const {
  s.account = account;
  const int i = sideIndex(side);
  if (ownedByPL(account)) {
    s.sign = 損益計算書::s加算減算Search(account, i);
    s.checked = 損益計算書::sマイナス仕訳許可(account);
  } else {
    s.sign = 貸借対照表::s加算減算Search(account, i);
    s.checked = 貸借対照表::sマイナス仕訳許可(account);
  }
  s.balance = balanceOf(account);
}

void JournalSession::setTitle(const std::string& title) {
  if (editable()) edited().title = title;
}

// Re-choosing the same account keeps the side as it is. Any other choice, including an empty one,
// resets the side but keeps its amount, so the breakdown and the distribution are lost. Choosing
// an account posts nothing to the working copy.
bool JournalSession::chooseAccount(int line, Side side, const std::string& account) {
  if (!validLine(line) || !editable()) return false;
  SlipLine& l = edited().lines[static_cast<std::size_t>(line)];
  SlipSide& s = l.side(side);
  // Leaving the account as it was is no new choice: the amount keeps its
  // breakdown.
  if (!account.empty() && account == s.account) return true;
  const double amount = s.amount;
  s = SlipSide{};
  s.amount = amount;
  if (account.empty()) return true;
  fillSide(s, side, account);
  if (s.amount != 0 && balanceCheckFails(side, account, s.amount)) {
    dialogs_.showMessage(std::string(kBalanceCheckTitle), std::string(kOverdraftMessage));
    s.amount = 0;
  }
  return true;
}

// Only the first checked line with this account on this side is used, with the balance stored when
// its account was chosen. For example, balance 500, sign -1 and amount 800 give -300, which fails.
bool JournalSession::balanceCheckFails(Side side, const std::string& account, double amount) const {
  // The first line that carries the account on this side, balance-checked.
  for (const SlipLine& l : shown().lines) {
    const SlipSide& s = l.side(side);
    if (s.account != account || !s.checked) continue;
    return s.balance + s.sign * amount < 0;
  }
  return false;
}

void JournalSession::postToWorkingCopy(const SlipSide& s) {
  if (ownedByPL(s.account))
    pl_.PLKamokuAdd(s.account, s.amount, s.sign);
  else
    bs_.BsKamokuAdd(s.account, s.amount, s.sign);
}

// Any earlier entry for this line and side is removed first, so re-entering an amount never leaves
// duplicates. The P/L value is recorded as the working copy holds it now.
void JournalSession::notePending(int line, Side side) {
  std::erase_if(pending_,
                [&](const PendingAppropriation& p) { return p.line == line && p.side == side; });
  const SlipSide& s = shown().lines[static_cast<std::size_t>(line)].side(side);
  if (!isAppropriationEntryAccount(s.account) || s.amount == 0) return;
  const auto* a = finance::findPLAccount(s.account);
  double current = 0;
  if (a && a->value) current = a->value(pl_.items());
  pending_.push_back({line, side, s.account, s.amount, current});
}

// The steps run in this order: range check, unchanged check, store the amount and drop its
// breakdown, then balance check, posting and breakdown. Without an account, the amount stays on
// the side and nothing is posted.
Entry JournalSession::enterAmount(int line, Side side, double amount) {
  if (!validLine(line) || !editable()) return Entry::ReadOnly;
  if (!std::isfinite(amount) || std::fabs(amount) > kInputLimit) return Entry::OutOfRange;
  SlipSide& s = edited().lines[static_cast<std::size_t>(line)].side(side);
  // The same amount again asks for no second breakdown.
  if (s.hasAccount() && amount == s.amount) return Entry::Unchanged;
  s.amount = amount;
  s.breakdown = 0;
  s.works.reset();
  if (!s.hasAccount()) return Entry::NoAccount;
  if (balanceCheckFails(side, s.account, amount)) {
    dialogs_.showMessage(std::string(kBalanceCheckTitle), std::string(kOverdraftMessage));
    s.amount = 0;
    notePending(line, side);
    return Entry::Overdrawn;
  }
  postToWorkingCopy(s);
  notePending(line, side);
  if (!askBreakdown(line, side)) {
    edited().lines[static_cast<std::size_t>(line)].side(side).amount = 0;
    notePending(line, side);
    return Entry::Cancelled;
  }
  return Entry::Accepted;
}

// Returns true when the account has no breakdown or the amount is zero, and false only when the
// dialog is cancelled.
bool JournalSession::askBreakdown(int line, Side side) {
  SlipSide& s = edited().lines[static_cast<std::size_t>(line)].side(side);
  const Breakdown* b = breakdownOf(s.account, options_.extendedItems);
  if (!b || s.amount == 0) return true;
  if (b->byWorkType) {
    const store::DataSet& ds = session_.dataSet();
    if (ds.workTypes.empty()) return true;
    // A debit lowers 完成工事高: the dialog spreads a negative change.
    const double change = side == Side::Debit ? -s.amount : s.amount;
    store::WorkTypeRecord works = ds.workTypes[0];
    keishin::CompletedWorksDistribution dialog(works, change, dialogs_);
    dialog.open();
    if (prompts_.distribute(dialog, works) !=
        keishin::CompletedWorksDistribution::Outcome::Distributed)
      return false;
    // Only the per-work-type change against the data set's record is kept, not the distributed
    // totals.
    std::array<double, store::kWorkTypeCount> delta{};
    for (std::size_t i = 0; i < delta.size(); ++i)
      delta[i] = works.works.amounts[i] - ds.workTypes[0].works.amounts[i];
    s.works = delta;
    return true;
  }
  const double current = balanceOf(b->subItem);
  // A zero sub-item balance skips the dialog unless breakdownAlways is set.
  if (current == 0 && !options_.breakdownAlways) return true;
  BreakdownRequest request{std::string(b->dialogTitle), std::string(b->subItem), current, s.amount};
  for (;;) {
    std::optional<double> given = prompts_.askBreakdown(request);
    if (!given) return false;
    // For example, current 200, sign -1 and a given 300 leave -100, so the overdraft message
    // appears and the dialog is asked again until a fitting amount or a cancel.
    if (current + s.sign * *given >= 0) {
      s.breakdown = *given;
      return true;
    }
    dialogs_.showMessage(std::string(kBalanceCheckTitle), std::string(kOverdraftMessage));
  }
}

void JournalSession::setMemo(int line, const std::string& memo) {
  if (validLine(line) && editable()) edited().lines[static_cast<std::size_t>(line)].memo = memo;
}

void JournalSession::setRemark(int line, const std::string& remark) {
  if (validLine(line) && editable()) edited().lines[static_cast<std::size_t>(line)].remark = remark;
}

session::Result<int> JournalSession::refuse(std::string_view message, std::string_view title) {
  return Failure{Reason::Refused, std::string(message), std::string(title)};
}

// Refuses a slip that cannot be edited, a missing data set and real (non-simulation) data, in that
// order, before any line is checked.
session::Result<int> JournalSession::approve() {
  if (!editable()) return refuse(kNoDataMessage);
  if (!session_.hasDataSet()) return refuse(kNoDataMessage);
  if (!session_.dataSet().isSimulation()) return refuse(kRealDataMessage);
  std::vector<SlipLine> lines = linesForApproval(shown());
  session::Result<void> checked =
      pending_.empty() ? approveNormal(lines) : approveAppropriation(lines);
  if (!checked) return checked.failure();
  return postAndStore(std::move(lines));
}

session::Result<void> JournalSession::approveNormal(std::vector<SlipLine>& lines) {
  auto refused = [&](std::string_view message, std::string_view title = kApprovalTitle) {
    return session::Result<void>(refuse(message, title).failure());
  };
  // Checks the debit and credit totals before anything is posted.
  if (totals().difference != 0) return refused(kUnbalancedMessage);
  if (std::none_of(lines.begin(), lines.end(), [](const SlipLine& l) { return l.hasAccount(); }))
    return refused(kNoAccountMessage);

  // The working copy again from the data set, every credit side, then every
  // debit side, each with the P/L's and the B/S's sign for that side.
  rebuildWorkingCopy();
  bool debits = false, credits = false;
  // Credit sides are posted before debit sides. An account with a sign in both tables is posted to
  // both statements.
  for (Side side : {Side::Credit, Side::Debit}) {
    for (const SlipLine& l : lines) {
      const SlipSide& s = l.side(side);
      if (!s.hasAccount()) {
        if (s.amount != 0) return refused(kBadSidesMessage);
        continue;
      }
      const int plSign = 損益計算書::s加算減算Search(s.account, sideIndex(side));
      const int bsSign = 貸借対照表::s加算減算Search(s.account, sideIndex(side));
      // An invalid account rebuilds the working copy, so postings made by this loop do not survive
      // the refusal.
      if ((plSign == 0 && bsSign == 0) || !isPostedAccount(s.account)) {
        rebuildWorkingCopy();
        std::string text = side == Side::Credit ? "貸方 " : "借方 ";
        text.append(s.account).append("  科目が不正です。");
        return refused(text);
      }
      if (plSign != 0) pl_.PLKamokuAdd(s.account, s.amount, plSign);
      if (bsSign != 0) bs_.BsKamokuAdd(s.account, s.amount, bsSign);
      (side == Side::Debit ? debits : credits) = true;
    }
  }
  // The slip needs at least one debit side and at least one credit side.
  if (!debits || !credits) {
    rebuildWorkingCopy();
    return refused(kBadSidesMessage);
  }
  pl_.PLAcction();
  bs_.BsAcction();

  // Balance-checked accounts the slip leaves negative: a B/S account refuses
  // the slip, a P/L account only warns (an expense may be corrected later,
  // an asset cannot be spent below nothing).
  std::string refusedText, warnedText;
  std::vector<std::string> seen;
  // `seen` makes each account reported once, however many lines carry it.
  for (const SlipLine& l : lines)
    for (Side side : {Side::Debit, Side::Credit}) {
      const SlipSide& s = l.side(side);
      if (!s.hasAccount() || !s.checked) continue;
      if (std::find(seen.begin(), seen.end(), s.account) != seen.end()) continue;
      seen.push_back(s.account);
      if (balanceOf(s.account) >= 0) continue;
      if (ownedByPL(s.account))
        warnedText.append(s.account).append("の残高が不足です。\n");
      else
        refusedText.append(s.account).append("の残高が不足のため承認できません。\n");
    }
  if (!refusedText.empty()) {
    rebuildWorkingCopy();
    // Drops the trailing newline of the last message line.
    refusedText.pop_back();
    return refused(refusedText, kShortageTitle);
  }
  if (!warnedText.empty()) {
    warnedText.pop_back();
    dialogs_.showMessage(std::string(kShortageTitle), warnedText);
  }
  runJournalFormLinkage();
  return {};
}

// On acceptance, the caller's lines are replaced by the window's accepted lines, whose count may
// differ.
session::Result<void> JournalSession::approveAppropriation(std::vector<SlipLine>& lines) {
  if (lines.empty()) return session::Result<void>(refuse(kNoDataMessage).failure());
  std::vector<finance::SlipLine> plain;
  for (const SlipLine& l : lines) plain.push_back(plainLine(l));
  if (auto problem = finance::prepareAppropriationSlip(plain)) {
    dialogs_.beep();
    return session::Result<void>(refuse(*problem).failure());
  }
  AppropriationSession window(plain, shownNumber(), dialogs_, options_.extendedItems);
  // A cancelled window fails with an empty message, so no message box text is carried.
  if (!prompts_.appropriate(window) || !window.accepted()) return Failure{Reason::Cancelled, ""};
  lines.clear();
  for (const finance::SlipLine& p : window.acceptedLines()) lines.push_back(editingLine(p));
  return {};
}

// Runs only for simulation data with tax linkage. The tax is recomputed from figures in the
// working copy, and the linked tax and other liabilities are written back into it.
void JournalSession::runJournalFormLinkage() {
  const store::DataSet& ds = session_.dataSet();
  if (!ds.isSimulation() || !session_.taxLinkage()) return;
  const finance::TaxMode mode = finance::TaxMode::Automatic;
  finance::TaxRecord record = finance::computeDataSetTax(ds, mode);
  record.figures.資本金 = bs_.p資本金();
  record.figures.資本積立金 = bs_.p資本準備金() + bs_.p自己株式();
  record.figures.交際費 = pl_.p交際費();
  finance::applyTaxMode(mode, pl_.p税引前当期利益(), 0, record);
  finance::runTaxComputation(record);
  const auto linked = finance::linkJournalForm(
      record.stored.main.最終合計税額, finance::realReferenceOf(session_.realData()),
      session_.linkageMemory(), pl_.p仕訳税調整(), bs_.p仕訳その他流動負債());
  pl_.p法人税住民税及び事業税(linked.plTax);
  pl_.PLAcction();
  bs_.p当期末処分利益(pl_.p当期未処分利益());
  bs_.pその他流動負債(linked.otherLiabilities);
  bs_.BsAcction();
}

// Every change is made on copies of the data set and the linkage memory. slips_, the completion
// and pending_ are updated only after the save succeeds, so a failed save leaves the session
// unchanged.
session::Result<int> JournalSession::postAndStore(std::vector<SlipLine> lines) {
  const bool appropriation = !pending_.empty();
  store::DataSet ds = session_.dataSet();
  finance::LinkageMemory memory = session_.linkageMemory();
  PostingTarget target{ds, memory, options_.navigator};
  // Credit sides first, then debit sides, each line in order.
  for (Side side : {Side::Credit, Side::Debit})
    for (SlipLine& l : lines) {
      SlipSide& s = l.side(side);
      if (!s.hasAccount()) continue;
      postSide(target, s, side);
      s.processed = true;
    }
  finishPosting(ds, memory);
  session::recomputeDerivedFigures(ds, session_.realData(), session_.context(),
                                   session_.taxLinkage(), session_.taxManual());

  Slip approved = shown();
  // The stored lines are padded back to kMaxLines, because an appropriation slip can come back
  // with fewer lines.
  approved.lines.assign(kMaxLines, SlipLine{});
  std::copy(lines.begin(), lines.end(), approved.lines.begin());
  approved.approved = true;
  approved.appropriation = appropriation;
  if (appropriation) approved.title = std::string(finance::kAppropriationSlipTitle);
  std::vector<Slip> stored = slips_;
  stored[shown_] = approved;
  const store::DataSetKey key = ds.key;
  // Handed-over navigator slips are written only with storeHandedOver or when they complete a
  // registered hand-over; other slips are always written.
  bool writeStored = !options_.navigator || options_.storeHandedOver;
  const bool completesHandOver = handOverCompletionSlip_ == approved.number;
  if (completesHandOver) {
    if (handOverCompletion_) handOverCompletion_(ds);
    writeStored = true;
  }
  std::function<Result<void>(store::Database&)> alongside;
  if (writeStored) alongside = [&](store::Database& db) { return writeSlips(db, key, stored); };
  auto saved = session_.saveReplacing(std::move(ds), memory, alongside);
  if (!saved) {
    Failure f = saved.failure();
    // The save failure is captioned with the approval title so its box names the action.
    f.caption = std::string(kApprovalTitle);
    return f;
  }
  slips_ = std::move(stored);
  if (completesHandOver) {
    handOverCompletionSlip_ = 0;
    handOverCompletion_ = nullptr;
  }
  pending_.clear();
  clearEnabled_ = false;
  rebuildWorkingCopy();
  return approved.number;
}

// Only an editable slip is reset; its lines, its title and the pending appropriations go together.
void JournalSession::clear() {
  if (!editable()) return;
  Slip& s = edited();
  s.lines.assign(kMaxLines, SlipLine{});
  s.title = std::string(kTitlePrompt);
  pending_.clear();
}

// A new slip is added only after an approved one; otherwise the slip stays and only the working
// copy is rebuilt, dropping its typed postings.
void JournalSession::newSlip() {
  if (shown().approved) {
    Slip s;
    s.number = slipCount() + 1;
    s.title = std::string(kTitlePrompt);
    slips_.push_back(std::move(s));
    shown_ = slips_.size() - 1;
    pending_.clear();
    clearEnabled_ = true;
  }
  rebuildWorkingCopy();
}

// Empty lines are skipped, so the reversal packs the remaining lines from the top. The debit and
// credit sides of each line are swapped.
bool JournalSession::reverse() {
  if (!shown().approved) return false;
  const Slip original = shown();
  Slip r;
  r.number = slipCount() + 1;
  r.title = original.title;
  std::size_t i = 0;
  for (const SlipLine& l : original.lines) {
    if (l.empty()) continue;
    SlipLine& out = r.lines[i++];
    out.debit = l.credit;
    out.credit = l.debit;
    out.memo = l.memo;
    out.remark = l.remark;
    for (SlipSide* s : {&out.debit, &out.credit}) {
      if (s->account == "完成工事高") s->account = "完成工事高...";
      // A distribution kept from this window runs the other way now.
      if (s->works)
        for (double& w : *s->works) w = -w;
    }
  }
  slips_.push_back(std::move(r));
  shown_ = slips_.size() - 1;
  pending_.clear();
  clearEnabled_ = true;
  rebuildWorkingCopy();
  // Balances, signs and checks are refilled from the rebuilt copy. The amounts are not posted to
  // the working copy, but appropriation entries are noted again.
  for (std::size_t k = 0; k < kMaxLines; ++k)
    for (Side side : {Side::Debit, Side::Credit}) {
      SlipSide& s = edited().lines[k].side(side);
      if (!s.hasAccount()) continue;
      SlipSide filled;
      fillSide(filled, side, s.account);
      s.balance = filled.balance;
      s.sign = filled.sign;
      s.checked = filled.checked;
      s.processed = false;
      notePending(static_cast<int>(k), side);
    }
  return true;
}

bool JournalSession::showNext() {
  // Moving forward from an unapproved slip is allowed only in navigator mode.
  if (!shown().approved && !options_.navigator) return false;
  if (shown_ + 1 >= slips_.size()) return false;
  ++shown_;
  pending_.clear();
  rebuildWorkingCopy();
  return true;
}

bool JournalSession::showPrevious() {
  if (shown_ == 0) return false;
  // An empty last slip is dropped when the user leaves it.
  const Slip& s = shown();
  // Only an unapproved last slip whose lines are all empty is dropped.
  if (!s.approved && shown_ + 1 == slips_.size() &&
      std::all_of(s.lines.begin(), s.lines.end(), [](const SlipLine& l) { return l.empty(); }))
    slips_.pop_back();
  --shown_;
  pending_.clear();
  rebuildWorkingCopy();
  return true;
}

// Slip numbers are 1-based positions in slips_.
bool JournalSession::showSlip(int number) {
  if (number < 1 || number > slipCount()) return false;
  shown_ = static_cast<std::size_t>(number - 1);
  pending_.clear();
  rebuildWorkingCopy();
  return true;
}

}  // namespace qn::journal
