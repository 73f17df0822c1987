/*
 * Posts sides of journal slips into the data set. A table maps each account name to up to two P/L
 * or B/S cells, each with the direction that raises it, plus one extra action: a breakdown, a
 * work-type distribution, a linkage-memory total or an appropriation. postSide applies one side.
 * slipLocksOf collects the columns that approved slips write. finishPosting copies the memory
 * totals into their columns, recomputes the base P/L and then the B/S, and the B/S takes the
 * unappropriated profit from the P/L.
 */
#include "journal/approval_posting.h"

#include <algorithm>
#include <array>
#include <utility>

#include "finance/appropriation.h"
#include "finance/bs_statement.h"
#include "finance/pl_statement.h"

namespace qn::journal {

namespace {

using store::BSRecord;
using store::PLRecord;

// Which way an amount moves a cell: Debit = a debit raises it (D+), Credit =
// a credit raises it (C+).
enum class Up { Debit, Credit };

// BasePL and BaseBS address element 0 of the pl or bs list, and PreviousPL addresses element 1 of
// pl.
enum class Where { BasePL, PreviousPL, BaseBS };

// The helpers below set only one of pl and bs. A default Cell has both null and is skipped
// everywhere, which is how postings with fewer than two cells fill their array.
struct Cell {
  Where where = Where::BasePL;
  double PLRecord::*pl = nullptr;
  double BSRecord::*bs = nullptr;
  Up up = Up::Debit;
};

// What a side of an account posts besides its cells.
enum class Extra {
  None,
  LabourBreakdown,    // the breakdown to うち労務外注費
  LandBreakdown,      // the breakdown to 土地
  DiscountBreakdown,  // the breakdown to the note 受取手形割引高
  WorkTypes,          // the distribution over the work types
  Tax,                // J_tax
  Unpaid,             // J_unpaid
  Waiver,             // J_waiver
  OtherAssets,        // Base_other_assets
  Appropriation,      // the base period's appropriation and the reserve's tax rows
};

// An entry with no cells and no extra, such as "受取手形割引高", still counts as posted, but postSide
// changes nothing for it.
struct Posting {
  std::string_view account;
  std::array<Cell, 2> cells{};
  Extra extra = Extra::None;
};

constexpr Cell pl(double PLRecord::*m, Up up) {
  return {Where::BasePL, m, nullptr, up};
}
constexpr Cell prev(double PLRecord::*m, Up up) {
  return {Where::PreviousPL, m, nullptr, up};
}
constexpr Cell bs(double BSRecord::*m, Up up) {
  return {Where::BaseBS, nullptr, m, up};
}
constexpr Up D = Up::Debit;
constexpr Up C = Up::Credit;

// clang-format off
const Posting kPostings[] = {
    {"完成工事高...", {pl(&PLRecord::完成工事高, C)}, Extra::WorkTypes},
    {"完成工事高", {pl(&PLRecord::完成工事高, C)}, Extra::WorkTypes},
    {"兼業売上高", {pl(&PLRecord::兼業売上高, C)}},
    {"材料費", {pl(&PLRecord::材料費, D)}},
    {"外注費", {pl(&PLRecord::外注費, D)}},
    {"経費", {pl(&PLRecord::経費, D)}},
    {"兼業売上原価", {pl(&PLRecord::兼業売上原価, D)}},
    {"販売費及び一般管理費", {pl(&PLRecord::販売費及び一般管理費, D)}},
    {"支払利息割引料", {pl(&PLRecord::支払利息割引料, D)}},
    {"その他営業外費用", {pl(&PLRecord::その他の営業外費用, D)}},
    {"特別損失", {pl(&PLRecord::特別損失, D)}},
    {"労務費...", {pl(&PLRecord::労務費, D)}, Extra::LabourBreakdown},
    {"受取利息配当金", {pl(&PLRecord::受取利息配当金, C)}},
    {"その他営業外収益", {pl(&PLRecord::その他の営業外収益, C)}},
    {"特別利益", {pl(&PLRecord::特別利益, C)}},
    // A debt waiver is special income on the P/L and the waiver memory on the B/S.
    {"（債務免除益）", {pl(&PLRecord::特別利益, C)}, Extra::Waiver},
    {"法人税､住民税及び事業税", {}, Extra::Tax},
    {"法人税等調整額", {pl(&PLRecord::法人税等調整額, D)}},
    {"調整額", {pl(&PLRecord::調整額, D)}},
    {"配当金（利益処分）", {}, Extra::Appropriation},
    {"役員賞与（利益処分）", {}, Extra::Appropriation},
    {"利益準備金積立額（利益処分）", {}, Extra::Appropriation},
    {"任意積立金積立額（利益処分）", {}, Extra::Appropriation},
    {"積立金取崩額（利益処分）", {}, Extra::Appropriation},
    {"（特別償却準備金積立額（利益処分））", {}, Extra::Appropriation},
    {"（特別償却準備金取崩額（利益処分））", {}, Extra::Appropriation},
    {"[特別償却準備金]", {}, Extra::Appropriation},
    {"配当金", {prev(&PLRecord::配当金, D)}},
    {"役員賞与", {prev(&PLRecord::役員賞与, D)}},
    {"利益準備金積立額", {prev(&PLRecord::利益準備金積立額, D)}},
    {"任意積立金積立額", {prev(&PLRecord::任意積立金積立額, D)}},
    {"積立金取崩額", {prev(&PLRecord::積立金取崩額, C)}},
    {"兼業商品仕入高", {pl(&PLRecord::兼業商品仕入高, D), pl(&PLRecord::兼業売上原価, D)}},
    {"（兼業商品仕入高）", {pl(&PLRecord::兼業商品仕入高, D), pl(&PLRecord::兼業売上原価, D)}},
    {"兼業材料費", {pl(&PLRecord::兼業材料費, D), pl(&PLRecord::兼業売上原価, D)}},
    {"（兼業材料費）", {pl(&PLRecord::兼業材料費, D), pl(&PLRecord::兼業売上原価, D)}},
    {"兼業外注加工費", {pl(&PLRecord::兼業外注加工費, D), pl(&PLRecord::兼業売上原価, D)}},
    {"（兼業外注加工費）", {pl(&PLRecord::兼業外注加工費, D), pl(&PLRecord::兼業売上原価, D)}},
    {"当期減価償却実施額", {pl(&PLRecord::当期減価償却, D), pl(&PLRecord::経費, D)}},
    {"（当期減価償却実施額）", {pl(&PLRecord::当期減価償却, D), pl(&PLRecord::経費, D)}},
    {"交際費", {pl(&PLRecord::交際費, D), pl(&PLRecord::販売費及び一般管理費, D)}},
    {"（交際費）", {pl(&PLRecord::交際費, D), pl(&PLRecord::販売費及び一般管理費, D)}},
    {"（役員報酬）", {pl(&PLRecord::役員報酬, D), pl(&PLRecord::販売費及び一般管理費, D)}},
    {"引当金増減額", {pl(&PLRecord::引当金増加額, D)}},
    // Notes of the P/L that stand for a B/S item as well.
    {"（社長借入金等）", {pl(&PLRecord::社長借入金等, C), bs(&BSRecord::長期借入金, C)}},
    {"（特別償却準備金）", {pl(&PLRecord::特別償却準備金, C), bs(&BSRecord::任意積立金, C)}},
    {"受取手形割引高", {}},
    {"現金預金", {bs(&BSRecord::現貯金, D)}},
    {"受取手形...", {bs(&BSRecord::受取手形, D)}, Extra::DiscountBreakdown},
    {"完成工事未収入金", {bs(&BSRecord::完成工事未収入金, D)}},
    {"売掛金", {bs(&BSRecord::売掛金, D)}},
    {"有価証券", {bs(&BSRecord::有価証券, D)}},
    {"未成工事支出金", {bs(&BSRecord::未完工事支出金, D)}},
    {"短期貸付金", {bs(&BSRecord::短期貸付金, D)}},
    {"貸倒引当金", {bs(&BSRecord::貸倒引当金, D)}},
    {"有形固定資産", {bs(&BSRecord::有形固定資産, D)}, Extra::LandBreakdown},
    {"無形固定資産", {bs(&BSRecord::無形固定資産, D)}},
    {"投資有価証券", {bs(&BSRecord::投資有価証券, D)}},
    {"長期貸付金", {bs(&BSRecord::長期貸付金, D)}},
    {"保険積立金", {bs(&BSRecord::保険積立金, D)}},
    {"その他固定資産", {bs(&BSRecord::その他固定資産, D)}},
    {"貸倒引当金(固定資産)", {bs(&BSRecord::引当金固定資産, D)}},
    {"繰延資産合計", {bs(&BSRecord::繰延資産合計, D)}},
    {"その他流動資産", {bs(&BSRecord::その他流動資産, D)}, Extra::OtherAssets},
    {"（うち土地）", {bs(&BSRecord::土地, D), bs(&BSRecord::有形固定資産, D)}},
    {"支払手形", {bs(&BSRecord::支払手形, C)}},
    {"工事未払金", {bs(&BSRecord::工事未払金, C)}},
    {"買掛金", {bs(&BSRecord::買掛金, C)}},
    {"短期借入金", {bs(&BSRecord::短期借入金, C)}},
    {"未払金", {bs(&BSRecord::未払金, C)}},
    {"未成工事受入金", {bs(&BSRecord::未完工事受入金, C)}},
    {"引当金(流動負債)", {bs(&BSRecord::引当金1, C)}},
    {"その他流動負債", {bs(&BSRecord::その他流動負債, C)}},
    {"長期借入金", {bs(&BSRecord::長期借入金, C)}},
    {"社債", {bs(&BSRecord::社債, C)}},
    {"引当金(固定負債)", {bs(&BSRecord::引当金2, C)}},
    {"その他固定負債", {bs(&BSRecord::その他固定負債, C)}},
    {"資本金", {bs(&BSRecord::資本金, C)}},
    {"資本準備金", {bs(&BSRecord::資本準備金, C)}},
    {"利益準備金", {bs(&BSRecord::利益準備金, C)}},
    {"任意積立金", {bs(&BSRecord::任意積立金, C)}},
    {"評価差額金", {bs(&BSRecord::そのた差額, C)}},
    {"自己株式", {bs(&BSRecord::自己株式, C)}},
    {"未払法人税等", {}, Extra::Unpaid},
};
// clang-format on

const Posting* postingOf(std::string_view account) {
  // A linear search where the first exact name wins. Names with and without "..." or parentheses
  // are separate entries.
  for (const Posting& p : kPostings)
    if (p.account == account) return &p;
  return nullptr;
}

// +amount when the side raises a cell of that direction, else −amount.
double signedFor(Up up, Side side, double amount) {
  // Example: a credit of 300 gives +300 on a C+ cell and −300 on a D+ cell.
  const bool raises = (up == Up::Debit) == (side == Side::Debit);
  return raises ? amount : -amount;
}

// Copies the seven appropriation columns into finance::AppropriationItems, so postAppropriation
// can work on the group; storeAppropriation writes them back to the same columns.
finance::AppropriationItems appropriationOf(const PLRecord& r) {
  return {r.配当金,
          r.役員賞与,
          r.利益準備金積立額,
          r.任意積立金積立額,
          r.積立金取崩額,
          r.特別償却準備金積立額,
          r.特別償却準備金取崩額};
}

void storeAppropriation(const finance::AppropriationItems& a, PLRecord& r) {
  r.配当金 = a.配当金;
  r.役員賞与 = a.役員賞与;
  r.利益準備金積立額 = a.利益準備金積立額;
  r.任意積立金積立額 = a.任意積立金積立額;
  r.積立金取崩額 = a.積立金取崩額;
  r.特別償却準備金積立額 = a.特別償却準備金積立額;
  r.特別償却準備金取崩額 = a.特別償却準備金取崩額;
}

// The tax record whose rows the tax tab edits: the real data's own, or the
// simulation's automatic variant.
store::TaxSet& editedTax(store::DataSet& ds) {
  return ds.taxVariants.empty() ? ds.realTax : ds.taxVariants.front();
}

}  // namespace

bool isPostedAccount(std::string_view account) {
  return postingOf(account) != nullptr;
}

bool postSide(PostingTarget& t, const SlipSide& s, Side which) {
  const Posting* p = postingOf(s.account);
  // An unknown account returns false with nothing changed.
  if (!p) return false;
  store::DataSet& ds = t.ds;
  for (const Cell& c : p->cells) {
    const double delta = signedFor(c.up, which, s.amount);
    if (c.pl) {
      // A missing period is skipped: with only one P/L record, a PreviousPL cell changes nothing.
      if (c.where == Where::BasePL && !ds.pl.empty()) ds.pl[0].*c.pl += delta;
      if (c.where == Where::PreviousPL && ds.pl.size() > 1) ds.pl[1].*c.pl += delta;
    } else if (c.bs && !ds.bs.empty()) {
      ds.bs[0].*c.bs += delta;
    }
  }
  // The amount as debit-positive, used by the memory totals: a credit of 200 gives −200.
  const double debitPlus = which == Side::Debit ? s.amount : -s.amount;
  switch (p->extra) {
    case Extra::None:
      break;
    case Extra::LabourBreakdown:
      // The breakdown moves its sub-item in the same direction as the D+ parent, so a credited
      // breakdown lowers it.
      if (!ds.pl.empty()) ds.pl[0].うち労務外注費 += signedFor(D, which, s.breakdown);
      break;
    case Extra::LandBreakdown:
      if (!ds.bs.empty()) ds.bs[0].土地 += signedFor(D, which, s.breakdown);
      break;
    case Extra::DiscountBreakdown:
      if (!ds.pl.empty()) ds.pl[0].受取手形割引高 += signedFor(D, which, s.breakdown);
      break;
    case Extra::WorkTypes:
      // The distribution holds each work type's change as it was decided.
      if (s.works && !ds.workTypes.empty())
        for (std::size_t i = 0; i < store::kWorkTypeCount; ++i)
          ds.workTypes[0].works.amounts[i] += (*s.works)[i];
      break;
    case Extra::Tax:
      // With navigator set, the tax total falls by the amount on either side; otherwise a debit
      // raises it and a credit lowers it.
      t.memory.J_tax += t.navigator ? -s.amount : debitPlus;
      break;
    case Extra::Unpaid:
      // J_unpaid and J_waiver move against debitPlus, so a credit of 100 raises them by 100.
      t.memory.J_unpaid -= debitPlus;
      break;
    case Extra::Waiver:
      t.memory.J_waiver -= debitPlus;
      break;
    case Extra::OtherAssets:
      t.memory.Base_other_assets += debitPlus;
      break;
    case Extra::Appropriation: {
      // Without a base P/L nothing is posted, yet postSide still returns true.
      if (ds.pl.empty()) break;
      finance::AppropriationItems items = appropriationOf(ds.pl[0]);
      store::TaxSet& tax = editedTax(ds);
      // Passes the deduction list (items[1]) and then the add-back list (items[0]) of the edited
      // tax record; taxRowsChanged reports to the caller that tax rows were written.
      if (finance::postAppropriation(s.account, s.amount, which == Side::Credit, items,
                                     tax.items[1], tax.items[0]))
        t.taxRowsChanged = true;
      // The items go back to pl[0] whether or not the tax rows changed.
      storeAppropriation(items, ds.pl[0]);
      break;
    }
  }
  return true;
}

session::SlipLocks slipLocksOf(const std::vector<Slip>& slips) {
  // The appropriation accounts write the base period's cell of their name.
  static const std::pair<std::string_view, double PLRecord::*> kAppropriationCells[] = {
      {"配当金（利益処分）", &PLRecord::配当金},
      {"役員賞与（利益処分）", &PLRecord::役員賞与},
      {"利益準備金積立額（利益処分）", &PLRecord::利益準備金積立額},
      {"任意積立金積立額（利益処分）", &PLRecord::任意積立金積立額},
      {"積立金取崩額（利益処分）", &PLRecord::積立金取崩額},
      {"（特別償却準備金積立額（利益処分））", &PLRecord::特別償却準備金積立額},
      {"（特別償却準備金取崩額（利益処分））", &PLRecord::特別償却準備金取崩額},
  };
  session::SlipLocks locks;
  auto add = [](auto& cells, auto column) {
    if (std::find(cells.begin(), cells.end(), column) == cells.end()) cells.push_back(column);
  };
  for (const Slip& slip : slips) {
    // Unapproved slips lock nothing.
    if (!slip.approved) continue;
    for (const SlipLine& line : slip.lines)
      for (const SlipSide* side : {&line.debit, &line.credit}) {
        const Posting* p = side->hasAccount() ? postingOf(side->account) : nullptr;
        if (!p) continue;
        for (const Cell& c : p->cells) {
          if (c.pl) add(c.where == Where::PreviousPL ? locks.previousPl : locks.basePl, c.pl);
          if (c.bs) add(locks.baseBs, c.bs);
        }
        // A breakdown column is locked only when the side carries a non-zero breakdown, and the
        // memory extras lock no column.
        const bool broken = side->breakdown != 0;
        if (p->extra == Extra::LabourBreakdown && broken) add(locks.basePl, &PLRecord::うち労務外注費);
        if (p->extra == Extra::LandBreakdown && broken) add(locks.baseBs, &BSRecord::土地);
        if (p->extra == Extra::DiscountBreakdown && broken) add(locks.basePl, &PLRecord::受取手形割引高);
        // Appropriation entries have no cells, so each locks its own base P/L column, found by
        // name; "[特別償却準備金]" matches no name and locks nothing.
        if (p->extra == Extra::Appropriation)
          for (const auto& [account, column] : kAppropriationCells)
            if (account == side->account) add(locks.basePl, column);
      }
  }
  return locks;
}

void finishPosting(store::DataSet& ds, const finance::LinkageMemory& memory) {
  // Both base records are needed; without them nothing is written, not even the memory totals.
  if (ds.pl.empty() || ds.bs.empty()) return;
  // The memory totals replace these columns rather than being added to them.
  ds.pl[0].仕訳税 = memory.J_tax;
  ds.bs[0].仕訳_未払法人税 = memory.J_unpaid;
  ds.bs[0].連動_流動資産 = memory.Base_other_assets;
  ds.bs[0].債務免除益 = memory.J_waiver;

  // The P/L is computed first because the B/S needs its unappropriated profit; the previous P/L is
  // passed in too when there is one.
  finance::損益計算書 pl;
  pl.loadFrom(ds.pl[0], ds.pl.size() > 1 ? &ds.pl[1] : nullptr);
  pl.PLAcction();
  pl.writeTo(ds.pl[0]);
  finance::貸借対照表 bs;
  bs.loadFrom(ds.bs[0]);
  bs.p当期末処分利益(pl.p当期未処分利益());
  bs.BsAcction();
  bs.writeTo(ds.bs[0]);
}

}  // namespace qn::journal
