// Reading JSON text the one way every document of the program is read: a
// key given twice in one object is refused (the parser would keep the last
// and drop the first without a word), and what goes wrong is told in the
// program's words, as one line.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::store {

// The keys, and for arrays the 1-based item numbers, that lead from the top
// of a document to one value.
using JsonPath = std::vector<std::string>;

struct JsonProblem {
  enum class Kind {
    Syntax,        // not JSON at all
    DuplicateKey,  // path.back() is a key given a second time in its object
    Overflow,      // the number `token` at `path` does not fit a double
  };
  Kind kind = Kind::Syntax;
  JsonPath path;      // empty for Syntax
  std::string token;  // Overflow: the number as written
  std::string text;   // a general wording of the problem, one line
};

// Parses `text` into `out`; the problem when it is not a document the
// program takes, nothing otherwise.
std::optional<JsonProblem> parseJsonText(std::string_view text, nlohmann::ordered_json& out);

}  // namespace qn::store
