#include "cli/data_files.h"

#include <charconv>
#include <cstdint>

namespace qn::cli {

std::filesystem::path existingDataFile(const Invocation& inv, const std::string& name) {
  auto file = session::dataFileNamed(inv.ctx, name);
  if (!file) throw CommandError{file.failure().message};
  return *file;
}

long intOption(Invocation& inv, const std::string& name, std::optional<long> def) {
  auto text = inv.takeOption(name);
  if (!text) {
    if (!def) throw CommandError{name + " を指定して下さい", 2};
    return *def;
  }
  long v = 0;
  auto [p, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  if (ec == std::errc::result_out_of_range && p == text->data() + text->size())
    throw CommandError{name + " の値が範囲外です: " + *text, 2};
  if (ec != std::errc() || p != text->data() + text->size())
    throw CommandError{name + " の値が整数ではありません: " + *text, 2};
  return v;
}

long selectionOption(Invocation& inv, const std::string& name, std::optional<long> def) {
  // Business years and simulation numbers are 16-bit fields of the file and
  // of the selection: nothing outside 0 … 32767 can name one.
  const long v = intOption(inv, name, def);
  if (v < 0 || v > INT16_MAX)
    throw CommandError{name + " は 0 から 32767 までの整数で指定して下さい: " + std::to_string(v),
                       2};
  return v;
}

session::Session& openDataSet(Invocation& inv, const std::string& name, long year, long sim) {
  session::Session& s = inv.session();
  auto file = s.dataFile(name);
  if (!file) throw CommandError{file.failure().message};
  if (auto opened = s.open(*file, static_cast<int>(year), static_cast<int>(sim)); !opened)
    throw CommandError{opened.failure().message};
  return s;
}

session::Session& openDataSetForWriting(Invocation& inv, const std::string& name, long year,
                                        long sim) {
  auto file = inv.session().dataFile(name);
  if (!file) throw CommandError{file.failure().message};
  inv.lockDataFile(*file);
  return openDataSet(inv, name, year, sim);
}

}  // namespace qn::cli
