/*
 * Draws the fixed texts of the tax table sheet: the notes under the table on automatic and
 * hand-entered tax, and the right half with its points and three rate tables. drawTaxTableNotes
 * calls the two parts, which share nothing but the canvas. Texts sit at absolute positions, mostly
 * 450 apart, with a little more space before each heading. drawRateTable lays out each rate table
 * from its top and row heights, and the text after each table is placed just under the bottom this
 * yields.
 */
#include "reports/sheets/tax_table_notes.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qn::reports {

namespace {

constexpr int kSize = 8;
// Line spacing of the notes, and the usual row and head height of the rate tables.
constexpr double kStep = 450;
// Keeps labels off the left rule and narrows the width a head may fill inside its column.
constexpr double kCellInset = 100;

struct Line {
  std::string_view text;
  double x, y;
};

// Draws each line at its own position in 8-point Gothic, so the order of the list does not matter.
void lines(SheetCanvas& c, std::initializer_list<Line> list) {
  for (const Line& l : list) c.textAt(l.text, l.x, l.y, kSize, Face::Gothic);
}

// The notes under the table: the headings at 1500, their points at 2200.
void drawTableNotes(SheetCanvas& c) {
  lines(
      c,
      {
          {"（注）「実データ」の欄では「自動計算」または「手入力」のどちらかを選択適用できます。",
           1500, 5650},
          {"（１）「自動計算」", 1500, 5150},
          {"①「課税所得＝税引前当期利益＋交際費等の損金不算入額」という前提で税額を自動計算します",
           2200, 4700},
          {"②自動計算の場合、御社の実際の税額とは必ずしも一致しません", 2200, 4250},
          {"（２）「手入力」", 1500, 3750},
          {"①御社の税務申告書を見て「手入力」で税額計算を行うことができます。", 2200, 3300},
          {"②この場合でも、次の項目は自動計算されます。", 2200, 2850},
          {"●交際費等の損金不算入額", 2200, 2400},
          {"③また、別表四と異なり「税引前当期利益」からスタートしています。", 2200, 1950},
          {"④もちろん、税負担額は自動計算されます。", 2200, 1500},
      });
}

// A rate table: a label column and rate columns, a head row and rows of
// the given heights; each cell's lines are centred in it (labels at the
// left).
struct RateTable {
  double top;
  std::vector<double> columns;  // the x of every vertical line
  double headHeight;
  std::vector<std::string_view> heads;  // one per rate column ("\r" splits lines)
  struct Row {
    std::string_view label;  // "\r" splits lines
    std::vector<std::string_view> rates;
    double height;
  };
  std::vector<Row> rows;
};

// columns[0] to columns[1] hold the label, and columns k + 1 to k + 2 hold the k-th head and rate.
// Heads and each row's rates must therefore have at most columns.size() − 2 entries. Vertical
// rules come last, because only then is the table's bottom known.
void drawRateTable(SheetCanvas& c, const RateTable& t) {
  const double left = t.columns.front(), right = t.columns.back();
  double bottom = t.top - t.headHeight;
  c.rule(left, t.top, right, t.top);
  c.rule(left, bottom, right, bottom);
  for (std::size_t k = 0; k < t.heads.size(); ++k) {
    const double l = t.columns[k + 1], r = t.columns[k + 2];
    c.textFitCentred(t.heads[k], (l + r) / 2, t.top - t.headHeight / 2, kSize, Face::Gothic, false,
                     r - l - kCellInset);
  }
  for (const RateTable::Row& row : t.rows) {
    // Cell text is centred on the row's middle, taken before bottom moves down by the row's
    // height.
    const double rowTop = bottom, middle = rowTop - row.height / 2;
    bottom -= row.height;
    std::vector<std::string> label = splitLines(row.label);
    c.textBlock(label, left + kCellInset, middle, kSize, Face::Gothic, Align::Left);
    for (std::size_t k = 0; k < row.rates.size(); ++k)
      c.textCentred(row.rates[k], (t.columns[k + 1] + t.columns[k + 2]) / 2, middle, kSize,
                    Face::Gothic);
    c.rule(left, bottom, right, bottom);
  }
  for (double x : t.columns) c.rule(x, t.top, x, bottom);
}

// Headings start at 21200; their points, and the rate tables' left edges, are indented to 21700.
constexpr double kRightX = 21200;
constexpr double kIndentX = 21700;
// The rate tables: a label column wide enough for the longest label, the
// rate columns up to the right edge of the notes.
constexpr double kLabelRight = 29300, kTableRight = 35700;

void drawRightHalf(SheetCanvas& c) {
  c.textAt("[法人課税の概算実効税額表の留意事項]", kRightX, 23000, 9, Face::Gothic);
  lines(c, {
               {"（１）対象企業", kRightX, 22450},
               {"①中小企業～資本金１億円以下の普通法人", kIndentX, 22000},
               {"（２）税額", kRightX, 21450},
               {"①年間税額（千円未満四捨五入）です", kIndentX, 21000},
               {"②法人税、事業税、住民税(均等割りは含みません）", kIndentX, 20550},
               {"（３）税率", kRightX, 20000},
               {"＜法人税＞", kIndentX, 19550},
           });
  // 19100 − 450 for the head, then three 450 rows, gives a bottom of 17300, above the text at
  // 17050.
  drawRateTable(c, {19100,
                    {kIndentX, kLabelRight, 32500, kTableRight},
                    kStep,
                    {"資本金1億円以下の法人", "資本金1億円超の法人"},
                    {{"イ．所得のうち、年800万円以下の金額", {"22%", "---"}, kStep},
                     {"ロ．所得のうち、年800万円超の金額", {"30%", "---"}, kStep},
                     {"ハ．全額", {"---", "30%"}, kStep}}});

  lines(
      c,
      {
          {"法人事業税・法人住民税の税率は、都道府県・市町村により異なるため、標準的なケースとして",
           kIndentX, 17050},
          {"次の税率を用いています。", kIndentX, 16600},
          {"＜法人事業税＞", kIndentX, 16100},
      });
  // The head is 750 high for its two-line head: 15650 − 750 − 3 × 450 = 13550, just above ＜法人住民税＞
  // at 13250.
  drawRateTable(c, {15650,
                    {kIndentX, kLabelRight, 31300, kTableRight},
                    750,
                    {"原則", " 資本金と資本積立金の合計額１億円超\r  または所得2,500万円超の法人"},
                    {{"イ．所得のうち、年400万円以下の金額", {"5.00%", "5.25%"}, kStep},
                     {"ロ．所得のうち、年400万円超年800万円以下の金額", {"7.30%", "7.665%"}, kStep},
                     {"ハ．所得のうち、年800万円超の金額", {"9.60%", "10.08%"}, kStep}}});

  c.textAt("＜法人住民税＞", kIndentX, 13250, kSize, Face::Gothic);
  // This table has one rate column, so it stops at 32500. Row イ is 750 high for its two-line
  // label: 12800 − 450 − 750 − 450 = 11150, above the text at 10700.
  drawRateTable(c, {12800,
                    {kIndentX, kLabelRight, 32500},
                    kStep,
                    {"法人税の"},
                    {{"イ．資本金と資本積立金の合計額1億円以下で\r　　法人税額1,000万円以下の法人",
                      {"17.30%"},
                      750},
                     {"ロ．イ以外の法人", {"20.70%"}, kStep}}});

  lines(c, {
               {"（４）次の項目はないものとして計算しています。", kRightX, 10700},
               {"①法人税額の特別控除", kIndentX, 10250},
               {"②同族会社の留保金課税", kIndentX, 9800},
               {"③使途秘匿金重課", kIndentX, 9350},
               {"④控除税額（所得税・外国税）", kIndentX, 8900},
           });
}

}  // namespace

void drawTaxTableNotes(SheetCanvas& c) {
  drawTableNotes(c);
  drawRightHalf(c);
}

}  // namespace qn::reports
