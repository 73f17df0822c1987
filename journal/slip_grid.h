// The grids of slip-shaped windows: the journal window's SpreadSiwake over
// the shown slip and the appropriation window's SpreadSiwake決算 over its
// lines. Both have a slip's five columns (debit account, amount, credit
// account, amount, description), their lines and under them the totals row
// "合　　計", which is shown and never entered. One set of rules serves both:
// which cells take input, the account lists, the amount mask, red negatives,
// the input limit and the "=" shortcut; the windows differ only in their
// style (colours, a 0 beside an account) and in whether a slip offers "=".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finance/slip.h"
#include "journal/account_lists.h"
#include "session/grid_sheet.h"

namespace qn::journal {

class AppropriationSession;
class JournalSession;

enum SlipColumn : int { kDebitAccount = 0, kDebitAmount, kCreditAccount, kCreditAmount, kMemo };
inline constexpr int kSlipColumns = 5;

// Reads an amount typed into a grid cell: blank text is 0; text that is no
// number, or an amount beyond the input limit (kInputLimit, either sign), is
// refused (nothing).
std::optional<double> readGridAmount(std::string_view text);
// An amount as the grids show it (kAmountMask), and whether that text shows
// in red: the one test for a negative amount.
std::string gridAmountText(double amount);
bool showsNegative(std::string_view shownAmount);
// An amount as an editor opens with it: no separators, nothing for 0.
std::string plainAmountText(double amount);

class SlipGrid : public session::GridSheet {
 public:
  // What a window gives its grid: the colour of the totals row and of every
  // line while the slip is read-only (approved), and whether a side with an
  // account but no amount shows its 0 (otherwise a 0 is always blank).
  struct Style {
    std::optional<session::Rgb> totals;
    std::optional<session::Rgb> locked;
    bool zeroBesideAccount = true;
  };

  int rowCount() const override { return lineRows() + 1; }
  int columnCount() const override { return kSlipColumns; }
  session::CellView cell(int row, int column) const override;
  // Accounts are trimmed of blanks; an amount is read by readGridAmount
  // (a refusal beeps and changes nothing); "=" in an amount cell of a slip
  // that offers it takes the amount that balances the slip.
  bool setCell(int row, int column, const std::string& text, UserDialogs& dialogs) override;
  std::vector<std::string> cellChoices(int row, int column) const override;
  // The captions of the view's header, and the lines numbered from 1.
  std::optional<std::string> columnCaption(int column) const override;
  std::optional<std::string> rowCaption(int row) const override;

  int totalsRow() const { return lineRows(); }

 protected:
  explicit SlipGrid(Style style) : style_(style) {}

  virtual int lineRows() const = 0;
  virtual finance::SlipLine line(int index) const = 0;
  virtual bool linesEditable() const = 0;
  virtual finance::SlipTotals totals() const = 0;
  virtual std::vector<std::string> accounts(Side side) const = 0;
  virtual void chooseAccount(int line, Side side, const std::string& account) = 0;
  // False when the slip refuses the amount (the grid then beeps).
  virtual bool enterAmount(int line, Side side, double amount) = 0;
  virtual void setMemo(int line, const std::string& memo) = 0;
  // "=": takes the slip's difference into the cell; false when the slip
  // has no such shortcut (the text is then read as any other).
  virtual bool enterDifference(int /*line*/, Side /*side*/) { return false; }

 private:
  Style style_;
};

// SpreadSiwake: the 20 lines of the journal session's shown slip. Every
// line cell takes input while the slip is not approved; an approved slip's
// lines are grey. The totals row is light yellow. Typed amounts go through
// the session (balance check, breakdown); "=" is no shortcut here.
class JournalSlipGrid final : public SlipGrid {
 public:
  JournalSlipGrid(JournalSession& journal, bool extendedItems);

 private:
  int lineRows() const override;
  finance::SlipLine line(int index) const override;
  bool linesEditable() const override;
  finance::SlipTotals totals() const override;
  std::vector<std::string> accounts(Side side) const override;
  void chooseAccount(int line, Side side, const std::string& account) override;
  bool enterAmount(int line, Side side, double amount) override;
  void setMemo(int line, const std::string& memo) override;

  JournalSession& journal_;
  std::vector<std::string> debitAccounts_, creditAccounts_;
};

// SpreadSiwake決算: the appropriation session's lines, at least a slip's
// worth of rows; the totals row is grey and a 0 is blank. The account
// lists lead with a blank entry, so a line's account can be taken away
// again; "=" takes the difference as it stands before the cell changes.
class AppropriationGrid final : public SlipGrid {
 public:
  explicit AppropriationGrid(AppropriationSession& session);

 private:
  int lineRows() const override { return lineRows_; }
  finance::SlipLine line(int index) const override;
  bool linesEditable() const override { return true; }
  finance::SlipTotals totals() const override;
  std::vector<std::string> accounts(Side side) const override;
  void chooseAccount(int line, Side side, const std::string& account) override;
  bool enterAmount(int line, Side side, double amount) override;
  void setMemo(int line, const std::string& memo) override;
  bool enterDifference(int line, Side side) override;

  AppropriationSession& session_;
  int lineRows_ = 0;
};

}  // namespace qn::journal
