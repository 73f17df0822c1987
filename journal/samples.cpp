/*
 * Turns stored journal samples into accounts a slip can use and writes them back.
 * resolveSampleAccounts matches each name against the B/S and then the P/L account lists, and
 * chooseSample and the window read a grid column the same way before resolving. SampleLibrary
 * keeps the samples in memory in step with the store file: add writes first, and remove reloads
 * the file. fillSlip places the chosen accounts on the first free lines of the journal's shown
 * slip, and registerSlipAsSample does the reverse, storing the shown slip's accounts as a user
 * sample.
 */
#include "journal/samples.h"

#include <algorithm>
#include <utility>

#include "finance/bs_statement.h"
#include "finance/pl_statement.h"
#include "journal/journal_session.h"
#include "store/journal_samples.h"

namespace qn::journal {

namespace {

int sideIndex(Side s) {
  return s == Side::Debit ? 0 : 1;
}

// The position of a name in a list of the window, separators excepted.
int positionIn(const std::vector<std::string>& list, const std::string& name) {
  // A separator is never a position, even when the list contains it.
  if (name == kSeparator) return -1;
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

session::Failure refused(std::string message) {
  return session::Failure{session::Reason::Refused, std::move(message)};
}

// An account the P/L or the B/S posts on that side.
bool knownAccount(const std::string& name, Side side) {
  // An account counts as known when either statement's search gives a nonzero result for that
  // side's index.
  const int i = sideIndex(side);
  return finance::損益計算書::s加算減算Search(name, i) != 0 ||
         finance::貸借対照表::s加算減算Search(name, i) != 0;
}

}  // namespace

// Maps two stored names onto the names resolved here; any other name is returned unchanged.
std::string currentAccountName(const std::string& name) {
  if (name == "雑収入") return "その他営業外収益";
  if (name == "法人税等") return "法人税､住民税及び事業税";
  return name;
}

std::vector<ChosenAccount> resolveSampleAccounts(const std::vector<std::string>& names, Side side,
                                                 bool extendedItems, std::string* unknown) {
  const std::vector<std::string> bs = balanceSheetAccounts(extendedItems);
  const std::vector<std::string> pl = profitAndLossAccounts(extendedItems);
  // The output keeps one entry per input row, each carrying the side, so row i of both sides lands
  // on the same slip line.
  std::vector<ChosenAccount> out(names.size());
  for (ChosenAccount& c : out) c.side = side;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = currentAccountName(names[i]);
    // An empty row stays an empty entry and does not stop the scan.
    if (name.empty()) continue;
    ChosenAccount& c = out[i];
    // The B/S list is searched first, so a name found in both lists resolves as a B/S account.
    if (int p = positionIn(bs, name); p >= 0) {
      c.kind = AccountKind::BalanceSheet;
      c.position = p;
    } else if (int q = positionIn(pl, name); q >= 0) {
      c.kind = AccountKind::ProfitAndLoss;
      c.position = q;
    } else {
      // The first unknown name is reported and ends the scan. For "A", "", "Z", "B" with Z
      // unknown, only entry 0 is resolved; entries 2 and 3 keep just their side.
      if (unknown) *unknown = name;
      break;
    }
    c.name = name;
  }
  return out;
}

ChosenAccounts chooseSample(const Sample& sample, bool extendedItems) {
  // The window's grid: rows 1–9, read back up to the last non-empty row.
  auto column = [](const std::vector<std::string>& list) {
    // Only the first kSampleRows rows count, and trailing empties are trimmed, matching
    // SampleSession::column.
    std::vector<std::string> rows(
        list.begin(), list.begin() + static_cast<std::ptrdiff_t>(
                                         std::min<std::size_t>(list.size(), kSampleRows)));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  };
  ChosenAccounts c;
  c.debit =
      resolveSampleAccounts(column(sample.debit), Side::Debit, extendedItems, &c.unknownDebit);
  c.credit =
      resolveSampleAccounts(column(sample.credit), Side::Credit, extendedItems, &c.unknownCredit);
  c.title = sample.title;
  return c;
}

std::vector<std::string> titlesOf(const std::vector<Sample>& samples, std::string_view category) {
  std::vector<std::string> out;
  for (const Sample& s : samples)
    if (s.category == category) out.push_back(s.title);
  return out;
}

// Returns the first sample with that title in any category.
const Sample* findSample(const std::vector<Sample>& samples, std::string_view title) {
  for (const Sample& s : samples)
    if (s.title == title) return &s;
  return nullptr;
}

const Sample* findSample(const std::vector<Sample>& samples, std::string_view category,
                         std::string_view title) {
  // The category may be given by its stored name or its caption; the samples are matched on the
  // stored name.
  for (const SampleCategory& c : kSampleCategories)
    if (c.stored == category || c.caption == category)
      for (const Sample& s : samples)
        if (s.category == c.stored && s.title == title) return &s;
  return nullptr;
}

void padLists(std::vector<std::string>& debit, std::vector<std::string>& credit) {
  // The shorter side is padded with empty names, so both lists have the same length.
  const std::size_t n = std::max(debit.size(), credit.size());
  debit.resize(n);
  credit.resize(n);
}

// ---------------------------------------------------------------- library

SampleLibrary::SampleLibrary(std::vector<Sample> samples, std::filesystem::path source,
                             std::string password)
    : samples_(std::move(samples)), source_(std::move(source)), password_(std::move(password)) {}

session::Result<SampleLibrary> SampleLibrary::load(const std::filesystem::path& source,
                                                   const std::string& password) {
  auto samples = store::readJournalSamples(source, password);
  if (!samples) return samples.failure();
  return SampleLibrary(std::move(*samples), source, password);
}

bool SampleLibrary::hasTitle(std::string_view category, std::string_view title) const {
  return std::any_of(samples_.begin(), samples_.end(),
                     [&](const Sample& s) { return s.category == category && s.title == title; });
}

session::Result<void> SampleLibrary::add(Sample sample) {
  // The file is written before memory changes, so a failed append leaves samples_ as it was.
  padLists(sample.debit, sample.credit);
  if (auto r = store::appendJournalSample(source_, password_, sample); !r) return r;
  samples_.push_back(std::move(sample));
  return {};
}

session::Result<void> SampleLibrary::remove(std::string_view category, std::string_view title,
                                            std::size_t rows) {
  if (auto r = store::deleteJournalSampleRows(source_, password_, category, title, rows); !r)
    return r;
  // After rows are deleted, the whole list is read again rather than patched in place.
  auto reloaded = store::readJournalSamples(source_, password_);
  if (!reloaded) return reloaded.failure();
  samples_ = std::move(*reloaded);
  return {};
}

// ---------------------------------------------------------------- the slip

FillResult fillSlip(JournalSession& journal, const ChosenAccounts& chosen, UserDialogs& dialogs) {
  // An approved slip is never filled.
  if (!journal.editable()) return FillResult::ReadOnly;
  const int first = firstFreeLine(journal.shown());
  const int n = static_cast<int>(std::max(chosen.debit.size(), chosen.credit.size()));
  // The chosen rows go to lines first … first+n−1, so all of them must fit below kMaxLines;
  // otherwise nothing is filled.
  if (first + n > kMaxLines) {
    dialogs.showMessage(std::string(kSampleFillTitle), std::string(kTooFewLinesMessage));
    return FillResult::TooFewLines;
  }
  for (const auto* side : {&chosen.debit, &chosen.credit})
    for (std::size_t i = 0; i < side->size(); ++i) {
      const ChosenAccount& c = (*side)[i];
      // Empty entries are skipped but still occupy their line, which keeps the debit and credit
      // rows aligned; chooseAccount's result is not checked.
      if (!c.empty()) journal.chooseAccount(first + static_cast<int>(i), c.side, c.name);
    }
  // The sample's title replaces the slip's title.
  journal.setTitle(chosen.title);
  return FillResult::Filled;
}

session::Result<void> registerSlipAsSample(const JournalSession& journal, SampleLibrary& library,
                                           UserDialogs& dialogs) {
  const Slip& slip = journal.shown();
  const std::string registerTitle(kRegisterTitle);
  auto refuse = [&](std::string_view message) -> session::Result<void> {
    dialogs.showMessage(registerTitle, std::string(message));
    return refused(std::string(message));
  };
  if (slip.title.empty()) return refuse(kNoTitleMessage);
  // A duplicate title shows two boxes: the duplicate message, then the register notice.
  if (library.hasTitle(kUserCategory, slip.title)) {
    dialogs.showMessage(std::string(kDuplicateTitle), std::string(kDuplicateMessage));
    return refuse(kDuplicateNotice);
  }
  Sample sample;
  sample.category = std::string(kUserCategory);
  sample.title = slip.title;
  // Only lines with an account contribute, so each side is compacted independently and gaps
  // between lines are dropped.
  for (const SlipLine& l : slip.lines) {
    if (l.debit.hasAccount()) sample.debit.push_back(l.debit.account);
    if (l.credit.hasAccount()) sample.credit.push_back(l.credit.account);
  }
  if (sample.debit.empty() && sample.credit.empty()) return refuse(kNothingToRegisterMessage);
  // Each account must be one the P/L or B/S posts on its own side; the first failure refuses the
  // whole registration.
  for (const std::string& name : sample.debit)
    if (!knownAccount(name, Side::Debit)) return refuse(kUnknownDebitMessage);
  for (const std::string& name : sample.credit)
    if (!knownAccount(name, Side::Credit)) return refuse(kUnknownCreditMessage);
  auto added = library.add(std::move(sample));
  if (!added) dialogs.showMessage(registerTitle, added.failure().message);
  return added;
}

}  // namespace qn::journal
