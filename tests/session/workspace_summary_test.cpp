/*
 * Checks the keishin summary sheet. It has eight rows by fourteen columns with two frozen head
 * rows, and six body rows for X1, X2, Y, Z, W and P with their weights and captions. A read-only
 * current block is filled by fill() from a KeishinResult. Two four-column proposal blocks take
 * typing until the next fill empties them. resultWith fixes X2, Y and W, so only the work-type
 * scores vary between cases.
 */
#include "session/workspace_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_dialogs.h"

namespace qn::session {
namespace {

// Sets only the work-type fields the sheet reads: name, P, X1 and Z.
keishin::WorkTypeScore scoreOf(const char* name, double P, double X1, double Z) {
  keishin::WorkTypeScore w;
  w.name = name;
  w.P = P;
  w.X1 = X1;
  w.Z = Z;
  return w;
}

keishin::KeishinResult resultWith(std::vector<keishin::WorkTypeScore> types) {
  keishin::KeishinResult r;
  r.workTypes = std::move(types);
  // These show rounded as 700, 813 and 655 in every case below.
  r.X2 = 700.4;
  r.y.Y.value = 812.5;
  r.W = 655;
  return r;
}

// Column 5 and 6 (index 4 and 5) of body rows 3–8 (index 2–7).
std::vector<std::string> column(const KeishinSummaryGrid& g, int c) {
  std::vector<std::string> out;
  for (int r = 2; r < 8; ++r) out.push_back(g.cell(r, c).text);
  return out;
}

TEST(KeishinSummaryGrid, HeadsSpansAndCaptions) {
  KeishinSummaryGrid g;
  ASSERT_EQ(g.rowCount(), 8);
  ASSERT_EQ(g.columnCount(), 14);
  EXPECT_EQ(g.frozenRows(), 2);
  std::vector<std::string> head1, head2;
  for (int c = 0; c < 14; ++c) {
    head1.push_back(g.cell(0, c).text);
    head2.push_back(g.cell(1, c).text);
    EXPECT_TRUE(g.cell(0, c).heading);
  }
  EXPECT_EQ(head1,
            (std::vector<std::string>{"評点", "ｳｴｲﾄ", "項目", "審査項目", "現状", "", "ケルダ私案",
                                      "", "", "", "貴社のご決断", "", "", ""}));
  EXPECT_EQ(head2, (std::vector<std::string>{"", "", "", "", "個別", "Ｐ点", "内容", "個別", "Ｐ点",
                                             "増減", "内容", "個別", "Ｐ点", "増減"}));
  // Spans read {row, column, rows, columns}. The four caption heads cover both head rows, 現状
  // covers two columns and each proposal covers four.
  EXPECT_EQ(g.spans(), (std::vector<CellSpan>{{0, 0, 2, 1},
                                              {0, 1, 2, 1},
                                              {0, 2, 2, 1},
                                              {0, 3, 2, 1},
                                              {0, 4, 1, 2},
                                              {0, 6, 1, 4},
                                              {0, 10, 1, 4}}));
  EXPECT_EQ(column(g, 0), (std::vector<std::string>{"Ｘ１", "Ｘ２", "Ｙ", "Ｚ", "Ｗ", "Ｐ"}));
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"35%", "10%", "20%", "20%", "15%", "100%"}));
  EXPECT_EQ(column(g, 2),
            (std::vector<std::string>{"経営規模\n(実績)", "経営規模\n(実態)", "経営規模\n(決算)",
                                      "技術力\n(人材)", "社会性\n(責任)", "評価"}));
  EXPECT_EQ(column(g, 3), (std::vector<std::string>{
                              "完成工事高", "自己資本\n職員数",
                              "収益性(利益)\n流動性(短期)\n安定性(借入金)\n健全性(固定)",
                              "資格保有者", "労働福祉\n安全成績\n営業年数\n経理事務士", ""}));
}

TEST(KeishinSummaryGrid, FillTakesTheFirstWorkTypeOfTheLargestP) {
  struct Case {
    const char* what;
    std::vector<keishin::WorkTypeScore> types;
    std::string X1, Z, P;
  } cases[] = {
      {"largest in the middle",
       {scoreOf("土", 700, 600, 500), scoreOf("建", 801.6, 900.4, 1000.5),
        scoreOf("大", 750, 700, 700), scoreOf("他", 600, 1, 1)},
       "900",
       "1001",
       "802"},
      {"equal P: the first wins",
       {scoreOf("土", 700, 600, 500), scoreOf("建", 900, 901, 902), scoreOf("大", 900, 111, 222),
        scoreOf("他", 600, 1, 1)},
       "901",
       "902",
       "900"},
      {"その他 is last and no candidate beside the others",
       {scoreOf("土", 700, 600, 500), scoreOf("他", 1500, 1, 1)},
       "600",
       "500",
       "700"},
      {"その他 alone is the choice", {scoreOf("他", 650, 40, 30)}, "40", "30", "650"},
      {"no work type at all", {}, "0", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeishinSummaryGrid g;
    g.fill(resultWith(c.types));
    // In the P row, column 4 stays blank and the chosen P goes in column 5.
    EXPECT_EQ(column(g, 4), (std::vector<std::string>{c.X1, "700", "813", c.Z, "655", ""}));
    EXPECT_EQ(g.cell(7, 5).text, c.P);
  }
}

TEST(KeishinSummaryGrid, PointsAreTheWeightedScoresWithoutDecimals) {
  KeishinSummaryGrid g;
  // The P row shows the chosen work type's own P (845.2 gives 845), not the sum of the rounded
  // points above it, which would be 861.
  g.fill(resultWith({scoreOf("土", 845.2, 1001, 901), scoreOf("他", 0, 0, 0)}));
  // 1001 × 0.35 = 350.35; 700.4 × 0.1 = 70.04; 812.5 × 0.2 = 162.5;
  // 901 × 0.2 = 180.2; 655 × 0.15 = 98.25.
  EXPECT_EQ(column(g, 5), (std::vector<std::string>{"350", "70", "163", "180", "98", "845"}));
  // The current block is numeric and, like the captions, locked.
  EXPECT_TRUE(g.cell(2, 4).numeric);
  EXPECT_FALSE(g.cell(2, 4).editable);
  EXPECT_FALSE(g.cell(2, 0).editable);
}

TEST(KeishinSummaryGrid, TheProposalIsTypedAndANewResultEmptiesIt) {
  KeishinSummaryGrid g;
  qn::testing::ScriptedDialogs d;
  // Columns 6 and 10 take free text. The other proposal columns take numbers: commas are dropped
  // ("1,020" becomes "1020"), a minus marks the cell negative, blank input becomes empty and
  // non-numbers are refused.
  EXPECT_TRUE(g.setCell(2, 6, "完成工事高を増やす", d));
  EXPECT_TRUE(g.setCell(2, 7, "1,020", d));
  EXPECT_TRUE(g.setCell(2, 9, "-15", d));
  EXPECT_TRUE(g.setCell(7, 10, "現状維持", d));
  EXPECT_TRUE(g.setCell(7, 13, "  ", d));
  EXPECT_FALSE(g.setCell(3, 8, "abc", d));
  EXPECT_FALSE(g.setCell(3, 4, "5", d));  // the current scores
  EXPECT_FALSE(g.setCell(3, 1, "x", d));  // a caption
  EXPECT_FALSE(g.setCell(1, 7, "5", d));  // a head

  EXPECT_EQ(g.cell(2, 6).text, "完成工事高を増やす");
  EXPECT_FALSE(g.cell(2, 6).numeric);  // left-aligned text
  EXPECT_TRUE(g.cell(2, 6).editable);
  EXPECT_EQ(g.cell(2, 7).text, "1020");
  EXPECT_TRUE(g.cell(2, 7).numeric);
  EXPECT_TRUE(g.cell(2, 9).negative);
  EXPECT_EQ(g.cell(7, 13).text, "");
  for (int c = 6; c < 14; ++c) EXPECT_TRUE(g.cell(5, c).editable) << c;

  // A new result empties every proposal cell in every body row.
  g.fill(resultWith({scoreOf("土", 700, 600, 500), scoreOf("他", 0, 0, 0)}));
  for (int r = 2; r < 8; ++r) {
    for (int c = 6; c < 14; ++c) EXPECT_EQ(g.cell(r, c).text, "") << r << "," << c;
  }
}

}  // namespace
}  // namespace qn::session
