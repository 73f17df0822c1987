// Definitions of the per-file, reference and score tables. The program reads
// only a few of their columns; the rest are the layout the delivered data
// (data/*.csv) is written in.
#include <initializer_list>
#include <string>
#include <utility>

#include "store/tables.h"

namespace qn::store {

namespace {

TableDef table(std::string name, TableKind kind, std::initializer_list<ColumnDef> columns) {
  return TableDef{std::move(name), kind, std::vector<ColumnDef>(columns), {}};
}

ColumnDef text(std::string name) {
  return {std::move(name), ColType::Text};
}
ColumnDef i2(std::string name) {
  return {std::move(name), ColType::I2};
}
ColumnDef i4(std::string name) {
  return {std::move(name), ColType::I4};
}
ColumnDef r8(std::string name) {
  return {std::move(name), ColType::R8};
}

// The tax-navigator tables are carried in every data file but never read or
// written; one plain layout serves them all.
TableDef taxNavigator(std::string name) {
  return table(std::move(name), TableKind::PerFile,
               {text("ﾀｲﾄﾙ"), i2("事業年度"), i4("SeqNo"), text("項目"), r8("金額")});
}

// "税務": the old, unused tax-tips table with (勘所nLbl, 勘所nyen) pairs.
TableDef oldTaxTips() {
  TableDef t = table("税務", TableKind::PerFile,
                     {text("ﾀｲﾄﾙ"), i2("事業年度"), i4("SeqNo"), i2("LockFlag"),
                      text("データコメント"), text("データラベル"), text("備考")});
  for (int n = 1; n <= 12; ++n) {
    t.columns.push_back(text("勘所" + std::to_string(n) + "Lbl"));
    t.columns.push_back(r8("勘所" + std::to_string(n) + "yen"));
  }
  return t;
}

// Banded score tables: a score per [min, max) band, highest band first.
TableDef bandTable(std::string name) {
  return table(std::move(name), TableKind::Score,
               {r8("点数"), r8("min（以上）"), r8("max（未満）")});
}

// W2 and W4: one row per completed-works band, then a (min, max) pair of the
// rated quantity for each score, highest score first.
TableDef salesBandTable(std::string name, std::initializer_list<int> scores) {
  TableDef t =
      table(std::move(name), TableKind::Score, {r8("完工高（以上）"), r8("完工高（未満）")});
  for (int s : scores) {
    t.columns.push_back(r8(std::to_string(s) + "(min)"));
    t.columns.push_back(r8(std::to_string(s) + "(max)"));
  }
  return t;
}

}  // namespace

const std::vector<TableDef>& perFileTableDefs() {
  static const std::vector<TableDef> defs = [] {
    std::vector<TableDef> v{
        table("version", TableKind::PerFile, {text("Version")}),
        table("技術職員名簿", TableKind::PerFile,
              {i4("No"), text("氏名"), text("フリガナ"), text("生年月日"), text("資格コード"),
               text("工種コード"), text("備考")}),
        table("業種別技術職員コード表", TableKind::PerFile,
              {text("資格コード"), text("資格名"), text("区分")}),
        table("工種コード", TableKind::PerFile, {text("工種コード"), text("工種名"), text("略称")}),
        // Also read from the source database for the permit authorities.
        table("大臣・知事コード", TableKind::PerFile, {text("大臣知事名"), text("コードNO")}),
    };
    for (const char* name :
         {"税務Navi_MAIN", "税務Navi_決算対策", "税務Navi_加算項目", "税務Navi_減算項目",
          "税務Navi_法人税", "税務Navi_特別控除法人税", "税務Navi_特別控除道府県民税",
          // 市"長"村: the stored name, not a typo to fix.
          "税務Navi_特別控除市長村民税", "税務Navi_道府県民税", "税務Navi_市町村民税",
          "税務Navi_欠損金", "税務Navi_災害損金"})
      v.push_back(taxNavigator(name));
    v.push_back(oldTaxTips());
    return v;
  }();
  return defs;
}

const std::vector<TableDef>& referenceTableDefs() {
  static const std::vector<TableDef> defs{
      table("税務の勘どころ", TableKind::Reference, {text("項目"), r8("計上費用")}),
      table("仕訳ｻﾝﾌﾟﾙ", TableKind::Reference,
            {text("分類"), text("ﾀｲﾄﾙ"), text("借方科目"), text("貸方科目"), text("ｺﾒﾝﾄ")}),
      table("北海道知事コード", TableKind::Reference,
            {text("支庁名"), text("県コード"), text("支庁コード")}),
  };
  return defs;
}

const std::vector<TableDef>& scoreTableDefs() {
  static const std::vector<TableDef> defs{
      bandTable("X1"),
      table("X2", TableKind::Score, {r8("点数"), r8("X2")}),
      bandTable("X2-1"),
      bandTable("X2-2"),
      bandTable("Z"),
      table("W", TableKind::Score, {r8("点数"), r8("W0")}),
      table("W1", TableKind::Score, {text("審査項目"), r8("有"), r8("無")}),
      salesBandTable("W2", {30, 25, 20, 15, 10, 5, 0}),
      // W3 holds years in business; the year count stands in "max（未満）".
      bandTable("W3"),
      salesBandTable("W4", {10, 8, 6, 4, 2, 0}),
  };
  return defs;
}

}  // namespace qn::store
