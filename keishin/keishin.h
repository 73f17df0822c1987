// The full result of the business evaluation for one data set: X1 and Z of
// every work type applied for, X2 from own capital and staff, Y, W with its
// four parts, and P = 0.35X1 + 0.1X2 + 0.2Y + 0.2Z + 0.15W per work type.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "keishin/period_split.h"
#include "keishin/score_tables.h"
#include "keishin/y_score.h"
#include "store/dataset.h"

namespace qn::keishin {

struct WorkTypeScore {
  int valid = -1;
  std::string name;  // short name
  int index = 0;     // position in the work-type list
  int permit = 0;    // 0 none, 1 般, 2 特 (the base period's)
  double P = 0;      // not rounded
  double X1 = 0;
  double Z = 0;
  double Zvalue = 0;
  std::vector<double> amounts;  // completed works of every period, newest first
  double year1 = 0, year2 = 0, year3 = 0;
  std::array<std::int16_t, 6> staff{};  // 1級, 2級, その他 of the base, then of the previous period
  PeriodSplit split;
};

struct KeishinResult {
  std::string label, year, company;
  std::array<std::int16_t, 3> choices{};  // m1, m2, m3
  double averageCompletedWorks = 0;       // thousands of yen, whole
  std::vector<int> months;
  PeriodSplit totalSplit;
  std::vector<WorkTypeScore> workTypes;
  double W1 = 0;
  double averageDeaths = 0, injuryTerm = 0, W2 = 0, accidentIndex = 0;
  std::string W2band;
  double W3 = 0;
  double accountingStaff = 0, W4 = 0;
  double Wsum = 0, W = 0;
  double ownCapital = 0, X21ratio = 0, X21 = 0;
  std::string X21band;
  double staffCount = 0, X22ratio = 0, X22 = 0;
  std::string X22band;
  double X2sum = 0, X2 = 0;
  YResult y;
  store::PLRecord plYear1, plYear2, plDifference;
};

// The evaluation's choices: m1 1 = three-year average of completed works
// (else two-year), m2 1 = own capital averaged over two periods, m3 1 =
// staff averaged over two counts / two periods.
struct KeishinChoices {
  std::int16_t m1 = 0, m2 = 0, m3 = 0;
};

// Set when the review base date (審査基準年/月/日, Heisei) is 平成14年3月31日
// or later: X1 uses the raised scale.
bool isNewStandard(const store::CompanyRecord& company);

// The choices stored in a company record (激変緩和完工高/自己資本額/職員数).
KeishinChoices storedChoices(const store::CompanyRecord& company);

// P = 0.35X1 + 0.1X2 + 0.2Y + 0.2Z + 0.15W, held to 324 … 1822, not rounded.
double overallScore(double X1, double X2, double Y, double Z, double W);

// The month count of each work-type record, newest first: a stored 0 means
// twelve months.
std::vector<int> monthCounts(const std::vector<store::WorkTypeRecord>& R);

// The figures a save keeps in the data set's "samary" row: Y's four element
// scores, and of the first twelve-month P/L year and the base B/S the own
// capital after appropriation, 資本金, 売上高計 and 経常利益. The key, 種別
// and 選択 are the stored row's.
store::SummaryRecord summaryFigures(const store::DataSet& ds);

// Computes the result from its inputs alone; nothing is written anywhere.
// The month counts it used (0 read as 12) are in the result's `months`.
KeishinResult computeKeishin(const Class経審Tables_Serach& tables, const KeishinChoices& choices,
                             const std::vector<store::WorkTypeRecord>& R,
                             const std::vector<store::PLRecord>& L, const store::BSRecord& B,
                             const store::BSRecord& previousB, const store::SocialRecord& S,
                             const store::CompanyRecord& C, bool newStandard);

// The same over a loaded data set, with the X1 scale of its company record.
KeishinResult computeKeishin(const Class経審Tables_Serach& tables, const KeishinChoices& choices,
                             const store::DataSet& ds);

}  // namespace qn::keishin
