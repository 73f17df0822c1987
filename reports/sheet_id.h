// The sheets and graphs a user can preview, print and render, by the
// numbers the preview window and the print commands choose them by.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace qn::reports {

enum class SheetId {
  TaxTable = 7,      // "[法人課税の概算実効税額表]"
  JournalList = 8,   // "仕訳伝票一覧"
  Analysis = 9,      // the analysis statements
  DiagnosisBs = 10,  // "ケルダ式診断表(B/S)"
  DiagnosisPl = 11,  // "ケルダ式診断表(P/L)"
  CashFlow = 12,     // the simple cash-flow statement
  Notice = 13,       // the keishin result notice of the data set
  Mitigation = 17,   // "激変緩和措置による総合評点一覧表"
  BreakEven = 19,    // "損益分岐点分析"
  JvNotice = 21,     // the keishin result notice of a joint venture
};

enum class GraphKind {
  Indicators = 1,         // "経営状況分析(Y点12指標)"
  Elements = 2,           // "経営状況分析(Y点4要素)"
  Contribution = 3,       // "経営状況分析(Y点12指標の寄与度)"
  Summary = 4,            // the total score's X1, X2, Y, Z, W
  CompletedWorks = 62,    // "平均完成工事高(億円)"
  StaffPerWorkType = 63,  // "(業種別技術職員数値)"
  OwnCapital = 71,        // "(自己資本額数値)"
  Staff = 72,             // "職員数値"
  CapitalAndStaff = 73,   // "自己資本額及び職員数値"
};

// The sheets of a data set in the order `render --all` writes them (the
// joint-venture notice needs a venture and is not among them).
const std::vector<SheetId>& dataSetSheets();
const std::vector<GraphKind>& graphKinds();

// "sheet09", "graph62" …: the file stem of a rendered sheet or graph.
std::string_view sheetStem(SheetId id);
std::string_view graphStem(GraphKind kind);

std::optional<SheetId> sheetOf(int number);
std::optional<GraphKind> graphOf(int number);

}  // namespace qn::reports
