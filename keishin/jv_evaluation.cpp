/*
 * Evaluates a joint venture as one firm from its members' saved results. Each member's rows become
 * a work-type record, and the records are summed into one. evaluateJv averages W and Y over the
 * members, recomputes X2 from the summed own capital, staff and completed works, and scores X1, Z
 * and P for each applied work type through the score tables. Ticks or names select the members
 * evaluateTickedJv passes in.
 */
#include "keishin/jv_evaluation.h"

#include <algorithm>
#include <limits>

#include "app/rounding.h"
#include "keishin/work_types.h"

namespace qn::keishin {

namespace {

constexpr double kMinP = 324, kMaxP = 1822;
constexpr double kJvFactor = 1.1;
constexpr double kCap億円 = 1200;  // the X21 and X22 ratios stop at 1,200億円

// Maps the permit text back to its kind: 2, 1, or 0 for any other text, empty included.
std::int16_t permitKindOf(std::string_view text) {
  if (text == permitText(2)) return 2;
  if (text == permitText(1)) return 1;
  return 0;
}

// Staff counts of several firms summed can pass the 16-bit range of the
// record; they are held at its top.
std::int16_t staffSum(int a, int b) {
  return static_cast<std::int16_t>(std::min(a + b, int{std::numeric_limits<std::int16_t>::max()}));
}

}  // namespace

// With X1 = 1000, X2 = 800, Y = 900, Z = 1000 and W = 1000 the weighted sum is 960 and P is 1056;
// a sum of 1700 would give 1870, which is held at 1822.
double jvOverallScore(double X1, double X2, double Y, double Z, double W) {
  // The one-tenth raise comes before the limits: a venture's P reaches the
  // top of the scale sooner, never beyond it.
  return std::clamp((0.35 * X1 + 0.1 * X2 + 0.2 * Y + 0.2 * Z + 0.15 * W) * kJvFactor, kMinP,
                    kMaxP);
}

store::WorkTypeRecord jvWorkTypeRecord(const JvMember& m) {
  store::WorkTypeRecord rec;
  rec.works.key.LockFlag = 12;  // one twelve-month period
  for (std::size_t k = 0; k < store::kWorkTypeCount; ++k) {
    const JvRow& row = m.rows[k];
    rec.works.amounts[k] = row.二年平均;
    rec.permits.申請[k] = row.申請区分 == appliedMark(1) ? 1 : 0;
    rec.permits.許可[k] = permitKindOf(row.許可区分);
    rec.staff.一級[k] = row.一級;
    rec.staff.二級[k] = row.二級;
    rec.staff.その他[k] = row.その他;
  }
  return rec;
}

store::WorkTypeRecord combineJvWorkTypes(const std::vector<JvMember>& members) {
  store::WorkTypeRecord sum;
  sum.works.key.LockFlag = 12;
  for (const auto& m : members) {
    const store::WorkTypeRecord one = jvWorkTypeRecord(m);
    for (std::size_t k = 0; k < store::kWorkTypeCount; ++k) {
      sum.works.amounts[k] += one.works.amounts[k];
      // Taking the larger value keeps a work type applied when any member applies for it, and a
      // permit of kind 2 outranks kind 1.
      sum.permits.申請[k] = std::max(sum.permits.申請[k], one.permits.申請[k]);
      sum.permits.許可[k] = std::max(sum.permits.許可[k], one.permits.許可[k]);
      sum.staff.一級[k] = staffSum(sum.staff.一級[k], one.staff.一級[k]);
      sum.staff.二級[k] = staffSum(sum.staff.二級[k], one.staff.二級[k]);
      sum.staff.その他[k] = staffSum(sum.staff.その他[k], one.staff.その他[k]);
    }
  }
  return sum;
}

store::CompanyRecord jvCompanyInfo(const std::vector<JvMember>& members) {
  store::CompanyRecord c;
  c.key.データラベル = std::string(kJvLabel);
  c.会社名 = std::string(kJvLabel);
  for (const auto& m : members) c.会社名 += "\r\n" + m.企業名;
  return c;
}

std::optional<JvEvaluation> evaluateJv(const Class経審Tables_Serach& tables,
                                       const std::vector<JvMember>& members, bool newStandard) {
  // An empty list would divide by zero in the averages below.
  if (members.empty()) return std::nullopt;
  JvEvaluation e;
  e.combined = combineJvWorkTypes(members);
  e.company = jvCompanyInfo(members);
  KeishinResult& r = e.result;

  double sumW = 0, sumY = 0;
  for (const auto& m : members) {
    sumW += m.評点W;
    sumY += m.評点Y;
    r.ownCapital += m.自己資本額;
    r.staffCount += m.建設業従事職員数;
    r.averageCompletedWorks += m.完工高;
  }
  const auto n = static_cast<double>(members.size());
  // W and Y are means over the members passed through roundHalfAwayFromZero; a negative Y mean
  // becomes 0.
  r.W = roundHalfAwayFromZero(sumW / n);
  const double Y = std::max(0.0, roundHalfAwayFromZero(sumY / n));
  r.y.Y.value = Y;

  // X2 as for a single firm, from the sums.
  const double s = std::min(r.averageCompletedWorks * kThousandYenTo億円, kCap億円);
  r.X21ratio = s != 0 ? maskRound(r.ownCapital / (s * 100000) * 1000) : 0;
  tables.Search_X21(r.X21ratio, r.X21, r.X21band);
  // Either ratio is 0 when the amount it divides by is 0, and X22's ratio is also 0 without staff.
  r.X22ratio = (s != 0 && r.staffCount != 0) ? maskRound(r.staffCount / s * 100) : 0;
  tables.Search_X22(r.X22ratio, r.X22, r.X22band);
  r.X2sum = r.X21 + r.X22;
  r.X2 = tables.Search_X20(r.X2sum);

  // "その他" is not a work type a venture is evaluated in.
  for (int i = 0; i < kWorkTypeCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Work types that no member applied for are left out of the result, not scored as zero.
    if (i == kOtherWorkType || e.combined.permits.申請[k] == 0) continue;
    WorkTypeScore w;
    w.name = std::string(workTypeShortName(i));
    w.index = i;
    w.permit = e.combined.permits.許可[k];
    const double works = e.combined.works.amounts[k];
    w.amounts = {works};
    w.year1 = works;
    const auto& st = e.combined.staff;
    w.staff = {st.一級[k], st.二級[k], st.その他[k], st.一級[k], st.二級[k], st.その他[k]};
    w.X1 = tables.CalcX1V2ExSr(works, newStandard);
    w.Z = tables.CalcZp(0, st.一級[k], st.二級[k], st.その他[k], st.一級[k], st.二級[k],
                        st.その他[k], w.Zvalue);
    // Each work type's P combines its own X1 and Z with the venture-wide X2, Y and W.
    w.P = jvOverallScore(w.X1, r.X2, Y, w.Z, r.W);
    r.workTypes.push_back(std::move(w));
  }
  return e;
}

std::vector<JvMember> tickedJvMembers(const std::vector<JvMember>& list,
                                      const std::vector<bool>& ticked) {
  std::vector<JvMember> out;
  // The loop stops at the shorter list: ticks past the list's end are ignored, and members past
  // the last tick count as unticked.
  for (std::size_t i = 0; i < list.size() && i < ticked.size(); ++i)
    if (ticked[i]) out.push_back(list[i]);
  return out;
}

Result<std::vector<bool>> jvTicksOfNames(const ClassJV経審& store,
                                         const std::vector<std::string>& names) {
  std::vector<bool> ticked(store.members().size(), false);
  for (const auto& name : names) {
    // A name given twice finds the same index again; the first unknown name fails the whole call
    // and discards the ticks gathered so far.
    const int at = store.RcDoubleCheck(name);
    if (at == kJvNotFound) return Failure{Reason::Missing, name + ": JVリストにありません"};
    ticked[static_cast<std::size_t>(at)] = true;
  }
  return ticked;
}

Result<JvEvaluation> evaluateTickedJv(const Class経審Tables_Serach& tables,
                                      const std::vector<JvMember>& list,
                                      const std::vector<bool>& ticked, bool newStandard) {
  // Without a tick the member list is empty, evaluateJv answers nullopt, and that becomes the
  // Refused failure.
  auto e = evaluateJv(tables, tickedJvMembers(list, ticked), newStandard);
  if (!e)
    return Failure{Reason::Refused, std::string(kJvNoSelectionMessage),
                   std::string(kJvNoSelectionTitle)};
  return std::move(*e);
}

}  // namespace qn::keishin
