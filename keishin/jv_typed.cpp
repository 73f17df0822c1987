/*
 * Holds a typed joint-venture firm's numbers to their bounds and builds the member the list keeps
 * from it. clampJvTypedForm runs every numeric field through holdJvField and reports the fields it
 * moved. jvMemberOfTypedForm converts the form, and saveJvTypedForm checks the name, places each
 * row by its label, stores the member and answers its index.
 */
#include "keishin/jv_typed.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "keishin/work_types.h"

namespace qn::keishin {

namespace {

// The row of "その他": no score is asked for it, so it has no spinners.
constexpr int kOtherRow = kJvTotalRow - 1;

// A form field is read as a whole 16-bit number.
std::int16_t whole(double v) {
  // std::round takes halves away from zero, so 2.5 becomes 3 here, unlike the half-even rounding
  // of registered scores.
  const double r = std::round(v);
  return static_cast<std::int16_t>(std::clamp<double>(r, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

void hold(std::vector<JvClamped>& out, std::string field, JvTypedField kind, double& v) {
  const double typed = v;
  // The typed value is saved before holdJvField changes v, so the report can show both values.
  if (holdJvField(kind, v)) out.push_back({std::move(field), typed, v});
}

}  // namespace

bool holdJvField(JvTypedField field, double& v) {
  // Fields without an upper bound are clamped to the largest double, so only the lower bound of 0
  // really applies to them.
  constexpr double none = std::numeric_limits<double>::max();
  double high = none;
  switch (field) {
    case JvTypedField::平均:
      high = kInputLimit;
      break;
    case JvTypedField::一級:
    case JvTypedField::二級:
    case JvTypedField::その他:
      high = kJvStaffMax;
      break;
    case JvTypedField::評点Y:
      high = kJvYMax;
      break;
    case JvTypedField::評点W:
      high = kJvWMax;
      break;
    case JvTypedField::自己資本額:
    case JvTypedField::建設業従事職員数:
      break;
  }
  // Not a number is no amount at all: it counts as 0, outside no bound.
  const double kept = std::isnan(v) ? 0 : std::clamp(v, 0.0, high);
  // Example: 評点Y 1500 is held to 1430 and reported; −3 becomes 0 and is reported; NaN becomes 0
  // and is not reported.
  const bool outside = kept != v && !std::isnan(v);
  v = kept;
  return outside;
}

bool jvRowHasSpinners(int row) {
  if (row < 0 || row >= kJvRowCount || row == kOtherRow || row == kJvTotalRow) return false;
  return !isSubEntry(row);
}

std::vector<JvClamped> clampJvTypedForm(JvTypedForm& form) {
  std::vector<JvClamped> out;
  for (int i = 0; i < kJvTotalRow; ++i) {
    JvTypedRow& r = form.rows[static_cast<std::size_t>(i)];
    // Each field is reported under its row label, for example タイル 1級 for row 11.
    const std::string label(jvRowLabel(i));
    hold(out, label + " 平  均", JvTypedField::平均, r.二年平均);
    hold(out, label + " 1級", JvTypedField::一級, r.一級);
    hold(out, label + " 2級", JvTypedField::二級, r.二級);
    hold(out, label + " その他", JvTypedField::その他, r.その他);
  }
  hold(out, "評点(Y)", JvTypedField::評点Y, form.評点Y);
  hold(out, "自己資本額", JvTypedField::自己資本額, form.自己資本額);
  hold(out, "建設業従事職員数", JvTypedField::建設業従事職員数, form.建設業従事職員数);
  hold(out, "評点", JvTypedField::評点W, form.評点W);
  return out;
}

JvMember jvMemberOfTypedForm(const JvTypedForm& form, std::int16_t year) {
  JvMember m;
  m.企業名 = form.企業名;
  m.年度 = year;
  m.データソース = kJvTyped;
  for (int i = 0; i < kJvRowCount; ++i) {
    JvRow& row = m.rows[static_cast<std::size_t>(i)];
    row.工事の種類 = std::string(jvRowLabel(i));
    // The total row keeps only its label here; recomputeJvTotalRow fills its sums below.
    if (i == kJvTotalRow) continue;
    const JvTypedRow& typed = form.rows[static_cast<std::size_t>(i)];
    // Rows without spinners keep an empty 申請区分 and 許可区分 whatever the form holds; the sub-entries
    // get theirs from the loop below.
    if (jvRowHasSpinners(i)) {
      row.申請区分 = typed.申請区分;
      row.許可区分 = typed.許可区分;
    }
    row.二年平均 = typed.二年平均;
    row.一級 = whole(typed.一級);
    row.二級 = whole(typed.二級);
    row.その他 = whole(typed.その他);
  }
  // This runs after every row is filled, so each parent's values are already in place.
  for (const auto& [sub, parent] : kJvSubEntryParents) {
    m.rows[static_cast<std::size_t>(sub)].申請区分 =
        m.rows[static_cast<std::size_t>(parent)].申請区分;
    m.rows[static_cast<std::size_t>(sub)].許可区分 =
        m.rows[static_cast<std::size_t>(parent)].許可区分;
  }
  recomputeJvTotalRow(m);
  // This is taken after the recompute, so it is the sum without the sub-entries.
  m.完工高 = m.rows[kJvTotalRow].二年平均;
  m.評点Y = whole(form.評点Y);
  m.自己資本額 = form.自己資本額;
  m.建設業従事職員数 = form.建設業従事職員数;
  m.評点W = whole(form.評点W);
  return m;
}

Result<int> saveJvTypedForm(ClassJV経審& store, const JvTypedForm& form, std::int16_t year) {
  if (auto checked = checkJvMemberName(form.企業名); !checked)
    return Failure{checked.failure().reason, checked.failure().message, std::string(kJvSaveTitle)};
  // Each row is placed by its label, as a typed record is kept whatever
  // order its rows were read in.
  const JvMember read = jvMemberOfTypedForm(form, year);
  JvMember placed = read;
  // The rows are cleared so that a row whose name maps to no row stays empty instead of keeping
  // the converted value.
  placed.rows = {};
  for (const JvRow& row : read.rows) {
    const int at = ClassJV経審::Search工種num(row.工事の種類);
    if (at < 0) continue;  // a row name that is not found is skipped
    placed.rows[static_cast<std::size_t>(at)] = row;
  }
  store.PutHandClose(placed);
  if (auto stored = jvStoreOutcome(store, std::string(kJvSaveTitle)); !stored)
    return stored.failure();
  return store.RcDoubleCheck(placed.企業名);
}

}  // namespace qn::keishin
