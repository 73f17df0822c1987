/*
 * Handles appropriation slips. A table gives each account the appropriation cell it moves and the
 * sign a debit or a credit has on it. prepareAppropriationSlip renames cash and payables and
 * refuses slips mixed with ordinary accounts. acceptAppropriation checks the balance and moves tax
 * lines to the front. postAppropriation applies one side of a line to the items and, for the
 * special-depreciation reserve accounts, to the tax 減算 or 加算 rows. nextCarriedProfit derives the
 * profit carried forward from the finished items.
 */
#include "finance/appropriation.h"

#include <algorithm>
#include <cmath>

namespace qn::finance {

namespace {

enum class Target { None, 配当金, 役員賞与, 利益準備金積立額, 任意積立金積立額, 積立金取崩額, 積立額Note, 取崩額Note, ReserveRow };

// The signs are set so that for 積立金取崩額 and the 取崩額 note a debit reduces and a credit increases.
// Accounts with both signs at 0 move no cell.
struct Account {
  std::string_view name;
  Target target;
  int debitSign;   // effect of a debit on the target
  int creditSign;  // effect of a credit
};

// Accounts of an appropriation slip and what they move. Memo accounts of the
// next period's entries post nothing.
constexpr Account kAccounts[] = {
    {"配当金（利益処分）", Target::配当金, +1, -1},
    {"役員賞与（利益処分）", Target::役員賞与, +1, -1},
    {"利益準備金積立額（利益処分）", Target::利益準備金積立額, +1, -1},
    {"任意積立金積立額（利益処分）", Target::任意積立金積立額, +1, -1},
    {"積立金取崩額（利益処分）", Target::積立金取崩額, -1, +1},
    {"（特別償却準備金積立額（利益処分））", Target::積立額Note, +1, -1},
    {"（特別償却準備金取崩額（利益処分））", Target::取崩額Note, -1, +1},
    {"[特別償却準備金]", Target::ReserveRow, 0, 0},
    {"現金預金（利益処分）", Target::None, 0, 0},
    {"未払金（利益処分）", Target::None, 0, 0},
    {"当期未処分利益", Target::None, 0, 0},
    {"特別損失（特別償却準備金繰入）", Target::None, 0, 0},
    {"任意積立金（特別償却準備金）", Target::None, 0, 0},
};

// Matching is exact. An unknown account gives nullptr, and postAppropriation then posts nothing.
const Account* find(std::string_view name) {
  for (const Account& a : kAccounts)
    if (a.name == name) return &a;
  return nullptr;
}

// A tax row of the label: found, it takes the amount by its rule; not found,
// the last empty row takes the label and the amount (debit +, credit −).
// Deduction rows and the add-back row of 特別償却準備金取崩額 follow one rule:
// the side that increases the reserve's effect adds (a debit for the
// deductions, a credit for the add-back), the other side subtracts.
bool postTaxRow(store::TaxItemsRecord& rows, std::string_view label, double amount, bool credit,
                bool creditAdds) {
  // The last empty slot seen is used only when no slot already has the label, because a match
  // returns at once. For labels ["A", "", "B", ""], a new label goes to slot 3.
  int lastEmpty = -1;
  for (std::size_t i = 0; i < rows.labels.size(); ++i) {
    if (rows.labels[i] == label) {
      // For deductions, creditAdds is false: a debit of 100 adds 100 to the row and a credit of
      // 100 subtracts 100. For the add-back row it is the other way round.
      rows.amounts[i] += (credit == creditAdds) ? amount : -amount;
      return true;
    }
    if (rows.labels[i].empty()) lastEmpty = static_cast<int>(i);
  }
  // With no matching slot and no empty slot, nothing is posted and false tells the caller the tax
  // rows did not change.
  if (lastEmpty < 0) return false;
  rows.labels[static_cast<std::size_t>(lastEmpty)] = std::string(label);
  rows.amounts[static_cast<std::size_t>(lastEmpty)] = (credit == creditAdds) ? amount : -amount;
  return true;
}

// An empty side is not ordinary, so a one-sided line passes. Any account containing a full-width
// "（", memo accounts included, also counts as not ordinary.
bool isOrdinaryAccount(const std::string& account) {
  return !account.empty() && account.find("（") == std::string::npos &&
         account != kSpecialReserveRow;
}

}  // namespace

// The list includes the "----------" separator. find does not know it, so posting it would change
// nothing.
std::vector<std::string> appropriationAccounts(bool creditSide, bool extendedItems) {
  std::vector<std::string> out = {"配当金（利益処分）", "役員賞与（利益処分）",
                                  "利益準備金積立額（利益処分）", "任意積立金積立額（利益処分）"};
  if (extendedItems) out.push_back("（特別償却準備金積立額（利益処分））");
  out.push_back(std::string(kSpecialReserveRow));
  out.push_back("積立金取崩額（利益処分）");
  if (extendedItems) out.push_back("（特別償却準備金取崩額（利益処分））");
  out.push_back(creditSide ? "任意積立金（特別償却準備金）" : "特別損失（特別償却準備金繰入）");
  out.push_back("----------");
  out.push_back("現金預金（利益処分）");
  out.push_back("未払金（利益処分）");
  out.push_back("当期未処分利益");
  return out;
}

// This is a substring test, so the parenthesised special-reserve notes also count as appropriation
// accounts.
bool isAppropriationAccount(std::string_view account) {
  return account.find("（利益処分）") != std::string_view::npos;
}

std::optional<std::string> prepareAppropriationSlip(std::vector<SlipLine>& lines) {
  // The renaming happens before the check, so plain 現金預金 and 未払金 are not taken as ordinary
  // accounts.
  auto rename = [](std::string& a) {
    if (a == "現金預金" || a == "未払金") a += "（利益処分）";
  };
  for (auto& l : lines) {
    rename(l.debitAccount);
    rename(l.creditAccount);
  }
  for (const auto& l : lines)
    if (isOrdinaryAccount(l.debitAccount) || isOrdinaryAccount(l.creditAccount))
      return std::string("利益処分と通常仕訳は混在できません。");
  return std::nullopt;
}

AcceptResult acceptAppropriation(const std::vector<SlipLine>& lines) {
  AcceptResult r;
  // Any nonzero difference refuses the slip: accepted stays false and no lines are returned.
  if (slipTotals(lines).difference != 0) {
    r.message = "貸借が不一致です。";
    return r;
  }
  constexpr std::string_view kTax = "法人税､住民税及び事業税";
  // Two passes keep the original relative order within the tax lines and within the other lines.
  std::vector<SlipLine> taxFirst;
  for (const auto& l : lines)
    if (l.debitAccount == kTax || l.creditAccount == kTax) taxFirst.push_back(l);
  for (const auto& l : lines)
    if (l.debitAccount != kTax && l.creditAccount != kTax) taxFirst.push_back(l);
  r.accepted = true;
  r.lines = std::move(taxFirst);
  return r;
}

bool postAppropriation(std::string_view account, double amount, bool credit,
                       AppropriationItems& items, store::TaxItemsRecord& deductions,
                       store::TaxItemsRecord& addBacks) {
  const Account* a = find(account);
  // A zero amount returns before anything is touched, so blank sides post nothing.
  if (!a || amount == 0) return false;
  const double delta = amount * (credit ? a->creditSign : a->debitSign);
  switch (a->target) {
    case Target::配当金: items.配当金 += delta; return false;
    case Target::役員賞与: items.役員賞与 += delta; return false;
    case Target::利益準備金積立額: items.利益準備金積立額 += delta; return false;
    case Target::任意積立金積立額: items.任意積立金積立額 += delta; return false;
    case Target::積立金取崩額: items.積立金取崩額 += delta; return false;
    case Target::積立額Note:
      items.特別償却準備金積立額 += delta;
      // Both the note cell and the deduction row move. The tax row gets the unsigned amount and
      // the side, not `delta`, and its own rule decides the sign.
      return postTaxRow(deductions, "特別償却準備金積立額", amount, credit, false);
    case Target::取崩額Note:
      items.特別償却準備金取崩額 += delta;
      return postTaxRow(addBacks, "特別償却準備金取崩額", amount, credit, true);
    case Target::ReserveRow:
      // The reserve row has no appropriation cell and posts only to the 特別償却準備金 deduction row.
      return postTaxRow(deductions, "特別償却準備金", amount, credit, false);
    case Target::None: return false;
  }
  return false;
}

// Example: 当期未処分利益 1000, dividends 200, bonuses 50, legal reserve 20, voluntary reserve 100 and a
// reversal of 30 give 660. The special-reserve notes do not enter.
double nextCarriedProfit(double unappropriated, const AppropriationItems& i) {
  return unappropriated - i.配当金 - i.役員賞与 - i.利益準備金積立額 - i.任意積立金積立額 +
         i.積立金取崩額;
}

}  // namespace qn::finance
