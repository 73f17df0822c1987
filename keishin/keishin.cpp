/*
 * Computes the management evaluation of a data set: the P/L split into twelve-month years, the
 * average completed works, the W, Y and X2 scores, and X1, Z and the overall P of each work type
 * applied for. The firm-wide figures come first because the P of each work type uses them.
 * summaryFigures recomputes the Y ratios and own capital for the summary record.
 */
#include "keishin/keishin.h"

#include <algorithm>
#include <tuple>

#include "app/rounding.h"
#include "app/values.h"
#include "keishin/work_types.h"

namespace qn::keishin {

namespace {

// The range that the overall score P is held to.
constexpr double kMinP = 324, kMaxP = 1822;
constexpr double kCap億円 = 1200;  // the ratios of X21 and X22 stop at 1,200億円

}  // namespace

// The tuples compare the year, then the month, then the day: (14, 3, 30) is false, while (14, 3,
// 31) and (15, 1, 1) are true.
bool isNewStandard(const store::CompanyRecord& c) {
  return std::make_tuple(c.審査基準年, c.審査基準月, c.審査基準日) >=
         std::make_tuple<std::int16_t, std::int16_t, std::int16_t>(14, 3, 31);
}

KeishinChoices storedChoices(const store::CompanyRecord& c) {
  return KeishinChoices{c.激変緩和完工高, c.激変緩和自己資本額, c.激変緩和職員数};
}

double overallScore(double X1, double X2, double Y, double Z, double W) {
  // The weights sum to 1. Example: every score at 1000 gives 1000; every score at 0 gives 0, which
  // is held up to 324.
  return std::clamp(0.35 * X1 + 0.1 * X2 + 0.2 * Y + 0.2 * Z + 0.15 * W, kMinP, kMaxP);
}

std::vector<int> monthCounts(const std::vector<store::WorkTypeRecord>& R) {
  std::vector<int> months;
  months.reserve(R.size());
  for (const auto& w : R) months.push_back(w.works.key.LockFlag == 0 ? 12 : w.works.key.LockFlag);
  return months;
}

KeishinResult computeKeishin(const Class経審Tables_Serach& tables, const KeishinChoices& ch,
                             const std::vector<store::WorkTypeRecord>& R,
                             const std::vector<store::PLRecord>& L, const store::BSRecord& B,
                             const store::BSRecord& previousB, const store::SocialRecord& S,
                             const store::CompanyRecord& C, bool newStandard) {
  KeishinResult r;
  r.label = C.key.データラベル;
  r.year = std::to_string(C.key.事業年度);
  r.company = C.会社名;
  r.choices = {ch.m1, ch.m2, ch.m3};

  // 1. A stored month count of 0 means twelve months.
  r.months = monthCounts(R);

  // 2. The P/L as twelve-month years, with the months of the same periods.
  std::vector<int> plMonths(r.months.begin(),
                            r.months.begin() + static_cast<std::ptrdiff_t>(
                                                   std::min(r.months.size(), L.size())));
  // The month counts are cut to the number of P/L records: three work-type records and two P/L
  // records use the first two counts.
  PLYears pl = splitPL(L, plMonths);
  r.plYear1 = pl.year1;
  r.plYear2 = pl.year2;
  r.plDifference = pl.difference;

  // 3. The average completed works over the main work types.
  std::vector<double> totals;
  for (const auto& w : R) totals.push_back(totalCompletedWorks(w.works));
  r.totalSplit = splitPeriods(totals, r.months, ch.m1);
  r.averageCompletedWorks = averageCompletedWorks(r.totalSplit, ch.m1);

  // 4–8. W.
  r.W1 = tables.Calc_W1(trimBlanks(S.雇用保険加入の有無), trimBlanks(S.健康保険及び厚生年金加入の有無),
                        S.賃金不払の件数, trimBlanks(S.建設業退職金共済制度加入の有無),
                        trimBlanks(S.退職一時金制度導入の有無), trimBlanks(S.企業年金制度導入の有無),
                        trimBlanks(S.法定労働災害補償制度加入の有無));
  tables.Calc_W2(r.averageCompletedWorks, S.前年業務災害による死亡者の数,
                 S.前々年業務災害による死亡者の数, S.前年業務災害による負傷者の数,
                 S.前々年業務災害による負傷者の数, r.averageDeaths, r.injuryTerm, r.W2, r.W2band,
                 r.accidentIndex);
  r.W3 = tables.Calc_W3(C.営業年度);
  r.W4 = tables.Calc_W4(r.averageCompletedWorks, S.一級建設業経理事務士の数,
                        S.二級建設業経理事務士の数, S.三級建設業経理事務士の数, r.accountingStaff);
  r.Wsum = integerPart(r.W1 + r.W2 + r.W3 + r.W4);
  // A nonzero return from Calc_W0 sets W to 0 instead of the value it looked up.
  if (tables.Calc_W0(r.Wsum, r.W) != 0) r.W = 0;

  // 9. Y from the first twelve-month P/L year.
  r.y = computeY(r.plYear1, B, previousB, C.法人または個人の区分);
  const double Y = r.y.Y.value;

  // 10–13. X2 from own capital (after appropriation) and staff.
  r.ownCapital = B.資本合計 - (r.plYear1.配当金 + r.plYear1.役員賞与);
  // With m2 = 1, own capital is the average of this year's and the previous year's, each taken
  // after its dividends and officers' bonuses.
  if (ch.m2 == 1)
    r.ownCapital =
        (r.ownCapital + previousB.資本合計 - r.plYear2.配当金 - r.plYear2.役員賞与) / 2;
  const double s = std::min(r.averageCompletedWorks * kThousandYenTo億円, kCap億円);
  // s is the average completed works in 億円, capped at 1,200. Example: own capital 50,000 and s = 5
  // give 50,000 / 500,000 × 1000 = 100 before maskRound; s = 0 gives 0 and no division.
  r.X21ratio = s != 0 ? maskRound(r.ownCapital / (s * 100000) * 1000) : 0;
  tables.Search_X21(r.X21ratio, r.X21, r.X21band);
  // With m3 = 1, the staff count is the average of counts A and B, so it can end in a half.
  r.staffCount = ch.m3 == 1 ? (C.建設業に従事する職員の数A + C.建設業に従事する職員の数B) / 2.0
                            : C.建設業に従事する職員の数A;
  // Example: 20 staff and s = 5 give 20 / 5 × 100 = 400; a zero on either side gives 0.
  r.X22ratio = (s != 0 && r.staffCount != 0) ? maskRound(r.staffCount / s * 100) : 0;
  tables.Search_X22(r.X22ratio, r.X22, r.X22band);
  r.X2sum = r.X21 + r.X22;
  r.X2 = tables.Search_X20(r.X2sum);

  // 14. Every work type applied for, and always "その他".
  for (int i = 0; i < kWorkTypeCount && !R.empty(); ++i) {
    const auto idx = static_cast<std::size_t>(i);
    // A work type not applied for is skipped, except kOtherWorkType, which is always scored.
    if (R[0].permits.申請[idx] == 0 && i != kOtherWorkType) continue;
    WorkTypeScore w;
    w.name = std::string(workTypeShortName(i));
    w.index = i;
    w.permit = R[0].permits.許可[idx];
    for (const auto& rec : R) w.amounts.push_back(rec.works.amounts[idx]);
    w.split = splitPeriods(w.amounts, r.months, ch.m1);
    w.year1 = w.split.year1;
    w.year2 = w.split.year2;
    w.year3 = w.split.year3;
    w.X1 = tables.CalcX1V2Ex(ch.m1, w.year1, w.year2, w.year3, newStandard);
    const auto& st0 = R[0].staff;
    const store::StaffRecord none{};
    // With a single record, the second year's staff counts all come from a default StaffRecord.
    const auto& st1 = R.size() > 1 ? R[1].staff : none;
    w.staff = {st0.一級[idx], st0.二級[idx], st0.その他[idx],
               st1.一級[idx], st1.二級[idx], st1.その他[idx]};
    w.Z = tables.CalcZp(ch.m3, st0.一級[idx], st0.二級[idx], st0.その他[idx], st1.一級[idx],
                        st1.二級[idx], st1.その他[idx], w.Zvalue);
    w.P = overallScore(w.X1, r.X2, Y, w.Z, r.W);
    r.workTypes.push_back(std::move(w));
  }
  return r;
}

KeishinResult computeKeishin(const Class経審Tables_Serach& tables, const KeishinChoices& choices,
                             const store::DataSet& ds) {
  const store::BSRecord none{};
  // A missing balance sheet, current or previous, is passed as a default-constructed record.
  return computeKeishin(tables, choices, ds.workTypes, ds.pl, ds.bs.empty() ? none : ds.bs[0],
                        ds.bs.size() > 1 ? ds.bs[1] : none, ds.social, ds.company,
                        isNewStandard(ds.company));
}

store::SummaryRecord summaryFigures(const store::DataSet& ds) {
  store::SummaryRecord s = ds.summary;
  // Without a P/L or a balance sheet, the stored summary is returned unchanged.
  if (ds.pl.empty() || ds.bs.empty()) return s;
  const std::vector<int> months = monthCounts(ds.workTypes);
  std::vector<int> plMonths(months.begin(),
                            months.begin() + static_cast<std::ptrdiff_t>(
                                                 std::min(months.size(), ds.pl.size())));
  const store::PLRecord pl = splitPL(ds.pl, plMonths).year1;
  const store::BSRecord& B = ds.bs[0];
  const store::BSRecord previous = ds.bs.size() > 1 ? ds.bs[1] : store::BSRecord{};
  const YResult y = computeY(pl, B, previous, ds.company.法人または個人の区分);
  s.収益性 = y.収益性.value;
  s.流動性 = y.流動性.value;
  s.安定性 = y.安定性.value;
  s.健全性 = y.健全性.value;
  // Own capital here is always this year's after appropriation, whatever m2 choice the evaluation
  // used.
  s.自己資本 = B.資本合計 - (pl.配当金 + pl.役員賞与);
  s.資本金 = B.資本金;
  s.売上高 = pl.売上高計;
  s.経常利益 = pl.経常利益;
  return s;
}

}  // namespace qn::keishin
