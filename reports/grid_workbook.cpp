/*
 * Writes a GridSheet as a one-sheet xlsx workbook using libxlsxwriter. Headings are bold and
 * centred, and every cell has a thin border. Spans are merged, and numeric cells whose text parses
 * are stored as numbers with a format of matching decimals. The file is built under out +
 * ".partial" and renamed only after a successful close. Any failure returns a message, which is
 * also appended to the log when a log path is given; success returns an empty string.
 */
#include "reports/grid_workbook.h"

#include <xlsxwriter.h>

#include <fstream>
#include <optional>
#include <system_error>

namespace qn::reports {

namespace {

// The number a numeric cell shows ("1,234", "-5.50", "12.3 %" is not one),
// and its decimals.
std::optional<std::pair<double, int>> shownNumber(const std::string& text) {
  std::string digits;
  int decimals = -1;
  // Drops the thousands commas and keeps digits, one point and a minus that comes before any
  // digit. Any other character rejects the text. For example, "-1,234.50" gives −1234.5 with 2
  // decimals.
  for (char c : text) {
    if (c == ',') continue;
    if (c == '.') {
      if (decimals >= 0) return std::nullopt;
      decimals = 0;
    } else if (c == '-' && digits.empty()) {
    } else if (c >= '0' && c <= '9') {
      if (decimals >= 0) ++decimals;
    } else {
      return std::nullopt;
    }
    digits.push_back(c);
  }
  // A bare sign or a bare point is not a number.
  if (digits.empty() || digits == "-" || digits == ".") return std::nullopt;
  try {
    // decimals is −1 when the text has no point, which is read as 0 decimals.
    return std::make_pair(std::stod(digits), std::max(decimals, 0));
  } catch (...) {
    return std::nullopt;
  }
}

void writeLog(const std::filesystem::path& log, const std::string& line) {
  if (log.empty()) return;
  // Opens the log in append mode on each call; a log that cannot be opened is silently skipped.
  std::ofstream(log, std::ios::app) << line << "\n";
}

}  // namespace

std::string writeGridWorkbook(const session::GridSheet& grid, const std::filesystem::path& out,
                              const std::filesystem::path& log) {
  auto partial = out;
  partial += ".partial";
  // The library reports a failed write on stderr as well: a missing folder
  // is refused before it is asked.
  const auto folder = out.has_parent_path() ? out.parent_path() : std::filesystem::path(".");
  // The error_code overload does not throw, so an unreadable or missing folder just fails the
  // test.
  std::error_code exists;
  lxw_workbook* wb = std::filesystem::is_directory(folder, exists)
                         ? workbook_new(partial.string().c_str())
                         : nullptr;
  if (!wb) {
    const std::string e = out.string() + " に書き込めません。";
    writeLog(log, e);
    return e;
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, kWorkbookSheetName);
  lxw_format* heading = workbook_add_format(wb);
  format_set_bold(heading);
  format_set_align(heading, LXW_ALIGN_CENTER);
  format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
  format_set_border(heading, LXW_BORDER_THIN);
  lxw_format* text = workbook_add_format(wb);
  format_set_border(text, LXW_BORDER_THIN);
  // Formats for 0 to 3 decimals. Texts with more decimals use the 3-decimal format, while the full
  // value is still stored.
  lxw_format* numbers[4];
  const char* patterns[4] = {"#,##0", "#,##0.0", "#,##0.00", "#,##0.000"};
  for (int d = 0; d < 4; ++d) {
    numbers[d] = workbook_add_format(wb);
    format_set_num_format(numbers[d], patterns[d]);
    format_set_border(numbers[d], LXW_BORDER_THIN);
  }
  for (int c = 0; c < grid.columnCount(); ++c)
    worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), c == 0 ? 24 : 12, nullptr);

  auto formatOf = [&](const session::CellView& v) { return v.heading ? heading : text; };
  std::vector<std::vector<bool>> merged(std::size_t(grid.rowCount()),
                                        std::vector<bool>(std::size_t(grid.columnCount())));
  for (const session::CellSpan& s : grid.spans()) {
    // Single-cell spans are not merged; they are written as ordinary cells below.
    if (s.rows * s.columns <= 1) continue;
    // The merged range takes the text and format of its top-left cell. The other covered cells are
    // marked so the loop below skips them, and the marking is clipped to the grid's bounds.
    const session::CellView v = grid.cell(s.row, s.column);
    worksheet_merge_range(ws, lxw_row_t(s.row), lxw_col_t(s.column), lxw_row_t(s.row + s.rows - 1),
                          lxw_col_t(s.column + s.columns - 1), v.text.c_str(), formatOf(v));
    for (int r = s.row; r < s.row + s.rows && r < grid.rowCount(); ++r)
      for (int c = s.column; c < s.column + s.columns && c < grid.columnCount(); ++c)
        merged[std::size_t(r)][std::size_t(c)] = true;
  }
  for (int r = 0; r < grid.rowCount(); ++r) {
    for (int c = 0; c < grid.columnCount(); ++c) {
      if (merged[std::size_t(r)][std::size_t(c)]) continue;
      const session::CellView v = grid.cell(r, c);
      // Non-numeric cells, and numeric cells whose text does not parse, are written as strings.
      const auto n = v.numeric ? shownNumber(v.text) : std::nullopt;
      if (n) {
        worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), n->first,
                               numbers[std::min(n->second, 3)]);
      } else {
        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), v.text.c_str(), formatOf(v));
      }
    }
  }
  // The library writes the file out at close, so write errors are only reported here.
  const lxw_error closed = workbook_close(wb);
  std::error_code ec;
  if (closed != LXW_NO_ERROR) {
    std::filesystem::remove(partial, ec);
    const std::string e = out.string() + " に書き込めません。(" + lxw_strerror(closed) + ")";
    writeLog(log, e);
    return e;
  }
  // Renaming only after a successful close means a failed write never touches out.
  std::filesystem::rename(partial, out, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    const std::string e = out.string() + " に書き込めません。";
    writeLog(log, e);
    return e;
  }
  writeLog(log, out.string() + " (" + kWorkbookSheetName + ")");
  return {};
}

}  // namespace qn::reports
