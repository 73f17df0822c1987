// The CSV files of the four data-entry tables (completed works, staff, P/L,
// B/S): one line per grid row, one field per cell, Shift-JIS with CR LF.
// Export writes each cell's text cleaned of line breaks and commas, so a
// line never needs quoting; import also takes files other programs wrote,
// whose fields may be quoted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"

namespace qn::store {

// Rows of cell texts (UTF-8).
using CellTable = std::vector<std::vector<std::string>>;

// The file's bytes: cells without carriage returns, line feeds and commas
// (1,234 is written 1234), joined by ",", each line ended by CR LF, in
// Shift-JIS. A text with no Shift-JIS form is written with "?" in its place.
std::string gridCsvBytes(const CellTable& cells);

// Reads a file's bytes: a double quote toggles a quoted stretch and reads
// as a blank, a comma outside quotes separates fields, CR LF (or LF) ends a
// line. Every line must have the first line's field count; a blank line in
// between is such a line. Line breaks after the last line are ignored.
// A file that cannot be read fails (Reason::Invalid) with why and, where
// one line is at fault, which: UTF-8 text, bytes that are no Shift-JIS
// text, no line at all, a file that ends inside quotes (a truncated file),
// a line with another field count than the first.
Result<CellTable> readGridCsv(std::string_view bytes);

}  // namespace qn::store
