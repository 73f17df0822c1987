/*
 * Lists the sheets and graphs and converts between their numbers, file stems and enum values. The
 * enums' values are the numbers users choose by, and the stems name rendered files. sheetOf and
 * graphOf turn a raw number back into an enum only when it matches a listed member.
 */
#include "reports/sheet_id.h"

namespace qn::reports {

const std::vector<SheetId>& dataSetSheets() {
  // The function-local static is built once, on the first call, and returned by reference, so
  // callers may keep the reference.
  static const std::vector<SheetId> kSheets{
      SheetId::Analysis,    SheetId::CashFlow,    SheetId::TaxTable,
      SheetId::Notice,      SheetId::Mitigation,  SheetId::JournalList,
      SheetId::DiagnosisBs, SheetId::DiagnosisPl, SheetId::BreakEven};
  return kSheets;
}

const std::vector<GraphKind>& graphKinds() {
  static const std::vector<GraphKind> kKinds{
      GraphKind::Indicators, GraphKind::Elements,       GraphKind::Contribution,
      GraphKind::Summary,    GraphKind::CompletedWorks, GraphKind::StaffPerWorkType,
      GraphKind::OwnCapital, GraphKind::Staff,          GraphKind::CapitalAndStaff};
  return kKinds;
}

std::string_view sheetStem(SheetId id) {
  // Each stem is the sheet's number padded to two digits, for example TaxTable (7) gives
  // "sheet07"; a value outside the enum falls back to plain "sheet".
  switch (id) {
    case SheetId::TaxTable:
      return "sheet07";
    case SheetId::JournalList:
      return "sheet08";
    case SheetId::Analysis:
      return "sheet09";
    case SheetId::DiagnosisBs:
      return "sheet10";
    case SheetId::DiagnosisPl:
      return "sheet11";
    case SheetId::CashFlow:
      return "sheet12";
    case SheetId::Notice:
      return "sheet13";
    case SheetId::Mitigation:
      return "sheet17";
    case SheetId::BreakEven:
      return "sheet19";
    case SheetId::JvNotice:
      return "sheet21";
  }
  return "sheet";
}

std::string_view graphStem(GraphKind kind) {
  // Uses the same two-digit pattern as sheetStem, for example 62 gives "graph62", with plain
  // "graph" for values outside the enum.
  switch (kind) {
    case GraphKind::Indicators:
      return "graph01";
    case GraphKind::Elements:
      return "graph02";
    case GraphKind::Contribution:
      return "graph03";
    case GraphKind::Summary:
      return "graph04";
    case GraphKind::CompletedWorks:
      return "graph62";
    case GraphKind::StaffPerWorkType:
      return "graph63";
    case GraphKind::OwnCapital:
      return "graph71";
    case GraphKind::Staff:
      return "graph72";
    case GraphKind::CapitalAndStaff:
      return "graph73";
  }
  return "graph";
}

std::optional<SheetId> sheetOf(int number) {
  // The list is written out rather than taken from dataSetSheets, so JvNotice (21) is found too; a
  // number such as 14 gives nullopt.
  for (SheetId id : {SheetId::TaxTable, SheetId::JournalList, SheetId::Analysis,
                     SheetId::DiagnosisBs, SheetId::DiagnosisPl, SheetId::CashFlow, SheetId::Notice,
                     SheetId::Mitigation, SheetId::BreakEven, SheetId::JvNotice})
    if (int(id) == number) return id;
  return std::nullopt;
}

std::optional<GraphKind> graphOf(int number) {
  // graphKinds holds every kind, so each enum number is found, and anything else, such as 5, gives
  // nullopt.
  for (GraphKind k : graphKinds())
    if (int(k) == number) return k;
  return std::nullopt;
}

}  // namespace qn::reports
