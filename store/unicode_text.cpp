/*
 * Wraps ICU for name handling. Text is checked as UTF-8 with U8_NEXT, converted to UTF-16,
 * normalised by the NFC or NFKC-casefold normaliser, and converted back. Both normalising entries
 * return their input unchanged when it is not valid UTF-8 or when ICU reports an error. The
 * invisible-character scan classifies each code point by its general category.
 */
#include "store/unicode_text.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace qn::store {

namespace {

std::string normalise(const icu::Normalizer2* (*instance)(UErrorCode&), std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* n = instance(status);
  // If the normaliser cannot be obtained, the text is left as given rather than failing the
  // caller.
  if (U_FAILURE(status) || !n) return std::string(utf8);
  icu::UnicodeString in = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  icu::UnicodeString out = n->normalize(in, status);
  if (U_FAILURE(status)) return std::string(utf8);
  std::string text;
  out.toUTF8String(text);
  return text;
}

bool validUtf8(std::string_view s) {
  std::int32_t i = 0;
  const auto n = static_cast<std::int32_t>(s.size());
  while (i < n) {
    UChar32 c;
    U8_NEXT(s.data(), i, n, c);
    // U8_NEXT yields a negative code point for an ill-formed or truncated sequence.
    if (c < 0) return false;
  }
  return true;
}

}  // namespace

std::string toNfc(std::string_view utf8) {
  if (!validUtf8(utf8)) return std::string(utf8);
  return normalise(&icu::Normalizer2::getNFCInstance, utf8);
}

std::string nameKey(std::string_view utf8) {
  if (!validUtf8(utf8)) return std::string(utf8);
  return normalise(&icu::Normalizer2::getNFKCCasefoldInstance, utf8);
}

std::optional<char32_t> firstInvisibleCharacter(std::string_view utf8) {
  std::int32_t i = 0;
  const auto n = static_cast<std::int32_t>(utf8.size());
  while (i < n) {
    UChar32 c;
    U8_NEXT(utf8.data(), i, n, c);
    if (c < 0) return std::nullopt;
    switch (u_charType(c)) {
      case U_CONTROL_CHAR:
      case U_FORMAT_CHAR:
      case U_LINE_SEPARATOR:
      case U_PARAGRAPH_SEPARATOR: return static_cast<char32_t>(c);
      default: break;
    }
  }
  return std::nullopt;
}

}  // namespace qn::store
