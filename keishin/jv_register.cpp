/*
 * Turns a computed evaluation into a joint-venture member, stores it, and lists members for the
 * table. jvMemberOf copies the firm-wide scores and each applied work type's row as 16-bit whole
 * scores, then names and sums the total row. registerJvMember stores the result, which replaces
 * any member of the same name.
 */
#include <algorithm>
#include <limits>

#include "app/rounding.h"
#include "keishin/jv_evaluation.h"
#include "keishin/work_types.h"

namespace qn::keishin {

namespace {

// A registered score is kept as a 16-bit whole number; halves go to the
// even neighbour.
std::int16_t wholeScore(double v) {
  // Example: 2.5 gives 2, 3.5 gives 4, and 40000 is held to 32767 before the cast.
  const double r = roundHalfEven(v);
  return static_cast<std::int16_t>(std::clamp<double>(r, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

std::string jvMemberName(std::string_view company, int businessYear, std::string_view dataLabel) {
  std::string name(company);
  // Example: firm A, business year 12 and an empty label give A第12期 followed by kRealDataTitle in
  // brackets.
  name += "第" + std::to_string(businessYear) + "期";
  name += "(";
  name += dataLabel.empty() ? store::kRealDataTitle : dataLabel;
  name += ")";
  return name;
}

JvMember jvMemberOf(const KeishinResult& r, std::string name, std::int16_t businessYear) {
  JvMember m;
  m.企業名 = std::move(name);
  m.年度 = businessYear;
  m.データソース = kJvFromDataSet;
  m.評点Y = wholeScore(r.y.Y.value);
  m.自己資本額 = r.ownCapital;
  m.建設業従事職員数 = r.staffCount;
  m.完工高 = r.averageCompletedWorks;
  m.労働福祉の状況 = wholeScore(r.W1);
  m.工事安全成績 = wholeScore(r.W2);
  m.営業年数点数 = wholeScore(r.W3);
  m.経理事務士点数 = wholeScore(r.W4);
  m.評点W = wholeScore(r.W);
  for (const auto& w : r.workTypes) {
    // An index outside the work-type list would fall outside rows, so that entry is dropped.
    if (w.index < 0 || w.index >= kWorkTypeCount) continue;
    JvRow& row = m.rows[static_cast<std::size_t>(w.index)];
    row.申請区分 = "*";
    row.許可区分 = std::string(permitText(w.permit));
    row.工事の種類 = w.name;
    row.総合評点P = wholeScore(w.P);
    row.評点X1 = wholeScore(w.X1);
    row.評点Z = wholeScore(w.Z);
    // Only the first three staff counts are kept; the rest are not stored.
    row.一級 = w.staff[0];
    row.二級 = w.staff[1];
    row.その他 = w.staff[2];
    row.基準決算 = w.year1;
    row.基準決算以前 = w.year2;
    row.二年平均 = w.split.average;
  }
  // The total row is named even when no work type fills it, and its sums are taken only after
  // every row is set.
  m.rows[kJvTotalRow].工事の種類 = std::string(jvRowLabel(kJvTotalRow));
  recomputeJvTotalRow(m);
  return m;
}

Result<int> registerJvMember(ClassJV経審& store, const KeishinResult& r,
                             std::string_view catalogueName, std::int16_t businessYear,
                             std::string_view dataLabel) {
  // A fresh member replaces the old one whole: rows of work types the data
  // set no longer applies for must not survive a re-registration.
  const JvMember m =
      jvMemberOf(r, jvMemberName(catalogueName, businessYear, dataLabel), businessYear);
  store.PutHandClose(m);
  if (auto stored = jvStoreOutcome(store, std::string(kJvRegisterTitle)); !stored)
    return stored.failure();
  // The index is looked up again because PutHandClose answers the last index, which is not this
  // member's when it replaced one in place.
  return store.RcDoubleCheck(m.企業名);
}

std::int16_t highestP(const JvMember& m) {
  std::int16_t best = 0;
  for (const auto& row : m.rows) best = std::max(best, row.総合評点P);
  return best;
}

std::vector<JvListEntry> jvMemberList(const std::vector<JvMember>& members) {
  std::vector<JvListEntry> out;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const JvMember& m = members[i];
    out.push_back(JvListEntry{static_cast<int>(i + 1), m.企業名, highestP(m), m.評点Y, m.自己資本額,
                              m.評点W});
  }
  return out;
}

}  // namespace qn::keishin
