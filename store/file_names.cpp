/*
 * Checks, normalises and finds the names of data files. checkDataFileName first turns the name
 * into NFC through dataFileBaseName, then runs its checks in a fixed order and returns the first
 * refusal with its message. Its last check compares the byte length of the longest file the name
 * will become with the folder's name limit. foldFileNameCase upper-cases ASCII and full-width
 * Latin letters. findDataFile tries the exact name with ".jmb" first and scans the folder,
 * comparing nameKey forms, only when that file is not there.
 */
#include "store/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdio>
#include <system_error>

#include <unistd.h>

#include "app/values.h"
#include "store/data_file_io.h"
#include "store/unicode_text.h"

namespace qn::store {

namespace {

// The stem is everything before the first dot, so "con", "CON.txt" and "nul .jmb" all match once
// upper-cased and stripped of trailing blanks. For example "com1.jmb" gives the stem "COM1": four
// bytes, prefix COM and digit 1, so it is a device. "COM0" and "COM10" are not devices.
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

std::string dataFileBaseName(std::string_view name) { return toNfc(name); }

Result<void> checkDataFileName(std::string_view raw, const std::filesystem::path& folder) {
  const std::string bad = "ファイル名に使えない名前です。";
  // utf8Length is taken on the raw text, and a name it gives no length for is refused before it is
  // normalised. The 100-character limit below uses this raw count, not the NFC form.
  const auto length = utf8Length(raw);
  if (!length) return Failure{Reason::Refused, bad};
  const std::string stored = dataFileBaseName(raw);
  const std::string_view name = stored;
  if (auto c = firstInvisibleCharacter(name)) {
    char code[16];
    // The code point is written with at least four hex digits, e.g. U+200B.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
    return Failure{Reason::Refused, bad + "(見えない文字または制御文字 " + code + " が含まれています)"};
  }
  // Trimming is only used to compare lengths. A name made only of blanks is reported as empty, and
  // any other name with blanks at either end is refused.
  std::string_view trimmed = name;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  if (trimmed.empty()) return Failure{Reason::Refused, "ファイル名が空です。"};
  if (trimmed.size() != name.size()) return Failure{Reason::Refused, bad + "(前後に空白があります)"};
  if (*length > 100) return Failure{Reason::Refused, bad + "(100文字を超えています)"};
  // The tests are bytewise. Every byte of a multi-byte UTF-8 character is 0x80 or above, so only
  // ASCII control characters and DEL are caught here.
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return Failure{Reason::Refused, bad + "(制御文字が含まれています)"};
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      return Failure{Reason::Refused, bad + "(\\ / : * ? \" < > | は使えません)"};
  }
  // The name is not empty here (the trimmed form was not), so front() and back() are valid. "."
  // and ".." are refused by this test.
  if (name.front() == '.' || name.back() == '.') return Failure{Reason::Refused, bad + "(先頭または末尾が「.」です)"};
  if (isDeviceName(name)) return Failure{Reason::Refused, bad + "(装置名です)"};
  // The file system counts bytes, not characters: the longest file the
  // name becomes is a temporary copy's journal.
  long limit = NAME_MAX;
  if (!folder.empty())
    if (long l = ::pathconf(folder.c_str(), _PC_NAME_MAX); l > 0) limit = l;
  // The sum is the data file name, ".jmb", the temporary suffix and the journal suffix. room is
  // the largest name that still fits, given in bytes because a CJK character takes three.
  const std::size_t longest =
      name.size() + 4 /* .jmb */ + kTempSuffixBytes + kJournalSuffix.size();
  if (longest > static_cast<std::size_t>(limit)) {
    const long room = limit - 4 - static_cast<long>(kTempSuffixBytes + kJournalSuffix.size());
    return Failure{Reason::Refused, bad + "(長すぎます: UTF-8 で " + std::to_string(name.size()) + " バイト、上限は " +
           std::to_string(room) + " バイトです)"};
  }
  return {};
}

// Works byte by byte and keeps the length: "ａb" (EF BD 81 62) becomes "ＡB" (EF BC A1 42). The i +
// 2 test keeps a truncated sequence at the end untouched, and every other byte passes through as
// it is.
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

// Equal bytes settle it without computing either nameKey.
bool sameDataFileName(std::string_view a, std::string_view b) {
  return a == b || nameKey(a) == nameKey(b);
}

std::optional<std::filesystem::path> findDataFile(const std::filesystem::path& folder,
                                                  std::string_view baseName) {
  const std::string exact = std::string(baseName) + ".jmb";
  std::error_code ec;
  // The usual case, an exact spelling, needs no folder scan.
  if (std::filesystem::is_regular_file(folder / exact, ec)) return folder / exact;
  const std::string wanted = nameKey(exact);
  // A folder that cannot be read ends the scan with nothing found. When several files share a key,
  // the first in directory order is returned, and that order is unspecified.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) &&
        nameKey(it->path().filename().string()) == wanted)
      return it->path();
  return std::nullopt;
}

}  // namespace qn::store
