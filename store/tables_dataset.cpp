// Schemas of the per-data-set tables. The binding order is the stored column
// order: a template table is created from it, and the positional tax columns
// depend on it.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/binding.h"
#include "store/records.h"

namespace qn::store {

namespace {

// Shorthand for a table's ordered column bindings; every schema below builds one and moves it into
// its RecordSchema.
template <class R>
using Bindings = std::vector<Binding<R>>;

// Binds a column to a field of the record's key (R::key) rather than of the record itself. use
// defaults to ReadWrite; only taxHead's 備考 passes anything else.
template <class R, class T>
Binding<R> keyCol(std::string name, T DataSetKey::*member, ColumnUse use = ColumnUse::ReadWrite) {
  return col(std::move(name), &R::key, member, use);
}

// ﾀｲﾄﾙ, 事業年度, SeqNo, LockFlag, データコメント, データラベル: the identity in
// its usual order (申請許可 and the journal tables differ and spell theirs out).
template <class R>
Bindings<R> ident() {
  // Every schema built on this starts with these six columns at positions 0–5, so reordering them
  // shifts every later column of those tables.
  return {keyCol<R>("ﾀｲﾄﾙ", &DataSetKey::title),
          keyCol<R>("事業年度", &DataSetKey::事業年度),
          keyCol<R>("SeqNo", &DataSetKey::SeqNo),
          keyCol<R>("LockFlag", &DataSetKey::LockFlag),
          keyCol<R>("データコメント", &DataSetKey::データコメント),
          keyCol<R>("データラベル", &DataSetKey::データラベル)};
}

// Takes the new bindings by value so that a braced list can be passed straight in; they are moved
// onto the end of to in the order given.
template <class R>
void append(Bindings<R>& to, Bindings<R> more) {
  for (auto& b : more) to.push_back(std::move(b));
}

// The journal amounts are stored as text (a number written in its shortest
// decimal form); a read parses the text, so the record holds a number.
template <class R>
Binding<R> amountAsText(std::string name, double R::*member) {
  // The writer turns the double into text through asText, so 1500.0 is stored as "1500" and 0.25
  // as "0.25". The reader goes through asDouble, so stored text with no leading number, such as
  // "abc", comes back as 0.
  return Binding<R>{ColumnDef{std::move(name), ColType::Text, ColumnUse::ReadWrite},
                    [member](const R& r) { return Value(asText(Value(r.*member))); },
                    [member](R& r, const Value& v) { r.*member = asDouble(v); }};
}

// Identity, 備考, 種別, 選択: positions 0–8 of the tax tables and of samary.
template <class R>
Bindings<R> taxHead(ColumnUse use) {
  // Starts from the six identity columns, which stay ReadWrite; use reaches only the three columns
  // added next.
  Bindings<R> b = ident<R>();
  append(b, {keyCol<R>("備考", &DataSetKey::備考, use), col("種別", &R::種別, use),
             col("選択", &R::選択, use)});
  return b;
}

// The suffix is 1-based: numbered("項目", 3) gives "項目3". Callers count k from 1 and index the
// member array with k - 1.
std::string numbered(std::string_view stem, std::size_t k) {
  return std::string(stem) + std::to_string(k);
}

// After the nine-column head, the columns alternate label and amount for each item: 項目1 at
// position 9, 金額1 at 10, 項目2 at 11. Item k's label therefore sits at 7 + 2k and its amount at 8 +
// 2k.
RecordSchema<TaxItemsRecord> makeTaxItems(std::string_view tableName) {
  using R = TaxItemsRecord;
  Bindings<R> b = taxHead<R>(ColumnUse::ReadWrite);
  for (std::size_t k = 1; k <= kTaxItemCount; ++k) {
    b.push_back(elem(numbered("項目", k), &R::labels, k - 1));
    b.push_back(elem(numbered("金額", k), &R::amounts, k - 1));
  }
  // Every schema made here carries the same options; only the table name differs between the tax
  // item tables.
  return RecordSchema<R>(std::string(tableName), TableKind::DataSet, std::move(b),
                         {.deletionStep = 8, .relabel = Relabel::FirstRow});
}

}  // namespace

// Builds a staff column name from the work type's prefix P and the grade: First gives P + "1級",
// Second gives P + "2級" and Other gives P + "その他". Two stored names break this pattern and are
// spelled out below.
std::string staffColumnName(std::size_t workType, StaffGrade grade) {
  const std::string_view prefix = kStaffPrefixes.at(workType);
  switch (grade) {
    case StaffGrade::First:
      return std::string(prefix) + "1級";
    case StaffGrade::Second:
      // This work type's stored 2級 name writes its separators as half-width ･, while the prefix
      // uses full-width ・, so the prefix cannot simply be extended.
      if (prefix == "とび・土工・コンクリート") return "とび･土工･コンクリート2級";
      return std::string(prefix) + "2級";
    case StaffGrade::Other:
      // Avoids "その他その他": the catch-all work type's third grade is stored as "その他3級".
      if (prefix == "その他") return "その他3級";
      return std::string(prefix) + "その他";
  }
  // Reached only for a value outside the three enumerators handled above.
  return {};
}

// The lambda below builds the schema once, on the first call; as a function-local static, it is
// initialised once even if first calls run concurrently. Every caller gets a reference to the same
// schema for the rest of the program.
const RecordSchema<CompanyRecord>& companySchema() {
  using R = CompanyRecord;
  static const RecordSchema<R> schema = [] {
    // Three columns are bound read-only: 取得年度A, 自己資本額区分 and 市区町村ｺｰﾄﾞ.
    constexpr auto RO = ColumnUse::ReadOnly;
    Bindings<R> b = ident<R>();
    // The A and B permit groups do not share an order: A stores 許可番号 before 取得年度, and B stores
    // 取得年度 before 許可番号. Both must stay as they are, because list order is column order.
    append(b, {keyCol<R>("備考", &DataSetKey::備考),
               col("期初年", &R::期初年),
               col("期初月", &R::期初月),
               col("更新月", &R::更新月),
               col("期末年", &R::期末年),
               col("期末月", &R::期末月),
               col("更新日", &R::更新日),
               col("会社名", &R::会社名),
               col("（フリガナ）", &R::フリガナ),
               col("郵便番号", &R::郵便番号),
               col("住所1", &R::住所1),
               col("住所2", &R::住所2),
               col("住所3", &R::住所3),
               col("申請者名", &R::申請者名),
               col("審査基準年", &R::審査基準年),
               col("審査基準月", &R::審査基準月),
               col("審査基準日", &R::審査基準日),
               col("決算月数", &R::決算月数),
               col("法人または個人の区分", &R::法人または個人の区分),
               col("電話番号", &R::電話番号),
               col("大臣知事コードA", &R::大臣知事コードA),
               col("大臣区分A", &R::大臣区分A),
               col("知事区分A", &R::知事区分A),
               col("特殊区分A", &R::特殊区分A),
               col("一般区分A", &R::一般区分A),
               col("許可番号A", &R::許可番号A),
               col("取得年度A", &R::取得年度A, RO),
               col("大臣知事コードB", &R::大臣知事コードB),
               col("大臣区分B", &R::大臣区分B),
               col("知事区分B", &R::知事区分B),
               col("特殊区分B", &R::特殊区分B),
               col("一般区分B", &R::一般区分B),
               col("取得年度B", &R::取得年度B),
               col("許可番号B", &R::許可番号B),
               col("自己資本額区分", &R::自己資本額区分, RO),
               col("基準決算の自己資本額", &R::基準決算の自己資本額),
               col("前期決算の自己資本額", &R::前期決算の自己資本額),
               col("技術職員数", &R::技術職員数),
               col("建設業に従事する職員の数A", &R::建設業に従事する職員の数A),
               col("建設業に従事する職員の数B", &R::建設業に従事する職員の数B),
               col("営業年度", &R::営業年度),
               col("激変緩和完工高", &R::激変緩和完工高),
               col("激変緩和自己資本額", &R::激変緩和自己資本額),
               col("激変緩和職員数", &R::激変緩和職員数),
               col("完工高損益計算書連動", &R::完工高損益計算書連動),
               col("税損益計算書連動", &R::税損益計算書連動),
               col("市区町村ｺｰﾄﾞ", &R::市区町村ｺｰﾄﾞ, RO),
               col("予備2", &R::予備2),
               col("予備3", &R::予備3),
               col("予備4", &R::予備4),
               col("予備5", &R::予備5)});
    return RecordSchema<R>("企業情報", TableKind::DataSet, std::move(b),
                           {.deletionStep = 2, .relabel = Relabel::FirstRow});
  }();
  return schema;
}

const RecordSchema<PermitRecord>& permitSchema() {
  using R = PermitRecord;
  static const RecordSchema<R> schema = [] {
    // This table alone puts LockFlag after the label.
    Bindings<R> b{keyCol<R>("ﾀｲﾄﾙ", &DataSetKey::title),
                  keyCol<R>("事業年度", &DataSetKey::事業年度),
                  keyCol<R>("SeqNo", &DataSetKey::SeqNo),
                  keyCol<R>("データコメント", &DataSetKey::データコメント),
                  keyCol<R>("データラベル", &DataSetKey::データラベル),
                  keyCol<R>("LockFlag", &DataSetKey::LockFlag)};
    // Two columns per work type, interleaved: for name N the table holds N申請 then N許可, each bound
    // to element i of its array. The table has 6 + 2 × kWorkTypeCount columns.
    for (std::size_t i = 0; i < kWorkTypeCount; ++i) {
      const std::string name(kWorkTypeColumnNames[i]);
      b.push_back(elem(name + "申請", &R::申請, i));
      b.push_back(elem(name + "許可", &R::許可, i));
    }
    return RecordSchema<R>("申請許可", TableKind::DataSet, std::move(b),
                           {.deletionStep = 4, .relabel = Relabel::FirstRow});
  }();
  return schema;
}

// After the six identity columns, there is one amount column per work type, named exactly as in
// kWorkTypeColumnNames and bound to amounts[i].
const RecordSchema<CompletedWorksRecord>& completedWorksSchema() {
  using R = CompletedWorksRecord;
  static const RecordSchema<R> schema = [] {
    Bindings<R> b = ident<R>();
    for (std::size_t i = 0; i < kWorkTypeCount; ++i)
      b.push_back(elem(std::string(kWorkTypeColumnNames[i]), &R::amounts, i));
    return RecordSchema<R>("完工高", TableKind::DataSet, std::move(b),
                           {.deletionStep = 5, .relabel = Relabel::EveryRow});
  }();
  return schema;
}

const RecordSchema<StaffRecord>& staffSchema() {
  using R = StaffRecord;
  static const RecordSchema<R> schema = [] {
    Bindings<R> b = ident<R>();
    // Three columns per work type, in the order 一級, 二級, その他, each bound to element i of the
    // matching array; their names come from staffColumnName.
    for (std::size_t i = 0; i < kWorkTypeCount; ++i) {
      b.push_back(elem(staffColumnName(i, StaffGrade::First), &R::一級, i));
      b.push_back(elem(staffColumnName(i, StaffGrade::Second), &R::二級, i));
      b.push_back(elem(staffColumnName(i, StaffGrade::Other), &R::その他, i));
    }
    return RecordSchema<R>("技術職員", TableKind::DataSet, std::move(b),
                           {.deletionStep = 4, .relabel = Relabel::FirstRow});
  }();
  return schema;
}

const RecordSchema<SocialRecord>& socialSchema() {
  using R = SocialRecord;
  static const RecordSchema<R> schema = [] {
    Bindings<R> b = ident<R>();
    // The stored names begin with digits where the members spell 一級, 二級 and 三級; the string, not
    // the member name, is what the table holds.
    append(b, {col("雇用保険加入の有無", &R::雇用保険加入の有無),
               col("健康保険及び厚生年金加入の有無", &R::健康保険及び厚生年金加入の有無),
               col("賃金不払の件数", &R::賃金不払の件数),
               col("建設業退職金共済制度加入の有無", &R::建設業退職金共済制度加入の有無),
               col("退職一時金制度導入の有無", &R::退職一時金制度導入の有無),
               col("企業年金制度導入の有無", &R::企業年金制度導入の有無),
               col("法定労働災害補償制度加入の有無", &R::法定労働災害補償制度加入の有無),
               col("前年業務災害による死亡者の数", &R::前年業務災害による死亡者の数),
               col("前年業務災害による負傷者の数", &R::前年業務災害による負傷者の数),
               col("前々年業務災害による死亡者の数", &R::前々年業務災害による死亡者の数),
               col("前々年業務災害による負傷者の数", &R::前々年業務災害による負傷者の数),
               col("1級建設業経理事務士の数", &R::一級建設業経理事務士の数),
               col("2級建設業経理事務士の数", &R::二級建設業経理事務士の数),
               col("3級建設業経理事務士の数", &R::三級建設業経理事務士の数)});
    return RecordSchema<R>("社会性等", TableKind::DataSet, std::move(b),
                           {.deletionStep = 3, .relabel = Relabel::FirstRow});
  }();
  return schema;
}

const RecordSchema<PLRecord>& plSchema() {
  using R = PLRecord;
  static const RecordSchema<R> schema = [] {
    Bindings<R> b = ident<R>();
    // The stored names keep punctuation that the members drop, such as the parentheses of
    // "(うち労務外注費)" and the half-width comma in "法人税､住民税及び事業税".
    append(b, {keyCol<R>("備考", &DataSetKey::備考),
               col("仕訳税", &R::仕訳税),
               col("完成工事高", &R::完成工事高),
               col("兼業売上高", &R::兼業売上高),
               col("売上高計", &R::売上高計),
               col("材料費", &R::材料費),
               col("労務費", &R::労務費),
               col("(うち労務外注費)", &R::うち労務外注費),
               col("外注費", &R::外注費),
               col("経費", &R::経費),
               col("兼業売上原価", &R::兼業売上原価),
               col("売上原価計", &R::売上原価計),
               col("完成工事総利益", &R::完成工事総利益),
               col("売上総利益合計", &R::売上総利益合計),
               col("販売費及び一般管理費", &R::販売費及び一般管理費),
               col("営業利益", &R::営業利益),
               col("受取利息配当金", &R::受取利息配当金),
               col("その他の営業外収益", &R::その他の営業外収益),
               col("支払利息割引料", &R::支払利息割引料),
               col("その他の営業外費用", &R::その他の営業外費用),
               col("経常利益", &R::経常利益),
               col("特別利益", &R::特別利益),
               col("特別損失", &R::特別損失),
               col("税引前当期利益", &R::税引前当期利益),
               col("法人税､住民税及び事業税", &R::法人税住民税及び事業税),
               col("法人税等調整額", &R::法人税等調整額),
               col("当期利益", &R::当期利益),
               col("前期繰越利益", &R::前期繰越利益),
               col("調整額", &R::調整額),
               col("中間配当額", &R::中間配当額),
               col("当期未処分利益", &R::当期未処分利益),
               col("配当金", &R::配当金),
               col("役員賞与", &R::役員賞与),
               col("利益準備金積立額", &R::利益準備金積立額),
               col("任意積立金積立額", &R::任意積立金積立額),
               col("積立金取崩額", &R::積立金取崩額),
               col("中間配当に伴う利益準備金", &R::中間配当に伴う利益準備金),
               col("次期繰越利益", &R::次期繰越利益),
               col("兼業商品仕入高", &R::兼業商品仕入高),
               col("兼業外注加工費", &R::兼業外注加工費),
               col("兼業材料費", &R::兼業材料費),
               col("当期減価償却", &R::当期減価償却),
               col("引当金増加額", &R::引当金増加額),
               col("受取手形割引高", &R::受取手形割引高),
               col("役員報酬", &R::役員報酬),
               col("交際費", &R::交際費),
               col("社長借入金等", &R::社長借入金等),
               col("特別償却準備金積立額", &R::特別償却準備金積立額),
               col("特別償却準備金取崩額", &R::特別償却準備金取崩額),
               col("特別償却準備金", &R::特別償却準備金)});
    return RecordSchema<R>("損益計算書", TableKind::DataSet, std::move(b),
                           {.deletionStep = 6, .relabel = Relabel::EveryRow});
  }();
  return schema;
}

const RecordSchema<BSRecord>& bsSchema() {
  using R = BSRecord;
  static const RecordSchema<R> schema = [] {
    Bindings<R> b = ident<R>();
    // 評価差額金 is the only entry here that names no BSRecord member; every other column is bound to a
    // field.
    append(
        b,
        {col("現貯金", &R::現貯金), col("受取手形", &R::受取手形),
         col("完成工事未収入金", &R::完成工事未収入金), col("売掛金", &R::売掛金),
         col("有価証券", &R::有価証券), col("未完工事支出金", &R::未完工事支出金),
         col("その他流動資産", &R::その他流動資産), col("貸倒引当金", &R::貸倒引当金),
         col("流動資産合計", &R::流動資産合計), col("有形固定資産", &R::有形固定資産),
         col("土地", &R::土地), col("有形固定資産計", &R::有形固定資産計),
         col("無形固定資産", &R::無形固定資産), col("投資有価証券", &R::投資有価証券),
         col("長期貸付金", &R::長期貸付金), col("保険積立金", &R::保険積立金),
         col("引当金(固定資産)", &R::引当金固定資産), col("その他固定資産", &R::その他固定資産),
         col("固定資産合計", &R::固定資産合計), col("繰延資産合計", &R::繰延資産合計),
         col("資産合計", &R::資産合計), col("支払手形", &R::支払手形),
         col("工事未払金", &R::工事未払金), col("買掛金", &R::買掛金), col("未払金", &R::未払金),
         col("未払法人税等", &R::未払法人税等), col("短期借入金", &R::短期借入金),
         col("未完工事受入金", &R::未完工事受入金), col("引当金1", &R::引当金1),
         col("その他流動負債", &R::その他流動負債), col("流動負債合計", &R::流動負債合計),
         col("長期借入金", &R::長期借入金), col("債務免除益", &R::債務免除益),
         col("社債", &R::社債), col("引当金2", &R::引当金2),
         col("その他固定負債", &R::その他固定負債), col("固定負債合計", &R::固定負債合計),
         col("負債合計", &R::負債合計), col("資本金", &R::資本金),
         col("法定準備金", &R::法定準備金), col("資本準備金", &R::資本準備金),
         col("資本剰余金", &R::資本剰余金), col("任意積立金", &R::任意積立金),
         col("当期末処分利益", &R::当期末処分利益), col("そのた差額", &R::そのた差額),
         col("自己株式", &R::自己株式), col("資本合計", &R::資本合計),
         col("負債・資本合計", &R::負債資本合計), col("利益準備金", &R::利益準備金),
         col("短期貸付金", &R::短期貸付金), col("仕訳_その他流動負債", &R::仕訳_その他流動負債),
         col("仕訳_未払法人税", &R::仕訳_未払法人税), col("連動_未払法人税", &R::連動_未払法人税),
         col("連動_流動資産", &R::連動_流動資産), col("Version", &R::Version),
         // Appended by the file upgrade, hence last.
         kept<R>("評価差額金", ColType::R8)});
    return RecordSchema<R>("貸借対照表", TableKind::DataSet, std::move(b),
                           {.deletionStep = 7, .relabel = Relabel::EveryRow});
  }();
  return schema;
}

const RecordSchema<TaxMainRecord>& taxMainSchema() {
  using R = TaxMainRecord;
  static const RecordSchema<R> schema = [] {
    // Twenty-eight result columns follow the nine-column tax head, so 税引前当期利益 sits at position 9.
    Bindings<R> b = taxHead<R>(ColumnUse::ReadWrite);
    append(b, {col("税引前当期利益", &R::税引前当期利益),
               col("加算金額計", &R::加算金額計),
               col("減算金額計", &R::減算金額計),
               col("欠損金", &R::欠損金),
               col("法人税額", &R::法人税額),
               col("留保金額", &R::留保金額),
               col("留保金税額", &R::留保金税額),
               col("使途不明金税額", &R::使途不明金税額),
               col("重加算法人税", &R::重加算法人税),
               col("法人税明細計", &R::法人税明細計),
               col("道府県法人税割", &R::道府県法人税割),
               col("道府県事業税", &R::道府県事業税),
               col("道府県均等割", &R::道府県均等割),
               col("利子割税額", &R::利子割税額),
               col("道府県使途不明", &R::道府県使途不明),
               col("道府県税重加算", &R::道府県税重加算),
               col("市町村法人税割", &R::市町村法人税割),
               col("市町村均等割", &R::市町村均等割),
               col("市町村使途不明", &R::市町村使途不明),
               col("市町村重加算税", &R::市町村重加算税),
               col("法人住民税明細計", &R::法人住民税明細計),
               col("法人税控除計", &R::法人税控除計),
               col("住民税控除計", &R::住民税控除計),
               col("最終法人税額", &R::最終法人税額),
               col("最終法人事業税額", &R::最終法人事業税額),
               col("最終法人住民税額", &R::最終法人住民税額),
               col("最終合計税額", &R::最終合計税額),
               col("最終税額実行税率", &R::最終税額実行税率)});
    return RecordSchema<R>("税務2_MAIN", TableKind::DataSet, std::move(b),
                           {.deletionStep = 8, .relabel = Relabel::FirstRow});
  }();
  return schema;
}

// Builds the four tax item schemas together on the first call, from the names in kTaxItemTables,
// and returns the one whose table name equals tableName. The reference stays valid for the
// program's life.
const RecordSchema<TaxItemsRecord>& taxItemsSchema(std::string_view tableName) {
  static const std::array<RecordSchema<TaxItemsRecord>, 4> schemas = {
      makeTaxItems(kTaxItemTables[0]), makeTaxItems(kTaxItemTables[1]),
      makeTaxItems(kTaxItemTables[2]), makeTaxItems(kTaxItemTables[3])};
  // A linear search over four entries; the comparison is exact, so a name that differs in width or
  // normalisation is not found.
  for (const auto& s : schemas)
    if (s.def.name == tableName) return s;
  // Any other name throws std::invalid_argument naming the table; there is no fallback schema.
  throw std::invalid_argument("not a tax item table: " + std::string(tableName));
}

const RecordSchema<TaxTipsRecord>& taxTipsSchema() {
  using R = TaxTipsRecord;
  static const RecordSchema<R> schema = [] {
    Bindings<R> b = taxHead<R>(ColumnUse::ReadWrite);
    // Only amounts are stored, 勘所1 to 勘所kTaxTipCount, after the nine-column head; no label column
    // goes with each tip.
    for (std::size_t k = 1; k <= kTaxTipCount; ++k)
      b.push_back(elem(numbered("勘所", k), &R::amounts, k - 1));
    return RecordSchema<R>("税務2_勘どころ", TableKind::DataSet, std::move(b),
                           {.deletionStep = 8, .relabel = Relabel::None});
  }();
  return schema;
}

const RecordSchema<SummaryRecord>& summarySchema() {
  using R = SummaryRecord;
  static const RecordSchema<R> schema = [] {
    // The head is bound read-only here, so 備考, 種別 and 選択 are read-only in this table, while the
    // six identity columns stay ReadWrite.
    Bindings<R> b = taxHead<R>(ColumnUse::ReadOnly);
    append(b, {col("収益性", &R::収益性), col("流動性", &R::流動性), col("安定性", &R::安定性),
               col("健全性", &R::健全性), col("自己資本", &R::自己資本), col("資本金", &R::資本金),
               col("売上高", &R::売上高), col("経常利益", &R::経常利益)});
    // The table is stored under the name "samary", and the name must be spelled that way to match.
    return RecordSchema<R>("samary", TableKind::DataSet, std::move(b),
                           {.deletionStep = 8, .relabel = Relabel::None});
  }();
  return schema;
}

namespace {

// Columns common to both journal tables up to the amounts.
template <class R>
Bindings<R> journalHead() {
  // Only four identity columns: neither journal table stores LockFlag, データコメント or a 備考 key column,
  // and both put データラベル right after SeqNo. The two amounts, at positions 7 and 9, are text columns
  // read back as numbers through amountAsText.
  return {
      keyCol<R>("ﾀｲﾄﾙ", &DataSetKey::title),  keyCol<R>("事業年度", &DataSetKey::事業年度),
      keyCol<R>("SeqNo", &DataSetKey::SeqNo), keyCol<R>("データラベル", &DataSetKey::データラベル),
      col("伝票番号", &R::伝票番号),          col("行番号", &R::行番号),
      col("借方科目", &R::借方科目),          amountAsText("借方金額", &R::借方金額),
      col("貸方科目", &R::貸方科目),          amountAsText("貸方金額", &R::貸方金額)};
}

}  // namespace

const RecordSchema<JournalLineRecord>& journalSchema() {
  using R = JournalLineRecord;
  static const RecordSchema<R> schema = [] {
    Bindings<R> b = journalHead<R>();
    // The current journal adds 摘要 and 備考 before the two flags, while the old one keeps only the
    // flags. The flag columns therefore sit at 12–13 here and at 10–11 in the old table.
    append(b, {col("摘要", &R::摘要), col("備考", &R::備考), col("借処理フラグ", &R::借処理フラグ),
               col("貸処理フラグ", &R::貸処理フラグ)});
    return RecordSchema<R>("仕訳_2", TableKind::DataSet, std::move(b),
                           {.deletionStep = 1, .relabel = Relabel::EveryRow});
  }();
  return schema;
}

const RecordSchema<OldJournalLineRecord>& oldJournalSchema() {
  using R = OldJournalLineRecord;
  static const RecordSchema<R> schema = [] {
    Bindings<R> b = journalHead<R>();
    append(b, {col("借処理フラグ", &R::借処理フラグ), col("貸処理フラグ", &R::貸処理フラグ)});
    // Only legacy is set; deletionStep and relabel keep whatever defaults the options type gives
    // them.
    return RecordSchema<R>("仕訳入力", TableKind::DataSet, std::move(b), {.legacy = true});
  }();
  return schema;
}

}  // namespace qn::store
