#include "reports/sheets/analysis_sheet_rows.h"

namespace qn::reports {

namespace {

// Section heads and totals in the bold gothic face, items in mincho.
constexpr RowStyle head(bool rule = false) {
  return {RowKind::Head, Face::Gothic, true, rule};
}
constexpr RowStyle item(bool rule = false) {
  return {RowKind::Item, Face::Mincho, false, rule};
}
constexpr RowStyle indented(bool rule = false) {
  return {RowKind::Indented, Face::Mincho, false, rule};
}
constexpr RowStyle total() {
  return {RowKind::Total, Face::Gothic, true, true};
}
// An empty row (no label, no figures).
constexpr RowStyle blank(bool rule = false) {
  return {RowKind::Item, Face::Mincho, false, rule};
}

constexpr bool kRule = true;

}  // namespace

RowStyles assetRowStyles() {
  return {
      head(),        // （資産の部）
      head(),        // 流動資産
      item(),        // 現金預金
      item(),        // 受取手形
      item(),        // 完成工事未収入金
      item(),        // 売掛金
      item(),        // 有価証券
      item(),        // 未成工事支出金
      item(),        // 短期貸付金
      item(),        // その他流動資産
      item(),        // 貸倒引当金
      total(),       // 流動資産合計
      head(kRule),   // 固定資産
      item(),        // 有形固定資産
      indented(),    // （うち土地）
      item(),        // 無形固定資産
      item(),        // 投資有価証券
      item(),        // 長期貸付金
      item(),        // 保険積立金
      item(),        // その他固定資産
      indented(),    // 貸倒引当金(固定資産)
      total(),       // 固定資産合計
      total(),       // 繰延資産合計
      blank(kRule),  // five empty rows
      blank(),       //
      blank(),       //
      blank(),       //
      blank(),       //
      total(),       // 資産合計
  };
}

RowStyles liabilityRowStyles() {
  return {
      head(),       // （負債の部）
      head(),       // 流動負債
      item(),       // 支払手形
      item(),       // 工事未払金
      item(),       // 買掛金
      item(),       // 短期借入金
      item(),       // 未払金
      item(),       // 未払法人税等
      item(),       // 未成工事受入金
      item(),       // 引当金
      item(),       // その他流動負債
      total(),      // 流動負債合計
      head(kRule),  // 固定負債
      item(),       // 長期借入金
      item(),       // 社債
      item(),       // 引当金
      item(),       // その他固定負債
      total(),      // 固定負債合計
      total(),      // 負債合計
      head(kRule),  // （資本の部）
      item(),       // 資本金
      item(),       // 資本準備金
      item(),       // 利益準備金
      item(),       // 任意積立金
      item(),       // 当期未処分利益
      item(),       // 評価差額金
      item(),       // 自己株式
      total(),      // 資本合計
      total(),      // 負債・資本合計
  };
}

RowStyles profitAndLossRowStyles() {
  return {
      head(),           // 売上高
      item(),           // 完成工事高
      item(),           // 兼業売上高
      total(),          // 売上高計
      head(kRule),      // 売上原価
      item(),           // 材料費
      item(),           // 労務費
      indented(),       // （うち労務外注費）
      item(),           // 外注費
      item(),           // 経費
      item(),           // 兼業売上原価
      total(),          // 売上原価計
      total(),          // 売上総利益
      indented(kRule),  // 販売費及び一般管理費
      total(),          // 営業利益
      head(kRule),      // 営業外損益
      item(),           // 受取利息配当金
      item(),           // その他営業外収益
      item(),           // 支払利息割引料
      item(),           // その他営業外費用
      total(),          // 経常利益
      item(kRule),      // 特別利益
      item(),           // 特別損失
      total(),          // 税引前当期利益
      indented(kRule),  // 法人税､住民税及び事業税
      item(),           // 法人税等調整額
      total(),          // 当期利益
      item(kRule),      // 前期繰越利益
      item(),           // 調整額
      total(),          // 当期未処分利益
  };
}

RowStyles appropriationRowStyles() {
  return {
      item(),       // 当期未処分利益
      item(kRule),  // 配当金
      item(),       // 役員賞与
      item(),       // 利益準備金積立額
      item(),       // 任意積立金積立額
      item(),       // 積立金取崩額
      total(),      // 次期繰越利益
  };
}

RowStyles noteRowStyles() {
  return {
      item(),       // 兼業商品仕入高
      item(),       // 兼業材料費
      item(),       // 兼業外注加工費
      item(kRule),  // 当期減価償却実施額
      item(),       // 引当金増減額
      item(),       // 受取手形割引高
      item(),       // 役員報酬
      item(),       // 交際費
      item(kRule),  // 社長借入金等
      indented(),   // 特別償却準備金積立額
      indented(),   // 特別償却準備金取崩額
  };
}

}  // namespace qn::reports
