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
  const double r = std::round(v);
  return static_cast<std::int16_t>(std::clamp<double>(r, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

void hold(std::vector<JvClamped>& out, std::string field, double& v, double low, double high) {
  const double kept = std::clamp(v, low, high);
  if (kept == v) return;
  out.push_back({std::move(field), v, kept});
  v = kept;
}

}  // namespace

bool jvRowHasSpinners(int row) {
  if (row < 0 || row >= kJvRowCount || row == kOtherRow || row == kJvTotalRow) return false;
  return !isSubEntry(row);
}

std::vector<JvClamped> clampJvTypedForm(JvTypedForm& form) {
  std::vector<JvClamped> out;
  constexpr double none = std::numeric_limits<double>::max();
  for (int i = 0; i < kJvTotalRow; ++i) {
    JvTypedRow& r = form.rows[static_cast<std::size_t>(i)];
    const std::string label(jvRowLabel(i));
    hold(out, label + " 平  均", r.二年平均, 0, kInputLimit);
    hold(out, label + " 1級", r.一級, 0, kJvStaffMax);
    hold(out, label + " 2級", r.二級, 0, kJvStaffMax);
    hold(out, label + " その他", r.その他, 0, kJvStaffMax);
  }
  hold(out, "評点(Y)", form.評点Y, 0, kJvYMax);
  hold(out, "自己資本額", form.自己資本額, 0, none);
  hold(out, "建設業従事職員数", form.建設業従事職員数, 0, none);
  hold(out, "評点", form.評点W, 0, kJvWMax);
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
    if (i == kJvTotalRow) continue;
    const JvTypedRow& typed = form.rows[static_cast<std::size_t>(i)];
    if (jvRowHasSpinners(i)) {
      row.申請区分 = typed.申請区分;
      row.許可区分 = typed.許可区分;
    }
    row.二年平均 = typed.二年平均;
    row.一級 = whole(typed.一級);
    row.二級 = whole(typed.二級);
    row.その他 = whole(typed.その他);
  }
  for (const auto& [sub, parent] : kJvSubEntryParents) {
    m.rows[static_cast<std::size_t>(sub)].申請区分 =
        m.rows[static_cast<std::size_t>(parent)].申請区分;
    m.rows[static_cast<std::size_t>(sub)].許可区分 =
        m.rows[static_cast<std::size_t>(parent)].許可区分;
  }
  recomputeJvTotalRow(m);
  m.完工高 = m.rows[kJvTotalRow].二年平均;
  m.評点Y = whole(form.評点Y);
  m.自己資本額 = form.自己資本額;
  m.建設業従事職員数 = form.建設業従事職員数;
  m.評点W = whole(form.評点W);
  return m;
}

JvSaveResult saveJvTypedForm(ClassJV経審& store, const JvTypedForm& form, std::int16_t year) {
  if (auto checked = checkJvMemberName(form.企業名); !checked)
    return {kJvNotFound, checked.failure().message};
  // Each row is placed by its label, as a typed record is kept whatever
  // order its rows were read in.
  const JvMember read = jvMemberOfTypedForm(form, year);
  JvMember placed = read;
  placed.rows = {};
  for (const JvRow& row : read.rows) {
    const int at = ClassJV経審::Search工種num(row.工事の種類);
    if (at < 0) continue;  // a row name that is not found is skipped
    placed.rows[static_cast<std::size_t>(at)] = row;
  }
  store.PutHandClose(placed);
  return {store.RcDoubleCheck(placed.企業名), store.refusal()};
}

}  // namespace qn::keishin
