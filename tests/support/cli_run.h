// Runs the command-line front end in the test process.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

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

}  // namespace qn::testing
