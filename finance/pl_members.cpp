/*
 * Pairs each export name of a P/L figure with the PLItems member that holds it, as one static
 * table that plMembers() hands out as a read-only view. A caller reads or sets a figure through
 * `items.*entry.member`, so a grid, sheet or export needs no code per item.
 */
#include "finance/pl_members.h"

#include <array>

namespace qn::finance {

namespace {

// The array's length comes from the initializer, so a member added to PLItems shows up here only
// if a row is added by hand. Each name is "p" plus the member's name, except that "p法人税､住民税及び事業税"
// keeps the punctuation its member name lacks.
const auto kMembers = std::to_array<PLMemberName>({
    {"p完成工事高", &PLItems::完成工事高},
    {"p兼業売上高", &PLItems::兼業売上高},
    {"p材料費", &PLItems::材料費},
    {"p労務費", &PLItems::労務費},
    {"pうち労務外注費", &PLItems::うち労務外注費},
    {"p外注費", &PLItems::外注費},
    {"p経費", &PLItems::経費},
    {"p兼業売上原価", &PLItems::兼業売上原価},
    {"p販売費及び一般管理費", &PLItems::販売費及び一般管理費},
    {"p受取利息配当金", &PLItems::受取利息配当金},
    {"pその他の営業外収益", &PLItems::その他の営業外収益},
    {"p支払利息割引料", &PLItems::支払利息割引料},
    {"pその他の営業外費用", &PLItems::その他の営業外費用},
    {"p特別利益", &PLItems::特別利益},
    {"p特別損失", &PLItems::特別損失},
    {"p法人税､住民税及び事業税", &PLItems::法人税住民税及び事業税},
    {"p法人税等調整額", &PLItems::法人税等調整額},
    {"p前期繰越利益", &PLItems::前期繰越利益},
    {"p調整額", &PLItems::調整額},
    {"p中間配当額", &PLItems::中間配当額},
    {"p中間配当に伴う利益準備金", &PLItems::中間配当に伴う利益準備金},
    {"p配当金", &PLItems::配当金},
    {"p役員賞与", &PLItems::役員賞与},
    {"p利益準備金積立額", &PLItems::利益準備金積立額},
    {"p任意積立金積立額", &PLItems::任意積立金積立額},
    {"p積立金取崩額", &PLItems::積立金取崩額},
    {"p配当金F", &PLItems::配当金F},
    {"p役員賞与F", &PLItems::役員賞与F},
    {"p利益準備金積立額F", &PLItems::利益準備金積立額F},
    {"p任意積立金積立額F", &PLItems::任意積立金積立額F},
    {"p積立金取崩額F", &PLItems::積立金取崩額F},
    {"p仕訳_法人税", &PLItems::仕訳_法人税},
    {"p仕訳税調整", &PLItems::仕訳税調整},
    {"p兼業商品仕入高", &PLItems::兼業商品仕入高},
    {"p兼業材料費", &PLItems::兼業材料費},
    {"p兼業外注加工費", &PLItems::兼業外注加工費},
    {"p当期減価償却費", &PLItems::当期減価償却費},
    {"p受取手形割引高", &PLItems::受取手形割引高},
    {"p引当金増減額", &PLItems::引当金増減額},
    {"p役員報酬", &PLItems::役員報酬},
    {"p交際費", &PLItems::交際費},
    {"p社長借入金等", &PLItems::社長借入金等},
    {"p特別償却準備金積立額", &PLItems::特別償却準備金積立額},
    {"p特別償却準備金取崩額", &PLItems::特別償却準備金取崩額},
    {"p特別償却準備金", &PLItems::特別償却準備金},
    {"p売上高計", &PLItems::売上高計},
    {"p兼業売上内部原価", &PLItems::兼業売上内部原価},
    {"p内部原価労務費", &PLItems::内部原価労務費},
    {"p売上原価計", &PLItems::売上原価計},
    {"p売上総利益合計", &PLItems::売上総利益合計},
    {"p営業利益", &PLItems::営業利益},
    {"p経常利益", &PLItems::経常利益},
    {"p特別損益", &PLItems::特別損益},
    {"p税引前当期利益", &PLItems::税引前当期利益},
    {"p当期利益", &PLItems::当期利益},
    {"p当期未処分利益", &PLItems::当期未処分利益},
    {"p配当賞与", &PLItems::配当賞与},
    {"p次期繰越利益", &PLItems::次期繰越利益},
    {"pZ当期減価償却費", &PLItems::Z当期減価償却費},
    {"p流出原価", &PLItems::流出原価},
    {"p労経費", &PLItems::労経費},
    {"p受取利息", &PLItems::受取利息},
    {"p支払利息", &PLItems::支払利息},
    {"p営業外費用", &PLItems::営業外費用},
    {"pCashuFlow", &PLItems::CashuFlow},
});

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and copies nothing.
std::span<const PLMemberName> plMembers() {
  return kMembers;
}

}  // namespace qn::finance
