// The right half of the notice: the business-condition score Y, the
// figures it was computed from, X2 and the social items W.
#include "reports/sheets/keishin_notice_panels.h"

#include <array>
#include <vector>

#include "app/values.h"
#include "app/number_formats.h"

namespace qn::reports::notice {

// The face is always Gothic. The empty check lets the W panel pass "" for a row that has only a
// value or only points.
void valueRight(SheetCanvas& c, std::string_view text, double x, double y, int size, double width) {
  if (!text.empty()) c.textFitRight(text, x, y, size, Face::Gothic, width);
}

// Drawn as a one-line text block, aligned left. Like valueRight, it skips an empty text.
void labelLeft(SheetCanvas& c, std::string_view text, double x, double y, int size) {
  if (!text.empty()) c.textBlock({std::string(text)}, x, y, size, Face::Gothic, Align::Left);
}

namespace {

// Horizontal rules every 400 from `top`, `rows` rows deep.
void rowRules(SheetCanvas& c, double x1, double x2, double top, int rows) {
  // Draws rows + 1 lines. For example, rows 8 from 24400 draws lines at 24400, 24000, … 21200,
  // closing both the first row and the last.
  for (int j = 0; j <= rows; ++j) c.rule(x1, top - 400.0 * j, x2, top - 400.0 * j);
}

// Vertical rules, one per x, from top down to bottom.
void columnRules(SheetCanvas& c, std::initializer_list<double> xs, double top, double bottom) {
  for (double x : xs) c.rule(x, top, x, bottom);
}

// Points show as whole numbers, with no decimals.
std::string score(double v) {
  return fmtFixed(v, 0);
}

// ---- Y panel

constexpr double kYTop = 24400;
// The values end 100 before their column's right rule and keep 200 from
// its left one.
constexpr double kYValueWidth = 24400 - 22100 - 300;

// A label and a pointer to the YResult member it shows, so both columns are drawn by one loop
// through y.*value.
struct YRow {
  const char* label;
  const keishin::YIndicator keishin::YResult::*value;
};

// Left column: X1–X3 followed by 収益性, then X4–X6 followed by 流動性. Its eight entries fill the eight
// ruled rows.
constexpr std::array<YRow, 8> kYLeft = {{
    {"売上高営業利益率", &keishin::YResult::X1},
    {"総資本経常利益率", &keishin::YResult::X2},
    {"ｷｬｯｼｭ･ﾌﾛｰ対売上高比率", &keishin::YResult::X3},
    {"(収益性点数)", &keishin::YResult::収益性},
    {"必要運転資金月商倍率", &keishin::YResult::X4},
    {"立替工事高比率", &keishin::YResult::X5},
    {"受取勘定月商倍率", &keishin::YResult::X6},
    {"(流動性点数)", &keishin::YResult::流動性},
}};

// Right column: X7–X9 with 安定性, then X10–X12 with 健全性. The ninth row below it is left for 評点(Y).
constexpr std::array<YRow, 8> kYRight = {{
    {"自己資本比率", &keishin::YResult::X7},
    {"有利子負債月商倍率", &keishin::YResult::X8},
    {"純支払利息比率", &keishin::YResult::X9},
    {"(安定性点数)", &keishin::YResult::安定性},
    {"自己資本対固定資産比率", &keishin::YResult::X10},
    {"長期固定適合比率", &keishin::YResult::X11},
    {"付加価値対固定資産比率", &keishin::YResult::X12},
    {"(健全性点数)", &keishin::YResult::健全性},
}};

// ---- business-condition inputs

constexpr double kBusinessTop = 20800;

// The value is optional so that a figure without a previous period leaves its cell empty instead
// of showing 0.
struct BusinessRow {
  const char* label;
  std::optional<double> value;
};

// Gives the twenty figures in drawing order: the first ten fill the left column and the last ten
// the right. Sums come from the base period's records; for example, 自己資本 = 資本合計 − 配当金 − 役員賞与. 付加価値
// and ｷｬｯｼｭ･ﾌﾛｰ come from the Y result.
std::array<BusinessRow, 20> businessRows(const KeishinNoticeInputs& in) {
  const store::PLRecord& p = in.pl;
  const store::BSRecord& b = in.bs;
  std::optional<double> fixedBefore, totalBefore;
  // Only when there is a previous B/S do the two (前期) rows get a value; otherwise they stay
  // nullopt.
  if (in.previousBs) {
    fixedBefore = in.previousBs->固定資産合計;
    totalBefore = in.previousBs->負債資本合計;
  }
  return {{
      {"受取勘定", b.受取手形 + b.完成工事未収入金 + b.売掛金},
      {"未成工事支出金", b.未完工事支出金},
      {"固定資産(当期)", b.固定資産合計},
      {"固定資産(前期)", fixedBefore},
      {"支払勘定", b.支払手形 + b.工事未払金 + b.買掛金},
      {"未成工事受入金", b.未完工事受入金},
      {"有利子負債", b.短期借入金 + b.長期借入金 + b.社債 + p.受取手形割引高},
      {"(うち受取手形割引高)", p.受取手形割引高},
      {"固定負債", b.固定負債合計},
      {"自己資本", b.資本合計 - p.配当金 - p.役員賞与},
      {"売上高", p.売上高計},
      {"営業利益", p.営業利益},
      {"経常利益", p.経常利益},
      {"当期利益", p.当期利益},
      {"総資本(当期)", b.負債資本合計},
      {"総資本(前期)", totalBefore},
      {"付加価値", in.result.y.V},
      {"支払利息", p.支払利息割引料},
      {"受取利息配当金", p.受取利息配当金},
      {"ｷｬｯｼｭ･ﾌﾛｰ", in.result.y.CF},
  }};
}

// ---- X2 and W panels

constexpr double kX2Top = 15800;
// The rules run down 400 × 18 = 7200 from 13200, ending at 6000.
constexpr double kWTop = 13200;
// One row per entry of the rows list in drawWPanel; the two must stay the same length.
constexpr int kWRows = 18;
// The blanks before the averaging marks "*3" and "*2": both labels then
// take sixteen full-width characters, so the marks line up.
constexpr std::string_view kCapitalBlanks = "　　　　　　　　　　　";
// 建設業従事職員数 has 8 characters plus 8 blanks, and 自己資本額 has 5 characters plus 11 blanks.
constexpr std::string_view kStaffBlanks = "　　　　　　　　";

// Blanks and mark are added only when averaged; otherwise the label stands alone.
std::string marked(std::string_view label, bool averaged, std::string_view mark,
                   std::string_view blanks) {
  std::string s(label);
  if (averaged) s.append(blanks).append(mark);
  return s;
}

std::string count(double v) {
  return fmtMask(v, "#0");
}

}  // namespace

// Eight rows are ruled across both columns, and a ninth only under the right one, so the left
// column's rules stop at 21200 and the right's at 20800.
void drawYPanel(const KeishinNoticeInputs& in, SheetCanvas& c) {
  rowRules(c, 17800, 34700, kYTop, 8);
  c.rule(26200, kYTop - 400.0 * 9, 34700, kYTop - 400.0 * 9);
  columnRules(c, {17800, 22100, 24400}, kYTop, 21200);
  columnRules(c, {26200, 30500, 32800, 34700}, kYTop, 20800);
  c.textCentred("経営状況", 20000, 24700, 8, Face::Mincho);
  c.textCentred("単独決算", 23300, 24700, 8, Face::Mincho);
  c.textCentred("(連結決算)", 25300, 24700, 8, Face::Mincho);
  c.textCentred("経営状況", 28400, 24700, 8, Face::Mincho);
  c.textCentred("単独決算", 31700, 24700, 8, Face::Mincho);
  c.textCentred("(連結決算)", 33750, 24700, 8, Face::Mincho);
  const keishin::YResult& y = in.result.y;
  // Both columns share the index, so left row i and right row i sit at the same height. A venture
  // gets the labels without values.
  for (std::size_t i = 0; i < kYLeft.size(); ++i) {
    const double yy = rowCentre(kYTop, int(i));
    labelLeft(c, kYLeft[i].label, 18000, yy, 8);
    if (!in.jointVenture)
      valueRight(c, fmtFixed((y.*kYLeft[i].value).value, 3), 24300, yy, 8, kYValueWidth);
    labelLeft(c, kYRight[i].label, 26400, yy, 8);
    if (!in.jointVenture)
      valueRight(c, fmtFixed((y.*kYRight[i].value).value, 3), 32700, yy, 8, kYValueWidth);
  }
  // Row 8 is the ninth row, which exists only in the right column.
  const double yy = rowCentre(kYTop, 8);
  labelLeft(c, "評点(Y)", 26400, yy, 8);
  // Unlike the indicators, Y is drawn for a venture too, and as an amount rather than with three
  // decimals.
  valueRight(c, fmtAmount(y.Y.value), 32700, yy, 8, kYValueWidth);
}

// Ten rows, 400 each, from 20800 to 16800. Rows 10–19 go right at row i − 10; for example, 売上高 (i
// = 10) takes the right column's first row.
void drawBusinessPanel(const KeishinNoticeInputs& in, SheetCanvas& c) {
  rowRules(c, 23400, 34700, kBusinessTop, 10);
  columnRules(c, {23400, 27000, 29000, 32000, 34700}, kBusinessTop, kBusinessTop - 4000);
  const auto rows = businessRows(in);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool left = i < 10;
    const double y = rowCentre(kBusinessTop, int(left ? i : i - 10));
    labelLeft(c, rows[i].label, left ? 23600 : 29250, y, 8);
    // Each value in its own column: 27000–29000 and 32000–34700.
    if (!in.jointVenture && rows[i].value)
      valueRight(c, fmtThousandsCut(*rows[i].value), left ? 28900 : 34550, y, 8,
                 left ? 1800 : 2400);
  }
}

// Four rows from 15800: the panel's name with the column heads, own capital with X21, staff with
// X22, and then X2, which ends at 32000 inside the 数値 column.
void drawX2Panel(const KeishinNoticeInputs& in, SheetCanvas& c) {
  rowRules(c, 23400, 34700, kX2Top, 4);
  columnRules(c, {23400, 29600, 32600, 34700}, kX2Top, kX2Top - 1600);
  const keishin::KeishinResult& r = in.result;
  labelLeft(c, "自己資本額及び建設業従事職員数", 23600, rowCentre(kX2Top, 0), 7);
  // The column heads share the first row with the panel's name.
  c.textCentred("数値", 31000, rowCentre(kX2Top, 0), 7, Face::Gothic);
  c.textCentred("点数", 33400, rowCentre(kX2Top, 0), 7, Face::Gothic);
  double y = rowCentre(kX2Top, 1);
  // *3 appears only when m2 is 1.
  labelLeft(c, marked("自己資本額", in.choices.m2 == 1, "*3", kCapitalBlanks), 23600, y, 7);
  valueRight(c, fmtAmount(r.ownCapital), 32500, y, 7, 2700);
  valueRight(c, fmtAmount(r.X21), 34600, y, 7, 1800);
  y = rowCentre(kX2Top, 2);
  labelLeft(c, marked("建設業従事職員数", in.choices.m3 == 1, "*2", kStaffBlanks), 23600, y, 7);
  valueRight(c, fmtAmount(r.staffCount), 32500, y, 7, 2700);
  valueRight(c, fmtAmount(r.X22), 34600, y, 7, 1800);
  y = rowCentre(kX2Top, 3);
  labelLeft(c, "評点(X2)", 23600, y, 7);
  valueRight(c, fmtAmount(r.X2), 32000, y, 7, 2200);
}

// Row i of rows goes into ruled row i.
void drawWPanel(const KeishinNoticeInputs& in, SheetCanvas& c) {
  rowRules(c, 23400, 34700, kWTop, kWRows);
  columnRules(c, {23400, 30400, 32200, 34700}, kWTop, kWTop - 400.0 * kWRows);
  c.textCentred("数値等", 31200, rowCentre(kWTop, 0), 7, Face::Gothic);
  c.textCentred("点数", 33200, rowCentre(kWTop, 0), 7, Face::Gothic);
  const keishin::KeishinResult& r = in.result;
  const store::SocialRecord& s = in.social;
  // A 営業年度 of 0 shows just "年".
  std::string years = in.company.営業年度 != 0 ? std::to_string(in.company.営業年度) : "";
  years.append("年");
  struct Row {
    const char* label;
    std::string value;   // "数値等"
    std::string points;  // "点数"
  };
  // An empty value or points string leaves that cell blank, so the heading and subtotal rows show
  // only points. The 有無 fields are trimmed of blanks first.
  const std::vector<Row> rows = {
      {"その他の審査項目(社会性等)", "", ""},
      {"雇用保険加入の有無", std::string(trimBlanks(s.雇用保険加入の有無)), ""},
      {"健康保険及び厚生年金保険加入の有無",
       std::string(trimBlanks(s.健康保険及び厚生年金加入の有無)), ""},
      {"賃金不払件数", s.賃金不払の件数, ""},
      {"建設業退職金共済制度加入の有無", std::string(trimBlanks(s.建設業退職金共済制度加入の有無)),
       ""},
      {"退職一時金制度導入の有無", std::string(trimBlanks(s.退職一時金制度導入の有無)), ""},
      {"企業年金制度導入の有無", std::string(trimBlanks(s.企業年金制度導入の有無)), ""},
      {"法定外労働災害補償制度加入の有無",
       std::string(trimBlanks(s.法定労働災害補償制度加入の有無)), ""},
      {"労働福祉の状況", "", score(r.W1)},
      {"業務災害死亡者の数", fmtMask(r.averageDeaths, "##0.00"), ""},
      {"業務災害負傷者の数", fmtMask(r.injuryTerm, "##0.00"), ""},
      {"工事安全成績", "", score(r.W2)},
      {"営業年数", years, score(r.W3)},
      {"一級建設業経理事務士等の人数", count(s.一級建設業経理事務士の数), ""},
      {"二級建設業経理事務士等の人数", count(s.二級建設業経理事務士の数), ""},
      {"三級建設業経理事務士等の人数", count(s.三級建設業経理事務士の数), ""},
      {"建設業経理事務士等数", "", score(r.W4)},
      {"評点(W)", "", score(r.W)},
  };
  // A venture has no social record of its own: only its W is shown.
  const std::size_t last = rows.size() - 1;
  // Labels are drawn on every row, even for a venture; the venture skips values on all rows except
  // the last, 評点(W).
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double y = rowCentre(kWTop, int(i));
    labelLeft(c, rows[i].label, 23600, y, 7);
    if (in.jointVenture && i != last) continue;
    valueRight(c, rows[i].value, 32000, y, 7, 1500);
    valueRight(c, rows[i].points, 34000, y, 7, 1700);
  }
}

}  // namespace qn::reports::notice
