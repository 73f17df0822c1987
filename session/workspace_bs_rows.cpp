/*
 * Tables of the B/S rows. Each row pairs a shown caption with the BSRecord member it edits and its
 * kind: input, computed total, linked, or blank. The two functions hand these tables out as spans.
 */
#include "session/workspace_bs_rows.h"

#include <array>

namespace qn::session {

namespace {

using R = store::BSRecord;
constexpr auto In = StatementRowKind::Input;
constexpr auto Sum = StatementRowKind::Computed;
// A blank row has no member. The assets table has four of them, which makes both tables 25 rows
// long, so 資産合計 and 負債・資本合計 share the last row. Captions and member names are not always spelled
// alike, so search by the member.
constexpr BsRow kEmpty{"", nullptr, StatementRowKind::Blank};

// clang-format off
constexpr std::array kAssets = {
    BsRow{"現金預金", &R::現貯金, In},
    BsRow{"受取手形", &R::受取手形, In},
    BsRow{"完成工事未収入金", &R::完成工事未収入金, In},
    BsRow{"売掛金", &R::売掛金, In},
    BsRow{"有価証券", &R::有価証券, In},
    BsRow{"未成工事支出金", &R::未完工事支出金, In},
    BsRow{"短期貸付金", &R::短期貸付金, In},
    BsRow{"その他流動資産", &R::その他流動資産, In},
    BsRow{"貸倒引当金", &R::貸倒引当金, In, true},
    BsRow{"流動資産合計", &R::流動資産合計, Sum},
    BsRow{"有形固定資産", &R::有形固定資産, In},
    BsRow{"（うち土地）", &R::土地, In},
    BsRow{"無形固定資産", &R::無形固定資産, In},
    BsRow{"投資有価証券", &R::投資有価証券, In},
    BsRow{"長期貸付金", &R::長期貸付金, In},
    BsRow{"保険積立金", &R::保険積立金, In},
    BsRow{"その他固定資産", &R::その他固定資産, In},
    BsRow{"貸倒引当金(固定資産)", &R::引当金固定資産, In, true},
    BsRow{"固定資産合計", &R::固定資産合計, Sum},
    BsRow{"繰延資産合計", &R::繰延資産合計, In},
    kEmpty, kEmpty, kEmpty, kEmpty,
    BsRow{"資産合計", &R::資産合計, Sum},
};

// 当期未処分利益 is the only row of kind Linked; every other row is Input, Computed or Blank.
constexpr std::array kLiabilities = {
    BsRow{"支払手形", &R::支払手形, In},
    BsRow{"工事未払金", &R::工事未払金, In},
    BsRow{"買掛金", &R::買掛金, In},
    BsRow{"短期借入金", &R::短期借入金, In},
    BsRow{"未払金", &R::未払金, In},
    BsRow{"未払法人税等", &R::未払法人税等, In},
    BsRow{"未成工事受入金", &R::未完工事受入金, In},
    BsRow{"引当金(流動負債)", &R::引当金1, In},
    BsRow{"その他流動負債", &R::その他流動負債, In},
    BsRow{"流動負債合計", &R::流動負債合計, Sum},
    BsRow{"長期借入金", &R::長期借入金, In},
    BsRow{"社債", &R::社債, In},
    BsRow{"引当金(固定負債)", &R::引当金2, In},
    BsRow{"その他固定負債", &R::その他固定負債, In},
    BsRow{"固定負債合計", &R::固定負債合計, Sum},
    BsRow{"負債合計", &R::負債合計, Sum},
    BsRow{"資本金", &R::資本金, In},
    BsRow{"資本準備金", &R::資本準備金, In},
    BsRow{"利益準備金", &R::利益準備金, In},
    BsRow{"任意積立金", &R::任意積立金, In},
    BsRow{"当期未処分利益", &R::当期末処分利益, StatementRowKind::Linked},
    BsRow{"評価差額金", &R::そのた差額, In},
    BsRow{"自己株式", &R::自己株式, In, true},
    BsRow{"資本合計 ", &R::資本合計, Sum},
    BsRow{"負債・資本合計", &R::負債資本合計, Sum},
};
// clang-format on

}  // namespace

// The span views a namespace-scope constexpr array, so it stays valid for the whole run of the
// program.
std::span<const BsRow> bsAssetRows() {
  return kAssets;
}

std::span<const BsRow> bsLiabilityRows() {
  return kLiabilities;
}

}  // namespace qn::session
