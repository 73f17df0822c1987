// Reading JSON text the one way every document of the program is read: a
// key given twice in one object is refused (the parser would keep the last
// and drop the first without a word), and what goes wrong is told in the
// program's words, as one line.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"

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

// How a reader names a problem in the words of its own format (its table
// and column, its item); nothing keeps the general wording of `text`.
using JsonWording = std::function<std::optional<std::string>(const JsonProblem&)>;

// The document of `text`, or, when it is not one the program takes, a
// failure (Reason::Invalid) with the problem in the reader's words.
Result<nlohmann::ordered_json> parseJsonText(std::string_view text,
                                             const JsonWording& wording = {});

}  // namespace qn::store
