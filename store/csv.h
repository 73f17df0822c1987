// RFC 4180 CSV text: comma separated, fields with commas, quotes or line
// breaks in double quotes, inner quotes doubled. CR LF and LF both end a record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qn::store {

struct CsvRecord {
  int line = 0;  // line number where the record starts (from 1)
  std::vector<std::string> fields;
};

struct CsvParseResult {
  bool ok = true;
  int errorLine = 0;
  std::string error;
  std::vector<CsvRecord> records;
};

// Parses the whole text. A UTF-8 byte-order mark is skipped; empty lines
// are skipped. Fails on an unterminated quote or text after a closing quote.
CsvParseResult parseCsv(std::string_view text);

// One field written for CSV: quoted when it must be.
std::string csvField(std::string_view field);

}  // namespace qn::store
