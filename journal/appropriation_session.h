// The profit-appropriation window's logic ("利益処分"): the lines of an
// appropriation slip, their totals and difference, accepting and cancelling.
// The journal slip opens it with the slip's lines; accepted, the lines come
// back titled "利益処分（翌期仕訳の備忘録）" for the journal to post.
#pragma once

#include <string>
#include <vector>

#include "app/dialogs.h"
#include "finance/appropriation.h"
#include "journal/account_lists.h"

namespace qn::journal {

class AppropriationSession {
 public:
  // `extendedItems`: the extended item set, whose special-reserve notes the
  // account columns then offer too.
  AppropriationSession(std::vector<finance::SlipLine> lines, int slipNumber, UserDialogs& dialogs,
                       bool extendedItems = false);

  int slipNumber() const { return slip_; }
  // Where the window's messages and beeps go.
  UserDialogs& dialogs() const { return dialogs_; }
  const std::vector<finance::SlipLine>& lines() const { return lines_; }
  // The window's grid cells; a line beyond the last adds lines up to it.
  void setLine(std::size_t index, finance::SlipLine line);
  void setAccount(std::size_t index, Side side, const std::string& account);
  // Amounts are taken as whole thousands (the mask's rounding).
  void setAmount(std::size_t index, Side side, double amount);
  void setMemo(std::size_t index, const std::string& memo);
  // The accounts the debit or credit column offers.
  static std::vector<std::string> accounts(Side side, bool extendedItems);
  // The same for this window's item set.
  std::vector<std::string> columnAccounts(Side side) const { return accounts(side, extended_); }
  // Typing "=" in an amount cell: the cell takes the difference as it
  // stands before the cell changes, and counts as an entered amount.
  void enterDifference(std::size_t index, Side side);

  // Σ debit, Σ credit and the difference of the lines (finance::slipTotals).
  finance::SlipTotals totals() const { return finance::slipTotals(lines_); }
  double difference() const { return totals().difference; }

  // "OK": false with "貸借が不一致です。" (title "仕訳の承認") while the
  // totals differ; the window stays open. True: accepted, the lines are
  // acceptedLines().
  bool ok();
  // "ｷｬﾝｾﾙ": nothing is posted.
  void cancel() { accepted_ = false; }
  bool accepted() const { return accepted_; }
  const std::vector<finance::SlipLine>& acceptedLines() const { return result_; }

 private:
  std::vector<finance::SlipLine> lines_;
  int slip_ = 0;
  UserDialogs& dialogs_;
  bool extended_ = false;
  bool accepted_ = false;
  std::vector<finance::SlipLine> result_;
};

}  // namespace qn::journal
