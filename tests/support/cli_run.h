// Runs the command-line front end in the test process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/temp_dir.h"

namespace qn::testing {

struct CliRun {
  int code;
  std::string out, err;
};

inline CliRun qnorde(std::vector<std::string> args) {
  args.insert(args.begin(), "qnorde");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  int code = qn::cli::runCli(static_cast<int>(argv.size()), argv.data(), out, err);
  return CliRun{code, out.str(), err.str()};
}

inline std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// A file's bytes (empty when it cannot be read).
inline std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program folder made by `qnorde init` with the demonstration company.
struct DemoHome {
  TempDir dir;
  std::string home = dir.path().string();
  DemoHome() {
    EXPECT_EQ(qnorde({"--home", home, "init"}).code, 0);
    EXPECT_EQ(qnorde({"--home", home, "demo"}).code, 0);
  }
  // The demonstration company's data file.
  std::filesystem::path demoFile() const {
    return std::filesystem::path(home) / "DataBase" / "userDb" / "デモ建設株式会社.jmb";
  }
  // qnorde --home <home> args…
  CliRun call(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--home", home});
    return qnorde(args);
  }
};

}  // namespace qn::testing
