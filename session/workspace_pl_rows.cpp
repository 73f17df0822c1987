/*
 * Holds the fixed row layouts of the two P/L grids as constant tables of caption, record member
 * and kind. The left table is returned as it is; the right one is copied into a vector and ends
 * either with the extended notes or with 交際費 alone, depending on the item set.
 */
#include "session/workspace_pl_rows.h"

#include <array>

namespace qn::session {

namespace {

using R = store::PLRecord;
constexpr auto In = StatementRowKind::Input;
constexpr auto Sum = StatementRowKind::Computed;

// clang-format off
constexpr std::array kLeft = {
    PlRow{"完成工事高", &R::完成工事高, In},
    PlRow{"兼業売上高", &R::兼業売上高, In},
    PlRow{"売上高計", &R::売上高計, Sum},
    PlRow{"材料費", &R::材料費, In},
    PlRow{"労務費", &R::労務費, In},
    PlRow{"（うち労務外注費）", &R::うち労務外注費, In},
    PlRow{"外注費", &R::外注費, In},
    PlRow{"経費", &R::経費, In},
    PlRow{"兼業売上原価", &R::兼業売上原価, In},
    PlRow{"売上原価計", &R::売上原価計, Sum},
    PlRow{"売上総利益", &R::売上総利益合計, Sum},
    PlRow{"販売費及び一般管理費", &R::販売費及び一般管理費, In},
    PlRow{"営業利益", &R::営業利益, Sum},
    PlRow{"受取利息配当金", &R::受取利息配当金, In},
    PlRow{"その他営業外収益", &R::その他の営業外収益, In},
    PlRow{"支払利息割引料", &R::支払利息割引料, In},
    PlRow{"その他営業外費用", &R::その他の営業外費用, In},
    PlRow{"経常利益", &R::経常利益, Sum},
    PlRow{"特別利益", &R::特別利益, In},
    PlRow{"特別損失", &R::特別損失, In},
    PlRow{"税引前当期利益", &R::税引前当期利益, Sum},
};

// The appropriation columns of a record hold that period's own decision.
constexpr std::array kRightHead = {
    PlRow{"法人税､住民税及び事業税", &R::法人税住民税及び事業税, In},
    PlRow{"法人税等調整額", &R::法人税等調整額, In},
    PlRow{"当期利益", &R::当期利益, Sum},
    PlRow{"前期繰越利益", &R::前期繰越利益, In},
    PlRow{"調整額", &R::調整額, In},
    PlRow{"当期未処分利益", &R::当期未処分利益, Sum},
    PlRow{"配当金", &R::配当金, In},
    PlRow{"役員賞与", &R::役員賞与, In},
    PlRow{"利益準備金積立額", &R::利益準備金積立額, In},
    PlRow{"任意積立金積立額", &R::任意積立金積立額, In},
    PlRow{"積立金取崩額", &R::積立金取崩額, In},
    PlRow{"次期繰越利益", &R::次期繰越利益, Sum},
    PlRow{"＊＊＊注記＊＊＊", nullptr, StatementRowKind::Heading},
    PlRow{"兼業商品仕入高", &R::兼業商品仕入高, In},
    PlRow{"兼業材料費", &R::兼業材料費, In},
    PlRow{"兼業外注加工費", &R::兼業外注加工費, In},
    PlRow{"当期減価償却実施額", &R::当期減価償却, In},
    PlRow{"受取手形割引高", &R::受取手形割引高, In},
    PlRow{"引当金増減額", &R::引当金増加額, In},
};

// Appended after the notes only for the extended item set; it includes 交際費, so that row appears
// once either way.
constexpr std::array kExtendedNotes = {
    PlRow{"役員報酬", &R::役員報酬, In},
    PlRow{"交際費", &R::交際費, In},
    PlRow{"社長借入金等", &R::社長借入金等, In},
    PlRow{"特別償却準備金積立額", &R::特別償却準備金積立額, In},
    PlRow{"特別償却準備金取崩額", &R::特別償却準備金取崩額, In},
    PlRow{"特別償却準備金", &R::特別償却準備金, In},
};

// The single note the standard item set adds; it is the same row the extended notes carry.
constexpr PlRow kEntertainment{"交際費", &R::交際費, In};
// clang-format on

}  // namespace

std::span<const PlRow> plLeftRows() {
  return kLeft;
}

// The right rows depend on the item set, so they are built on each call, while plLeftRows returns
// a span over its constant table.
std::vector<PlRow> plRightRows(bool extendedItemSet) {
  std::vector<PlRow> rows(kRightHead.begin(), kRightHead.end());
  if (extendedItemSet) {
    rows.insert(rows.end(), kExtendedNotes.begin(), kExtendedNotes.end());
  } else {
    rows.push_back(kEntertainment);
  }
  return rows;
}

}  // namespace qn::session
