// The few Unicode rules that names need: normalisation, the form in which
// two names are one, and characters a name must not hold. The only code
// that uses ICU; everything else sees UTF-8 strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qn::store {

// The text in normalisation form C (composed: "e" + U+0301 becomes "é").
// Text that is not valid UTF-8 comes back unchanged.
std::string toNfc(std::string_view utf8);

// The form in which two names are compared: compatibility-composed and
// case-folded, so names that differ only in width (ｄｅｍｏ, DEMO), case or
// normalisation give the same key.
std::string nameKey(std::string_view utf8);

// The first character that is invisible or steers the text without being
// seen (control characters such as U+0085, format characters such as
// zero-width spaces, the byte-order mark and the bidirectional controls
// U+202A … U+202E, U+2066 … U+2069, and the line and paragraph
// separators), or nothing when there is none or the text is not UTF-8.
std::optional<char32_t> firstInvisibleCharacter(std::string_view utf8);

}  // namespace qn::store
