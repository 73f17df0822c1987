// The stored P/L row ↔ 損益計算書: which column feeds which item.
#include "finance/pl_statement.h"

namespace qn::finance {
namespace {

using I = PLItems;
using R = store::PLRecord;

struct Column {
  double R::*column;
  PLMember item;
};

// Columns that are input or note items, read and written as they stand.
// Three differ in name: 仕訳税 is the tax adjustment, 当期減価償却 the
// depreciation note, 引当金増加額 the net change of provisions.
constexpr Column kItemColumns[] = {
    {&R::仕訳税, &I::仕訳税調整},
    {&R::完成工事高, &I::完成工事高},
    {&R::兼業売上高, &I::兼業売上高},
    {&R::材料費, &I::材料費},
    {&R::労務費, &I::労務費},
    {&R::うち労務外注費, &I::うち労務外注費},
    {&R::外注費, &I::外注費},
    {&R::経費, &I::経費},
    {&R::兼業売上原価, &I::兼業売上原価},
    {&R::販売費及び一般管理費, &I::販売費及び一般管理費},
    {&R::受取利息配当金, &I::受取利息配当金},
    {&R::その他の営業外収益, &I::その他の営業外収益},
    {&R::支払利息割引料, &I::支払利息割引料},
    {&R::その他の営業外費用, &I::その他の営業外費用},
    {&R::特別利益, &I::特別利益},
    {&R::特別損失, &I::特別損失},
    {&R::法人税住民税及び事業税, &I::法人税住民税及び事業税},
    {&R::法人税等調整額, &I::法人税等調整額},
    {&R::前期繰越利益, &I::前期繰越利益},
    {&R::調整額, &I::調整額},
    {&R::中間配当額, &I::中間配当額},
    {&R::中間配当に伴う利益準備金, &I::中間配当に伴う利益準備金},
    {&R::兼業商品仕入高, &I::兼業商品仕入高},
    {&R::兼業外注加工費, &I::兼業外注加工費},
    {&R::兼業材料費, &I::兼業材料費},
    {&R::当期減価償却, &I::当期減価償却費},
    {&R::引当金増加額, &I::引当金増減額},
    {&R::受取手形割引高, &I::受取手形割引高},
    {&R::役員報酬, &I::役員報酬},
    {&R::交際費, &I::交際費},
    {&R::社長借入金等, &I::社長借入金等},
    {&R::特別償却準備金積立額, &I::特別償却準備金積立額},
    {&R::特別償却準備金取崩額, &I::特別償却準備金取崩額},
    {&R::特別償却準備金, &I::特別償却準備金},
};

// A record's appropriation columns hold that period's own decision: the F
// item of its statement, and the plain item of the next period's statement.
struct AppropriationColumn {
  double R::*column;
  PLMember plain;
  PLMember decided;
};
constexpr AppropriationColumn kAppropriationColumns[] = {
    {&R::配当金, &I::配当金, &I::配当金F},
    {&R::役員賞与, &I::役員賞与, &I::役員賞与F},
    {&R::利益準備金積立額, &I::利益準備金積立額, &I::利益準備金積立額F},
    {&R::任意積立金積立額, &I::任意積立金積立額, &I::任意積立金積立額F},
    {&R::積立金取崩額, &I::積立金取崩額, &I::積立金取崩額F},
};

// Totals the statement computes exactly as the P/L sheet does.
constexpr Column kSharedTotals[] = {
    {&R::売上高計, &I::売上高計}, {&R::営業利益, &I::営業利益},
    {&R::経常利益, &I::経常利益}, {&R::税引前当期利益, &I::税引前当期利益},
    {&R::当期利益, &I::当期利益}, {&R::当期未処分利益, &I::当期未処分利益},
};

}  // namespace

void 損益計算書::loadFrom(const store::PLRecord& base, const store::PLRecord* previous) {
  v_ = PLItems{};
  for (const Column& c : kItemColumns) v_.*c.item = base.*c.column;
  const store::PLRecord& earlier = previous != nullptr ? *previous : base;
  for (const AppropriationColumn& c : kAppropriationColumns) {
    v_.*c.decided = base.*c.column;
    v_.*c.plain = earlier.*c.column;
  }
  PLAcction();
}

void 損益計算書::writeTo(store::PLRecord& record) const {
  for (const Column& c : kItemColumns) record.*c.column = v_.*c.item;
  for (const AppropriationColumn& c : kAppropriationColumns) record.*c.column = v_.*c.decided;
  for (const Column& c : kSharedTotals) record.*c.column = v_.*c.item;
  // The record carries this period's own decision forward, postings made
  // since the last recomputation included.
  record.次期繰越利益 = v_.当期未処分利益 - v_.配当金F - v_.役員賞与F - v_.利益準備金積立額F -
                        v_.任意積立金積立額F + v_.積立金取崩額F;
}

}  // namespace qn::finance
