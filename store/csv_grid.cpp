/*
 * Converts between rows of UTF-8 cell texts and Shift-JIS CSV bytes. Export strips carriage
 * returns, line feeds and commas from each cell, joins the rows with CR LF, and converts the whole
 * text once. Import first rules out UTF-8, then decodes to UTF-8. It splits the text with a
 * quote-toggling loop and requires every row to have the first row's field count.
 */
#include "store/csv_grid.h"

#include <optional>

#include "app/values.h"

namespace qn::store {

namespace {

// Removing these characters instead of escaping them keeps each line free of quoting: "1,234" is
// written 1234.
std::string cleaned(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n' && c != ',') out += c;
  return out;
}

// Shift-JIS of a text, character by character where the whole text has no
// form, so that one odd character costs only itself.
std::string shiftJis(const std::string& utf8) {
  if (auto whole = utf8ToCp932(utf8)) return *whole;
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t len = 1;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The sequence length comes from the lead byte (two, three or four bytes; otherwise one), so
    // each character converts on its own and only a failing one becomes "?".
    if (lead >= 0xF0)
      len = 4;
    else if (lead >= 0xE0)
      len = 3;
    else if (lead >= 0xC0)
      len = 2;
    auto one = utf8ToCp932(utf8.substr(i, len));
    out += one ? *one : "?";
    i += len;
  }
  return out;
}

}  // namespace

std::string gridCsvBytes(const CellTable& cells) {
  std::string text;
  for (const auto& row : cells) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += ',';
      text += cleaned(row[c]);
    }
    text += "\r\n";
  }
  return shiftJis(text);
}

namespace {

Failure unreadable(std::string why, int line = 0) {
  return Failure{Reason::Invalid, line > 0 ? std::to_string(line) + "行目: " + why : why};
}

}  // namespace

Result<CellTable> readGridCsv(std::string_view bytes) {
  if (looksLikeUtf8(bytes)) return unreadable("UTF-8 のファイルです (Shift-JIS で保存して下さい)");
  const std::optional<std::string> text = cp932ToUtf8(bytes);
  if (!text) return unreadable("Shift-JIS の文字として読めません");

  CellTable table;
  std::vector<std::string> line;
  std::string field;
  bool quoted = false;
  bool lineStarted = false;
  // The pending field is always pushed, so an empty line becomes a row with one empty field.
  auto endLine = [&] {
    line.push_back(std::move(field));
    field.clear();
    table.push_back(std::move(line));
    line.clear();
    lineStarted = false;
  };
  for (std::size_t i = 0; i < text->size(); ++i) {
    const char c = (*text)[i];
    if (c == '"') {
      // The quote itself is not kept: "a" reads as " a ", and a doubled quote gives two blanks.
      quoted = !quoted;
      field += ' ';
    } else if (c == ',' && !quoted) {
      line.push_back(std::move(field));
      field.clear();
    } else if ((c == '\n' || (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n')) &&
               !quoted) {
      if (c == '\r') ++i;
      endLine();
      continue;
    } else {
      // A lone CR, or any line break inside quotes, stays in the field text.
      field += c;
    }
    lineStarted = true;
  }
  if (quoted)
    return unreadable("引用符が閉じていません (ファイルが途中で切れています)",
                      static_cast<int>(table.size()) + 1);
  if (lineStarted) endLine();
  // Line breaks after the last line end no line of their own.
  while (!table.empty() && table.back().size() == 1 && table.back()[0].empty()) table.pop_back();
  if (table.empty()) return unreadable("行がありません");
  const std::size_t fields = table.front().size();
  for (std::size_t r = 1; r < table.size(); ++r)
    if (table[r].size() != fields)
      return unreadable("項目の数が1行目と違います", static_cast<int>(r) + 1);
  return table;
}

}  // namespace qn::store
