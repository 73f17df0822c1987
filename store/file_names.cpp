#include "store/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "app/values.h"

namespace qn::store {

namespace {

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
  const auto length = utf8Length(name);
  if (!length) return bad;
  std::string_view trimmed = name;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  if (trimmed.empty()) return "ファイル名が空です。";
  if (trimmed.size() != name.size()) return bad + "(前後に空白があります)";
  if (*length > 100) return bad + "(100文字を超えています)";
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

std::string foldFileNameCase(std::string_view name) {
  std::string out(name);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xEF && i + 2 < out.size() && static_cast<unsigned char>(out[i + 1]) == 0xBD) {
      // ａ … ｚ (EF BD 81 … 9A) become Ａ … Ｚ (EF BC A1 … BA).
      const auto t = static_cast<unsigned char>(out[i + 2]);
      if (t >= 0x81 && t <= 0x9A) {
        out[i + 1] = static_cast<char>(0xBC);
        out[i + 2] = static_cast<char>(t + 0x20);
      }
    }
  }
  return out;
}

std::optional<std::filesystem::path> findDataFile(const std::filesystem::path& folder,
                                                  std::string_view baseName) {
  const std::string exact = std::string(baseName) + ".jmb";
  std::error_code ec;
  if (std::filesystem::is_regular_file(folder / exact, ec)) return folder / exact;
  const std::string wanted = foldFileNameCase(exact);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && foldFileNameCase(it->path().filename().string()) == wanted)
      return it->path();
  return std::nullopt;
}

bool copyFileWhole(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::error_code& ec) {
  std::filesystem::path tmp = to;
  tmp += ".copying";
  std::filesystem::copy_file(from, tmp, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) std::filesystem::rename(tmp, to, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    return false;
  }
  return true;
}

}  // namespace qn::store
