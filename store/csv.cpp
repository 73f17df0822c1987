/*
 * Turns CSV text into records that each remember the line they start on, and quotes single fields
 * for writing. parseCsv walks the text once with one index and a line counter. The counter also
 * advances on line breaks inside quoted fields, so each record's number and each error's number
 * match the text as it stands. csvField is the writing side: it quotes only when a field holds a
 * comma, quote or line break.
 */
#include "store/csv.h"

namespace qn::store {

namespace {

Failure unreadable(int line, const std::string& why) {
  return Failure{Reason::Invalid, std::to_string(line) + ": " + why};
}

}  // namespace

Result<std::vector<CsvRecord>> parseCsv(std::string_view text) {
  std::vector<CsvRecord> out;
  // The byte-order mark is dropped before anything else so it never becomes part of the first
  // field.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::size_t i = 0;
  int line = 1;
  const std::size_t n = text.size();
  while (i < n) {
    // Skip empty lines between records.
    if (text[i] == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
      ++line;
      i += 2;
      continue;
    }
    CsvRecord rec;
    rec.line = line;
    std::string field;
    bool endOfRecord = false;
    while (!endOfRecord) {
      field.clear();
      if (i < n && text[i] == '"') {
        ++i;
        bool closed = false;
        while (i < n) {
          char c = text[i];
          if (c == '"') {
            // Inside quotes a doubled quote is one literal quote: "a""b" gives a"b.
            if (i + 1 < n && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (c == '\n') ++line;
          field += c;
          ++i;
        }
        if (!closed) {
          // An open quote may span many lines, so this reports the line where the record began.
          return unreadable(rec.line, "引用符が閉じられていません");
        }
        if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
          return unreadable(line, "閉じた引用符の後に文字があります");
        }
      } else {
        while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') field += text[i++];
      }
      rec.fields.push_back(field);
      // A comma just before the end still adds a field: "a," gives the fields "a" and "".
      if (i >= n) {
        endOfRecord = true;
      } else if (text[i] == ',') {
        ++i;
      } else {
        // A lone CR ends a record as well as CR LF and LF.
        if (text[i] == '\r') ++i;
        if (i < n && text[i] == '\n') ++i;
        ++line;
        endOfRecord = true;
      }
    }
    out.push_back(std::move(rec));
  }
  return out;
}

std::string csvField(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string out = "\"";
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace qn::store
