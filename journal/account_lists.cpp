/*
 * Builds the account lists of the journal-slip columns from fixed tables. Each entry has a name
 * and a flag marking it as part of the extended item set only, and listOf drops flagged entries
 * unless the extended set is asked for. columnAccounts joins the B/S list, two separators, the P/L
 * list and the side's appropriation accounts, in that order. breakdownOf and
 * isAppropriationEntryAccount look names up in their own tables, kept apart from the lists.
 */
#include "journal/account_lists.h"

#include <algorithm>
#include <array>

namespace qn::journal {

namespace {

// The separator used as a table entry; its extended flag stays false, so every list keeps all of
// its separators.
constexpr std::string_view S = kSeparator;

struct Listed {
  std::string_view name;
  bool extended = false;
};

// clang-format off
constexpr std::array<Listed, 44> kBalanceSheet = {{
    {"現金預金"}, {"受取手形..."}, {"完成工事未収入金"}, {"売掛金"}, {"有価証券"}, {"未成工事支出金"},
    {"短期貸付金"}, {"その他流動資産"}, {"貸倒引当金"}, {S},
    {"有形固定資産"}, {"（うち土地）"}, {"無形固定資産"}, {"投資有価証券"}, {"長期貸付金"},
    {"保険積立金"}, {"その他固定資産"}, {"貸倒引当金(固定資産)"}, {S},
    {"繰延資産合計"}, {S},
    {"支払手形"}, {"工事未払金"}, {"買掛金"}, {"短期借入金"}, {"未払金"}, {"未払法人税等"},
    {"未成工事受入金"}, {"引当金(流動負債)"}, {"その他流動負債"}, {S},
    {"長期借入金"}, {"（社長借入金等）", true}, {"社債"}, {"引当金(固定負債)"}, {"その他固定負債"}, {S},
    {"資本金"}, {"資本準備金"}, {"利益準備金"}, {"任意積立金"}, {"（特別償却準備金）", true},
    {"評価差額金"}, {"自己株式"},
}};
constexpr std::array<Listed, 29> kProfitAndLoss = {{
    {"完成工事高..."}, {"兼業売上高"}, {S},
    {"材料費"}, {"労務費..."}, {"外注費"}, {"経費"}, {"兼業売上原価"}, {"（兼業商品仕入高）"},
    {"（兼業材料費）"}, {"（兼業外注加工費）"}, {S},
    {"販売費及び一般管理費"}, {"（役員報酬）", true}, {"（交際費）"}, {"（当期減価償却実施額）"}, {S},
    {"受取利息配当金"}, {"その他営業外収益"}, {"支払利息割引料"}, {"その他営業外費用"}, {S},
    {"特別利益"}, {"（債務免除益）"}, {"特別損失"}, {S},
    {"法人税､住民税及び事業税"}, {"法人税等調整額"}, {"調整額"},
}};
// clang-format on

constexpr std::array<Breakdown, 12> kBreakdowns = {{
    {"受取手形...", "受取手形割引高", "受取手形うち受取手形割引高の変更"},
    {"労務費...", "（うち労務外注費）", "労務費うち労務外注費の変更"},
    {"有形固定資産", "（うち土地）", "有形固定資産うち土地の変更"},
    {"販売費及び一般管理費", "（役員報酬）", "うち役員報酬の変更", true},
    {"長期借入金", "（社長借入金等）", "うち社長借入金等の変更", true},
    {"任意積立金", "（特別償却準備金）", "うち特別償却準備金の変更", true},
    {"任意積立金積立額", "（特別償却準備金積立額（利益処分））", "うち特別償却準備金積立額の変更"},
    {"任意積立金積立額（利益処分）", "（特別償却準備金積立額（利益処分））",
     "うち特別償却準備金積立額の変更"},
    {"積立金取崩額", "（特別償却準備金取崩額（利益処分））", "うち特別償却準備金取崩額の変更"},
    {"積立金取崩額（利益処分）", "（特別償却準備金取崩額（利益処分））",
     "うち特別償却準備金取崩額の変更"},
    {"特別利益", "（債務免除益）", "（債務免除益）の変更"},
    {"完成工事高...", "", "建設工事の種類別完成工事高", false, true},
}};

constexpr std::array<std::string_view, 7> kAppropriationEntries = {
    "配当金（利益処分）",
    "役員賞与（利益処分）",
    "利益準備金積立額（利益処分）",
    "任意積立金積立額（利益処分）",
    "積立金取崩額（利益処分）",
    "（特別償却準備金積立額（利益処分））",
    "（特別償却準備金取崩額（利益処分））",
};

// Keeps table order. Without the extended set, the B/S table yields 42 of its 44 entries and the
// P/L table 28 of its 29.
template <std::size_t N>
std::vector<std::string> listOf(const std::array<Listed, N>& items, bool extended) {
  std::vector<std::string> out;
  for (const Listed& l : items)
    if (!l.extended || extended) out.emplace_back(l.name);
  return out;
}

}  // namespace

std::vector<std::string> balanceSheetAccounts(bool extendedItems) {
  return listOf(kBalanceSheet, extendedItems);
}

std::vector<std::string> profitAndLossAccounts(bool extendedItems) {
  return listOf(kProfitAndLoss, extendedItems);
}

// Both sides start with a separator. Debit then offers three accounts and credit one, with one
// more each in the extended set; for example, credit without it gives just two entries.
std::vector<std::string> appropriationAccountsOf(Side side, bool extendedItems) {
  std::vector<std::string> out{std::string(kSeparator)};
  if (side == Side::Debit) {
    out.insert(out.end(),
               {"配当金（利益処分）", "役員賞与（利益処分）", "任意積立金積立額（利益処分）"});
    if (extendedItems) out.emplace_back("（特別償却準備金積立額（利益処分））");
  } else {
    out.emplace_back("積立金取崩額（利益処分）");
    if (extendedItems) out.emplace_back("（特別償却準備金取崩額（利益処分））");
  }
  return out;
}

// Example: debit without the extended set gives 42 + 2 + 28 + 4 = 76 entries.
std::vector<std::string> columnAccounts(Side side, bool extendedItems) {
  std::vector<std::string> out = balanceSheetAccounts(extendedItems);
  out.emplace_back(kSeparator);
  out.emplace_back(kSeparator);
  for (auto& a : profitAndLossAccounts(extendedItems)) out.push_back(std::move(a));
  for (auto& a : appropriationAccountsOf(side, extendedItems)) out.push_back(std::move(a));
  return out;
}

// The first matching parent wins. An extended breakdown stays hidden without the extended set, so
// "長期借入金" and "任意積立金" then give nullptr.
const Breakdown* breakdownOf(std::string_view account, bool extendedItems) {
  for (const Breakdown& b : kBreakdowns)
    if (b.parent == account && (!b.extended || extendedItems)) return &b;
  return nullptr;
}

// An exact match on the seven names, whatever the item set.
bool isAppropriationEntryAccount(std::string_view account) {
  return std::find(kAppropriationEntries.begin(), kAppropriationEntries.end(), account) !=
         kAppropriationEntries.end();
}

}  // namespace qn::journal
