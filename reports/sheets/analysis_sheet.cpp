/*
 * Draws sheet 9 from inputs built out of the session: the heading, the previous period's dates and
 * the analysis statement. drawAnalysisSheet pairs each of the statement's five row lists with its
 * row styles in a Block. drawBlock then draws each block's frame, title, two-column head, rows and
 * rules. Coordinates are hundredths of a millimetre with y growing upward, so each row's top lies
 * 600 below the one before it. When the balance sheet does not balance, a notice goes into both
 * B/S blocks.
 */
#include "reports/sheets/analysis_sheet.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/era.h"
#include "app/values.h"
#include "app/number_formats.h"
#include "session/period_statements.h"
#include "reports/sheets/analysis_sheet_rows.h"

namespace qn::reports {

namespace {

// Page layout of the four blocks (hundredths of a millimetre).
constexpr double kBlockTop = 22700;
constexpr double kHeadHeight = 1600;
constexpr double kRowHeight = 600;
constexpr double kBlockWidth = 8700;
constexpr double kLabelWidth = 2900;
constexpr double kPeriodWidth = 2900;
constexpr double kPreviousAmountX = 5600;  // right edges, from the block's left
constexpr double kBaseAmountX = 8500;
// An amount keeps 100 from its column's left rule: a long one is lowered.
constexpr double kAmountWidth = kPeriodWidth - 300;
constexpr double kSpreadWidth = 2600;
constexpr double kTitleRise = 600;
constexpr double kBoxDepth = 100;
// The notes stand under the appropriation, this far below the top of its rows.
constexpr double kNotesDrop = 6000;
// The mismatch note, this far below the top of a B/S block's rows.
constexpr double kMismatchDrop = 1000;

constexpr int kAmountSize = 12;
constexpr int kLabelSize = 11;
constexpr int kHeadSize = 9;
constexpr int kPeriodSize = 8;
constexpr int kTitleSize = 9;

// Left edges of the blocks. The liabilities block starts exactly where the assets block ends (800
// + 8700 = 9500), so the two B/S blocks share a border line; the later blocks leave 200 between
// them.
constexpr double kAssetsX = 800;
constexpr double kLiabilitiesX = 9500;
constexpr double kProfitAndLossX = 18400;
constexpr double kAppropriationX = 27300;

enum class HeadKind { Balance, Period };

// One framed table on the page. rows is a reference into the statement, so a Block must not
// outlive the AnalysisStatement it was built from.
struct Block {
  double x = 0;
  double top = kBlockTop;  // the head's top edge
  std::string_view title;
  HeadKind head = HeadKind::Period;
  const std::vector<finance::AnalysisRow>& rows;
  RowStyles styles;  // one per row; an item's for a row beyond them

  double rowsTop() const { return top - kHeadHeight; }
  // With the assets list's 29 styled rows, for example: 22700 − 1600 − 600 × 29 = 3700.
  double bottom() const { return rowsTop() - kRowHeight * double(rows.size()); }
  // A row past the end of styles gets the default RowStyle: an item in mincho, not bold, with no
  // rule above it.
  RowStyle style(std::size_t row) const { return row < styles.size() ? styles[row] : RowStyle{}; }
};

std::string twoDigits(int n) {
  return formatNumber(n, "00");
}

// A month or day of the period heads: one digit is followed by a blank so
// the columns of dates line up.
std::string padded(int n) {
  std::string s = std::to_string(n);
  // Only 0 … 9 get the blank; negative and two-digit values are returned as they are.
  if (n >= 0 && n < 10) s.push_back(' ');
  return s;
}

// "平成20年3 月31日" as the P/L heads write a day (the year with two digits).
std::string periodDay(const EraDate& d) {
  const EraYear era = eraOf(d.year, d.month, d.day);
  std::string s(era.era);
  // The first year of 令和 is written "元" rather than a number.
  s.append(era.era == kReiwa && era.year == 1 ? std::string("元") : twoDigits(era.year));
  s.append("年").append(padded(d.month)).append("月");
  s.append(padded(d.day)).append("日");
  return s;
}

// "平成20年3月31日現在": the balance date of a B/S column.
std::string balanceDay(const EraDate& d) {
  // A year of 0 is written as 平成0 directly instead of going through eraYearText.
  std::string s = d.year == 0 ? std::string(kHeisei) + "0" : eraYearText(d.year, d.month, d.day);
  s.append("年").append(std::to_string(d.month)).append("月");
  s.append(std::to_string(d.day)).append("日現在");
  return s;
}

// The text of one period column's head: the dates, then "基準決算" or
// "基準決算の前期".
std::string periodHead(HeadKind kind, const PeriodDates& p, const EraDate& balanceDate,
                       int periodNumber) {
  std::string s;
  if (kind == HeadKind::Balance) {
    s = balanceDay(balanceDate);
  } else {
    s = "自 ";
    s.append(periodDay(p.start)).append("\r至 ").append(periodDay(p.end));
  }
  // "\r" starts a new line in the head cell. periodLabel(2) labels the previous period's column
  // and periodLabel(1) the base period's.
  s.append("\r").append(periodLabel(periodNumber));
  return s;
}

void drawHead(SheetCanvas& c, const Block& b, const PeriodDates& previous,
              const PeriodDates& base) {
  const double x = b.x, top = b.top, headBottom = b.rowsTop();
  const double periodsX = x + kLabelWidth;
  // The top 400 of the head is a strip holding "期別", which spans both period columns. The rule
  // between the two period columns therefore starts under that strip, while the rule left of them
  // runs the head's full height.
  const double stripBottom = top - 400;  // under "期別"
  c.textCentred("科目", x + kLabelWidth / 2, top - kHeadHeight / 2, kHeadSize, Face::Gothic);
  c.textCentred("期別", periodsX + kPeriodWidth, top - 200, kHeadSize, Face::Gothic);
  c.rule(periodsX, stripBottom, x + kBlockWidth, stripBottom);
  c.rule(periodsX, top, periodsX, headBottom);
  c.rule(periodsX + kPeriodWidth, stripBottom, periodsX + kPeriodWidth, headBottom);

  const double textY = (stripBottom + headBottom) / 2;
  const double fitWidth = kPeriodWidth - 100;
  // The previous column's balance date is the day before the base period starts, not the previous
  // period's end. For example, a base period starting H20/4/1 gives "平成20年3月31日現在". The fit width
  // of 2800 leaves 50 on each side of the text.
  c.textFitCentred(periodHead(b.head, previous, dayBefore(base.start), 2),
                   periodsX + kPeriodWidth / 2, textY, kPeriodSize, Face::Mincho, false, fitWidth);
  c.textFitCentred(periodHead(b.head, base, base.end, 1), periodsX + kPeriodWidth * 1.5, textY,
                   kPeriodSize, Face::Mincho, false, fitWidth);
  c.rule(x, headBottom, x + kBlockWidth, headBottom);
}

void drawLabel(SheetCanvas& c, const finance::AnalysisRow& row, const RowStyle& style, double x,
               double rowTop) {
  // An empty label draws no text here, but drawBlock still prints the row's figures unless the row
  // is a heading.
  if (row.label.empty()) return;
  // A label is treated as size × 40 high. With size 11 that is 440, so its top sits (600 − 440) /
  // 2 = 80 under the row's top.
  const double top = rowTop - (kRowHeight - kLabelSize * 40.0) / 2;
  const double middle = rowTop - kRowHeight / 2;
  switch (style.kind) {
    case RowKind::Head:
      c.textFit(row.label, x + 100, top, kLabelSize, style.face, style.bold, kLabelWidth - 100);
      break;
    case RowKind::Item:
      // Items are spread over 2600 and centred in the 2900 cell, which leaves 150 on each side.
      c.textSpread(row.label, x + (kLabelWidth - kSpreadWidth) / 2, top, kLabelSize, style.face,
                   style.bold, kSpreadWidth);
      break;
    case RowKind::Total:
      c.textFitCentred(row.label, x + kLabelWidth / 2, middle, kLabelSize, style.face, style.bold,
                       kLabelWidth);
      break;
    case RowKind::Indented: {
      // Indented by a full-width blank, the whole cell's width to fit in.
      std::string text = "　";
      text.append(row.label);
      c.textFit(text, x, top, kLabelSize, style.face, style.bold, kLabelWidth);
      break;
    }
  }
}

void drawBlock(SheetCanvas& c, const Block& b, const PeriodDates& previous,
               const PeriodDates& base) {
  const double x = b.x, bottom = b.bottom();
  // The 3D frame covers the head and all rows. The white fill set by drawAnalysisSheet gives its
  // front face.
  c.box3d(x, bottom, kBlockWidth, b.top - bottom, kBoxDepth);
  c.textAt(b.title, x, b.top + kTitleRise, kTitleSize, Face::Mincho);
  drawHead(c, b, previous, base);

  for (std::size_t i = 0; i < b.rows.size(); ++i) {
    const finance::AnalysisRow& row = b.rows[i];
    const RowStyle style = b.style(i);
    const double rowTop = b.rowsTop() - kRowHeight * double(i);
    // A row's rule runs along its top edge, above its label and figures.
    if (style.rule) c.rule(x, rowTop, x + kBlockWidth, rowTop);
    drawLabel(c, row, style, x, rowTop);
    if (row.heading) continue;
    const double middle = rowTop - kRowHeight / 2;
    c.textFitRight(fmtAmount(row.previous), x + kPreviousAmountX, middle, kAmountSize, Face::Mincho,
                   kAmountWidth);
    c.textFitRight(fmtAmount(row.base), x + kBaseAmountX, middle, kAmountSize, Face::Mincho,
                   kAmountWidth);
  }

  // Vertical rules at 0, 2900, 5800 and 8700 from the block's left. They run only through the
  // rows; drawHead draws the head's own rules.
  for (double dx : {0.0, kLabelWidth, kLabelWidth + kPeriodWidth, kBlockWidth})
    c.rule(x + dx, b.rowsTop(), x + dx, bottom);
  c.rule(x, bottom, x + kBlockWidth, bottom);
}

bool isLeapYear(int western) {
  return (western % 4 == 0 && western % 100 != 0) || western % 400 == 0;
}

int daysInMonth(int eraYear, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The year is taken as 平成, so the western year is eraYear + 1988. For example, H20 is 2008, a
  // leap year. The caller must keep month within 1 … 12, because it indexes kDays directly.
  if (month == 2 && isLeapYear(eraYear + 1988)) return 29;
  return kDays[month - 1];
}

}  // namespace

PeriodDates basePeriodOf(const SheetHeading& h) {
  return {{h.startYear, h.startMonth, h.startDay}, {h.endYear, h.endMonth, h.endDay}};
}

PeriodDates previousPeriodOf(const SheetHeading& h) {
  PeriodDates p = basePeriodOf(h);
  // Only the years shift. For example, H20/4/1 … H21/3/31 becomes H19/4/1 … H20/3/31.
  p.start.year -= 1;
  p.end.year -= 1;
  return p;
}

EraDate dayBefore(const EraDate& d) {
  // Day 0 passes this check and falls to the month step below. The month step gives the previous
  // month's last day, so 1 March H20 and day 0 of March H20 both become H20/2/29. 1 January
  // becomes 31 December of the year before.
  if (d.month < 1 || d.month > 12 || d.day < 0 || d.day > daysInMonth(d.year, d.month)) return d;
  if (d.day > 1) return {d.year, d.month, d.day - 1};
  if (d.month > 1) return {d.year, d.month - 1, daysInMonth(d.year, d.month - 1)};
  return {d.year - 1, 12, 31};
}

AnalysisSheetInputs analysisSheetInputsOf(SheetSources& src) {
  AnalysisSheetInputs in;
  in.heading = headingOf(src.session.dataSet());
  in.previous = previousPeriodOf(in.heading);
  // extendedItems adds the three further rows to the notes list, which noteRowStyles already
  // covers.
  in.statement = finance::AnalysisStatement::of(session::periodPairOf(src.session.statements()), src.extendedItems);
  return in;
}

bool drawAnalysisSheet(const AnalysisSheetInputs& in, SheetCanvas& c) {
  if (!drawHeaderA(c, in.heading)) return false;
  // The front faces of the block frames are white.
  c.setFillColour({255, 255, 255});

  const finance::AnalysisStatement& s = in.statement;
  const PeriodDates base = basePeriodOf(in.heading);
  const Block assets{.x = kAssetsX,
                     .title = "貸借対照表",
                     .head = HeadKind::Balance,
                     .rows = s.assets(),
                     .styles = assetRowStyles()};
  const Block liabilities{.x = kLiabilitiesX,
                          .title = "（単位：千円）",
                          .head = HeadKind::Balance,
                          .rows = s.liabilitiesAndCapital(),
                          .styles = liabilityRowStyles()};
  const Block profitAndLoss{.x = kProfitAndLossX,
                            .title = "損益計算書",
                            .rows = s.profitAndLoss(),
                            .styles = profitAndLossRowStyles()};
  const Block appropriation{.x = kAppropriationX,
                            .title = "利益処分",
                            .rows = s.appropriation(),
                            .styles = appropriationRowStyles()};
  // The notes block sits under the appropriation block at the same x. Its head top is 22700 − 1600
  // − 6000 = 15100. The seven appropriation rows end at 21100 − 4200 = 16900, so the notes' title
  // lands at 15700, 1200 below that.
  const Block notes{.x = kAppropriationX,
                    .top = appropriation.rowsTop() - kNotesDrop,
                    .title = "注記",
                    .rows = s.notes(),
                    .styles = noteRowStyles()};

  // Every block receives the same two periods. Only the two B/S blocks print balance dates; the
  // others print from/to dates.
  for (const Block* b : {&assets, &liabilities, &profitAndLoss, &appropriation, &notes})
    drawBlock(c, *b, in.previous, base);

  if (!s.balanced()) {
    for (const Block* b : {&assets, &liabilities})
      c.textCentred("[貸借が一致していません。]", b->x + kLabelWidth + kPeriodWidth,
                    b->rowsTop() - kMismatchDrop, kTitleSize, Face::Gothic);
  }
  return true;
}

}  // namespace qn::reports
