// qnorde statements / tax: the statements and the tax tab of a data set.
#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

#include "app/settings.h"
#include "cli/data_files.h"
#include "cli/tax_json.h"
#include "finance/bs_balance.h"
#include "finance/bs_statement.h"
#include "finance/dataset_tax.h"
#include "finance/pl_statement.h"

namespace qn::cli {

namespace {

using Json = nlohmann::ordered_json;

// The P/L figures under their member names.
const std::pair<const char*, double finance::PLItems::*> kPLMembers[] = {
    {"p完成工事高", &finance::PLItems::完成工事高},
    {"p兼業売上高", &finance::PLItems::兼業売上高},
    {"p材料費", &finance::PLItems::材料費},
    {"p労務費", &finance::PLItems::労務費},
    {"pうち労務外注費", &finance::PLItems::うち労務外注費},
    {"p外注費", &finance::PLItems::外注費},
    {"p経費", &finance::PLItems::経費},
    {"p兼業売上原価", &finance::PLItems::兼業売上原価},
    {"p販売費及び一般管理費", &finance::PLItems::販売費及び一般管理費},
    {"p受取利息配当金", &finance::PLItems::受取利息配当金},
    {"pその他の営業外収益", &finance::PLItems::その他の営業外収益},
    {"p支払利息割引料", &finance::PLItems::支払利息割引料},
    {"pその他の営業外費用", &finance::PLItems::その他の営業外費用},
    {"p特別利益", &finance::PLItems::特別利益},
    {"p特別損失", &finance::PLItems::特別損失},
    {"p法人税､住民税及び事業税", &finance::PLItems::法人税住民税及び事業税},
    {"p法人税等調整額", &finance::PLItems::法人税等調整額},
    {"p前期繰越利益", &finance::PLItems::前期繰越利益},
    {"p調整額", &finance::PLItems::調整額},
    {"p中間配当額", &finance::PLItems::中間配当額},
    {"p中間配当に伴う利益準備金", &finance::PLItems::中間配当に伴う利益準備金},
    {"p配当金", &finance::PLItems::配当金},
    {"p役員賞与", &finance::PLItems::役員賞与},
    {"p利益準備金積立額", &finance::PLItems::利益準備金積立額},
    {"p任意積立金積立額", &finance::PLItems::任意積立金積立額},
    {"p積立金取崩額", &finance::PLItems::積立金取崩額},
    {"p配当金F", &finance::PLItems::配当金F},
    {"p役員賞与F", &finance::PLItems::役員賞与F},
    {"p利益準備金積立額F", &finance::PLItems::利益準備金積立額F},
    {"p任意積立金積立額F", &finance::PLItems::任意積立金積立額F},
    {"p積立金取崩額F", &finance::PLItems::積立金取崩額F},
    {"p仕訳_法人税", &finance::PLItems::仕訳_法人税},
    {"p仕訳税調整", &finance::PLItems::仕訳税調整},
    {"p兼業商品仕入高", &finance::PLItems::兼業商品仕入高},
    {"p兼業材料費", &finance::PLItems::兼業材料費},
    {"p兼業外注加工費", &finance::PLItems::兼業外注加工費},
    {"p当期減価償却費", &finance::PLItems::当期減価償却費},
    {"p受取手形割引高", &finance::PLItems::受取手形割引高},
    {"p引当金増減額", &finance::PLItems::引当金増減額},
    {"p役員報酬", &finance::PLItems::役員報酬},
    {"p交際費", &finance::PLItems::交際費},
    {"p社長借入金等", &finance::PLItems::社長借入金等},
    {"p特別償却準備金積立額", &finance::PLItems::特別償却準備金積立額},
    {"p特別償却準備金取崩額", &finance::PLItems::特別償却準備金取崩額},
    {"p特別償却準備金", &finance::PLItems::特別償却準備金},
    {"p売上高計", &finance::PLItems::売上高計},
    {"p兼業売上内部原価", &finance::PLItems::兼業売上内部原価},
    {"p内部原価労務費", &finance::PLItems::内部原価労務費},
    {"p売上原価計", &finance::PLItems::売上原価計},
    {"p売上総利益合計", &finance::PLItems::売上総利益合計},
    {"p営業利益", &finance::PLItems::営業利益},
    {"p経常利益", &finance::PLItems::経常利益},
    {"p特別損益", &finance::PLItems::特別損益},
    {"p税引前当期利益", &finance::PLItems::税引前当期利益},
    {"p当期利益", &finance::PLItems::当期利益},
    {"p当期未処分利益", &finance::PLItems::当期未処分利益},
    {"p配当賞与", &finance::PLItems::配当賞与},
    {"p次期繰越利益", &finance::PLItems::次期繰越利益},
    {"pZ当期減価償却費", &finance::PLItems::Z当期減価償却費},
    {"p流出原価", &finance::PLItems::流出原価},
    {"p労経費", &finance::PLItems::労経費},
    {"p受取利息", &finance::PLItems::受取利息},
    {"p支払利息", &finance::PLItems::支払利息},
    {"p営業外費用", &finance::PLItems::営業外費用},
    {"pCashuFlow", &finance::PLItems::CashuFlow},
};

// The B/S figures under their member names.
const std::pair<const char*, finance::BsItem> kBSMembers[] = {
    {"p現預金", finance::BsItem::現預金},
    {"p受取手形", finance::BsItem::受取手形},
    {"p完成工事未収入金", finance::BsItem::完成工事未収入金},
    {"p売掛金", finance::BsItem::売掛金},
    {"p有価証券", finance::BsItem::有価証券},
    {"p未成工事支出金", finance::BsItem::未成工事支出金},
    {"p短期貸付金", finance::BsItem::短期貸付金},
    {"pその他流動資産", finance::BsItem::その他流動資産},
    {"p貸倒引当金", finance::BsItem::貸倒引当金},
    {"p流動資産合計", finance::BsItem::流動資産合計},
    {"p有形固定資産", finance::BsItem::有形固定資産},
    {"p土地", finance::BsItem::土地},
    {"p無形固定資産", finance::BsItem::無形固定資産},
    {"p投資有価証券", finance::BsItem::投資有価証券},
    {"p長期貸付金", finance::BsItem::長期貸付金},
    {"p保険積立金", finance::BsItem::保険積立金},
    {"pその他固定資産", finance::BsItem::その他固定資産},
    {"p固産引当金", finance::BsItem::固産引当金},
    {"p固定資産合計", finance::BsItem::固定資産合計},
    {"p固定資産", finance::BsItem::固定資産},
    {"p繰延資産合計", finance::BsItem::繰延資産合計},
    {"p資産合計", finance::BsItem::資産合計},
    {"p支払手形", finance::BsItem::支払手形},
    {"p工事未払金", finance::BsItem::工事未払金},
    {"p買掛金", finance::BsItem::買掛金},
    {"p短期借入金", finance::BsItem::短期借入金},
    {"p未払金", finance::BsItem::未払金},
    {"p未払法人税等", finance::BsItem::未払法人税等},
    {"p未成工事受入金", finance::BsItem::未成工事受入金},
    {"p引当金1", finance::BsItem::引当金1},
    {"pその他流動負債", finance::BsItem::その他流動負債},
    {"p流動負債合計", finance::BsItem::流動負債合計},
    {"p長期借入金", finance::BsItem::長期借入金},
    {"p社債", finance::BsItem::社債},
    {"p引当金2", finance::BsItem::引当金2},
    {"pその他固定負債", finance::BsItem::その他固定負債},
    {"p固定負債合計", finance::BsItem::固定負債合計},
    {"p固定負債", finance::BsItem::固定負債},
    {"p負債合計", finance::BsItem::負債合計},
    {"p資本金", finance::BsItem::資本金},
    {"p資本準備金", finance::BsItem::資本準備金},
    {"p利益準備金", finance::BsItem::利益準備金},
    {"p任意積立金", finance::BsItem::任意積立金},
    {"p当期末処分利益", finance::BsItem::当期末処分利益},
    {"p評価差額金", finance::BsItem::評価差額金},
    {"p自己株式", finance::BsItem::自己株式},
    {"p資本合計", finance::BsItem::資本合計},
    {"p自己資本額", finance::BsItem::自己資本額},
    {"p負債資本合計", finance::BsItem::負債資本合計},
    {"p債務免除益", finance::BsItem::債務免除益},
    {"p仕訳その他流動負債", finance::BsItem::仕訳その他流動負債},
    {"p仕訳未払法人税", finance::BsItem::仕訳未払法人税},
    {"kpその他流動負債", finance::BsItem::kpその他流動負債},
    {"pNaviその他流動資産", finance::BsItem::Naviその他流動資産},
    {"p受取勘定", finance::BsItem::受取勘定},
    {"p支払勘定", finance::BsItem::支払勘定},
    {"kその他流動資産", finance::BsItem::kその他流動資産},
    {"p長期借入金M", finance::BsItem::長期借入金M},
    {"p固定負債M", finance::BsItem::固定負債M},
    {"p増減資", finance::BsItem::増減資},
};

Json plJson(const finance::損益計算書& pl) {
  Json o = Json::object();
  for (const auto& [name, member] : kPLMembers) o[name] = pl.items().*member;
  return o;
}

Json bsJson(const finance::貸借対照表& bs) {
  Json o = Json::object();
  for (const auto& [name, item] : kBSMembers) o[name] = bs.item(item);
  // The check is of the totals printed above, not of the stored ones.
  const double difference = bs.p資産合計() - bs.p負債資本合計();
  o["貸借差異"] = difference;
  o["貸借一致"] = difference == 0;
  return o;
}

int statements(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  inv.expectArgs(1, "statements NAME --year N [--sim K]");
  const session::Statements& statements =
      openDataSet(inv, inv.args[0], year, sim).statements();
  Json pl = Json::array(), bs = Json::array();
  for (const auto& s : statements.pl) pl.push_back(plJson(s));
  for (const auto& s : statements.bs) bs.push_back(bsJson(s));
  inv.out << Json{{"pl", pl}, {"bs", bs}}.dump(2) << "\n";
  return 0;
}

int tax(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  const bool manual = inv.takeFlag("--manual");
  inv.expectArgs(1, "tax NAME --year N [--sim K] [--manual]");
  // The linkage of simulations is on unless the options turned it off; the
  // command line has no settings store of its own, so it is on.
  const session::TaxFigures& tax = openDataSet(inv, inv.args[0], year, sim).tax(true, manual);
  Json out = taxResultJson(tax.record);
  if (!tax.linkage) {
    inv.out << out.dump(2) << "\n";
    return 0;
  }
  out["連動"] = {{"法人税､住民税及び事業税", tax.linkage->plTax},
                 {"未払法人税等", tax.linkage->unpaid},
                 {"その他流動資産", tax.linkage->otherAssets},
                 {"表示", tax.linkage->message}};
  inv.out << out.dump(2) << "\n";
  return 0;
}

}  // namespace

void addFinanceCommands(std::vector<Command>& out) {
  out.push_back(Command{{"statements"}, "statements NAME --year N [--sim K]", statements});
  out.push_back(Command{{"tax"}, "tax NAME --year N [--sim K] [--manual]", tax});
}

}  // namespace qn::cli
