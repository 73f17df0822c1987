// Fixed texts of the stored tax item lists: the credit lists' fixed row and
// the labels the tax tab offers for its add-back and deduction rows, in the
// order the tab lists them.
#pragma once

#include <array>
#include <string_view>

namespace qn::store {

// Row 1 of both credit lists (against 法人税 and against 住民税).
inline constexpr std::string_view kMachineCreditLabel = "機械等の優遇税制（税額控除額）";

inline constexpr std::array<std::string_view, 14> kAddBackLabels = {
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

inline constexpr std::array<std::string_view, 9> kDeductionLabels = {
    "特別償却準備金積立額",
    "特別償却準備金",
    "減価償却超過額の当期認容額",
    "納税充当金から支出した前期分事業税等",
    "受取配当等の益金不算入額",
    "法人税等の中間納付額及び過誤納に関わる還付金金額",
    "所得税額等及び欠損金の繰り戻しによる還付金額等",
    "前期貸倒引当金繰入超過額の当期容認額",
    "前期賞与引当金繰入超過額の当期容認額"};

}  // namespace qn::store
