#include "store/reference_lists.h"

#include "store/database.h"

namespace qn::store {

namespace {

// The labels offered for the add-back and deduction rows of the tax tab,
// in the order the tab lists them.
const std::vector<std::string> kAddBackLabels = {
    "交際費等の損金不算入額",
    "特別償却準備金取崩額",
    "寄付金損金不算入額",
    "法人税額から控除される所得税額",
    "損金の額に算入した中間納付法人税額",
    "損金の額に算入した中間納付道府県民税及び市町村民税",
    "損金の額に算入した道府県民税利子割",
    "損金の額に算入した納税充当金の額",
    "減価償却の償却超過額",
    "貸倒引当金の繰入限度額超過額",
    "賞与引当金の繰入限度額超過額",
    "損金経理した役員賞与額",
    "過大な役員報酬",
    "過大な役員退職給与金"};
const std::vector<std::string> kDeductionLabels = {
    "特別償却準備金積立額",
    "特別償却準備金",
    "減価償却超過額の当期認容額",
    "納税充当金から支出した前期分事業税等",
    "受取配当等の益金不算入額",
    "法人税等の中間納付額及び過誤納に関わる還付金金額",
    "所得税額等及び欠損金の繰り戻しによる還付金額等",
    "前期貸倒引当金繰入超過額の当期容認額",
    "前期賞与引当金繰入超過額の当期容認額"};

}  // namespace

std::vector<LookupLists::JournalSample> loadJournalSamples(Database& source) {
  std::vector<LookupLists::JournalSample> out;
  Recordset rs = source.openTable("仕訳ｻﾝﾌﾟﾙ");
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    std::string category = rs.text("分類");
    if (!category.empty() || out.empty()) {
      out.push_back({category, rs.text("ﾀｲﾄﾙ"), rs.text("ｺﾒﾝﾄ"), {}, {}});
    }
    out.back().debit.push_back(rs.text("借方科目"));
    out.back().credit.push_back(rs.text("貸方科目"));
  }
  return out;
}

void loadLookupLists(Database& source, LookupLists& out) {
  out = LookupLists{};
  Recordset tips = source.openTable("税務の勘どころ");
  for (tips.moveFirst(); !tips.eof(); tips.moveNext())
    out.taxTips.push_back({tips.text("項目"), tips.number("計上費用")});
  out.addBackLabels = kAddBackLabels;
  out.deductionLabels = kDeductionLabels;
  Recordset authorities = source.openTable("大臣・知事コード");
  for (authorities.moveFirst(); !authorities.eof(); authorities.moveNext())
    out.authorities.push_back({authorities.text("大臣知事名"), authorities.text("コードNO")});
  if (!out.authorities.empty()) out.authorities.front().name = "国土交通大臣";
  Recordset offices = source.openTable("北海道知事コード");
  for (offices.moveFirst(); !offices.eof(); offices.moveNext())
    out.hokkaidoOffices.push_back(
        {offices.text("支庁名"), offices.text("県コード"), offices.text("支庁コード")});
  out.journalSamples = loadJournalSamples(source);
}

}  // namespace qn::store
