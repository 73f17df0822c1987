#include "store/json_text.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

namespace qn::store {

namespace {

using Json = nlohmann::ordered_json;

std::string oneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

// Follows the parser through the document: where it is, and the first key
// an object is given twice.
class Watcher {
 public:
  bool operator()(int, nlohmann::json::parse_event_t event, Json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        countItem();
        frames_.push_back(Frame{event == E::object_start, {}, {}, 0});
        break;
      case E::object_end:
      case E::array_end:
        if (!frames_.empty()) frames_.pop_back();
        break;
      case E::key:
        if (!frames_.empty()) {
          Frame& f = frames_.back();
          f.key = parsed.get<std::string>();
          if (!f.keys.insert(f.key).second && !duplicate_) duplicate_ = pathHere();
        }
        break;
      case E::value:
        countItem();
        break;
    }
    return true;
  }

  const std::optional<JsonPath>& duplicate() const { return duplicate_; }

  // The path of the value being read: the latest key of an object, the next
  // item of an array.
  JsonPath pathHere() const {
    JsonPath path;
    for (const Frame& f : frames_) path.push_back(f.object ? f.key : std::to_string(f.items));
    if (!frames_.empty() && !frames_.back().object) path.back() = std::to_string(frames_.back().items + 1);
    return path;
  }

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;    // the latest key of an object
    std::size_t items;  // elements so far of an array
  };
  void countItem() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().items;
  }
  std::vector<Frame> frames_;
  std::optional<JsonPath> duplicate_;
};

// "3 行 5 文字目" of a byte offset as the parser counts it (1-based, the
// offending byte), in characters so that Japanese text counts right.
std::string position(std::string_view text, std::size_t byte) {
  std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c >> 6) != 0x2) {
      ++column;
    }
  }
  return std::to_string(line) + " 行 " + std::to_string(column) + " 文字目";
}

// The text of a library message after its "[json.exception…] " tag.
std::string reasonOf(const std::string& what) {
  std::size_t sep = what.find("] ");
  return sep == std::string::npos ? what : what.substr(sep + 2);
}

// The number a "number overflow parsing '…'" message quotes.
std::string quotedToken(const std::string& what) {
  std::size_t open = what.find('\'');
  std::size_t close = what.rfind('\'');
  return open == std::string::npos || close <= open ? std::string()
                                                    : what.substr(open + 1, close - open - 1);
}

JsonProblem syntax(std::string text) {
  JsonProblem p;
  p.text = oneLine("JSON として読めません" + std::move(text));
  return p;
}

}  // namespace

namespace {

std::optional<JsonProblem> problemOf(std::string_view text, nlohmann::ordered_json& out) {
  Watcher watcher;
  try {
    out = Json::parse(text.begin(), text.end(), std::ref(watcher));
  } catch (const nlohmann::json::parse_error& e) {
    // what(): "[json.exception.parse_error.101] parse error at line 2, column 9: <reason>"
    std::string what = e.what();
    std::size_t col = what.find("column ");
    std::size_t sep = what.find(": ", col == std::string::npos ? 0 : col);
    std::string reason = sep == std::string::npos ? what : what.substr(sep + 2);
    return syntax(" (" + position(text, e.byte) + "): " + reason);
  } catch (const nlohmann::json::out_of_range& e) {
    // 406: a number beyond the range of a double, such as 1e400.
    if (e.id != 406) return syntax(": " + reasonOf(e.what()));
    JsonProblem p;
    p.kind = JsonProblem::Kind::Overflow;
    p.path = watcher.pathHere();
    p.token = quotedToken(e.what());
    p.text = oneLine("JSON として読めません: 数値 " + p.token + " は大きすぎます");
    return p;
  } catch (const nlohmann::json::exception& e) {
    return syntax(": " + reasonOf(e.what()));
  }
  if (const auto& dup = watcher.duplicate()) {
    JsonProblem p;
    p.kind = JsonProblem::Kind::DuplicateKey;
    p.path = *dup;
    p.text = oneLine("\"" + dup->back() + "\" が重複しています");
    return p;
  }
  return std::nullopt;
}

}  // namespace

Result<nlohmann::ordered_json> parseJsonText(std::string_view text, const JsonWording& wording) {
  nlohmann::ordered_json out;
  if (const auto problem = problemOf(text, out)) {
    const std::optional<std::string> worded = wording ? wording(*problem) : std::nullopt;
    return Failure{Reason::Invalid, worded ? *worded : problem->text};
  }
  return out;
}

}  // namespace qn::store
