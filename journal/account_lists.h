// The account names of the journal-slip window: the lists its debit and
// credit columns offer, the separator between their groups, and the accounts
// whose amount asks for a breakdown into a contained sub-item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qn::journal {

enum class Side { Debit = 0, Credit = 1 };

inline constexpr std::string_view kSeparator = "----------";

// Which statement an account of the lists belongs to.
enum class AccountKind { BalanceSheet, ProfitAndLoss };

// The B/S accounts of the lists (with their separators), in order. Without
// the extended item set "（社長借入金等）" and "（特別償却準備金）" are absent.
std::vector<std::string> balanceSheetAccounts(bool extendedItems);
// The P/L accounts (with their separators); without the extended item set
// "（役員報酬）" is absent.
std::vector<std::string> profitAndLossAccounts(bool extendedItems);
// The appropriation accounts a side offers, led by a separator.
std::vector<std::string> appropriationAccountsOf(Side side, bool extendedItems);
// The whole list of a column: the B/S list, two separators, the P/L list and
// the appropriation accounts of that side.
std::vector<std::string> columnAccounts(Side side, bool extendedItems);

// The sub-item an amount on an account can be broken down into.
struct Breakdown {
  std::string_view parent;       // the account as the lists name it
  std::string_view subItem;      // the contained item
  std::string_view dialogTitle;  // the breakdown dialog's title
  bool extended = false;         // offered only with the extended item set
  bool byWorkType = false;       // "完成工事高...": the distribution over work types
};

// The breakdown of an account, or nullptr when an amount on it has none.
const Breakdown* breakdownOf(std::string_view account, bool extendedItems);

// The accounts of a profit appropriation: a non-zero amount on one of them
// makes the slip an appropriation slip.
bool isAppropriationEntryAccount(std::string_view account);

}  // namespace qn::journal
