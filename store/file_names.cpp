#include "store/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qn::store {

namespace {

// Number of code points, or -1 for text that is not valid UTF-8.
int utf8Length(std::string_view s) {
  int count = 0;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return -1;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return -1;
    i += len;
    ++count;
  }
  return count;
}

bool isDeviceName(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  static const std::array<const char*, 4> plain = {"CON", "PRN", "AUX", "NUL"};
  for (const char* d : plain)
    if (stem == d) return true;
  if (stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) &&
      stem[3] >= '1' && stem[3] <= '9')
    return true;
  return false;
}

}  // namespace

std::string dataFileNameProblem(std::string_view name) {
  const std::string bad = "ファイル名に使えない名前です。";
  int length = utf8Length(name);
  if (length < 0) return bad;
  std::string_view trimmed = name;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  if (trimmed.empty()) return "ファイル名が空です。";
  if (trimmed.size() != name.size()) return bad + "(前後に空白があります)";
  if (length > 100) return bad + "(100文字を超えています)";
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return bad + "(制御文字が含まれています)";
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      return bad + "(\\ / : * ? \" < > | は使えません)";
  }
  if (name.front() == '.' || name.back() == '.') return bad + "(先頭または末尾が「.」です)";
  if (isDeviceName(name)) return bad + "(装置名です)";
  return {};
}

}  // namespace qn::store
