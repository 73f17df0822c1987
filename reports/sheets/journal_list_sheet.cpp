#include "reports/sheets/journal_list_sheet.h"

#include <array>

#include "app/number_formats.h"
#include "store/journal_lines.h"

namespace qn::reports {

namespace {

// Columns, left edges, and the right edge of the table.
constexpr double kLeft = 2000;
constexpr double kTitleX = 3200;
constexpr double kDebitX = 10200;
constexpr double kDebitAmountX = 15200;
constexpr double kCreditX = 18700;
constexpr double kCreditAmountX = 23700;
constexpr double kMemoX = 27200;
constexpr double kRight = 34300;

constexpr double kTop = 23200;
constexpr double kRowHeight = 800;
constexpr double kPad = 150;
constexpr int kTextSize = 9;
// The amount columns (kDebitAmountX … kCreditX and kCreditAmountX … kMemoX)
// are 3500 wide; an amount keeps kPad from both rules.
constexpr double kAmountWidth = kCreditX - kDebitAmountX - 2 * kPad;

struct Column {
  const char* head;
  double left, right;
};
constexpr std::array<Column, 7> kColumns = {{{"NO.", kLeft, kTitleX},
                                             {"タイトル", kTitleX, kDebitX},
                                             {"借方科目", kDebitX, kDebitAmountX},
                                             {"金    額", kDebitAmountX, kCreditX},
                                             {"貸方科目", kCreditX, kCreditAmountX},
                                             {"金    額", kCreditAmountX, kMemoX},
                                             {"摘    要", kMemoX, kRight}}};

std::string pageText(int page, int pages) {
  std::string s = "頁 ";
  s.append(std::to_string(page)).append("/").append(std::to_string(pages));
  return s;
}

// A side's figure, right-aligned in its column: an unused side (no account,
// no amount) stays empty.
void amountText(SheetCanvas& c, const std::string& account, double amount, double right,
                double middle) {
  if (account.empty() && amount == 0) return;
  c.textFitRight(fmtAmount(amount), right - kPad, middle, kTextSize, Face::Mincho, kAmountWidth);
}

// A text in a cell from its left edge, centred on the row: its size lowered
// until it fits the cell (as measured on the canvas's own target).
void leftText(SheetCanvas& c, const std::string& text, double left, double right, double middle) {
  if (text.empty()) return;
  const double width = right - left - 2 * kPad;
  int size = kTextSize;
  while (size > 1 && c.textWidth(text, size, Face::Mincho) >= width) --size;
  c.textBlock({text}, left + kPad, middle, size, Face::Mincho, Align::Left);
}

}  // namespace

int JournalPage::rows() const {
  int n = 0;
  for (const JournalPagePart& p : parts) n += int(p.toLine - p.fromLine) + (p.total ? 1 : 0);
  return n;
}

JournalListInputs journalListInputsFrom(const SheetHeading& heading,
                                        const std::vector<store::JournalLineRecord>& lines) {
  return {heading, finance::slipsOfRows(lines)};
}

JournalListInputs journalListInputsOf(SheetSources& sources) {
  const session::Session& s = sources.session;
  const store::DataSet& ds = s.dataSet();
  // A file that no longer opens shows an empty list under its heading.
  auto lines = store::readJournalLines(s.file(), s.password(), ds.key);
  return journalListInputsFrom(headingOf(ds),
                               lines ? *lines : std::vector<store::JournalLineRecord>{});
}

std::vector<JournalPage> journalPages(const JournalListInputs& in) {
  std::vector<JournalPage> pages(1);
  int used = 0;
  const auto newPage = [&] {
    pages.emplace_back();
    used = 0;
  };
  for (std::size_t i = 0; i < in.slips.size(); ++i) {
    const finance::Slip& slip = in.slips[i];
    // A slip takes its entry lines and its total line.
    const int rows = static_cast<int>(slip.lines.size()) + 1;
    if (used > 0 && used + rows > kJournalLinesPerPage) newPage();
    // Row by row: only a slip longer than a page ever fills one here.
    JournalPagePart part{i, 0, 0, false};
    for (std::size_t line = 0; line <= slip.lines.size(); ++line) {
      if (used == kJournalLinesPerPage) {
        pages.back().parts.push_back(part);
        newPage();
        part = {i, line, line, false};
      }
      if (line < slip.lines.size())
        part.toLine = line + 1;
      else
        part.total = true;
      ++used;
    }
    pages.back().parts.push_back(part);
  }
  return pages;
}

bool drawJournalListPage(const JournalListInputs& in, int page, SheetCanvas& c) {
  const std::vector<JournalPage> pages = journalPages(in);
  if (page < 1 || page > int(pages.size())) return false;
  if (!drawHeaderB(c, in.heading, "仕訳伝票一覧")) return false;
  c.textCentred(pageText(page, int(pages.size())), 34300, 24700, 8, Face::Mincho);

  // Column heads.
  const double headBottom = kTop - kRowHeight;
  for (const Column& col : kColumns)
    c.textCentred(col.head, (col.left + col.right) / 2, kTop - kRowHeight / 2, kTextSize,
                  Face::Mincho);

  double y = headBottom;
  for (const JournalPagePart& part : pages[std::size_t(page - 1)].parts) {
    const finance::Slip& slip = in.slips[part.slip];
    const double slipTop = y;
    for (std::size_t l = part.fromLine; l < part.toLine; ++l) {
      const finance::SlipLine& line = slip.lines[l];
      const double middle = y - kRowHeight / 2;
      leftText(c, line.debitAccount, kDebitX, kDebitAmountX, middle);
      amountText(c, line.debitAccount, line.debitAmount, kCreditX, middle);
      leftText(c, line.creditAccount, kCreditX, kCreditAmountX, middle);
      amountText(c, line.creditAccount, line.creditAmount, kMemoX, middle);
      leftText(c, line.memo, kMemoX, kRight, middle);
      y -= kRowHeight;
      c.line(kDebitX, y, kRight, y, PenStyle::Dot, 1, Colour::palette(8), LineKind::Line);
    }
    if (part.total) {
      const double middle = y - kRowHeight / 2;
      c.textCentred("合      計", (kDebitX + kDebitAmountX) / 2, middle, kTextSize, Face::Mincho);
      const finance::SlipTotals t = finance::slipTotals(slip.lines);
      c.textFitRight(fmtAmount(t.debit), kCreditX - kPad, middle, kTextSize, Face::Mincho,
                     kAmountWidth);
      c.textFitRight(fmtAmount(t.credit), kMemoX - kPad, middle, kTextSize, Face::Mincho,
                     kAmountWidth);
      y -= kRowHeight;
    }
    // The slip's number and title stand in its first row on the page.
    const double firstMiddle = slipTop - kRowHeight / 2;
    c.textRight(std::to_string(slip.number), kTitleX - kPad, firstMiddle, kTextSize, Face::Mincho);
    leftText(c, slip.title, kTitleX, kDebitX, firstMiddle);
    c.rule(kLeft, y, kRight, y);
  }

  // Frame, the rule under the heads and the column rules, down to the page's
  // last line.
  const double bottom = kTop - kRowHeight * (kJournalLinesPerPage + 1);
  c.frame(kLeft, kTop, kRight, bottom, 2);
  c.rule(kLeft, headBottom, kRight, headBottom, 2);
  for (std::size_t i = 1; i < kColumns.size(); ++i)
    c.rule(kColumns[i].left, kTop, kColumns[i].left, bottom);
  return true;
}

}  // namespace qn::reports
