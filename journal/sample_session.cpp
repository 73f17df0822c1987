/*
 * Keeps the state of the sample window: a two-column grid of account names (debit column 0, credit
 * column 1), the title list of the pressed category and the title text. Choosing a category or a
 * title refills the grid from the SampleLibrary. "採用" resolves the grid into ChosenAccounts, which
 * fillFromWindow later copies onto the journal's shown slip. Maintenance mode lets cells be edited
 * and samples be registered or deleted in the library.
 */
#include "journal/sample_session.h"

#include <algorithm>

namespace qn::journal {

namespace {

std::size_t col(Side side) {
  return side == Side::Debit ? 0 : 1;
}

}  // namespace

SampleSession::SampleSession(SampleLibrary& library, UserDialogs& dialogs, bool extendedItems)
    : library_(library), dialogs_(dialogs), extended_(extendedItems) {}

// Reopening resets the flags, so a window left in maintenance mode or adopted earlier starts
// cancelled and locked again.
void SampleSession::open() {
  cancelled_ = true;
  closed_ = false;
  maintenance_ = false;
  chooseCategory(0);
}

const std::string& SampleSession::cell(int row, Side side) const {
  static const std::string none;
  // Rows outside 1–14 get a shared empty string instead of an out-of-range index.
  if (row < 1 || row > kSampleGridRows) return none;
  return grid_[col(side)][static_cast<std::size_t>(row - 1)];
}

std::vector<std::string> SampleSession::dropDown(Side side) const {
  return columnAccounts(side, extended_);
}

std::vector<std::string> SampleSession::column(Side side) const {
  const auto& c = grid_[col(side)];
  // k ends as one past the last non-empty row among the first kSampleRows, so gaps are kept: "A",
  // "", "B" yields three entries, and an all-empty column yields none.
  std::size_t k = 0;
  for (std::size_t r = 0; r < static_cast<std::size_t>(kSampleRows); ++r)
    if (!c[r].empty()) k = r + 1;
  return {c.begin(), c.begin() + static_cast<std::ptrdiff_t>(k)};
}

void SampleSession::emptyGrid() {
  for (auto& c : grid_) c.fill(std::string());
}

void SampleSession::chooseCategory(int k) {
  // An out-of-range button changes nothing; a category with no titles keeps the previous grid and
  // title text.
  if (k < 0 || k >= static_cast<int>(kSampleCategories.size())) return;
  category_ = k;
  titles_ = library_.titles(kSampleCategories[static_cast<std::size_t>(k)].stored);
  if (!titles_.empty()) chooseTitle(titles_.front());
}

void SampleSession::chooseTitle(const std::string& title) {
  titleText_ = title;
  emptyGrid();
  // The lookup is by title alone, so the first sample with that title in any category fills the
  // grid.
  const Sample* s = findSample(library_.samples(), title);
  if (!s) return;
  for (std::size_t i = 0; i < s->debit.size() && i < grid_[0].size(); ++i)
    grid_[0][i] = s->debit[i];
  for (std::size_t i = 0; i < s->credit.size() && i < grid_[1].size(); ++i)
    grid_[1][i] = s->credit[i];
}

void SampleSession::setTitleText(const std::string& text) {
  titleText_ = text;
  // Maintenance is switched on by typing the code and stays on until open().
  if (text == kMaintenanceCode) maintenance_ = true;
}

bool SampleSession::setCell(int row, Side side, const std::string& account) {
  if (!maintenance() || row < 1 || row > kSampleRows) return false;
  // A separator is stored as an empty cell.
  grid_[col(side)][static_cast<std::size_t>(row - 1)] = account == kSeparator ? "" : account;
  return true;
}

ChosenAccounts SampleSession::adopt() {
  chosen_ = ChosenAccounts{};
  chosen_.debit =
      resolveSampleAccounts(column(Side::Debit), Side::Debit, extended_, &chosen_.unknownDebit);
  chosen_.credit =
      resolveSampleAccounts(column(Side::Credit), Side::Credit, extended_, &chosen_.unknownCredit);
  chosen_.title = titleText_;
  cancelled_ = false;
  closed_ = true;
  return chosen_;
}

session::Result<void> SampleSession::registerShown() {
  if (!maintenance()) return session::Failure{session::Reason::Refused, "maintenance mode only"};
  const std::string category(kSampleCategories[static_cast<std::size_t>(category_)].stored);
  // The duplicate check covers only the pressed category.
  if (library_.hasTitle(category, titleText_)) {
    dialogs_.showMessage(std::string(kDuplicateTitle), std::string(kDuplicateMessage));
    return session::Failure{session::Reason::Refused, std::string(kDuplicateMessage)};
  }
  Sample s;
  s.category = category;
  s.title = titleText_;
  s.debit = column(Side::Debit);
  s.credit = column(Side::Credit);
  auto r = library_.add(std::move(s));
  if (!r) {
    dialogs_.showMessage(std::string(kDuplicateTitle), r.failure().message);
    return r;
  }
  // The local list is extended instead of being reloaded from the library.
  titles_.push_back(titleText_);
  return {};
}

session::Result<void> SampleSession::deleteShown() {
  if (!maintenance()) return session::Failure{session::Reason::Refused, "maintenance mode only"};
  const std::string category(kSampleCategories[static_cast<std::size_t>(category_)].stored);
  // The longer side gives the row count passed to the library's delete.
  const std::size_t rows = std::max(column(Side::Debit).size(), column(Side::Credit).size());
  auto r = library_.remove(category, titleText_, rows);
  if (!r) return r;
  titles_ = library_.titles(category);
  return {};
}

void SampleSession::clear() {
  emptyGrid();
  titleText_.clear();
}

FillResult fillFromWindow(JournalSession& journal, const SampleSession& window,
                          UserDialogs& dialogs) {
  // A window closed without "採用" fills nothing, even if chosen_ still holds an earlier choice.
  if (window.cancelled()) return FillResult::Cancelled;
  return fillSlip(journal, window.chosen(), dialogs);
}

}  // namespace qn::journal
