/*
 * Provides the drawing helpers that both diagnosis sheets call: the head, the shaded composition
 * blocks, the framed side boxes, the comment box and the ratio text. Every outline takes its width
 * from diagnosisPen, so it follows whether the canvas is on paper. Texts of two lines are joined
 * with '\r' and placed as one text. Amounts are shrunk to fit a given width through textFitCentred
 * or textFitRight.
 */
#include "reports/sheets/diagnosis_drawing.h"

#include "app/number_formats.h"
#include "reports/sheets/diagnosis_figures.h"

namespace qn::reports {

namespace {

const Colour kBlockColour = Colour::of(190, 186, 207);

constexpr int kCommentSize = 14;
constexpr double kCommentLine = 900;  // the pitch of the comment lines

std::string joined(std::string_view first, std::string_view second) {
  std::string s(first);
  s.push_back('\r');
  s.append(second);
  return s;
}

}  // namespace

int diagnosisPen(const SheetCanvas& c) {
  return c.onPaper() ? 10 : 1;
}

bool drawDiagnosisHead(SheetCanvas& c, std::string_view title, const SheetHeading& heading) {
  c.textCentred(title, 6000, 24900, 24, Face::Brush);
  c.textCentred("(単位：百万円)", 18000, 24700, 15, Face::Gothic);
  // The title and the unit are drawn before the header, so they stay on the page even when this
  // returns false.
  return drawHeaderC(c, heading, 2);
}

void drawCompositionBlock(SheetCanvas& c, double x1, double y1, double x2, double y2,
                          const CompositionBlock& block, BlockText layout) {
  // The fill comes before the frame so that the outline lies on top of the colour.
  c.fillRect(x1, y1, x2, y2, kBlockColour);
  c.frame(x1, y1, x2, y2, diagnosisPen(c));
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  if (block.standard.empty()) {
    c.textCentred(block.code, cx, cy, 15, Face::Gothic);
    return;
  }
  const std::string head = joined(block.code, block.standard);
  const std::string amounts = joined(millions(block.base), millionsInParentheses(block.previous));
  // The amounts keep 100 inside the block: the whole width when stacked,
  // the right part (centred at 0.7 of the width) beside the code.
  const double w = x2 - x1;
  // For example, SideBySide with a width of 5000 centres the code at x1 + 1500 and the amounts at
  // x1 + 3500 within 2800, from x1 + 2100 to x1 + 4900.
  if (layout == BlockText::Stacked) {
    c.textCentred(head, cx, cy + 700, 15, Face::Gothic);
    c.textFitCentred(amounts, cx, cy - 700, 14, Face::Gothic, false, w - 200);
  } else {
    c.textCentred(head, x1 + w * 0.3, cy, 15, Face::Gothic);
    c.textFitCentred(amounts, x1 + w * 0.7, cy, 14, Face::Gothic, false, w * 0.6 - 200);
  }
}

void drawColumnBox(SheetCanvas& c, double x1, double top, double x2, double height,
                   double amountRight, const std::vector<ColumnLabel>& labels) {
  c.frame(x1, top - height, x2, top, diagnosisPen(c));
  // Each label takes 2000, so a box of n labels needs a height of 2000 × n to hold them.
  double y = top - 200;
  // An amount may run from 200 inside the left edge to amountRight; with x1 1000 and amountRight
  // 5500, that is 4300.
  for (const ColumnLabel& l : labels) {
    c.textAt(l.label, x1 + 200, y, l.size, Face::Gothic);
    // Centred 1300 below the label's top: under a size-15 label, inside
    // the 2000 that each label has, and 200 inside the box's left edge.
    c.textFitRight(millions(l.amount), amountRight, y - 1300, 15, Face::Gothic,
                   amountRight - x1 - 200);
    y -= 2000;
  }
}

void drawCommentBox(SheetCanvas& c, double x1, double top, double x2, double bottom,
                    const std::vector<CommentSection>& sections) {
  c.frame(x1, bottom, x2, top, diagnosisPen(c));
  c.textAt("コメント", x1 + 200, top - 300, 15, Face::Gothic);
  c.line(x1 + 200, top - 1100, x2 - 200, top - 1100, PenStyle::Dot, 1, Colour::palette(0),
         LineKind::Line);
  // The first head stands 2000 below the top, under the dotted rule at top − 1100.
  double y = top - 2000;
  for (const CommentSection& s : sections) {
    c.textBlock({std::string(s.head)}, x1 + 200, y, kCommentSize, Face::Gothic, Align::Left);
    // nameEnd ends at the last name's end; with no names, the value shares the head's line and
    // keeps 200 from x1 + 1000.
    double nameEnd = x1 + 1000;
    for (std::string_view name : s.names) {
      y -= kCommentLine;
      c.textBlock({std::string(name)}, x1 + 1000, y, kCommentSize, Face::Gothic, Align::Left);
      nameEnd = x1 + 1000 + c.textWidth(name, kCommentSize, Face::Gothic);
    }
    // The value keeps 200 from the name beside it.
    c.textFitRight(s.value, x2 - 300, y, kCommentSize, Face::Gothic, x2 - 300 - nameEnd - 200);
    // A section drops 900 per name plus a gap of 1800: 2700 for one name, 3600 for two.
    y -= 2 * kCommentLine;
  }
}

std::string commentRatio(double part, double whole, double factor, std::string_view unit) {
  // For example, 150,000 over 100,000 with a factor of 100 gives 150.0 and, with "%", "150.0%".
  std::string s = fmtFixed(safeDivide(part, whole) * factor, 1);
  s.append(unit);
  return s;
}

}  // namespace qn::reports
