// RFC 4180 CSV text: comma separated, fields with commas, quotes or line
// breaks in double quotes, inner quotes doubled. CR LF and LF both end a record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"

namespace qn::store {

struct CsvRecord {
  int line = 0;  // line number where the record starts (from 1)
  std::vector<std::string> fields;
};

// Parses the whole text into its records. A UTF-8 byte-order mark is
// skipped; empty lines are skipped. Fails (Reason::Invalid) on an
// unterminated quote or text after a closing quote, the message starting
// with the line where the record starts ("2: …").
Result<std::vector<CsvRecord>> parseCsv(std::string_view text);

// One field written for CSV: quoted when it must be.
std::string csvField(std::string_view field);

}  // namespace qn::store
