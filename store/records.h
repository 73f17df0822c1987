// Plain records of the per-data-set tables: one struct per stored row, and
// the schema of each table. Members carry the column names; a column whose
// name is not a valid identifier (parentheses, "･", "､", "・", a leading
// digit) gets a readable member name, and the schema keeps the exact text.
// Members are declared in column order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/schema.h"

namespace qn::store {

inline constexpr std::size_t kWorkTypeCount = 32;

// The work types in column order. "申請許可" names its columns work type +
// "申請" / "許可", "完工高" names them by the work type alone; index i of
// every work-type array of the records below is the i-th name here.
// clang-format off
inline constexpr std::array<std::string_view, kWorkTypeCount> kWorkTypeColumnNames = {
    "土木一式", "プレストレストコンクリート", "建築一式", "大工", "左官",
    "とび・土工・コンクリート", "法面処理", "石", "屋根", "電気", "管",
    "タイル・れんが・ブロック", "鋼構造物", "鋼橋上部", "鉄筋", "ほ装", "しゅんせつ",
    "板金", "ガラス", "塗装", "防水", "内装仕上", "機械器具設置", "熱絶縁", "電気通信",
    "造園", "さく井", "建具", "水道施設", "消防施設", "清掃施設", "その他"};
// clang-format on

// The three sub-entries, each a part of the work type just before it:
// プレストレストコンクリート of 土木一式, 法面処理 of とび・土工・コンクリート,
// 鋼橋上部 of 鋼構造物. A sub-entry's amount is inside its parent's, and the
// pair shares its technical staff.
struct WorkTypePair {
  int parent = 0;
  int sub = 0;
};
inline constexpr std::array<WorkTypePair, 3> kWorkTypeSubEntries = {{{0, 1}, {5, 6}, {12, 13}}};

// The parent of a sub-entry's index, or -1 for any other index.
constexpr int workTypeParentOf(int index) {
  for (const WorkTypePair& p : kWorkTypeSubEntries)
    if (p.sub == index) return p.parent;
  return -1;
}
constexpr bool isWorkTypeParent(int index) {
  for (const WorkTypePair& p : kWorkTypeSubEntries)
    if (p.parent == index) return true;
  return false;
}

// The prefixes of the "技術職員" columns, in the same work-type order. The
// columns are prefix + "1級" / "2級" / "その他", except two stored names that
// break the pattern; staffColumnName() knows them.
// clang-format off
inline constexpr std::array<std::string_view, kWorkTypeCount> kStaffPrefixes = {
    "土木一式工事", "PC工事", "建築一式工事", "大工工事", "左官工事",
    "とび・土工・コンクリート", "法面処理工事", "石工事", "屋根工事", "電気工事", "管工事",
    "タイル・れんが・ブロック工事", "鋼構造物工事", "鋼橋上部工事", "鉄筋工事", "ほ装工事",
    "しゅんせつ工事", "板金工事", "ガラス工事", "塗装工事", "防水工事", "内装仕上工事",
    "機械器具設置工事", "熱絶縁工事", "電気通信工事", "造園工事", "さく井工事", "建具工事",
    "水道施設工事", "消防施設工事", "清掃施設工事", "その他"};
// clang-format on

enum class StaffGrade { First, Second, Other };  // 1級, 2級, その他

// Exact "技術職員" column name of one work type and grade:
// "とび･土工･コンクリート2級" is written with half-width dots, and the last
// work type's third column is "その他3級".
std::string staffColumnName(std::size_t workType, StaffGrade grade);

// The identity at the head of every per-data-set row. A data set is found by
// (SeqNo, title); the other members are copied along with it.
struct DataSetKey {
  std::string title;  // ﾀｲﾄﾙ: "実データ", "ｼﾐｭﾚｰｼｮﾝ-001", … or a tax variant title
  std::int16_t 事業年度 = 0;
  std::int32_t SeqNo = 0;
  // 1 = never overwritten by a save; in real-data "完工高" rows the number of
  // months of the period (0 meaning 12).
  std::int16_t LockFlag = 0;
  std::string データコメント;  // in "企業情報" an integer flag held as text
  std::string データラベル;
  std::string 備考;  // in "企業情報" an integer flag held as text; not every table has it

  bool operator==(const DataSetKey&) const = default;
};

// "企業情報".
struct CompanyRecord {
  DataSetKey key;
  std::int16_t 期初年 = 0, 期初月 = 0, 更新月 = 0, 期末年 = 0, 期末月 = 0, 更新日 = 0;
  std::string 会社名, フリガナ, 郵便番号, 住所1, 住所2, 住所3, 申請者名;
  std::int16_t 審査基準年 = 0, 審査基準月 = 0, 審査基準日 = 0, 決算月数 = 0;
  std::string 法人または個人の区分, 電話番号;
  std::string 大臣知事コードA;
  std::int16_t 大臣区分A = 0, 知事区分A = 0, 特殊区分A = 0, 一般区分A = 0;
  std::string 許可番号A;
  std::string 取得年度A;  // read only: a save leaves the stored value
  std::string 大臣知事コードB;
  std::int16_t 大臣区分B = 0, 知事区分B = 0, 特殊区分B = 0, 一般区分B = 0;
  std::string 取得年度B, 許可番号B;
  std::string 自己資本額区分;  // read only: a save leaves the stored value
  std::int32_t 基準決算の自己資本額 = 0, 前期決算の自己資本額 = 0;
  std::int16_t 技術職員数 = 0, 建設業に従事する職員の数A = 0, 建設業に従事する職員の数B = 0;
  std::int16_t 営業年度 = 0;
  std::int16_t 激変緩和完工高 = 0, 激変緩和自己資本額 = 0, 激変緩和職員数 = 0;
  std::int16_t 完工高損益計算書連動 = 0, 税損益計算書連動 = 0;
  std::string 市区町村ｺｰﾄﾞ;  // read only: printed on the notice, never entered here
  std::int16_t 予備2 = 0, 予備3 = 0, 予備4 = 0, 予備5 = 0;

  bool operator==(const CompanyRecord&) const = default;
};

// "申請許可": per work type, whether a permit is applied for and held.
struct PermitRecord {
  DataSetKey key;
  std::array<std::int16_t, kWorkTypeCount> 申請{};
  std::array<std::int16_t, kWorkTypeCount> 許可{};

  bool operator==(const PermitRecord&) const = default;
};

// "完工高": completed works per work type, thousands of yen.
struct CompletedWorksRecord {
  DataSetKey key;
  std::array<double, kWorkTypeCount> amounts{};

  bool operator==(const CompletedWorksRecord&) const = default;
};

// "技術職員": staff counts per work type and grade.
struct StaffRecord {
  DataSetKey key;
  std::array<std::int16_t, kWorkTypeCount> 一級{};
  std::array<std::int16_t, kWorkTypeCount> 二級{};
  std::array<std::int16_t, kWorkTypeCount> その他{};

  bool operator==(const StaffRecord&) const = default;
};

// "社会性等": the answers are kept as the text the user entered ("有", "無",
// "適用除外", a count).
struct SocialRecord {
  DataSetKey key;
  std::string 雇用保険加入の有無, 健康保険及び厚生年金加入の有無, 賃金不払の件数;
  std::string 建設業退職金共済制度加入の有無, 退職一時金制度導入の有無, 企業年金制度導入の有無;
  std::string 法定労働災害補償制度加入の有無;
  std::string 前年業務災害による死亡者の数, 前年業務災害による負傷者の数;
  std::string 前々年業務災害による死亡者の数, 前々年業務災害による負傷者の数;
  double 一級建設業経理事務士の数 = 0, 二級建設業経理事務士の数 = 0, 三級建設業経理事務士の数 = 0;

  bool operator==(const SocialRecord&) const = default;
};

// "損益計算書", thousands of yen.
struct PLRecord {
  DataSetKey key;
  double 仕訳税 = 0, 完成工事高 = 0, 兼業売上高 = 0, 売上高計 = 0;
  double 材料費 = 0, 労務費 = 0;
  double うち労務外注費 = 0;  // "(うち労務外注費)": the part of 労務費 paid to subcontractors
  double 外注費 = 0, 経費 = 0, 兼業売上原価 = 0, 売上原価計 = 0;
  double 完成工事総利益 = 0, 売上総利益合計 = 0, 販売費及び一般管理費 = 0, 営業利益 = 0;
  double 受取利息配当金 = 0, その他の営業外収益 = 0, 支払利息割引料 = 0, その他の営業外費用 = 0;
  double 経常利益 = 0, 特別利益 = 0, 特別損失 = 0, 税引前当期利益 = 0;
  double 法人税住民税及び事業税 = 0;  // "法人税､住民税及び事業税"
  double 法人税等調整額 = 0, 当期利益 = 0, 前期繰越利益 = 0, 調整額 = 0, 中間配当額 = 0;
  double 当期未処分利益 = 0, 配当金 = 0, 役員賞与 = 0, 利益準備金積立額 = 0;
  double 任意積立金積立額 = 0, 積立金取崩額 = 0, 中間配当に伴う利益準備金 = 0, 次期繰越利益 = 0;
  double 兼業商品仕入高 = 0, 兼業外注加工費 = 0, 兼業材料費 = 0, 当期減価償却 = 0;
  double 引当金増加額 = 0, 受取手形割引高 = 0, 役員報酬 = 0, 交際費 = 0, 社長借入金等 = 0;
  double 特別償却準備金積立額 = 0, 特別償却準備金取崩額 = 0, 特別償却準備金 = 0;

  bool operator==(const PLRecord&) const = default;
};

// "貸借対照表", thousands of yen. The table has no 備考 column (key.備考 is
// not stored), and its 評価差額金 column is never read or written.
struct BSRecord {
  DataSetKey key;
  double 現貯金 = 0, 受取手形 = 0, 完成工事未収入金 = 0, 売掛金 = 0, 有価証券 = 0;
  double 未完工事支出金 = 0, その他流動資産 = 0, 貸倒引当金 = 0, 流動資産合計 = 0;
  double 有形固定資産 = 0, 土地 = 0, 有形固定資産計 = 0, 無形固定資産 = 0;
  double 投資有価証券 = 0, 長期貸付金 = 0, 保険積立金 = 0;
  double 引当金固定資産 = 0;  // "引当金(固定資産)"
  double その他固定資産 = 0, 固定資産合計 = 0, 繰延資産合計 = 0, 資産合計 = 0;
  double 支払手形 = 0, 工事未払金 = 0, 買掛金 = 0, 未払金 = 0, 未払法人税等 = 0;
  double 短期借入金 = 0, 未完工事受入金 = 0, 引当金1 = 0, その他流動負債 = 0, 流動負債合計 = 0;
  double 長期借入金 = 0, 債務免除益 = 0, 社債 = 0, 引当金2 = 0, その他固定負債 = 0;
  double 固定負債合計 = 0, 負債合計 = 0;
  double 資本金 = 0, 法定準備金 = 0, 資本準備金 = 0, 資本剰余金 = 0, 任意積立金 = 0;
  double 当期末処分利益 = 0;  // stored as 当期"末"処分利益, unlike the P/L's 当期未処分利益
  double そのた差額 = 0, 自己株式 = 0, 資本合計 = 0;
  double 負債資本合計 = 0;  // "負債・資本合計"
  double 利益準備金 = 0, 短期貸付金 = 0;
  double 仕訳_その他流動負債 = 0, 仕訳_未払法人税 = 0, 連動_未払法人税 = 0, 連動_流動資産 = 0;
  std::int16_t Version = 0;

  bool operator==(const BSRecord&) const = default;
};

// "税務2_MAIN": one row per tax title.
struct TaxMainRecord {
  DataSetKey key;
  std::string 種別;
  std::int32_t 選択 = 0;
  double 税引前当期利益 = 0, 加算金額計 = 0, 減算金額計 = 0, 欠損金 = 0;
  double 法人税額 = 0, 留保金額 = 0, 留保金税額 = 0, 使途不明金税額 = 0, 重加算法人税 = 0;
  double 法人税明細計 = 0;
  double 道府県法人税割 = 0, 道府県事業税 = 0, 道府県均等割 = 0, 利子割税額 = 0;
  double 道府県使途不明 = 0, 道府県税重加算 = 0;
  double 市町村法人税割 = 0, 市町村均等割 = 0, 市町村使途不明 = 0, 市町村重加算税 = 0;
  double 法人住民税明細計 = 0, 法人税控除計 = 0, 住民税控除計 = 0;
  double 最終法人税額 = 0, 最終法人事業税額 = 0, 最終法人住民税額 = 0, 最終合計税額 = 0;
  double 最終税額実行税率 = 0;

  bool operator==(const TaxMainRecord&) const = default;
};

inline constexpr std::size_t kTaxItemCount = 10;
inline constexpr std::size_t kTaxTipCount = 12;

// The four tax item lists share one layout, and their items are addressed by
// position: the fixed part is positions 0–8 (identity, 備考, 種別, 選択), item
// k (1-based) has its label at 9 + 2(k−1) and its amount at 10 + 2(k−1).
inline constexpr std::array<std::string_view, 4> kTaxItemTables = {
    "税務2_加算項目", "税務2_減算項目", "税務2_特控除法人税", "税務2_特控除住民税"};
// The credit lists' positions in kTaxItemTables.
inline constexpr std::size_t kCorporateCreditList = 2;
inline constexpr std::size_t kInhabitantCreditList = 3;

struct TaxItemsRecord {
  DataSetKey key;
  std::string 種別;       // position 7
  std::int32_t 選択 = 0;  // position 8
  std::array<std::string, kTaxItemCount> labels{};
  std::array<double, kTaxItemCount> amounts{};

  bool operator==(const TaxItemsRecord&) const = default;
};

// "税務2_勘どころ": the same fixed part, then twelve amounts at positions 9–20.
struct TaxTipsRecord {
  DataSetKey key;
  std::string 種別;
  std::int32_t 選択 = 0;
  std::array<double, kTaxTipCount> amounts{};

  bool operator==(const TaxTipsRecord&) const = default;
};

// "samary": key.備考, 種別 and 選択 are read but a save never writes them.
struct SummaryRecord {
  DataSetKey key;
  std::string 種別;
  std::int32_t 選択 = 0;
  double 収益性 = 0, 流動性 = 0, 安定性 = 0, 健全性 = 0;
  double 自己資本 = 0, 資本金 = 0, 売上高 = 0, 経常利益 = 0;

  bool operator==(const SummaryRecord&) const = default;
};

// "仕訳_2": one journal line. The table carries only ﾀｲﾄﾙ, 事業年度, SeqNo and
// データラベル of the identity; key.LockFlag, key.データコメント and key.備考
// are not stored. The line's own remark is 備考 below. The amounts are
// stored as text and read as numbers.
struct JournalLineRecord {
  DataSetKey key;
  std::int32_t 伝票番号 = 0;  // slip number, from 1
  std::int32_t 行番号 = 0;    // line within the slip, from 1
  std::string 借方科目;
  double 借方金額 = 0;
  std::string 貸方科目;
  double 貸方金額 = 0;
  std::string 摘要;
  std::string 備考;
  std::string 借処理フラグ, 貸処理フラグ;

  bool operator==(const JournalLineRecord&) const = default;
};

// "仕訳入力": the older journal table (no 摘要, no 備考); only read, to move
// its lines to "仕訳_2".
struct OldJournalLineRecord {
  DataSetKey key;
  std::int32_t 伝票番号 = 0;
  std::int32_t 行番号 = 0;
  std::string 借方科目;
  double 借方金額 = 0;
  std::string 貸方科目;
  double 貸方金額 = 0;
  std::string 借処理フラグ, 貸処理フラグ;

  bool operator==(const OldJournalLineRecord&) const = default;
};

// The schema of each record-backed table, built once. Their definitions are
// the ones allTables() lists.
const RecordSchema<CompanyRecord>& companySchema();
const RecordSchema<PermitRecord>& permitSchema();
const RecordSchema<CompletedWorksRecord>& completedWorksSchema();
const RecordSchema<StaffRecord>& staffSchema();
const RecordSchema<SocialRecord>& socialSchema();
const RecordSchema<PLRecord>& plSchema();
const RecordSchema<BSRecord>& bsSchema();
const RecordSchema<TaxMainRecord>& taxMainSchema();
// One of kTaxItemTables; throws std::invalid_argument for any other name.
const RecordSchema<TaxItemsRecord>& taxItemsSchema(std::string_view tableName);
const RecordSchema<TaxTipsRecord>& taxTipsSchema();
const RecordSchema<SummaryRecord>& summarySchema();
const RecordSchema<JournalLineRecord>& journalSchema();
const RecordSchema<OldJournalLineRecord>& oldJournalSchema();

}  // namespace qn::store
