// A readable report of how two JSON texts differ: one line per differing
// value with its path ("/pl/0/p営業利益: expected 100, got 120"), so a
// changed figure shows as itself and not as two walls of text.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace qn::testing {

namespace json_diff_detail {

using Json = nlohmann::ordered_json;

inline std::string shortText(const Json& v) {
  std::string s = v.dump();
  constexpr std::size_t kMax = 80;
  if (s.size() > kMax) s = s.substr(0, kMax) + "…";
  return s;
}

inline bool sameNumber(const Json& a, const Json& b) {
  if (a.is_number_integer() && b.is_number_integer())
    return a.get<long long>() == b.get<long long>();
  return a.get<double>() == b.get<double>();
}

inline void walk(const Json& e, const Json& a, const std::string& path,
                 std::vector<std::string>& out) {
  const std::string at = path.empty() ? "/" : path;
  if (e.is_number() && a.is_number()) {
    if (!sameNumber(e, a)) out.push_back(at + ": expected " + e.dump() + ", got " + a.dump());
    return;
  }
  if (e.type() != a.type()) {
    out.push_back(at + ": expected " + shortText(e) + ", got " + shortText(a));
    return;
  }
  if (e.is_object()) {
    for (const auto& [key, value] : e.items()) {
      if (!a.contains(key))
        out.push_back(path + "/" + key + ": missing (expected " + shortText(value) + ")");
      else
        walk(value, a.at(key), path + "/" + key, out);
    }
    for (const auto& [key, value] : a.items())
      if (!e.contains(key))
        out.push_back(path + "/" + key + ": unexpected (got " + shortText(value) + ")");
    return;
  }
  if (e.is_array()) {
    const std::size_t n = std::min(e.size(), a.size());
    for (std::size_t i = 0; i < n; ++i) walk(e[i], a[i], path + "/" + std::to_string(i), out);
    for (std::size_t i = n; i < e.size(); ++i)
      out.push_back(path + "/" + std::to_string(i) + ": missing (expected " + shortText(e[i]) +
                    ")");
    for (std::size_t i = n; i < a.size(); ++i)
      out.push_back(path + "/" + std::to_string(i) + ": unexpected (got " + shortText(a[i]) + ")");
    return;
  }
  if (e != a) out.push_back(at + ": expected " + shortText(e) + ", got " + shortText(a));
}

// The first line where two texts differ, for a difference the values do not
// show (the order of keys, the layout).
inline std::string firstDifferentLine(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    const bool he = static_cast<bool>(std::getline(e, le));
    const bool ha = static_cast<bool>(std::getline(a, la));
    if (!he && !ha) return {};
    if (!he || !ha || le != la)
      return "line " + std::to_string(line) + ": expected \"" + (he ? le : "<end>") + "\", got \"" +
             (ha ? la : "<end>") + "\"";
  }
}

}  // namespace json_diff_detail

// Empty when the texts are the same; otherwise the differing values by
// path (at most `limit` of them), or the first differing line.
inline std::string jsonDiffReport(const std::string& expected, const std::string& actual,
                                  std::size_t limit = 40) {
  using namespace json_diff_detail;
  if (expected == actual) return {};
  Json e, a;
  try {
    e = Json::parse(expected);
  } catch (const std::exception& x) {
    return std::string("the expected text is not JSON: ") + x.what();
  }
  try {
    a = Json::parse(actual);
  } catch (const std::exception& x) {
    return std::string("the output is not JSON: ") + x.what() + "\n" +
           firstDifferentLine(expected, actual);
  }
  std::vector<std::string> lines;
  walk(e, a, "", lines);
  if (lines.empty()) return "same values, different text: " + firstDifferentLine(expected, actual);
  std::string report;
  for (std::size_t i = 0; i < lines.size() && i < limit; ++i) report += "  " + lines[i] + "\n";
  if (lines.size() > limit) report += "  … and " + std::to_string(lines.size() - limit) + " more\n";
  return report;
}

}  // namespace qn::testing
