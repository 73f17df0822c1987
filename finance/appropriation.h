// Appropriation of retained earnings through a slip of "（利益処分）"
// accounts: recognising such a slip, checking it, and what its lines post.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finance/slip.h"
#include "store/records.h"

namespace qn::finance {

inline constexpr std::string_view kAppropriationSlipTitle = "利益処分（翌期仕訳の備忘録）";
inline constexpr std::string_view kSpecialReserveRow = "[特別償却準備金]";

// The base period's appropriation cells (the P/L's F members).
struct AppropriationItems {
  double 配当金 = 0, 役員賞与 = 0, 利益準備金積立額 = 0, 任意積立金積立額 = 0, 積立金取崩額 = 0;
  double 特別償却準備金積立額 = 0, 特別償却準備金取崩額 = 0;
  bool operator==(const AppropriationItems&) const = default;
};

// The accounts offered in the appropriation window's debit / credit column,
// in order; without the extended item set the two special-reserve notes are
// left out.
std::vector<std::string> appropriationAccounts(bool creditSide, bool extendedItems);

// Whether an account is one of the appropriation set (entering an amount on
// it makes the slip an appropriation slip).
bool isAppropriationAccount(std::string_view account);

// Before the window opens: "現金預金" and "未払金" become their "（利益処分）"
// accounts; a slip that still has an ordinary account (one without "（",
// other than "[特別償却準備金]") gives the refusal message.
std::optional<std::string> prepareAppropriationSlip(std::vector<SlipLine>& lines);

// Accepting the window: a difference (slipTotals) refuses with "貸借が不一致です。"
// (title "仕訳の承認"); otherwise the lines come back in stored order, those
// with "法人税､住民税及び事業税" first.
struct AcceptResult {
  bool accepted = false;
  std::string message;
  std::vector<SlipLine> lines;
};
AcceptResult acceptAppropriation(const std::vector<SlipLine>& lines);

// Posts one side of a line: the base period's appropriation cell and, for the
// special-depreciation reserve accounts, the tax deduction / add-back rows.
// deductions and addBacks are the 減算 and 加算 item lists of the tax record.
// Accounts that are memos of the next period post nothing. Returns true when
// a tax row changed (the tax computation then runs again).
bool postAppropriation(std::string_view account, double amount, bool credit,
                       AppropriationItems& items, store::TaxItemsRecord& deductions,
                       store::TaxItemsRecord& addBacks);

// 次期繰越利益 of the base period from its 当期未処分利益 and appropriation.
double nextCarriedProfit(double unappropriated, const AppropriationItems& items);

}  // namespace qn::finance
