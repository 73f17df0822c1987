// The drawing pieces the two diagnosis sheets share: the head, the blocks of
// the standard composition, the comment box and the pen of the outlines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/canvas/sheet_canvas.h"
#include "reports/canvas/sheet_heading.h"

namespace qn::reports {

// Outlines are 10 device pixels wide on paper, where one pixel would hardly
// show, and 1 on a screen.
int diagnosisPen(const SheetCanvas& c);

// The sheet's title in the brush face, "(単位：百万円)" and header C (size
// offset 2); false when the header's logo failed on the printer.
bool drawDiagnosisHead(SheetCanvas& c, std::string_view title, const SheetHeading& heading);

// A block of the standard composition: its code, the standard share and the
// base amount over the previous one in parentheses (millions). A block
// without a share shows its code alone.
struct CompositionBlock {
  std::string_view code;
  std::string_view standard;  // "60%"; empty: the code alone
  double base = 0;
  double previous = 0;
};

enum class BlockText {
  Stacked,     // code and share over the amounts (tall blocks)
  SideBySide,  // code and share left, amounts right (low blocks)
};

// The block filled in its colour over (x1, y1)–(x2, y2) with its outline.
void drawCompositionBlock(SheetCanvas& c, double x1, double y1, double x2, double y2,
                          const CompositionBlock& block, BlockText layout);

// A labelled box of the left or right column: each label at the box's
// top-left (+200, −200), each 2000 below the one before, and its amount in
// millions right-aligned at `amountRight` under it.
struct ColumnLabel {
  std::string_view label;
  double amount = 0;
  int size = 15;
};
void drawColumnBox(SheetCanvas& c, double x1, double top, double x2, double height,
                   double amountRight, const std::vector<ColumnLabel>& labels);

// One section of the comment box: a head ("(1)支払能力"), the ratio's name
// on one or more lines, and the value beside the last of them.
struct CommentSection {
  std::string_view head;
  std::vector<std::string_view> names;
  std::string value;
};
// The box (x1, top)–(x2, bottom) with the dotted head "コメント" and the
// sections under it: heads at the left + 200, names at + 1000, values
// right-aligned at the right − 300.
void drawCommentBox(SheetCanvas& c, double x1, double top, double x2, double bottom,
                    const std::vector<CommentSection>& sections);

// A ratio of the comment box, "#0.0" and the unit; 0 when whole is 0.
std::string commentRatio(double part, double whole, double factor, std::string_view unit);

}  // namespace qn::reports
