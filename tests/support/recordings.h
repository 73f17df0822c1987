// Golden recordings: a sheet drawn on the recording canvas is compared with
// a checked-in text file under tests/reports/recordings. With
// QN_UPDATE_RECORDINGS=1 in the environment a differing file is rewritten
// instead (look at the diff before committing it).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef QN_TEST_DATA_DIR
#error "QN_TEST_DATA_DIR names the tests folder"
#endif

namespace qn::testing {

inline std::vector<std::string> recordingLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The first lines where two recordings part, for the failure message.
inline std::string recordingDiff(const std::string& expected, const std::string& actual) {
  const auto e = recordingLines(expected), a = recordingLines(actual);
  std::ostringstream out;
  int shown = 0;
  for (std::size_t i = 0; i < std::max(e.size(), a.size()) && shown < 12; ++i) {
    const std::string* el = i < e.size() ? &e[i] : nullptr;
    const std::string* al = i < a.size() ? &a[i] : nullptr;
    if (el && al && *el == *al) continue;
    out << "line " << i + 1 << ":\n  - " << (el ? *el : "(none)") << "\n  + "
        << (al ? *al : "(none)") << "\n";
    ++shown;
  }
  return out.str();
}

inline void expectRecording(const std::string& name, const std::string& actual) {
  const std::string path = std::string(QN_TEST_DATA_DIR) + "/reports/recordings/" + name + ".txt";
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string expected = ss.str();
  if (expected == actual) return;
  if (const char* u = std::getenv("QN_UPDATE_RECORDINGS"); u && std::string(u) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  ADD_FAILURE() << "recording " << name << " differs from " << path << "\n"
                << recordingDiff(expected, actual) << "(QN_UPDATE_RECORDINGS=1 rewrites it)";
}

}  // namespace qn::testing
