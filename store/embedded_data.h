// The files of data/ compiled into the program.
#pragma once

#include <string_view>
#include <vector>

namespace qn::store {

struct EmbeddedFile {
  std::string_view name;     // file name, e.g. "大臣・知事コード.csv"
  std::string_view content;  // bytes as in the file (UTF-8)
};

const std::vector<EmbeddedFile>& embeddedDataFiles();

}  // namespace qn::store
