// The figures of the diagnosis sheets: the amounts of the analysis record of
// the base period and of the period before it, and the number forms the two
// sheets share. Amounts are thousands of yen; the sheets show millions.
#pragma once

#include <string>

#include "finance/analysis_statement.h"
#include "finance/period_pair.h"

namespace qn::reports {

struct DiagnosisPeriod {
  double 売上高計 = 0, 売上原価計 = 0, 売上総利益 = 0, 販管費 = 0, 営業利益 = 0, 当期利益 = 0;
  double 流動資産合計 = 0, 固定資産合計 = 0, 繰延資産合計 = 0, 資産合計 = 0;
  double 流動負債合計 = 0, 固定負債合計 = 0, 資本合計 = 0;
  double 有利子負債 = 0;  // 短期借入金 + 長期借入金 + 社債 + 受取手形割引高
  double 労務費 = 0, 外注費 = 0;  // from the period's P/L
};

// One period's figures from its analysis record and its P/L.
DiagnosisPeriod diagnosisPeriodOf(const finance::AnalysisStatement& record, const finance::損益計算書& pl);

struct DiagnosisPeriods {
  DiagnosisPeriod base;
  DiagnosisPeriod previous;  // all 0 when the data set holds no previous period
};

// The analysis records of both periods: the previous period's is built from
// its own P/L and B/S as the base period's is.
DiagnosisPeriods diagnosisPeriodsOf(const finance::PeriodPair& data, bool extendedItems);

// Thousands of yen as millions, truncated ("###,###,##0.00" with the last
// three characters cut): 1,234,560 → "1,234".
std::string millions(double thousands);
// The same in parentheses, as the previous period is shown: "(0)" when empty.
std::string millionsInParentheses(double thousands);

// part ÷ whole × 100 as a truncated whole number: 0 when whole is 0.
std::string percentCut(double part, double whole);

}  // namespace qn::reports
