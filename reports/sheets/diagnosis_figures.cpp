/*
 * Reads the diagnosis figures of the base and previous periods and turns thousands of yen into the
 * texts the sheets print. diagnosisPeriodsOf builds one analysis record per period and hands each
 * to diagnosisPeriodOf. That function takes most amounts by their labels in the record, and the
 * labour and subcontract costs from the P/L it is given.
 */
#include "reports/sheets/diagnosis_figures.h"

#include "app/number_formats.h"

namespace qn::reports {

DiagnosisPeriod diagnosisPeriodOf(const finance::AnalysisStatement& record, const finance::損益計算書& pl) {
  // Each label must match the record's entry label exactly, full-width parentheses included.
  auto amount = [&record](std::string_view label) { return record.entry(label).amount; };
  DiagnosisPeriod p;
  p.売上高計 = amount("売上高計");
  p.売上原価計 = amount("売上原価計");
  p.売上総利益 = amount("（売上総利益）");
  p.販管費 = amount("販管費");
  p.営業利益 = amount("（営業利益）");
  p.当期利益 = amount("当期利益");
  p.流動資産合計 = amount("流動資産合計");
  p.固定資産合計 = amount("固定資産合計");
  p.繰延資産合計 = amount("繰延資産合計");
  p.資産合計 = amount("資産合計");
  p.流動負債合計 = amount("流動負債合計");
  p.固定負債合計 = amount("固定負債合計");
  p.資本合計 = amount("資本合計");
  p.有利子負債 = amount("有利子負債");
  p.労務費 = pl.p労務費();
  p.外注費 = pl.p外注費();
  return p;
}

DiagnosisPeriods diagnosisPeriodsOf(const finance::PeriodPair& data, bool extendedItems) {
  // The previous period stands in the base place of a pair of its own; the
  // period before it is not needed for these amounts.
  finance::PeriodPair previous;
  // Only pl and bs are set; the pair's own previous period keeps its default values.
  previous.pl = data.plPrevious;
  previous.bs = data.bsPrevious;
  return {diagnosisPeriodOf(finance::AnalysisStatement::of(data, extendedItems), data.pl),
          diagnosisPeriodOf(finance::AnalysisStatement::of(previous, extendedItems), data.plPrevious)};
}

std::string millions(double thousands) {
  return fmtThousandsCut(thousands * 0.001);
}

std::string millionsInParentheses(double thousands) {
  std::string s = "(";
  s.append(millions(thousands)).push_back(')');
  return s;
}

std::string percentCut(double part, double whole) {
  // For example, 30,000 over 240,000 gives 12.5, shown as "12".
  return fmtThousandsCut(safeDivide(part, whole) * 100);
}

}  // namespace qn::reports
