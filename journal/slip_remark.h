// The breakdowns of an approved slip line travel in its stored remark
// (備考), which the window never shows: a reversal made after the file was
// closed and opened again must undo the sub-item and the completed-works
// split as well. Each breakdown is a bracketed part after the line's own
// remark text: "[借内訳=300]", "[貸工種=0:1000,5:-200]" (work-type index:
// change). Text that is no such part stays the remark.
#pragma once

#include <string>

#include "journal/slip.h"

namespace qn::journal {

// The remark to store for a line: its own text and its breakdown parts.
std::string storedRemark(const SlipLine& line);
// Sets the line's remark and the breakdowns of its sides from a stored remark.
void readStoredRemark(const std::string& stored, SlipLine& line);

}  // namespace qn::journal
