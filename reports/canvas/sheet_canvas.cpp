/*
 * Shared helpers for the canvas back ends: turning a Colour into components, and breaking text
 * into lines or into UTF-8 characters. None of them keeps any state.
 */
#include "reports/canvas/sheet_canvas.h"

#include <array>

namespace qn::reports {

Rgb rgbOf(const Colour& c) {
  if (c.number == Colour::kExplicit) return c.rgb;
  static constexpr std::array<Rgb, 16> kPalette{{{0, 0, 0},
                                                 {0, 0, 128},
                                                 {0, 128, 0},
                                                 {0, 128, 128},
                                                 {128, 0, 0},
                                                 {128, 0, 128},
                                                 {128, 128, 0},
                                                 {192, 192, 192},
                                                 {128, 128, 128},
                                                 {0, 0, 255},
                                                 {0, 255, 0},
                                                 {0, 255, 255},
                                                 {255, 0, 0},
                                                 {255, 0, 255},
                                                 {255, 255, 0},
                                                 {255, 255, 255}}};
  // Only numbers 0 to 15 index the table; any other number, such as −1 or 16, gives entry 0 rather
  // than reading past the end.
  if (c.number < 0 || c.number >= int(kPalette.size())) return kPalette[0];
  return kPalette[std::size_t(c.number)];
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // Either break character ends a line, and "\r\n" counts once because its "\n" is skipped. So
      // "a\r\nb" gives {"a","b"}, while "a\n\rb" gives {"a","","b"}.
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur.push_back(c);
    }
  }
  // The tail is always pushed, so empty text gives one empty line and a final break gives a
  // trailing empty line.
  lines.push_back(cur);
  return lines;
}

std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Length comes from the UTF-8 lead byte. A stray continuation byte (0x80–0xBF) stands alone as
    // one piece.
    std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is clamped to the bytes that remain.
    n = std::min(n, text.size() - i);
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace qn::reports
