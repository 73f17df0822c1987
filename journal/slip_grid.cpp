/*
 * Keeps the cell rules of slip-shaped grids in SlipGrid and binds them to two sources through
 * virtual hooks: JournalSlipGrid forwards to the JournalSession's shown slip, and
 * AppropriationGrid forwards to the AppropriationSession's lines. cell builds each view from
 * line() and totals(), and the totals row is the extra row after lineRows(). setCell routes typed
 * text by column to chooseAccount, setMemo, enterDifference or enterAmount. Amounts pass through
 * readGridAmount when typed, gridAmountText when shown and plainAmountText when an editor opens.
 */
#include "journal/slip_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "app/values.h"
#include "journal/appropriation_session.h"
#include "journal/journal_session.h"

namespace qn::journal {

namespace {

using session::CellView;

constexpr std::array<std::string_view, kSlipColumns> kCaptions = {
    "借方科目", "金　　額", "貸方科目", "金　　額", "摘　　　　　　要"};
constexpr std::string_view kTotalsCaption = "合　　計";

bool isAccount(int column) {
  return column == kDebitAccount || column == kCreditAccount;
}

bool isAmount(int column) {
  return column == kDebitAmount || column == kCreditAmount;
}

// Columns 0 and 1 map to the debit side and every later column to credit; only account and amount
// columns are passed here.
Side sideOf(int column) {
  return column <= kDebitAmount ? Side::Debit : Side::Credit;
}

const std::string& accountOf(const finance::SlipLine& l, Side side) {
  return side == Side::Debit ? l.debitAccount : l.creditAccount;
}

double amountOf(const finance::SlipLine& l, Side side) {
  return side == Side::Debit ? l.debitAmount : l.creditAmount;
}

// The red flag comes from the formatted text rather than the number, so showsNegative stays the
// one test for a negative.
CellView amountCell(std::string text) {
  CellView c;
  c.negative = showsNegative(text);
  c.text = std::move(text);
  c.numeric = true;
  return c;
}

}  // namespace

std::optional<double> readGridAmount(std::string_view text) {
  const std::string_view typed = trimBlanks(text);
  // Blank text reads as 0, so clearing an amount cell enters a zero instead of being refused.
  if (typed.empty()) return 0.0;
  const NumberCheck n = validateNumber(typed);
  // Text that validateNumber rejects is refused, as are non-finite values and any magnitude above
  // kInputLimit.
  if (!n.valid || !std::isfinite(n.value) || std::fabs(n.value) > kInputLimit) return std::nullopt;
  return n.value;
}

std::string gridAmountText(double amount) {
  return formatNumber(amount, kAmountMask);
}

bool showsNegative(std::string_view shownAmount) {
  return shownAmount.starts_with('-');
}

std::string plainAmountText(double amount) {
  // An editor opens empty for 0. Otherwise %.15g gives up to 15 significant digits with no
  // grouping: 1234567.5 gives "1234567.5".
  if (amount == 0) return {};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", amount);
  return buffer;
}

// ---------------------------------------------------------------- SlipGrid

CellView SlipGrid::cell(int row, int column) const {
  // The totals row shows the slip totals in the amount columns and the caption in both account
  // columns. It is never enterable, whatever linesEditable says.
  if (row == totalsRow()) {
    CellView c;
    if (isAmount(column)) {
      const finance::SlipTotals t = totals();
      c = amountCell(gridAmountText(column == kDebitAmount ? t.debit : t.credit));
    } else {
      c.text = isAccount(column) ? std::string(kTotalsCaption) : std::string();
      c.centred = true;
    }
    c.enterable = false;
    c.background = style_.totals;
    return c;
  }
  const finance::SlipLine l = line(row);
  CellView c;
  if (column == kMemo) {
    c.text = l.memo;
  } else if (isAccount(column)) {
    c.text = accountOf(l, sideOf(column));
    // A name longer than its column shows whole in its tip.
    c.toolTip = c.text;
  } else {
    const double amount = amountOf(l, sideOf(column));
    // A side with neither account nor amount stays blank.
    const bool blank =
        amount == 0 && (!style_.zeroBesideAccount || accountOf(l, sideOf(column)).empty());
    c = amountCell(blank ? std::string() : gridAmountText(amount));
    // The editor opens with unformatted text, even where the cell shows masked text.
    c.editText = plainAmountText(amount);
  }
  // The locked colour is applied only when the style has one; the appropriation style has none,
  // and its lines are always editable.
  c.editable = linesEditable();
  if (!c.editable) c.background = style_.locked;
  return c;
}

bool SlipGrid::setCell(int row, int column, const std::string& text, UserDialogs& dialogs) {
  // The totals row, rows outside the lines and every row of a read-only slip refuse input without
  // a beep.
  if (row < 0 || row >= lineRows() || !linesEditable()) return false;
  if (column == kMemo) {
    setMemo(row, text);
    return true;
  }
  const std::string typed(trimBlanks(text));
  if (isAccount(column)) {
    chooseAccount(row, sideOf(column), typed);
    return true;
  }
  if (!isAmount(column)) return false;
  // "=" is tried as a shortcut first. When enterDifference returns false, as in the journal grid,
  // the text falls through to readGridAmount, which refuses it and beeps.
  if (typed == "=" && enterDifference(row, sideOf(column))) return true;
  const std::optional<double> amount = readGridAmount(typed);
  // A refusal beeps whether it comes from reading the text or from the slip rejecting the amount.
  if (!amount || !enterAmount(row, sideOf(column), *amount)) {
    dialogs.beep();
    return false;
  }
  return true;
}

std::vector<std::string> SlipGrid::cellChoices(int row, int column) const {
  // The totals row and non-account columns offer no choices.
  if (row >= lineRows() || !isAccount(column)) return {};
  return accounts(sideOf(column));
}

std::optional<std::string> SlipGrid::columnCaption(int column) const {
  if (column < 0 || column >= kSlipColumns) return std::nullopt;
  return std::string(kCaptions[static_cast<std::size_t>(column)]);
}

std::optional<std::string> SlipGrid::rowCaption(int row) const {
  // The totals row gets an empty caption, not nullopt.
  return row < lineRows() ? std::to_string(row + 1) : std::string();
}

// ---------------------------------------------------------------- journal

JournalSlipGrid::JournalSlipGrid(JournalSession& journal, bool extendedItems)
    : SlipGrid({session::Rgb{255, 255, 204}, session::Rgb{240, 240, 240}, true}),
      journal_(journal),
      debitAccounts_(columnAccounts(Side::Debit, extendedItems)),
      creditAccounts_(columnAccounts(Side::Credit, extendedItems)) {}

int JournalSlipGrid::lineRows() const {
  return kMaxLines;
}

finance::SlipLine JournalSlipGrid::line(int index) const {
  return plainLine(journal_.shown().lines[static_cast<std::size_t>(index)]);
}

bool JournalSlipGrid::linesEditable() const {
  return journal_.editable();
}

finance::SlipTotals JournalSlipGrid::totals() const {
  return journal_.totals();
}

std::vector<std::string> JournalSlipGrid::accounts(Side side) const {
  // The lists were built once at construction for the extendedItems setting and are returned as
  // copies.
  return side == Side::Debit ? debitAccounts_ : creditAccounts_;
}

void JournalSlipGrid::chooseAccount(int line, Side side, const std::string& account) {
  journal_.chooseAccount(line, side, account);
}

bool JournalSlipGrid::enterAmount(int line, Side side, double amount) {
  // Only Entry::OutOfRange counts as a refusal; every other outcome accepts the amount.
  return journal_.enterAmount(line, side, amount) != Entry::OutOfRange;
}

void JournalSlipGrid::setMemo(int line, const std::string& memo) {
  journal_.setMemo(line, memo);
}

// ---------------------------------------------------------------- appropriation

AppropriationGrid::AppropriationGrid(AppropriationSession& session)
    : SlipGrid({session::Rgb{240, 240, 240}, std::nullopt, false}),
      session_(session),
      lineRows_(std::max(kMaxLines, static_cast<int>(session.lines().size()))) {}

finance::SlipLine AppropriationGrid::line(int index) const {
  const auto& lines = session_.lines();
  const auto i = static_cast<std::size_t>(index);
  // Rows past the session's current lines show as empty lines.
  return i < lines.size() ? lines[i] : finance::SlipLine{};
}

finance::SlipTotals AppropriationGrid::totals() const {
  return session_.totals();
}

std::vector<std::string> AppropriationGrid::accounts(Side side) const {
  // The leading blank entry lets a choice take the line's account away again.
  std::vector<std::string> list{""};
  for (std::string& a : session_.columnAccounts(side)) list.push_back(std::move(a));
  return list;
}

void AppropriationGrid::chooseAccount(int line, Side side, const std::string& account) {
  session_.setAccount(static_cast<std::size_t>(line), side, account);
}

bool AppropriationGrid::enterAmount(int line, Side side, double amount) {
  // The session takes every amount, so the grid beeps only for text that readGridAmount refuses.
  session_.setAmount(static_cast<std::size_t>(line), side, amount);
  return true;
}

void AppropriationGrid::setMemo(int line, const std::string& memo) {
  session_.setMemo(static_cast<std::size_t>(line), memo);
}

bool AppropriationGrid::enterDifference(int line, Side side) {
  session_.enterDifference(static_cast<std::size_t>(line), side);
  return true;
}

}  // namespace qn::journal
