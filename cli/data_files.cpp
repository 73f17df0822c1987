#include "cli/data_files.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace qn::cli {

std::filesystem::path existingDataFile(const Invocation& inv, const std::string& name) {
  auto file = session::dataFileNamed(inv.ctx, name);
  if (!file) throw CommandError{file.failure().message};
  return *file;
}

long rangedNumber(const std::string& what, const std::string& text, long lo, long hi) {
  const char* const first = text.data();
  const char* const last = first + text.size();
  auto outside = [&] {
    return CommandError{what + " の値が範囲外です (" + std::to_string(lo) + " から " +
                            std::to_string(hi) + " までの整数): " + text,
                        2};
  };
  long v = 0;
  const auto [p, ec] = std::from_chars(first, last, v);
  if (p == last && ec == std::errc::result_out_of_range) throw outside();
  if (p == last && ec == std::errc()) {
    if (v < lo || v > hi) throw outside();
    return v;
  }
  // Not an integer literal: a number written otherwise (1e300, -inf) that
  // lies outside is still named as such.
  double d = 0;
  const auto [dp, dec] = std::from_chars(first, last, d);
  if (dp == last && (dec == std::errc::result_out_of_range ||
                     (dec == std::errc() && !std::isnan(d) && (d < double(lo) || d > double(hi)))))
    throw outside();
  throw CommandError{what + " の値が整数ではありません: " + text, 2};
}

long rangedOption(Invocation& inv, const std::string& name, long lo, long hi,
                  std::optional<long> def) {
  auto text = inv.takeOption(name);
  if (!text) {
    if (!def) throw CommandError{name + " を指定して下さい", 2};
    return *def;
  }
  return rangedNumber(name, *text, lo, hi);
}

long selectionOption(Invocation& inv, const std::string& name, std::optional<long> def) {
  // Business years and simulation numbers are 16-bit fields of the file and
  // of the selection: nothing outside 0 … 32767 can name one.
  return rangedOption(inv, name, 0, INT16_MAX, def);
}

session::Session& openDataSet(Invocation& inv, const std::string& name, long year, long sim) {
  session::Session& s = inv.session();
  auto file = s.dataFile(name);
  if (!file) throw CommandError{file.failure().message};
  if (auto opened = s.open(*file, static_cast<int>(year), static_cast<int>(sim)); !opened)
    throw CommandError{opened.failure().message};
  return s;
}

}  // namespace qn::cli
