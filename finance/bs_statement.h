// One balance sheet in memory: the items, their totals, the aggregates the
// navigators post to, and the journal and linkage amounts of the tax-related
// liabilities. Amounts are thousands of yen; the class never rounds, except
// nValueSearch, which shows a whole number.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "finance/bs_accounts.h"
#include "store/records.h"

namespace qn::finance {

class 貸借対照表 {
 public:
  // Fills the inputs from a stored row (its totals are not read), starts the
  // journal amounts at 0 and recomputes with BsAcction.
  void loadFrom(const store::BSRecord& record);
  // Writes the inputs and the totals into their columns. The base
  // その他流動負債 is written, without the journal amount, so the row's totals
  // add up; the linkage memory columns, 法定準備金, 資本剰余金, Version and
  // the key are left as they are.
  void writeTo(store::BSRecord& record) const;

  // Totals from the detail items.
  void BsAcction();
  // Totals from the aggregates, which the navigators post to.
  void BsAcctionEx();

  // Posts amount × sign to the account; the new balance, or −1 for a name
  // that has no posting target. Totals are not recomputed.
  double BsKamokuAdd(std::string_view name, double amount, int sign);
  // +1 / −1 as a debit (side 0) or a credit (side 1) moves the account;
  // 0 for any other name or side.
  static int s加算減算Search(std::string_view name, int side);
  // The balance as a whole number, halves away from zero; 0 for an unknown name.
  double nValueSearch(std::string_view name) const;
  // True when a posting must not leave the account below 0.
  static bool sマイナス仕訳許可(std::string_view name);
  static bool BsMacroKamokuCheck(std::string_view name);
  // The detail accounts of an aggregate joined by ","; empty for other names.
  static std::string BsMacroDstKamoku(std::string_view name);

  // Current assets.
  double p現預金() const { return at(BsItem::現預金); }
  void p現預金(double v) { set(BsItem::現預金, v); }
  double p受取手形() const { return at(BsItem::受取手形); }
  void p受取手形(double v) { set(BsItem::受取手形, v); }
  double p完成工事未収入金() const { return at(BsItem::完成工事未収入金); }
  void p完成工事未収入金(double v) { set(BsItem::完成工事未収入金, v); }
  double p売掛金() const { return at(BsItem::売掛金); }
  void p売掛金(double v) { set(BsItem::売掛金, v); }
  double p有価証券() const { return at(BsItem::有価証券); }
  void p有価証券(double v) { set(BsItem::有価証券, v); }
  double p未成工事支出金() const { return at(BsItem::未成工事支出金); }
  void p未成工事支出金(double v) { set(BsItem::未成工事支出金, v); }
  double p短期貸付金() const { return at(BsItem::短期貸付金); }
  void p短期貸付金(double v) { set(BsItem::短期貸付金, v); }
  double pその他流動資産() const { return at(BsItem::その他流動資産); }
  void pその他流動資産(double v) { set(BsItem::その他流動資産, v); }
  double p貸倒引当金() const { return at(BsItem::貸倒引当金); }  // negative
  void p貸倒引当金(double v) { set(BsItem::貸倒引当金, v); }
  double p流動資産合計() const { return at(BsItem::流動資産合計); }

  // Fixed and deferred assets. 有形固定資産 already contains 土地.
  double p有形固定資産() const { return at(BsItem::有形固定資産); }
  void p有形固定資産(double v) { set(BsItem::有形固定資産, v); }
  double p土地() const { return at(BsItem::土地); }
  void p土地(double v) { set(BsItem::土地, v); }
  double p有形固定資産計() const { return p有形固定資産() + p土地(); }
  double p無形固定資産() const { return at(BsItem::無形固定資産); }
  void p無形固定資産(double v) { set(BsItem::無形固定資産, v); }
  double p投資有価証券() const { return at(BsItem::投資有価証券); }
  void p投資有価証券(double v) { set(BsItem::投資有価証券, v); }
  double p長期貸付金() const { return at(BsItem::長期貸付金); }
  void p長期貸付金(double v) { set(BsItem::長期貸付金, v); }
  double p保険積立金() const { return at(BsItem::保険積立金); }
  void p保険積立金(double v) { set(BsItem::保険積立金, v); }
  double pその他固定資産() const { return at(BsItem::その他固定資産); }
  void pその他固定資産(double v) { set(BsItem::その他固定資産, v); }
  double p固産引当金() const { return at(BsItem::固産引当金); }  // negative
  void p固産引当金(double v) { set(BsItem::固産引当金, v); }
  double p固定資産合計() const { return at(BsItem::固定資産合計); }
  double p固定資産() const { return at(BsItem::固定資産); }
  double p繰延資産合計() const { return at(BsItem::繰延資産合計); }
  void p繰延資産合計(double v) { set(BsItem::繰延資産合計, v); }
  double p資産合計() const { return at(BsItem::資産合計); }

  // Current liabilities.
  double p支払手形() const { return at(BsItem::支払手形); }
  void p支払手形(double v) { set(BsItem::支払手形, v); }
  double p工事未払金() const { return at(BsItem::工事未払金); }
  void p工事未払金(double v) { set(BsItem::工事未払金, v); }
  double p買掛金() const { return at(BsItem::買掛金); }
  void p買掛金(double v) { set(BsItem::買掛金, v); }
  double p短期借入金() const { return at(BsItem::短期借入金); }
  void p短期借入金(double v) { set(BsItem::短期借入金, v); }
  double p未払金() const { return at(BsItem::未払金); }
  void p未払金(double v) { set(BsItem::未払金, v); }
  double p未払法人税等() const { return at(BsItem::未払法人税等); }
  void p未払法人税等(double v);  // also recomputes kpその他流動負債
  double p未成工事受入金() const { return at(BsItem::未成工事受入金); }
  void p未成工事受入金(double v) { set(BsItem::未成工事受入金, v); }
  double p引当金1() const { return at(BsItem::引当金1); }
  void p引当金1(double v) { set(BsItem::引当金1, v); }
  // Read: base + journal amount. Write: the base, and kpその他流動負債 follows.
  double pその他流動負債() const {
    return at(BsItem::その他流動負債) + at(BsItem::仕訳その他流動負債);
  }
  void pその他流動負債(double v);
  double p流動負債合計() const { return at(BsItem::流動負債合計); }

  // Fixed liabilities.
  double p長期借入金() const { return at(BsItem::長期借入金); }
  void p長期借入金(double v) { set(BsItem::長期借入金, v); }
  double p社債() const { return at(BsItem::社債); }
  void p社債(double v) { set(BsItem::社債, v); }
  double p引当金2() const { return at(BsItem::引当金2); }
  void p引当金2(double v) { set(BsItem::引当金2, v); }
  double pその他固定負債() const { return at(BsItem::その他固定負債); }
  void pその他固定負債(double v) { set(BsItem::その他固定負債, v); }
  double p固定負債合計() const { return at(BsItem::固定負債合計); }
  double p固定負債() const { return at(BsItem::固定負債); }
  double p負債合計() const { return at(BsItem::負債合計); }

  // Capital. 当期末処分利益 is the P/L's 当期未処分利益, copied in by the owner.
  double p資本金() const { return at(BsItem::資本金); }
  void p資本金(double v) { set(BsItem::資本金, v); }
  double p資本準備金() const { return at(BsItem::資本準備金); }
  void p資本準備金(double v) { set(BsItem::資本準備金, v); }
  double p利益準備金() const { return at(BsItem::利益準備金); }
  void p利益準備金(double v) { set(BsItem::利益準備金, v); }
  double p任意積立金() const { return at(BsItem::任意積立金); }
  void p任意積立金(double v) { set(BsItem::任意積立金, v); }
  double p当期末処分利益() const { return at(BsItem::当期末処分利益); }
  void p当期末処分利益(double plUnappropriated) { set(BsItem::当期末処分利益, plUnappropriated); }
  double p評価差額金() const { return at(BsItem::評価差額金); }
  void p評価差額金(double v) { set(BsItem::評価差額金, v); }
  double p自己株式() const { return at(BsItem::自己株式); }  // negative
  void p自己株式(double v) { set(BsItem::自己株式, v); }
  double p資本合計() const { return at(BsItem::資本合計); }
  double p自己資本額() const { return at(BsItem::自己資本額); }
  double p負債資本合計() const { return at(BsItem::負債資本合計); }
  double p債務免除益() const { return at(BsItem::債務免除益); }
  void p債務免除益(double v) { set(BsItem::債務免除益, v); }

  // Journal and linkage amounts. The journal amounts collect slips posted since
  // loading; p仕訳未払法人税 enters no total.
  double p仕訳その他流動負債() const { return at(BsItem::仕訳その他流動負債); }
  void p仕訳その他流動負債(double v) { set(BsItem::仕訳その他流動負債, v); }
  double p仕訳未払法人税() const { return at(BsItem::仕訳未払法人税); }
  void p仕訳未払法人税(double v) { set(BsItem::仕訳未払法人税, v); }
  // 引当金(流動負債) + base その他流動負債 + 未払法人税等.
  double kpその他流動負債() const { return at(BsItem::kpその他流動負債); }
  // The linkage's base その他流動資産 (連動_流動資産, or その他流動資産 when 0).
  double pNaviその他流動資産() const { return at(BsItem::Naviその他流動資産); }
  void pNaviその他流動資産(double v) { set(BsItem::Naviその他流動資産, v); }

  // Aggregates; set by BsAcction and moved by postings.
  double p受取勘定() const { return at(BsItem::受取勘定); }
  double p支払勘定() const { return at(BsItem::支払勘定); }
  double kその他流動資産() const { return at(BsItem::kその他流動資産); }
  double p長期借入金M() const { return at(BsItem::長期借入金M); }
  double p固定負債M() const { return at(BsItem::固定負債M); }
  double p増減資() const { return at(BsItem::増減資); }  // 0 after BsAcction

  // Any item by its enumerator (statements, reports).
  double item(BsItem i) const { return at(i); }

 private:
  double at(BsItem i) const { return v_[static_cast<std::size_t>(i)]; }
  double& ref(BsItem i) { return v_[static_cast<std::size_t>(i)]; }
  void set(BsItem i, double v) { ref(i) = v; }
  void recomputeOtherCurrentLiabilities();
  void splitLongTerm(double change);
  double balanceOf(const BsAccount& account) const;

  std::array<double, kBsItemCount> v_{};
};

// Recomputes the totals of a stored row from its items, as the grid does.
void recomputeBsTotals(store::BSRecord& record);

}  // namespace qn::finance
