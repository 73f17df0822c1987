// The table layouts are checked against a second, independent transcription
// of every column list: a slip in either one shows up here as a named column
// at a named position.
#include "store/schema.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/record_io.h"
#include "store/records.h"

namespace qn::store {
namespace {

// Short aliases keep the layout tables compact.
constexpr ColType T = ColType::Text;
constexpr ColType I2 = ColType::I2;
constexpr ColType I4 = ColType::I4;
constexpr ColType R8 = ColType::R8;

// One expected column: the exact name and storage type, compared in order against the schema.
struct Col {
  std::string name;
  ColType type;
};
using Layout = std::vector<Col>;

// each gives one type to a run of names, and cat joins runs in order. For example, cat({kIdent,
// each(T, {"備考"})}) has seven columns: the six identity columns, then 備考 at position 6.
Layout each(ColType type, std::initializer_list<const char*> names) {
  Layout out;
  for (const char* n : names) out.push_back({n, type});
  return out;
}

Layout cat(std::initializer_list<Layout> parts) {
  Layout out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Turns a type into a string so that a mismatch prints a readable name; "?" covers any value
// outside the four cases.
const char* typeName(ColType t) {
  switch (t) {
    case ColType::Text:
      return "text";
    case ColType::I2:
      return "I2";
    case ColType::I4:
      return "I4";
    case ColType::R8:
      return "R8";
  }
  return "?";
}

// --- The expected layouts --------------------------------------------------

// clang-format off
const Layout kIdent = {{"ﾀｲﾄﾙ", T},   {"事業年度", I2},     {"SeqNo", I4},
                       {"LockFlag", I2}, {"データコメント", T}, {"データラベル", T}};

// The 32 work types in their fixed order. The permit, completed-works and staff layouts take their
// column order from this list, and the catalogue test compares it with kWorkTypeColumnNames.
const std::vector<const char*> kWorkTypes = {
    "土木一式", "プレストレストコンクリート", "建築一式", "大工", "左官", "とび・土工・コンクリート",
    "法面処理", "石", "屋根", "電気", "管", "タイル・れんが・ブロック",
    "鋼構造物", "鋼橋上部", "鉄筋", "ほ装", "しゅんせつ", "板金",
    "ガラス", "塗装", "防水", "内装仕上", "機械器具設置", "熱絶縁",
    "電気通信", "造園", "さく井", "建具", "水道施設", "消防施設",
    "清掃施設", "その他"};

// 57 columns: six identity, 備考 at 6, then runs of dates, names, permit fields, two I4 equity
// amounts, I2 counts, 市区町村ｺｰﾄﾞ and four spare I2 columns.
Layout companyLayout() {
  return cat({kIdent, each(T, {"備考"}),
              each(I2, {"期初年", "期初月", "更新月", "期末年", "期末月", "更新日"}),
              each(T, {"会社名", "（フリガナ）", "郵便番号", "住所1", "住所2", "住所3", "申請者名"}),
              each(I2, {"審査基準年", "審査基準月", "審査基準日", "決算月数"}),
              each(T, {"法人または個人の区分", "電話番号", "大臣知事コードA"}),
              each(I2, {"大臣区分A", "知事区分A", "特殊区分A", "一般区分A"}),
              each(T, {"許可番号A", "取得年度A", "大臣知事コードB"}),
              each(I2, {"大臣区分B", "知事区分B", "特殊区分B", "一般区分B"}),
              each(T, {"取得年度B", "許可番号B", "自己資本額区分"}),
              each(I4, {"基準決算の自己資本額", "前期決算の自己資本額"}),
              each(I2, {"技術職員数", "建設業に従事する職員の数A", "建設業に従事する職員の数B",
                        "営業年度", "激変緩和完工高", "激変緩和自己資本額", "激変緩和職員数",
                        "完工高損益計算書連動", "税損益計算書連動"}),
              each(T, {"市区町村ｺｰﾄﾞ"}), each(I2, {"予備2", "予備3", "予備4", "予備5"})});
}

// Unlike kIdent, LockFlag comes last among the identity columns here. Each work type then adds an
// 申請 column and a 許可 column in turn: 土木一式申請 at 6 and 土木一式許可 at 7, 70 columns in all.
Layout permitLayout() {
  Layout l = {{"ﾀｲﾄﾙ", T},          {"事業年度", I2},     {"SeqNo", I4},
              {"データコメント", T}, {"データラベル", T}, {"LockFlag", I2}};
  for (const char* w : kWorkTypes) {
    l.push_back({std::string(w) + "申請", I2});
    l.push_back({std::string(w) + "許可", I2});
  }
  return l;
}

// One R8 amount per work type, named exactly as the work type, at positions 6 through 37.
Layout completedWorksLayout() {
  Layout l = kIdent;
  for (const char* w : kWorkTypes) l.push_back({w, R8});
  return l;
}

// Three I2 counts per work type, in the order 1級, 2級, その他. They are listed literally because the
// names do not follow the work-type list: PC stands for プレストレストコンクリート, most names add 工事, the last
// third is その他3級, and the とび 2級 column uses halfwidth dots, which NamesMatchExactly also pins.
Layout staffLayout() {
  return cat({kIdent, each(I2, {
    "土木一式工事1級", "土木一式工事2級", "土木一式工事その他",
    "PC工事1級", "PC工事2級", "PC工事その他",
    "建築一式工事1級", "建築一式工事2級", "建築一式工事その他",
    "大工工事1級", "大工工事2級", "大工工事その他",
    "左官工事1級", "左官工事2級", "左官工事その他",
    "とび・土工・コンクリート1級", "とび･土工･コンクリート2級", "とび・土工・コンクリートその他",
    "法面処理工事1級", "法面処理工事2級", "法面処理工事その他",
    "石工事1級", "石工事2級", "石工事その他",
    "屋根工事1級", "屋根工事2級", "屋根工事その他",
    "電気工事1級", "電気工事2級", "電気工事その他",
    "管工事1級", "管工事2級", "管工事その他",
    "タイル・れんが・ブロック工事1級", "タイル・れんが・ブロック工事2級", "タイル・れんが・ブロック工事その他",
    "鋼構造物工事1級", "鋼構造物工事2級", "鋼構造物工事その他",
    "鋼橋上部工事1級", "鋼橋上部工事2級", "鋼橋上部工事その他",
    "鉄筋工事1級", "鉄筋工事2級", "鉄筋工事その他",
    "ほ装工事1級", "ほ装工事2級", "ほ装工事その他",
    "しゅんせつ工事1級", "しゅんせつ工事2級", "しゅんせつ工事その他",
    "板金工事1級", "板金工事2級", "板金工事その他",
    "ガラス工事1級", "ガラス工事2級", "ガラス工事その他",
    "塗装工事1級", "塗装工事2級", "塗装工事その他",
    "防水工事1級", "防水工事2級", "防水工事その他",
    "内装仕上工事1級", "内装仕上工事2級", "内装仕上工事その他",
    "機械器具設置工事1級", "機械器具設置工事2級", "機械器具設置工事その他",
    "熱絶縁工事1級", "熱絶縁工事2級", "熱絶縁工事その他",
    "電気通信工事1級", "電気通信工事2級", "電気通信工事その他",
    "造園工事1級", "造園工事2級", "造園工事その他",
    "さく井工事1級", "さく井工事2級", "さく井工事その他",
    "建具工事1級", "建具工事2級", "建具工事その他",
    "水道施設工事1級", "水道施設工事2級", "水道施設工事その他",
    "消防施設工事1級", "消防施設工事2級", "消防施設工事その他",
    "清掃施設工事1級", "清掃施設工事2級", "清掃施設工事その他",
    "その他1級", "その他2級", "その他3級"})});
}

// 11 text answers, then three R8 clerk counts: 20 columns.
Layout socialLayout() {
  return cat({kIdent,
              each(T, {"雇用保険加入の有無", "健康保険及び厚生年金加入の有無", "賃金不払の件数",
                       "建設業退職金共済制度加入の有無", "退職一時金制度導入の有無",
                       "企業年金制度導入の有無", "法定労働災害補償制度加入の有無",
                       "前年業務災害による死亡者の数", "前年業務災害による負傷者の数",
                       "前々年業務災害による死亡者の数", "前々年業務災害による負傷者の数"}),
              each(R8, {"1級建設業経理事務士の数", "2級建設業経理事務士の数",
                        "3級建設業経理事務士の数"})});
}

// 備考, then 49 R8 amounts: 56 columns.
Layout plLayout() {
  return cat({kIdent, each(T, {"備考"}), each(R8, {
    "仕訳税", "完成工事高", "兼業売上高", "売上高計", "材料費", "労務費",
    "(うち労務外注費)", "外注費", "経費", "兼業売上原価", "売上原価計", "完成工事総利益",
    "売上総利益合計", "販売費及び一般管理費", "営業利益", "受取利息配当金", "その他の営業外収益", "支払利息割引料",
    "その他の営業外費用", "経常利益", "特別利益", "特別損失", "税引前当期利益", "法人税､住民税及び事業税",
    "法人税等調整額", "当期利益", "前期繰越利益", "調整額", "中間配当額", "当期未処分利益",
    "配当金", "役員賞与", "利益準備金積立額", "任意積立金積立額", "積立金取崩額", "中間配当に伴う利益準備金",
    "次期繰越利益", "兼業商品仕入高", "兼業外注加工費", "兼業材料費", "当期減価償却", "引当金増加額",
    "受取手形割引高", "役員報酬", "交際費", "社長借入金等", "特別償却準備金積立額", "特別償却準備金取崩額",
    "特別償却準備金"})});
}

// 54 R8 amounts, then the I2 Version, then 評価差額金 last: 62 columns.
Layout bsLayout() {
  return cat({kIdent, each(R8, {
    "現貯金", "受取手形", "完成工事未収入金", "売掛金", "有価証券", "未完工事支出金",
    "その他流動資産", "貸倒引当金", "流動資産合計", "有形固定資産", "土地", "有形固定資産計",
    "無形固定資産", "投資有価証券", "長期貸付金", "保険積立金", "引当金(固定資産)", "その他固定資産",
    "固定資産合計", "繰延資産合計", "資産合計", "支払手形", "工事未払金", "買掛金",
    "未払金", "未払法人税等", "短期借入金", "未完工事受入金", "引当金1", "その他流動負債",
    "流動負債合計", "長期借入金", "債務免除益", "社債", "引当金2", "その他固定負債",
    "固定負債合計", "負債合計", "資本金", "法定準備金", "資本準備金", "資本剰余金",
    "任意積立金", "当期末処分利益", "そのた差額", "自己株式", "資本合計", "負債・資本合計",
    "利益準備金", "短期貸付金", "仕訳_その他流動負債", "仕訳_未払法人税", "連動_未払法人税", "連動_流動資産"}),
    each(I2, {"Version"}), each(R8, {"評価差額金"})});
}

// Identity, 備考, 種別, 選択: the fixed head (positions 0–8) of the tax tables.
const Layout kTaxHead = cat({kIdent, each(T, {"備考", "種別"}), each(I4, {"選択"})});

// The nine kTaxHead columns, then 28 amounts: 37 columns.
Layout taxMainLayout() {
  return cat({kTaxHead, each(R8, {
    "税引前当期利益", "加算金額計", "減算金額計", "欠損金", "法人税額", "留保金額",
    "留保金税額", "使途不明金税額", "重加算法人税", "法人税明細計", "道府県法人税割", "道府県事業税",
    "道府県均等割", "利子割税額", "道府県使途不明", "道府県税重加算", "市町村法人税割", "市町村均等割",
    "市町村使途不明", "市町村重加算税", "法人住民税明細計", "法人税控除計", "住民税控除計", "最終法人税額",
    "最終法人事業税額", "最終法人住民税額", "最終合計税額", "最終税額実行税率"})});
}

// Ten label/amount pairs follow the head. Label k sits at 9 + 2(k−1) and its amount at 10 +
// 2(k−1), so item 10's amount is at 28, the last of 29 columns.
Layout taxItemsLayout() {
  return cat({kTaxHead,
              {{"項目1", T}, {"金額1", R8}, {"項目2", T}, {"金額2", R8}, {"項目3", T}, {"金額3", R8},
               {"項目4", T}, {"金額4", R8}, {"項目5", T}, {"金額5", R8}, {"項目6", T}, {"金額6", R8},
               {"項目7", T}, {"金額7", R8}, {"項目8", T}, {"金額8", R8}, {"項目9", T}, {"金額9", R8},
               {"項目10", T}, {"金額10", R8}}});
}

// Twelve amounts at positions 9 through 20: 21 columns.
Layout taxTipsLayout() {
  return cat({kTaxHead, each(R8, {"勘所1", "勘所2", "勘所3", "勘所4", "勘所5", "勘所6", "勘所7",
                                  "勘所8", "勘所9", "勘所10", "勘所11", "勘所12"})});
}

// Eight R8 scores after the head: 17 columns.
Layout summaryLayout() {
  return cat({kTaxHead, each(R8, {"収益性", "流動性", "安定性", "健全性", "自己資本", "資本金",
                                  "売上高", "経常利益"})});
}

// The first ten columns shared by both journal tables. There is no LockFlag or データコメント, and the
// two amounts are text columns.
const Layout kJournalHead = {
    {"ﾀｲﾄﾙ", T},    {"事業年度", I2}, {"SeqNo", I4},    {"データラベル", T}, {"伝票番号", I4},
    {"行番号", I4}, {"借方科目", T},  {"借方金額", T}, {"貸方科目", T},     {"貸方金額", T}};

// 仕訳_2 adds 摘要 and 備考 before the two flags, for 14 columns.
Layout journalLayout() {
  return cat({kJournalHead, each(T, {"摘要", "備考", "借処理フラグ", "貸処理フラグ"})});
}

// The older 仕訳入力 has only the two flags after the head, for 12 columns.
Layout oldJournalLayout() {
  return cat({kJournalHead, each(T, {"借処理フラグ", "貸処理フラグ"})});
}

// Five columns shared by the per-file 税務Navi tables, with no LockFlag or データラベル.
Layout taxNavigatorLayout() {
  return {{"ﾀｲﾄﾙ", T}, {"事業年度", I2}, {"SeqNo", I4}, {"項目", T}, {"金額", R8}};
}

// 勘所nLbl text and 勘所nyen amount pairs after the identity columns and 備考: 7 + 24 = 31 columns.
Layout oldTaxTipsLayout() {
  Layout l = cat({kIdent, each(T, {"備考"})});
  for (int n = 1; n <= 12; ++n) {
    l.push_back({"勘所" + std::to_string(n) + "Lbl", T});
    l.push_back({"勘所" + std::to_string(n) + "yen", R8});
  }
  return l;
}

// A three-column band layout shared by X1, X2-1, X2-2, Z and W3.
const Layout kBand = each(R8, {"点数", "min（以上）", "max（未満）"});

// columnCount is kept apart from columns so that a name dropped from both lists still shows as a
// count mismatch.
struct TableCase {
  const char* name;
  TableKind kind;
  std::size_t columnCount;  // as the table's description counts it
  Layout columns;
};

// Every table, in the order allTables() must give.
const std::vector<TableCase>& tableCases() {
  // Built once, on first call. The cases are grouped by kind (data-set, per-file, reference, then
  // score tables), and allTables() must give them in exactly this order.
  static const std::vector<TableCase> cases = {
      {"企業情報", TableKind::DataSet, 57, companyLayout()},
      {"申請許可", TableKind::DataSet, 6 + 64, permitLayout()},
      {"完工高", TableKind::DataSet, 6 + 32, completedWorksLayout()},
      {"技術職員", TableKind::DataSet, 6 + 3 * 32, staffLayout()},
      {"社会性等", TableKind::DataSet, 6 + 11 + 3, socialLayout()},
      {"損益計算書", TableKind::DataSet, 6 + 1 + 49, plLayout()},
      {"貸借対照表", TableKind::DataSet, 6 + 54 + 2, bsLayout()},
      {"税務2_MAIN", TableKind::DataSet, 9 + 28, taxMainLayout()},
      {"税務2_加算項目", TableKind::DataSet, 9 + 20, taxItemsLayout()},
      {"税務2_減算項目", TableKind::DataSet, 9 + 20, taxItemsLayout()},
      {"税務2_特控除法人税", TableKind::DataSet, 9 + 20, taxItemsLayout()},
      {"税務2_特控除住民税", TableKind::DataSet, 9 + 20, taxItemsLayout()},
      {"税務2_勘どころ", TableKind::DataSet, 21, taxTipsLayout()},
      {"samary", TableKind::DataSet, 9 + 8, summaryLayout()},
      {"仕訳_2", TableKind::DataSet, 14, journalLayout()},
      {"仕訳入力", TableKind::DataSet, 12, oldJournalLayout()},

      {"version", TableKind::PerFile, 1, each(T, {"Version"})},
      {"技術職員名簿", TableKind::PerFile, 7,
       cat({each(I4, {"No"}),
            each(T, {"氏名", "フリガナ", "生年月日", "資格コード", "工種コード", "備考"})})},
      {"業種別技術職員コード表", TableKind::PerFile, 3, each(T, {"資格コード", "資格名", "区分"})},
      {"工種コード", TableKind::PerFile, 3, each(T, {"工種コード", "工種名", "略称"})},
      {"大臣・知事コード", TableKind::PerFile, 2, each(T, {"大臣知事名", "コードNO"})},
      {"税務Navi_MAIN", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_決算対策", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_加算項目", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_減算項目", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_法人税", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_特別控除法人税", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_特別控除道府県民税", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_特別控除市長村民税", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_道府県民税", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_市町村民税", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_欠損金", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務Navi_災害損金", TableKind::PerFile, 5, taxNavigatorLayout()},
      {"税務", TableKind::PerFile, 7 + 24, oldTaxTipsLayout()},

      {"税務の勘どころ", TableKind::Reference, 2, {{"項目", T}, {"計上費用", R8}}},
      {"仕訳ｻﾝﾌﾟﾙ", TableKind::Reference, 5,
       each(T, {"分類", "ﾀｲﾄﾙ", "借方科目", "貸方科目", "ｺﾒﾝﾄ"})},
      {"北海道知事コード", TableKind::Reference, 3, each(T, {"支庁名", "県コード", "支庁コード"})},

      {"X1", TableKind::Score, 3, kBand},
      {"X2", TableKind::Score, 2, each(R8, {"点数", "X2"})},
      {"X2-1", TableKind::Score, 3, kBand},
      {"X2-2", TableKind::Score, 3, kBand},
      {"Z", TableKind::Score, 3, kBand},
      {"W", TableKind::Score, 2, each(R8, {"点数", "W0"})},
      {"W1", TableKind::Score, 3, cat({each(T, {"審査項目"}), each(R8, {"有", "無"})})},
      {"W2", TableKind::Score, 2 + 14,
       each(R8, {"完工高（以上）", "完工高（未満）", "30(min)", "30(max)", "25(min)", "25(max)",
                 "20(min)", "20(max)", "15(min)", "15(max)", "10(min)", "10(max)", "5(min)",
                 "5(max)", "0(min)", "0(max)"})},
      {"W3", TableKind::Score, 3, kBand},
      {"W4", TableKind::Score, 2 + 12,
       each(R8, {"完工高（以上）", "完工高（未満）", "10(min)", "10(max)", "8(min)", "8(max)",
                 "6(min)", "6(max)", "4(min)", "4(max)", "2(min)", "2(max)", "0(min)",
                 "0(max)"})},
  };
  return cases;
}
// clang-format on

// --- Catalogue -------------------------------------------------------------

TEST(TableCatalogue, ListsEveryTableOnceInTheFixedOrder) {
  const auto& cases = tableCases();
  const auto& tables = allTables();
  // Equal sizes plus matching names at each index prove that every table is listed once and none
  // is extra.
  ASSERT_EQ(tables.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(tables[i]->name, cases[i].name) << "at " << i;
    EXPECT_EQ(tables[i]->kind, cases[i].kind) << cases[i].name;
    // A duplicate name would make the lookup find an earlier table.
    EXPECT_EQ(findTable(cases[i].name), tables[i]) << cases[i].name;
  }
}

// How deleting a simulation or a year and relabelling a simulation treat
// each per-data-set table, transcribed apart from the schemas: a table
// left out of a step would keep a deleted simulation's rows.
TEST(TableCatalogue, DataSetTablesCarryTheirRowRules) {
  struct Rules {
    const char* name;
    int deletionStep;
    Relabel relabel;
  };
  // clang-format off
  const Rules expected[] = {
      {"企業情報", 2, Relabel::FirstRow},       {"申請許可", 4, Relabel::FirstRow},
      {"完工高", 5, Relabel::EveryRow},         {"技術職員", 4, Relabel::FirstRow},
      {"社会性等", 3, Relabel::FirstRow},       {"損益計算書", 6, Relabel::EveryRow},
      {"貸借対照表", 7, Relabel::EveryRow},     {"税務2_MAIN", 8, Relabel::FirstRow},
      {"税務2_加算項目", 8, Relabel::FirstRow}, {"税務2_減算項目", 8, Relabel::FirstRow},
      {"税務2_特控除法人税", 8, Relabel::FirstRow}, {"税務2_特控除住民税", 8, Relabel::FirstRow},
      {"税務2_勘どころ", 8, Relabel::None},     {"samary", 8, Relabel::None},
      {"仕訳_2", 1, Relabel::EveryRow}};
  // clang-format on
  const auto tables = dataSetTables();
  // dataSetTables() yields these 15 tables with 仕訳_2 last, so the legacy 仕訳入力 is not among them
  // and is checked separately below. deletionStep values repeat: all seven tax and summary tables
  // share step 8.
  ASSERT_EQ(tables.size(), std::size(expected));
  for (std::size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(tables[i]->name, expected[i].name);
    EXPECT_FALSE(tables[i]->rows.legacy);
    EXPECT_EQ(tables[i]->rows.deletionStep, expected[i].deletionStep);
    EXPECT_EQ(tables[i]->rows.relabel, expected[i].relabel);
  }
  // 仕訳入力 is still found by name even though it is left out of the data-set list.
  const TableDef* old = findTable("仕訳入力");
  ASSERT_NE(old, nullptr);
  EXPECT_TRUE(old->rows.legacy);
}

// Every table is checked by name, by type and by position.
TEST(TableCatalogue, EveryColumnNameAndTypeInOrder) {
  for (const auto& c : tableCases()) {
    SCOPED_TRACE(c.name);
    const TableDef* t = findTable(c.name);
    ASSERT_NE(t, nullptr);
    // The count is checked against the description, not the expectation
    // list, so a name dropped from both would still show.
    EXPECT_EQ(c.columns.size(), c.columnCount) << "expectation list";
    // ASSERT stops before the indexed loop, so a schema shorter than expected cannot be read past
    // its end.
    ASSERT_EQ(t->columns.size(), c.columnCount);
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      EXPECT_EQ(t->columns[i].name, c.columns[i].name) << "column " << i;
      // Types are compared as strings, so a failure prints the type name rather than the enum
      // value.
      EXPECT_EQ(typeName(t->columns[i].type), std::string(typeName(c.columns[i].type)))
          << "column " << i << " " << c.columns[i].name;
    }
  }
}

TEST(TableCatalogue, RecordSchemasAreTheListedDefinitions) {
  // Each record schema's def must be the very TableDef the catalogue holds, compared by address,
  // so the two cannot drift apart.
  const std::map<std::string, const TableDef*> defs = {
      {"企業情報", &companySchema().def},
      {"申請許可", &permitSchema().def},
      {"完工高", &completedWorksSchema().def},
      {"技術職員", &staffSchema().def},
      {"社会性等", &socialSchema().def},
      {"損益計算書", &plSchema().def},
      {"貸借対照表", &bsSchema().def},
      {"税務2_MAIN", &taxMainSchema().def},
      {"税務2_加算項目", &taxItemsSchema("税務2_加算項目").def},
      {"税務2_減算項目", &taxItemsSchema("税務2_減算項目").def},
      {"税務2_特控除法人税", &taxItemsSchema("税務2_特控除法人税").def},
      {"税務2_特控除住民税", &taxItemsSchema("税務2_特控除住民税").def},
      {"税務2_勘どころ", &taxTipsSchema().def},
      {"samary", &summarySchema().def},
      {"仕訳_2", &journalSchema().def},
      {"仕訳入力", &oldJournalSchema().def},
  };
  for (const auto& [name, def] : defs) EXPECT_EQ(findTable(name), def) << name;
  // taxItemsSchema accepts only the four item tables. The main and tips tables share kTaxHead but
  // not the item layout, so asking for them throws invalid_argument.
  EXPECT_THROW(taxItemsSchema("税務2_MAIN"), std::invalid_argument);
  EXPECT_THROW(taxItemsSchema("税務2_勘どころ"), std::invalid_argument);
}

// Names are compared exactly: a look-alike with other dots, parentheses,
// kana width, case or a neighbouring kanji is a different name.
TEST(TableCatalogue, NamesMatchExactly) {
  struct Case {
    const char* table;
    const char* column;  // nullptr: a table lookup only
    bool found;
  };
  // Each look-alike differs from a real name by one detail: case, a trailing space, kana width,
  // fullwidth or halfwidth punctuation, 未 against 末, or one neighbouring character.
  const Case cases[] = {
      {"x1", nullptr, false},
      {"Samary", nullptr, false},
      {"仕訳サンプル", nullptr, false},
      {"税務Navi_特別控除市町村民税", nullptr, false},
      {"大臣･知事コード", nullptr, false},
      {"企業情報 ", nullptr, false},
      {"企業情報", "（フリガナ）", true},
      {"企業情報", "(フリガナ)", false},
      {"企業情報", "フリガナ", false},
      {"企業情報", "市区町村コード", false},
      {"技術職員", "とび･土工･コンクリート2級", true},
      {"技術職員", "とび・土工・コンクリート2級", false},
      {"技術職員", "とび･土工･コンクリート1級", false},
      {"技術職員", "その他その他", false},
      {"損益計算書", "法人税､住民税及び事業税", true},
      {"損益計算書", "法人税、住民税及び事業税", false},
      {"損益計算書", "うち労務外注費", false},
      {"損益計算書", "当期未処分利益", true},
      {"貸借対照表", "当期末処分利益", true},
      {"貸借対照表", "当期未処分利益", false},
      {"貸借対照表", "引当金（固定資産）", false},
      {"貸借対照表", "負債･資本合計", false},
      {"X1", "min(以上)", false},
      {"W2", "30（min）", false},
  };
  for (const auto& c : cases) {
    const TableDef* t = findTable(c.table);
    if (!c.column) {
      EXPECT_EQ(t != nullptr, c.found) << c.table;
      continue;
    }
    ASSERT_NE(t, nullptr) << c.table;
    // indexOf returns a negative value for a column the table lacks.
    EXPECT_EQ(t->indexOf(c.column) >= 0, c.found) << c.table << " / " << c.column;
  }
}

// Only these columns differ from ReadWrite; everything else is both read and
// written.
TEST(TableCatalogue, ReadOnlyAndKeptColumns) {
  using Uses = std::map<std::string, ColumnUse>;
  // The complete list of exceptions; any table not named here must have only ReadWrite columns.
  const std::map<std::string, Uses> special = {
      {"企業情報",
       {{"取得年度A", ColumnUse::ReadOnly},
        {"自己資本額区分", ColumnUse::ReadOnly},
        {"市区町村ｺｰﾄﾞ", ColumnUse::ReadOnly}}},
      {"貸借対照表", {{"評価差額金", ColumnUse::Kept}}},
      {"samary",
       {{"備考", ColumnUse::ReadOnly},
        {"種別", ColumnUse::ReadOnly},
        {"選択", ColumnUse::ReadOnly}}},
  };
  for (const TableDef* t : allTables()) {
    const auto s = special.find(t->name);
    // seen counts the listed exceptions actually met, so an exception naming a column the table
    // lacks fails the check below.
    std::size_t seen = 0;
    for (const auto& c : t->columns) {
      ColumnUse expected = ColumnUse::ReadWrite;
      if (s != special.end()) {
        if (auto u = s->second.find(c.name); u != s->second.end()) {
          expected = u->second;
          ++seen;
        }
      }
      EXPECT_EQ(c.use, expected) << t->name << " / " << c.name;
    }
    if (s != special.end()) {
      EXPECT_EQ(seen, s->second.size()) << t->name;
    }
  }
}

TEST(TableCatalogue, WorkTypeAndStaffNamesMatchTheColumns) {
  ASSERT_EQ(kWorkTypeColumnNames.size(), kWorkTypes.size());
  for (std::size_t i = 0; i < kWorkTypes.size(); ++i)
    EXPECT_EQ(kWorkTypeColumnNames[i], kWorkTypes[i]) << i;

  const auto& staff = staffSchema().def.columns;
  const StaffGrade grades[] = {StaffGrade::First, StaffGrade::Second, StaffGrade::Other};
  for (std::size_t i = 0; i < kWorkTypeCount; ++i) {
    // kStaffPrefixes[i] must begin the 1級 column of work type i, at 6 + 3i. For example, i = 3
    // gives column 15, 大工工事1級.
    EXPECT_EQ(staff[6 + 3 * i].name.rfind(std::string(kStaffPrefixes[i]), 0), 0u) << i;
    for (std::size_t g = 0; g < 3; ++g)
      EXPECT_EQ(staffColumnName(i, grades[g]), staff[6 + 3 * i + g].name) << i << "/" << g;
  }
}

// --- Row mapping -----------------------------------------------------------

const DataSetKey kKey{"ｼﾐｭﾚｰｼｮﾝ-002", 31, -2, 1, "101", "決算見込", "202"};

Value integer(std::int64_t v) {
  return Value(v);
}
Value text(std::string v) {
  return Value(std::move(v));
}

// The key members that the table stores; the rest come back empty.
DataSetKey storedKey(const TableDef& def, const DataSetKey& k) {
  // Clears the key members the table has no column for, since a round trip cannot bring them back;
  // LockFlag becomes 0.
  DataSetKey s = k;
  if (def.indexOf("LockFlag") < 0) s.LockFlag = 0;
  if (def.indexOf("データコメント") < 0) s.データコメント.clear();
  // The 備考 of a journal line is the line's own remark, not the key's.
  if (def.indexOf("備考") < 0 || def.name == "仕訳_2") s.備考.clear();
  return s;
}

// All column names in table order, which recordFromRow expects alongside a full row.
template <class R>
std::vector<std::string> fieldNames(const RecordSchema<R>& s) {
  std::vector<std::string> names;
  for (const auto& c : s.def.columns) names.push_back(c.name);
  return names;
}

// The identity columns hold the key members, whatever their order.
void expectKeyColumns(const TableDef& def, const Row& row) {
  const std::vector<std::pair<const char*, Value>> expected = {
      {"ﾀｲﾄﾙ", text("ｼﾐｭﾚｰｼｮﾝ-002")},  {"事業年度", integer(31)},
      {"SeqNo", integer(-2)},          {"LockFlag", integer(1)},
      {"データコメント", text("101")}, {"データラベル", text("決算見込")}};
  // Only columns the table has are checked, so a table without LockFlag or データコメント still has its
  // other identity columns verified.
  for (const auto& [name, value] : expected) {
    const int i = def.indexOf(name);
    if (i >= 0) {
      EXPECT_EQ(row[i], value) << def.name << " / " << name;
    }
  }
}

// The record under test holds 1, 2, 3, … in its members after the key, in
// member order; column `first` onwards must hold the same sequence in
// column order (as text in text columns), with null in Kept columns that no
// member backs. This ties each column to the member of the same name.
void expectSequence(const TableDef& def, const Row& row, std::size_t first) {
  // The counter advances only for columns that are not Kept. For 貸借対照表 with first = 6, 現貯金 holds
  // 1.0, the 54th amount holds 54.0, Version holds the integer 55, and 評価差額金 must be null without
  // using up a number.
  ASSERT_EQ(row.size(), def.columns.size()) << def.name;
  std::int64_t k = 1;
  for (std::size_t i = first; i < def.columns.size(); ++i) {
    const ColumnDef& c = def.columns[i];
    if (c.use == ColumnUse::Kept) {
      EXPECT_TRUE(isNull(row[i])) << def.name << " / " << c.name;
      continue;
    }
    // Each column's expected form follows its type: text "k", real k.0, or integer k.
    Value expected = c.type == ColType::Text ? text(std::to_string(k))
                     : c.type == ColType::R8 ? Value(static_cast<double>(k))
                                             : integer(k);
    EXPECT_EQ(row[i], expected) << def.name << " / " << c.name;
    ++k;
  }
}

// Record → row → record gives the record back (up to the key members the
// table lacks), and the row has the values in the right columns.
template <class R>
void expectRoundTrip(const RecordSchema<R>& s, const R& r, std::size_t first) {
  SCOPED_TRACE(s.def.name);
  const Row row = rowFromRecord(s, r);
  expectKeyColumns(s.def, row);
  expectSequence(s.def, row, first);
  R expected = r;
  // The round trip is expected to return the record with only the unstored key members cleared.
  expected.key = storedKey(s.def, r.key);
  EXPECT_TRUE(recordFromRow(s, fieldNames(s), row) == expected);
}

// The first argument is 7 where column 6 is 備考, which holds the key's seventh member "202", and 6
// where the data follows the identity columns directly.
TEST(RecordRows, ScalarRecordsMapEachMemberToItsColumn) {
  // Positional initialisation fills the members in declaration order, which
  // is the column order; a member bound to the wrong column, or one that no
  // column binds, shifts the sequence and fails.
  expectRoundTrip(
      companySchema(),
      CompanyRecord{kKey, 1,    2,  3,  4,  5,    6,    "7",  "8",  "9", "10", "11", "12",
                    "13", 14,   15, 16, 17, "18", "19", "20", 21,   22,  23,   24,   "25",
                    "26", "27", 28, 29, 30, 31,   "32", "33", "34", 35,  36,   37,   38,
                    39,   40,   41, 42, 43, 44,   45,   "46", 47,   48,  49,   50},
      7);
  expectRoundTrip(
      socialSchema(),
      SocialRecord{kKey, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", 12, 13, 14}, 6);
  expectRoundTrip(plSchema(),
                  PLRecord{kKey, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                           17,   18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                           34,   35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49},
                  7);
  // 55 values: 54 amounts, then 55 for Version; the Kept 評価差額金 has no member, so expectSequence
  // requires null there.
  expectRoundTrip(bsSchema(), BSRecord{kKey, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                       14,   15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                       28,   29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                                       42,   43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55},
                  6);
  expectRoundTrip(taxMainSchema(),
                  TaxMainRecord{kKey, "1", 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                16,   17,  18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
                  7);
  expectRoundTrip(summarySchema(), SummaryRecord{kKey, "1", 2, 3, 4, 5, 6, 7, 8, 9, 10}, 7);
  // The amounts 4 and 6 are written as the texts "4" and "6".
  expectRoundTrip(journalSchema(),
                  JournalLineRecord{kKey, 1, 2, "3", 4, "5", 6, "7", "8", "9", "10"}, 4);
  // Both journal sequences start at column 4, the first after データラベル. The old layout ends with
  // 借処理フラグ "7" and 貸処理フラグ "8".
  expectRoundTrip(oldJournalSchema(), OldJournalLineRecord{kKey, 1, 2, "3", 4, "5", 6, "7", "8"},
                  4);
}

TEST(RecordRows, WorkTypeArraysFollowTheWorkTypeOrder) {
  PermitRecord permit{kKey, {}, {}};
  CompletedWorksRecord works{kKey, {}};
  StaffRecord staff{kKey, {}, {}, {}};
  for (std::size_t i = 0; i < kWorkTypeCount; ++i) {
    const auto n = static_cast<std::int16_t>(i + 1);
    permit.申請[i] = n;
    permit.許可[i] = static_cast<std::int16_t>(100 + n);
    // Each amount is distinct and fractional, so a swapped or truncated amount would show.
    works.amounts[i] = 1000.5 + static_cast<double>(i);
    staff.一級[i] = n;
    staff.二級[i] = static_cast<std::int16_t>(100 + n);
    staff.その他[i] = static_cast<std::int16_t>(200 + n);
  }
  const Row p = rowFromRecord(permitSchema(), permit);
  const Row w = rowFromRecord(completedWorksSchema(), works);
  const Row s = rowFromRecord(staffSchema(), staff);
  for (std::size_t i = 0; i < kWorkTypeCount; ++i) {
    const auto n = static_cast<std::int64_t>(i + 1);
    // Permit 申請/許可 of work type i are at 6 + 2i and 7 + 2i; staff grades are at 6 + 3i through 8 +
    // 3i. For i = 31 that is permit 68 and 69, and staff 99 to 101, the last columns.
    EXPECT_EQ(p[6 + 2 * i], integer(n)) << kWorkTypes[i];
    EXPECT_EQ(p[7 + 2 * i], integer(100 + n)) << kWorkTypes[i];
    EXPECT_EQ(w[6 + i], Value(1000.5 + static_cast<double>(i))) << kWorkTypes[i];
    EXPECT_EQ(s[6 + 3 * i], integer(n)) << kWorkTypes[i];
    EXPECT_EQ(s[7 + 3 * i], integer(100 + n)) << kWorkTypes[i];
    EXPECT_EQ(s[8 + 3 * i], integer(200 + n)) << kWorkTypes[i];
  }
  expectKeyColumns(permitSchema().def, p);
  expectKeyColumns(completedWorksSchema().def, w);
  expectKeyColumns(staffSchema().def, s);
  // 完工高 and 技術職員 have no 備考 column.
  PermitRecord permitBack = recordFromRow(permitSchema(), fieldNames(permitSchema()), p);
  CompletedWorksRecord worksBack =
      recordFromRow(completedWorksSchema(), fieldNames(completedWorksSchema()), w);
  StaffRecord staffBack = recordFromRow(staffSchema(), fieldNames(staffSchema()), s);
  // The key's 備考 ("202") has no column in any of the three layouts, so the expected records drop
  // it before comparing.
  permit.key.備考.clear();
  works.key.備考.clear();
  staff.key.備考.clear();
  EXPECT_TRUE(permitBack == permit);
  EXPECT_TRUE(worksBack == works);
  EXPECT_TRUE(staffBack == staff);
}

// The tax item lists are read and written by position: item k's label at
// 9 + 2(k−1) and its amount at 10 + 2(k−1); 税務2_勘どころ's amounts at 9…20.
TEST(RecordRows, TaxColumnsSitAtTheirPositions) {
  // 種別 "自動" and 選択 7 go to columns 7 and 8, while row[6] holds the key's 備考.
  TaxItemsRecord items{kKey, "自動", 7, {}, {}};
  for (std::size_t k = 1; k <= kTaxItemCount; ++k) {
    items.labels[k - 1] = "交際費否認" + std::to_string(k);
    items.amounts[k - 1] = 10.25 * static_cast<double>(k);
  }
  // The same record is written through each of the four item schemas, which share one layout and
  // differ only in table name.
  for (auto table : kTaxItemTables) {
    SCOPED_TRACE(std::string(table));
    const auto& s = taxItemsSchema(table);
    const Row row = rowFromRecord(s, items);
    // 29 columns: the nine-column head plus ten label/amount pairs.
    ASSERT_EQ(row.size(), 29u);
    EXPECT_EQ(row[6], text("202"));
    EXPECT_EQ(row[7], text("自動"));
    EXPECT_EQ(row[8], integer(7));
    for (std::size_t k = 1; k <= kTaxItemCount; ++k) {
      EXPECT_EQ(row[9 + 2 * (k - 1)], text("交際費否認" + std::to_string(k))) << k;
      EXPECT_EQ(row[10 + 2 * (k - 1)], Value(10.25 * static_cast<double>(k))) << k;
    }
    expectKeyColumns(s.def, row);
    EXPECT_TRUE(recordFromRow(s, fieldNames(s), row) == items);
  }

  TaxTipsRecord tips{kKey, "手動", 3, {}};
  for (std::size_t k = 1; k <= kTaxTipCount; ++k)
    tips.amounts[k - 1] = 500.0 + static_cast<double>(k);
  const Row row = rowFromRecord(taxTipsSchema(), tips);
  // 21 columns: the head plus twelve amounts at 9 through 20.
  ASSERT_EQ(row.size(), 21u);
  EXPECT_EQ(row[7], text("手動"));
  EXPECT_EQ(row[8], integer(3));
  for (std::size_t k = 1; k <= kTaxTipCount; ++k)
    EXPECT_EQ(row[9 + (k - 1)], Value(500.0 + static_cast<double>(k))) << k;
  EXPECT_TRUE(recordFromRow(taxTipsSchema(), fieldNames(taxTipsSchema()), row) == tips);
}

// A save writes the ReadWrite columns only, in table order, with the values
// the full row holds.
TEST(RecordRows, SavesLeaveReadOnlyAndKeptColumnsOut) {
  struct Case {
    const char* table;
    std::function<std::vector<std::pair<std::string, Value>>()> written;
    std::function<Row()> row;
    std::set<std::string> left;
  };
  CompanyRecord company;
  company.key = kKey;
  company.取得年度A = "H12";
  company.自己資本額区分 = "1";
  company.会社名 = "山田建設株式会社";
  SummaryRecord summary{kKey, "自動", 2, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5};
  BSRecord bs;
  bs.key = kKey;
  bs.負債資本合計 = 12345;
  JournalLineRecord line{kKey, 3, 1, "現金預金", 1200, "売掛金", 1200, "回収", "", "0", "0"};
  // 仕訳_2 leaves no column out, so every column, amounts included, is written.
  const Case cases[] = {
      {"企業情報",
       [&] { return writableValues(companySchema(), company); },
       [&] { return rowFromRecord(companySchema(), company); },
       {"取得年度A", "自己資本額区分", "市区町村ｺｰﾄﾞ"}},
      {"samary",
       [&] { return writableValues(summarySchema(), summary); },
       [&] { return rowFromRecord(summarySchema(), summary); },
       {"備考", "種別", "選択"}},
      {"貸借対照表",
       [&] { return writableValues(bsSchema(), bs); },
       [&] { return rowFromRecord(bsSchema(), bs); },
       {"評価差額金"}},
      {"仕訳_2",
       [&] { return writableValues(journalSchema(), line); },
       [&] { return rowFromRecord(journalSchema(), line); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const TableDef* t = findTable(c.table);
    ASSERT_NE(t, nullptr);
    std::vector<std::string> expectedNames;
    for (const auto& col : t->columns)
      if (!c.left.count(col.name)) expectedNames.push_back(col.name);
    const auto written = c.written();
    const Row row = c.row();
    std::vector<std::string> names;
    for (const auto& [name, value] : written) {
      names.push_back(name);
      const int i = t->indexOf(name);
      ASSERT_GE(i, 0) << name;
      // Each written value must equal what the full row holds in that column, so writableValues
      // cannot reformat any value.
      EXPECT_EQ(value, row[i]) << name;
    }
    // Comparing the whole name list also checks the order, and that the left-out columns are
    // absent.
    EXPECT_EQ(names, expectedNames);
  }
}

// Read-only columns are still read: a stored 取得年度A reaches the record
// even though a save never writes it, and so is the 市区町村ｺｰﾄﾞ the notice
// prints.
TEST(RecordRows, ReadOnlyColumnsAreRead) {
  // recordFromRow maps by the given names, so a four-column partial row is enough to show the
  // read-only columns reach the record.
  const std::vector<std::string> names = {"ﾀｲﾄﾙ", "取得年度A", "自己資本額区分", "市区町村ｺｰﾄﾞ"};
  const Row row = {text("実データ"), text("H12"), text("2"), text("13101")};
  const CompanyRecord r = recordFromRow(companySchema(), names, row);
  EXPECT_EQ(r.key.title, "実データ");
  EXPECT_EQ(r.取得年度A, "H12");
  EXPECT_EQ(r.自己資本額区分, "2");
  EXPECT_EQ(r.市区町村ｺｰﾄﾞ, "13101");

  // samary's read-only 備考 fills the key's 備考, and 種別 and 選択 fill their own members.
  const SummaryRecord s = recordFromRow(summarySchema(), {"備考", "種別", "選択", "収益性"},
                                        Row{text("メモ"), text("自動"), integer(4), Value(61.5)});
  EXPECT_EQ(s.key.備考, "メモ");
  EXPECT_EQ(s.種別, "自動");
  EXPECT_EQ(s.選択, 4);
  EXPECT_EQ(s.収益性, 61.5);
}

// Journal amounts are stored as text but held as numbers: any stored form
// reads as a number, and a number is written as its plain decimal text.
TEST(RecordRows, JournalAmountsAreTextColumns) {
  struct ReadCase {
    Value stored;
    double amount;
  };
  // Text, integer, real and null all read as numbers; null and the empty text read as 0.
  const ReadCase reads[] = {
      {text("1500"), 1500}, {text("-250.5"), -250.5},
      {integer(700), 700},  {Value(12.25), 12.25},
      {Value{}, 0},         {text(""), 0},
  };
  const std::vector<std::string> names = {"借方金額", "貸方金額"};
  for (const auto& c : reads) {
    const auto line = recordFromRow(journalSchema(), names, Row{c.stored, c.stored});
    EXPECT_EQ(line.借方金額, c.amount) << asText(c.stored);
    EXPECT_EQ(line.貸方金額, c.amount) << asText(c.stored);
    const auto old = recordFromRow(oldJournalSchema(), names, Row{c.stored, c.stored});
    EXPECT_EQ(old.借方金額, c.amount) << asText(c.stored);
  }

  struct WriteCase {
    double amount;
    const char* stored;
  };
  // Written as plain decimal text: 1500 with no fraction, 0.1 rather than a long expansion, and
  // 123456789 with no exponent.
  const WriteCase writes[] = {
      {1500, "1500"}, {0, "0"}, {-250.5, "-250.5"}, {0.1, "0.1"}, {123456789, "123456789"}};
  const auto& def = journalSchema().def;
  for (const auto& c : writes) {
    JournalLineRecord line;
    line.借方金額 = c.amount;
    line.貸方金額 = -c.amount;
    const Row row = rowFromRecord(journalSchema(), line);
    EXPECT_EQ(row[def.indexOf("借方金額")], text(c.stored));
    EXPECT_EQ(asDouble(row[def.indexOf("貸方金額")]), -c.amount);
    // The negated credit amount is checked both by value and as a held string, so a negative
    // amount is stored as text too.
    EXPECT_TRUE(std::holds_alternative<std::string>(row[def.indexOf("貸方金額")]));
  }
}

}  // namespace
}  // namespace qn::store
