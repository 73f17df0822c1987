/*
 * Writes the fixed explanatory text for the right half of the cash-flow sheet; none of it depends
 * on the data set. An upper column of lines, from y 23700 down in steps of 500, leads into two
 * framed boxes listing what counts as cash and as cash equivalents. A list of limits at fixed
 * heights follows under the boxes.
 */
#include "reports/sheets/cash_flow_notes.h"

#include <initializer_list>

namespace qn::reports {

namespace {

constexpr int kSize = 8;
constexpr double kStep = 500;

// The lines are written as given, one under another, with no fitting to any width.
void column(SheetCanvas& c, std::initializer_list<const char*> lines, double x, double y) {
  for (const char* line : lines) {
    c.textAt(line, x, y, kSize, Face::Gothic);
    y -= kStep;
  }
}

// The two boxes: what the listed companies count as cash, and what is as
// good as cash.
void drawCashBoxes(SheetCanvas& c) {
  // The boxes end 100 under their last lines' foot.
  c.frame(18500, 16700, 27000, 11800);
  // The rule 1200 under each box's top separates the box's title from its list.
  c.rule(18500, 15500, 27000, 15500);
  c.textCentred("現     金", 22900, 16200, 10, Face::Mincho);
  column(
      c,
      {"●手許現金", "●要求払預金（数日内に引き出せるもの）", "◎当座預金", "◎普通預金", "◎通知預金"},
      18600, 15200);

  // The second box starts 200 right of the first and has the same height.
  c.frame(27200, 16700, 35700, 11800);
  c.rule(27200, 15500, 35700, 15500);
  c.textCentred("現金同等物", 31000, 16200, 10, Face::Mincho);
  c.textCentred("（3ヶ月以内に換金できて元本リスクが少ないもの）", 31000, 15700, kSize,
                Face::Mincho);
  column(c,
         {"●定期預金（3ヶ月以内）", "●譲渡性預金", "（銀行が発行する無記名の預金証書）",
          "●公社債投資信託", "（国債、社債、コールローンなどで運用する投資信託）",
          "●コマーシャルペーパー", "（約束手形の一種。短期の資金調達のために発行）"},
         27300, 15200);
}

}  // namespace

void drawCashFlowUsageNotes(SheetCanvas& c) {
  // These fourteen lines run from 23700 down to 23700 − 13 × 500 = 17200, which is just above the
  // boxes' top at 16700.
  column(
      c,
      {"[簡易キャッシュ・フロー計算書の活用法]", "（１）対象企業",
       "キャッシュ・フロー（C/F)が強制適用でない中小企業を対象", "中小企業者等の範囲",
       "次のいずれかに該当する法人等､または個人をいいます｡",
       "①資本金または出資の金額が1億円以下の法人（次のいずれかの法人に該当するものを除く）",
       "  1.その発行済株式の総数または出資金額の1/2 以上が同一の大規模法人の所有に属している法人",
       "  2.1 のほか、その発行済株式の総数または出資金額の2/3 "
       "以上が大規模法人の所属に属している法人",
       "②資本または出資を有しない法人のうち常時使用する従業員の数が1,000 人以下の法人",
       "③農業共同組合等", "④常時使用する従業員の数が1,000 人以下の個人",
       "（２）（C/F)のキャッシュの定義付け", "①上場会社等に強制されているキャッシュ・フロー（C/F)",
       "「キャッシュ＝現金及び現金同等物」"},
      18600, 23700);

  drawCashBoxes(c);

  struct Line {
    const char* text;
    double y;
  };
  // These heights are fixed rather than stepped. The first line sits at 11700, 100 under the
  // boxes' bottom, and the list continues in steps of 500 or 900.
  static constexpr Line kLimits[] = {
      {"②ここでは適用が任意の中堅の中小企業を対象とするため、管理しやすく「キャッシュ＝現金預金」と"
       "します。",
       11700},
      {"（３）「簡易キャッシュ・フロー計算書」の限界", 10800},
      {"標準B/S、標準P/"
       "Lの記載の範囲内で「キャッシュ・フロー」を計算するので、次の事項は無視していま"
       "す。",
       10300},
      {"①有価証券の売却損益", 9800},
      {"②固定資産の売却損益・除却損", 9300},
      {"③繰延資産の償却", 8800},
      {"④その他、非資金項目", 8300},
      {"※立替工事の算式 = (未成工事支出金－未成工事受入金)の(当期－前期)×(－１)", 7800},
  };
  for (const Line& l : kLimits) c.textAt(l.text, 18600, l.y, kSize, Face::Gothic);
}

}  // namespace qn::reports
