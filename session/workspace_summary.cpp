/*
 * Backs the keishin summary grid: head rows and caption columns come from constant tables, and
 * body cells from column index 4 on are strings held in body_. fill clears every body cell and
 * then writes the current scores and their weighted parts into columns 4 and 5. setCell lets the
 * user fill the proposal groups, free text in columns 6 and 10 and formatted numbers in 7–9 and
 * 11–13. cell derives which cells are editable, numeric and negative from the same column ranges.
 */
#include "session/workspace_summary.h"

#include <cstddef>

#include "app/values.h"

namespace qn::session {

namespace {

constexpr std::string_view kScoreMask = "###0";

// Columns from 0: 0–3 the fixed captions, 4–5 the current scores, 6–9 and
// 10–13 the two proposals (a text column, then three number columns).
constexpr int kFirstScoreColumn = 4;
constexpr int kFirstProposalColumn = 6;
// Only the first column of each proposal group holds free text.
bool isProposalText(int column) {
  return column == 6 || column == 10;
}
bool isProposalNumber(int column) {
  return (column >= 7 && column <= 9) || (column >= 11 && column <= 13);
}

struct FixedRow {
  // Captions of columns 0–3 for one body row; item and criteria separate their lines with "\n".
  std::string_view score, weight, item, criteria;
};
constexpr FixedRow kFixed[KeishinSummaryGrid::kBodyRows] = {
    {"Ｘ１", "35%", "経営規模\n(実績)", "完成工事高"},
    {"Ｘ２", "10%", "経営規模\n(実態)", "自己資本\n職員数"},
    {"Ｙ", "20%", "経営規模\n(決算)", "収益性(利益)\n流動性(短期)\n安定性(借入金)\n健全性(固定)"},
    {"Ｚ", "20%", "技術力\n(人材)", "資格保有者"},
    {"Ｗ", "15%", "社会性\n(責任)", "労働福祉\n安全成績\n営業年数\n経理事務士"},
    {"Ｐ", "100%", "評価", ""},
};

// Head row 1 (row 0): one text per column, "" under a span.
constexpr std::string_view kHead1[KeishinSummaryGrid::kColumns] = {
    "評点", "ｳｴｲﾄ", "項目", "審査項目",     "現状", "", "ケルダ私案",
    "",     "",     "",     "貴社のご決断", "",     "", ""};
// Head row 2 is empty under the four fixed captions, whose head cells span both head rows.
constexpr std::string_view kHead2[KeishinSummaryGrid::kColumns] = {
    "", "", "", "", "個別", "Ｐ点", "内容", "個別", "Ｐ点", "増減", "内容", "個別", "Ｐ点", "増減"};

// The weights of X1, X2, Y, Z and W in P.
constexpr double kWeights[5] = {0.35, 0.1, 0.2, 0.2, 0.15};

// Any column past 2 gets the criteria; cell calls this only for columns 0–3.
std::string fixedText(int body, int column) {
  const FixedRow& f = kFixed[body];
  switch (column) {
    case 0:
      return std::string(f.score);
    case 1:
      return std::string(f.weight);
    case 2:
      return std::string(f.item);
    default:
      return std::string(f.criteria);
  }
}

}  // namespace

KeishinSummaryGrid::KeishinSummaryGrid() = default;

CellView KeishinSummaryGrid::cell(int row, int column) const {
  CellView c;
  if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns) return c;
  // Head rows are read straight from the head tables, indexed by column.
  if (row < kHeadRows) {
    c.heading = true;
    c.text = std::string(row == 0 ? kHead1[column] : kHead2[column]);
    return c;
  }
  const int body = row - kHeadRows;
  if (column < kFirstScoreColumn) {
    c.text = fixedText(body, column);
    return c;
  }
  c.text = body_[body][column];
  // Current-score columns 4 and 5 are numeric but read-only, since editing starts at the first
  // proposal column.
  c.numeric = !isProposalText(column);
  c.negative = c.numeric && c.text.starts_with('-');
  c.editable = column >= kFirstProposalColumn;
  return c;
}

std::vector<CellSpan> KeishinSummaryGrid::spans() const {
  std::vector<CellSpan> s;
  // The fixed captions have no second head row: their heads take both.
  for (int c = 0; c < kFirstScoreColumn; ++c) s.push_back({0, c, 2, 1});
  s.push_back({0, 4, 1, 2});   // 現状
  s.push_back({0, 6, 1, 4});   // ケルダ私案
  s.push_back({0, 10, 1, 4});  // 貴社のご決断
  return s;
}

bool KeishinSummaryGrid::setCell(int row, int column, const std::string& text,
                                 UserDialogs& /*dialogs*/) {
  if (row < kHeadRows || row >= rowCount() || column < 0 || column >= kColumns) return false;
  std::string& stored = body_[row - kHeadRows][column];
  if (isProposalText(column)) {
    stored = text;
    return true;
  }
  // Columns 0–5 land here: the fixed captions and current scores are never edited.
  if (!isProposalNumber(column)) return false;
  const std::string_view trimmed = trimBlanks(text);
  if (trimmed.empty()) {
    stored.clear();
    return true;
  }
  const NumberCheck n = validateNumber(trimmed);
  if (!n.valid) return false;
  // A valid number is stored in its "###0" form, so the cell shows the typed value reformatted.
  stored = formatNumber(n.value, kScoreMask);
  return true;
}

void KeishinSummaryGrid::fill(const keishin::KeishinResult& result) {
  // The last score is その他, which is no candidate beside the others.
  const keishin::WorkTypeScore* chosen = nullptr;
  const auto& types = result.workTypes;
  if (!types.empty()) chosen = &types.front();
  // Starts at 1 and stops before the last entry: with P of 700, 760, 760 and その他 900, the second
  // entry wins because only a strictly larger P replaces the choice; a list of one or two keeps
  // the first.
  for (std::size_t i = 1; i + 1 < types.size(); ++i) {
    if (types[i].P > chosen->P) chosen = &types[i];
  }
  // With no work-type scores, X1, Z and P show 0.
  const double X1 = chosen != nullptr ? chosen->X1 : 0;
  const double Z = chosen != nullptr ? chosen->Z : 0;
  const double P = chosen != nullptr ? chosen->P : 0;
  const double scores[5] = {X1, result.X2, result.y.Y.value, Z, result.W};

  // Every body cell is cleared first, which empties both proposal groups.
  for (auto& row : body_) row.fill(std::string());
  for (int k = 0; k < 5; ++k) {
    body_[k][4] = formatNumber(scores[k], kScoreMask);
    // Column 5 is the score times its weight: an X1 of 800 shows 800 × 0.35 = 280.
    body_[k][5] = formatNumber(scores[k] * kWeights[k], kScoreMask);
  }
  // The P row fills only its P column; its 個別 column stays empty.
  body_[5][5] = formatNumber(P, kScoreMask);
}

}  // namespace qn::session
