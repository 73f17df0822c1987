// A firm typed into the joint-venture window ("経常JV") and stored with
// "データ保存": the fields the entry mode accepts, their bounds, and the
// record the list keeps for them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"
#include "app/values.h"
#include "keishin/jv_member.h"
#include "keishin/jv_store.h"

namespace qn::keishin {

inline constexpr std::string_view kJvSaveTitle = "Q_Norde JVデータ 保存";

// The bounds a field is held to when it loses the focus.
inline constexpr double kJvStaffMax = 9999;
inline constexpr double kJvYMax = 1430;
inline constexpr double kJvWMax = 967;

// One row of the work-type table as typed: the spinners and the fields
// that accept input.
struct JvTypedRow {
  std::string 申請区分;  // "" or "*"
  std::string 許可区分;  // "", "特" or "般"
  double 二年平均 = 0;
  double 一級 = 0, 二級 = 0, その他 = 0;
};

struct JvTypedForm {
  std::string 企業名;
  std::array<JvTypedRow, kJvRowCount> rows{};  // the total row is computed, not typed
  double 評点Y = 0;
  double 自己資本額 = 0, 建設業従事職員数 = 0;
  double 評点W = 0;
};

// Whether a row has the 申請 and 許可 spinners: not the sub-entries (they
// take their parent's), not "その他" and not the total row.
bool jvRowHasSpinners(int row);
// The sub-entry rows and the rows whose 申請区分 and 許可区分 they take.
inline constexpr std::array<std::pair<int, int>, 3> kJvSubEntryParents = {
    {{1, 0}, {6, 5}, {13, 12}}};

// The fields of a typed firm that take numbers, each held to its bounds
// when it loses the focus.
enum class JvTypedField {
  平均,  // a row's 2年平均: 0 … the input limit
  一級,  // a row's staff counts: 0 … 9999
  二級,
  その他,
  評点Y,             // 0 … 1430
  自己資本額,        // 0 and up
  建設業従事職員数,  // 0 and up
  評点W,             // 0 … 967
};

// Holds `v` to the field's bounds; true when it was outside them (the
// form beeps and shows the bound).
bool holdJvField(JvTypedField field, double& v);

// A field brought back into its bounds (the beep of the form).
struct JvClamped {
  std::string field;
  double typed = 0, kept = 0;
};

// Holds every field to its bounds, as the form does when a field loses the
// focus; the fields that were out of range are answered.
std::vector<JvClamped> clampJvTypedForm(JvTypedForm& form);

// "データ保存" step 2 and 3: the record of the form. Every row is named by
// its row label; the sub-entries take their parent's 申請区分 and 許可区分;
// 完工高 is the total row's 2年平均; scores are whole 16-bit numbers; 年度 is
// the year of the current data set's 審査基準日 and データソース typed.
JvMember jvMemberOfTypedForm(const JvTypedForm& form, std::int16_t year);

// "データ保存": refuses a name checkJvMemberName refuses, or a list file
// that cannot be read (nothing is stored), otherwise stores the member,
// replacing a member of the same name, and answers its index in the list.
// A file that could not be written fails too (the list in memory keeps the
// member). Failures carry the caption kJvSaveTitle.
Result<int> saveJvTypedForm(ClassJV経審& store, const JvTypedForm& form, std::int16_t year);

}  // namespace qn::keishin
