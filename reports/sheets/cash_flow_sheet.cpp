#include "reports/sheets/cash_flow_sheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/number_formats.h"
#include "session/period_statements.h"
#include "reports/sheets/cash_flow_notes.h"

namespace qn::reports {

namespace {

// The table: row 1 is the head, rows 2 … 36 the lines, 450 apart.
constexpr double kFirstRowY = 22100;
constexpr double kRowStep = 450;
constexpr double kTableTop = 22600;
constexpr double kTableBottom = 5900;
constexpr double kFirstRowLine = 21700;
constexpr double kLastRowLine = 5950;
constexpr double kLeft = 1300;
constexpr double kStripRight = 2000;
constexpr double kRight = 17800;
constexpr double kColumnLines[] = {kLeft, kStripRight, 9100, 12000, 14900, kRight};
constexpr double kLabelX = 2700;
// Right edges of the current, difference and simulation figures.
constexpr double kCurrentX = 11700;
constexpr double kDifferenceX = 14600;
constexpr double kSimulationX = 17500;
constexpr double kStripX = 1650;
// An amount keeps 100 from its column's left rule.
constexpr double kAmountWidth = 2600;
// Where the section strip is cut: under the operating, investing, free,
// financing, change, balance and check lines.
constexpr double kSectionCuts[] = {14900, 11750, 11300, 7700, 7250, 6350, 5900};

constexpr int kSize = 8;

double rowY(int row) {
  return kFirstRowY - kRowStep * (row - 1);
}

void drawHead(SheetCanvas& c) {
  c.textCentred("[簡易キャッシュ・フロー計算書]", 6700, 23000, 12, Face::Mincho);
  // The heads sit in the middle of the head cell (kTableTop … kFirstRowLine);
  // the real data prints them too, over empty columns.
  const double y = (kTableTop + kFirstRowLine) / 2;
  c.textCentred("項    目", 5550, y, kSize, Face::Mincho);
  c.textCentred("現    状", 10500, y, kSize, Face::Mincho);
  c.textCentred("ｼﾐｭﾚｰｼｮﾝによる\r\n増減額", 13500, y, kSize, Face::Mincho);
  c.textCentred("ｼﾐｭﾚｰｼｮﾝ結果", 16500, y, kSize, Face::Mincho);
}

void drawLines(SheetCanvas& c, const finance::CashFlowStatement& s) {
  for (const finance::CashFlowLine& line : s.lines()) {
    const double y = rowY(line.row) - 50;
    c.textAt(line.label, kLabelX, y, kSize, Face::Gothic);
    if (line.heading) continue;
    // Amounts centred on the label's line.
    const double middle = y - kSize * 20.0;
    auto amount = [&](double v, double x) {
      c.textFitRight(fmtAmount(v), x, middle, kSize, Face::Gothic, kAmountWidth);
    };
    amount(line.current, kCurrentX);
    if (line.difference) amount(*line.difference, kDifferenceX);
    if (line.simulation) amount(*line.simulation, kSimulationX);
  }
}

void drawRules(SheetCanvas& c) {
  c.rule(kLeft, kTableTop, kRight, kTableTop);
  // Only the first row line crosses the strip; the strip is cut by sections.
  const int rowLines = static_cast<int>((kFirstRowLine - kLastRowLine) / kRowStep) + 1;
  for (int i = 0; i < rowLines; ++i) {
    const double y = kFirstRowLine - kRowStep * i;
    c.rule(i == 0 ? kLeft : kStripRight, y, kRight, y);
  }
  for (double x : kColumnLines) c.rule(x, kTableTop, x, kTableBottom);
  for (double y : kSectionCuts) c.rule(kLeft, y, kStripRight, y);

  c.textVertical("Ⅰ営業活動C/F", kStripX, 21100, kSize, Face::Gothic);
  c.textVertical("Ⅱ投資活動C/F", kStripX, 14750, 6, Face::Gothic);
  c.textVertical("Ⅲ財務活動C/F", kStripX, 11150, kSize, Face::Gothic);
  c.textVertical("検算", kStripX, 7500, kSize, Face::Gothic);
}

void drawTableNotes(SheetCanvas& c) {
  static constexpr const char* kNotes[] = {
      "（注）",
      "１．C/Fは、キャッシュ・フローの略",
      "２．営業C/Fは本業により稼いだC/F（プラスが前提条件）",
      "３．投資C/Fは投資に支出したC/F（マイナスが通常）",
      "４．フリーC/Fは会社が通常の経営活動の中で外部に依頼せずに自ら調達したC/F（プラスだと健全）",
  };
  double y = 5400;
  for (const char* note : kNotes) {
    c.textAt(note, kLabelX, y, kSize, Face::Gothic);
    y -= 500;
  }
}

// The commentary in its box (y 2500 … 7000), one line after another from
// 6900 down; the empty lines between its sections leave no gap. The lines
// are 350 apart while they fit, closer when there are more of them (a year
// of losses has fifteen): they share the 4300 above the box's bottom.
void drawCommentary(SheetCanvas& c, const finance::CashFlowStatement& s) {
  constexpr double kTop = 6900, kSpace = 4300, kPitch = 350;
  c.box3d(18500, 2500, 17200, 4500, 200);
  std::vector<std::string> lines;
  for (const std::string& line : splitLines(s.commentaryText()))
    if (!line.empty()) lines.push_back(line);
  const double pitch = lines.empty() ? kPitch : std::min(kPitch, kSpace / double(lines.size()));
  double y = kTop;
  for (const std::string& line : lines) {
    c.textAt(line, 18600, y, 6, Face::Gothic);
    y -= pitch;
  }
}

}  // namespace

CashFlowSheetInputs cashFlowSheetInputsOf(SheetSources& src) {
  return {headingOf(src.session.dataSet()), session::cashFlowStatementOf(src.session)};
}

bool drawCashFlowSheet(const CashFlowSheetInputs& in, SheetCanvas& c) {
  if (!drawHeaderA(c, in.heading)) return false;
  // The front faces of the boxes are white.
  c.setFillColour({255, 255, 255});
  drawHead(c);
  drawLines(c, in.statement);
  drawRules(c);
  drawTableNotes(c);
  drawCashFlowUsageNotes(c);
  drawCommentary(c, in.statement);
  return true;
}

}  // namespace qn::reports
