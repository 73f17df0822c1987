// Display widths in Shift-JIS bytes: the printed sheets and fixed-width cells
// were laid out for CP932, where half-width characters take one byte and
// full-width ones two. Text itself stays UTF-8.
#include <iconv.h>

#include <cstddef>
#include <string>

#include "app/values.h"

namespace qn {

namespace {

// Byte length of the UTF-8 character starting at text[i]; a byte that does
// not start a well-formed character counts as a character of its own.
std::size_t charLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t len = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
  if (len == 0 || i + len > text.size()) return 1;
  for (std::size_t k = 1; k < len; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return len;
}

// One CP932 converter for the duration of a call; CP932 has no shift state,
// so characters can be converted one at a time.
class Cp932Widths {
 public:
  Cp932Widths() : cd_(iconv_open("CP932", "UTF-8")) {}
  ~Cp932Widths() {
    if (usable()) iconv_close(cd_);
  }
  Cp932Widths(const Cp932Widths&) = delete;
  Cp932Widths& operator=(const Cp932Widths&) = delete;

  int of(std::string_view ch) const {
    if (static_cast<unsigned char>(ch[0]) < 0x80) return 1;
    if (!usable()) return isHalfWidthKatakana(ch) ? 1 : 2;
    std::string in(ch);
    char out[8];
    char* inPtr = in.data();
    char* outPtr = out;
    std::size_t inLeft = in.size();
    std::size_t outLeft = sizeof out;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      return 2;  // not in CP932: it would print as a full-width substitute
    }
    return static_cast<int>(outPtr - out);
  }

 private:
  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // U+FF61…U+FF9F, used only when the converter is missing.
  static bool isHalfWidthKatakana(std::string_view ch) {
    if (ch.size() != 3 || static_cast<unsigned char>(ch[0]) != 0xEF) return false;
    const auto b1 = static_cast<unsigned char>(ch[1]);
    const auto b2 = static_cast<unsigned char>(ch[2]);
    return (b1 == 0xBD && b2 >= 0xA1) || (b1 == 0xBE && b2 <= 0x9F);
  }

  iconv_t cd_;
};

}  // namespace

int sjisWidth(std::string_view text) {
  Cp932Widths widths;
  int total = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = charLength(text, i);
    total += widths.of(text.substr(i, len));
    i += len;
  }
  return total;
}

// Breaks are a carriage return alone. A "(" starts a new line unless one has
// just begun, even as the very first character; a "。" ends its line, and its
// own width still counts on the line after it, as the old program did.
int wrapByWidth(int width, std::string& text) {
  if (sjisWidth(text) <= width) return 1;

  Cp932Widths widths;
  std::string out;
  int lineWidth = 0;
  int lines = 1;
  auto breakLine = [&] {
    out += '\r';
    ++lines;
    lineWidth = 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view ch = std::string_view(text).substr(i, charLength(text, i));
    i += ch.size();
    const int w = widths.of(ch);
    if (lineWidth + w < width) {
      if ((ch == "(" || ch == "（") && (out.empty() || out.back() != '\r')) breakLine();
      out += ch;
      if (ch == "。") breakLine();
    } else {
      breakLine();
      out += ch;
    }
    lineWidth += w;
  }
  text = std::move(out);
  return lines;
}

namespace {

std::optional<std::string> convert(const char* to, const char* from, std::string_view text) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(text);
  // A half-width katakana takes one CP932 byte and three UTF-8 bytes: the
  // most any character grows.
  std::string out(text.size() * 3 + 16, '\0');
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                  iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::optional<std::string> utf8ToCp932(std::string_view utf8) {
  return convert("CP932", "UTF-8", utf8);
}

std::optional<std::string> cp932ToUtf8(std::string_view cp932) {
  return convert("UTF-8", "CP932", cp932);
}

bool looksLikeUtf8(std::string_view bytes) {
  bool beyondAscii = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = charLength(bytes, i);
    if (len == 1) return false;
    beyondAscii = true;
    i += len;
  }
  return beyondAscii;
}

}  // namespace qn
