#include "reports/sheets/tax_table_sheet.h"

#include <array>
#include <string_view>

#include "finance/dataset_tax.h"
#include "app/number_formats.h"
#include "reports/sheets/tax_table_notes.h"

namespace qn::reports {

namespace {

using finance::TaxList;
using finance::TaxRecord;

// The table (hundredths of a millimetre): row 1's top rule at 21700, rows
// 450 apart; the heads above it up to 22600.
constexpr double kHeadTop = 22600;
constexpr double kFirstRowTop = 21700;
constexpr double kRowStep = 450;
constexpr double kLeft = 1300;
constexpr double kStripRight = 2000;
constexpr double kRight = 20300;
constexpr double kColumnLines[] = {kLeft, 9100, 11900, 14700, 17500, kRight};
// Right edges of the amounts: 自動計算, 手入力, 増減額, ｼﾐｭﾚｰｼｮﾝ結果.
constexpr double kAutomaticX = 11800;
constexpr double kHandEnteredX = 14500;
constexpr double kDifferenceX = 17200;
constexpr double kSimulationX = 19900;
constexpr double kWideLabelX = 1400;  // rows that span the strip
constexpr double kLabelX = 2100;
constexpr double kSubLabelX = 7900;  // 法人税 / 住民税 of the credit rows
constexpr double kStripX = 1650;
constexpr int kSize = 8;

// The rows whose rule above runs across the strip: the rows that stand
// alone and the first row of each section.
constexpr std::array<int, 12> kFullRules = {1, 2, 10, 16, 17, 18, 22, 23, 24, 29, 30, 35};

struct Section {
  int first, last;
  std::string_view caption;  // written down the strip
};
constexpr Section kSections[] = {
    {2, 9, "加算項目"},   {10, 15, "減算項目"},     {18, 21, "税負担額"},
    {24, 28, "税額控除"}, {30, 34, "最終税負担額"},
};

// The rows the automatic computation shows: base profit, its only
// add-back (entertainment), and everything from the taxable income on but
// the credits it never applies.
bool automaticShows(int row) {
  return row == 1 || row == 2 || (row >= 16 && row <= 22) || (row >= 28 && row <= 34);
}

// Rates and heads have no difference.
bool differenceShows(int row) {
  switch (row) {
    case 17:
    case 22:
    case 23:
    case 28:
    case 29:
    case 34:
    case 35:
      return false;
    default:
      return true;
  }
}

bool isRate(int row) {
  return row == 22 || row == 34;
}

double rowTop(int row) {
  return kFirstRowTop - kRowStep * (row - 1);
}

bool inStrip(int row) {
  for (const Section& s : kSections)
    if (row >= s.first && row <= s.last) return true;
  return false;
}

std::string figureText(const std::optional<double>& v, int row) {
  if (!v) return {};
  return isRate(row) ? fmtPercent(*v, 2) : fmtAmount(*v);
}

// An add-back or deduction slot that nothing fills (no name, no amount in
// the records it would show) is left blank rather than filled with zeros.
bool unusedItemRow(const TaxTableSheetInputs& in, int row) {
  if (row < 3 || row > 15 || !taxTableLabel(in, row).empty()) return false;
  if (taxTableFigure(in.handEntered, row).value_or(0) != 0) return false;
  return !in.simulation || taxTableFigure(*in.simulation, row).value_or(0) == 0;
}

std::string itemLabel(const TaxTableSheetInputs& in, TaxList list, std::size_t slot) {
  const std::string& own = in.handEntered.items(list).labels[slot];
  if (!own.empty() || !in.simulation) return own;
  return in.simulation->items(list).labels[slot];
}

void drawHeads(SheetCanvas& c) {
  c.textCentred("[法人課税の概算実効税額表]", 11250, 23000, 12, Face::Mincho);
  c.textCentred("項    目", 5200, 22150, kSize, Face::Mincho);
  c.textCentred("実データ", 11900, 22400, kSize, Face::Mincho);
  c.textCentred("自動計算", 10500, 22000, kSize, Face::Mincho);
  c.textCentred("手入力", 13300, 22000, kSize, Face::Mincho);
  c.textCentred("シミュレーションによる", 16100, 22400, 6, Face::Mincho);
  c.textCentred("増減額", 16100, 22000, 6, Face::Mincho);
  c.textCentred("ｼﾐｭﾚｰｼｮﾝ結果", 18900, 22150, 6, Face::Mincho);
}

void drawRules(SheetCanvas& c) {
  const double bottom = rowTop(kTaxTableRows) - kRowStep;
  c.rule(kLeft, kHeadTop, kRight, kHeadTop);
  c.rule(9100, 22200, 14700, 22200);  // under "実データ"
  for (int row = 1; row <= kTaxTableRows; ++row) {
    bool full = false;
    for (int r : kFullRules) full = full || r == row;
    c.rule(full ? kLeft : kStripRight, rowTop(row), kRight, rowTop(row));
  }
  c.rule(kLeft, bottom, kRight, bottom);
  for (double x : kColumnLines) {
    // The line between the two real-data columns starts under their
    // common head.
    c.rule(x, x == 11900 ? 22200 : kHeadTop, x, bottom);
  }
  for (const Section& s : kSections) {
    const double top = rowTop(s.first), sectionBottom = rowTop(s.last) - kRowStep;
    c.rule(kStripRight, top, kStripRight, sectionBottom);
    // The caption centred down the strip (a character is about size × 40 high).
    const double height = double(characters(s.caption).size()) * kSize * 40.0;
    c.textVertical(s.caption, kStripX, (top + sectionBottom + height) / 2, kSize, Face::Gothic);
  }
}

void drawRows(SheetCanvas& c, const TaxTableSheetInputs& in) {
  for (int row = 1; row <= kTaxTableRows; ++row) {
    const double top = rowTop(row) - (kRowStep - kSize * 40.0) / 2;
    const double middle = rowTop(row) - kRowStep / 2;
    const std::string label = taxTableLabel(in, row);
    if (!label.empty())
      c.textAt(label, inStrip(row) ? kLabelX : kWideLabelX, top, kSize, Face::Gothic);
    if (row >= 24 && row <= 27)
      c.textAt(row % 2 == 0 ? "法人税" : "住民税", kSubLabelX, top, kSize, Face::Gothic);
    // Each value ends at its x and keeps 100 from its column's left rule.
    const struct {
      double x, left;
      std::string text;
    } columns[] = {
        {kAutomaticX, kColumnLines[1], taxTableAutomaticText(in, row)},
        {kHandEnteredX, kColumnLines[2], taxTableHandEnteredText(in, row)},
        {kDifferenceX, kColumnLines[3], taxTableDifferenceText(in, row)},
        {kSimulationX, kColumnLines[4], taxTableSimulationText(in, row)},
    };
    for (const auto& col : columns)
      if (!col.text.empty())
        c.textFitRight(col.text, col.x, middle, kSize, Face::Gothic, col.x - col.left - 100);
  }
}

}  // namespace

std::string taxTableLabel(const TaxTableSheetInputs& in, int row) {
  if (row >= 3 && row <= 9) return itemLabel(in, TaxList::加算, std::size_t(row - 2));
  if (row >= 10 && row <= 15) return itemLabel(in, TaxList::減算, std::size_t(row - 10));
  switch (row) {
    case 1:
      return "税引前当期利益";
    case 2:
      return "交際費の損金不算入額";
    case 16:
      return "課税所得";
    case 17:
      return "税負担額";
    case 18:
    case 30:
      return "法人税";
    case 19:
    case 31:
      return "法人事業税";
    case 20:
    case 32:
      return "法人住民税";
    case 21:
    case 33:
      return "合計";
    case 22:
    case 34:
      return "税引前当期利益に対する法人課税の実効税率";
    case 23:
      return "税額控除";
    case 24:
      return "１．機械等の優遇税制（税額控除）";
    case 26:
      return "２．その他の税額控除";
    case 29:
      return "最終税負担額";
    default:
      return {};
  }
}

std::optional<double> taxTableFigure(const TaxRecord& r, int row) {
  const auto& main = r.stored.main;
  if (row >= 2 && row <= 9) return r.items(TaxList::加算).amounts[std::size_t(row - 2)];
  if (row >= 10 && row <= 15) return r.items(TaxList::減算).amounts[std::size_t(row - 10)];
  switch (row) {
    case 1:
      return main.税引前当期利益;
    case 16:
      return r.課税所得;
    case 18:
      return r.控除前法人税;
    case 19:
      return r.控除前法人事業税;
    case 20:
      return r.控除前法人住民税;
    case 21:
      return r.控除前合計税額;
    case 22:
      return r.控除前税率;
    case 24:
      return r.items(TaxList::特控除法人税).amounts[0];
    case 25:
      return r.items(TaxList::特控除住民税).amounts[0];
    case 26:
    case 27:
      return 0.0;  // the other credits are not shown apart
    case 30:
      return main.最終法人税額;
    case 31:
      return main.最終法人事業税額;
    case 32:
      return main.最終法人住民税額;
    case 33:
      return main.最終合計税額;
    case 34:
      return main.最終税額実行税率;
    default:
      return std::nullopt;
  }
}

std::string taxTableAutomaticText(const TaxTableSheetInputs& in, int row) {
  if (!automaticShows(row)) return {};
  return figureText(taxTableFigure(in.automatic, row), row);
}

std::string taxTableHandEnteredText(const TaxTableSheetInputs& in, int row) {
  if (unusedItemRow(in, row)) return {};
  return figureText(taxTableFigure(in.handEntered, row), row);
}

std::string taxTableDifferenceText(const TaxTableSheetInputs& in, int row) {
  if (!in.simulation || !differenceShows(row) || unusedItemRow(in, row)) return {};
  const auto sim = taxTableFigure(*in.simulation, row);
  const auto own = taxTableFigure(in.handEntered, row);
  if (!sim || !own) return {};
  return fmtThousandsCut(*sim - *own);
}

std::string taxTableSimulationText(const TaxTableSheetInputs& in, int row) {
  if (!in.simulation || unusedItemRow(in, row)) return {};
  return figureText(taxTableFigure(*in.simulation, row), row);
}

TaxTableSheetInputs taxTableSheetInputsOf(SheetSources& src) {
  session::Session& s = src.session;
  const store::DataSet& real = s.realData();
  TaxTableSheetInputs in;
  in.heading = headingOf(s.dataSet());
  in.automatic = finance::computeDataSetTax(real, finance::TaxMode::Automatic);
  // The session's own tax run in the mode the program is set to: the real
  // data's record for the real data, the simulation's variant otherwise.
  const TaxRecord& shown = s.tax(s.taxLinkage(), src.taxManual).record;
  if (s.dataSet().isSimulation()) {
    in.handEntered = finance::computeDataSetTax(real, finance::TaxMode::RealData);
    in.simulation = shown;
  } else {
    in.handEntered = shown;
  }
  return in;
}

bool drawTaxTableSheet(const TaxTableSheetInputs& in, SheetCanvas& c) {
  if (!drawHeaderA(c, in.heading, 3)) return false;
  drawHeads(c);
  drawRows(c, in);
  drawRules(c);
  drawTaxTableNotes(c);
  return true;
}

}  // namespace qn::reports
