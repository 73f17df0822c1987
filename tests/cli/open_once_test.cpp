// Every open of an encrypted data file derives its key anew: a command on a
// data set, and a command that adds to a file, opens the data file once,
// whatever it reads of it.
#include <gtest/gtest.h>

#include "store/database.h"
#include "support/cli_run.h"

namespace {

const std::string kDemo = "デモ建設株式会社";

TEST(OpenOnce, EachCommandOnADataSetOrAddingToAFileOpensItOnce) {
  qn::testing::DemoHome d;
  const auto file = std::filesystem::path(d.home) / "DataBase" / "userDb" / (kDemo + ".jmb");
  const std::vector<std::vector<std::string>> commands = {
      {"show", kDemo, "--year", "42"},
      {"show", kDemo, "--year", "42", "--sim", "1"},
      {"statements", kDemo, "--year", "41"},
      {"statements", kDemo, "--year", "42", "--sim", "1"},
      {"tax", kDemo, "--year", "42"},
      {"tax", kDemo, "--year", "42", "--sim", "1"},
      {"keishin", kDemo, "--year", "42", "--sim", "1"},
      {"mitigation", kDemo, "--year", "42"},
      {"jv", "register", kDemo, "--year", "42", "--sim", "1"},
      {"add-simulation", kDemo, "--year", "42", "--title", "一度だけ開く"},
      {"carry-over", kDemo},
      {"export-json", kDemo},
      {"list"},
      {"rename-simulation", kDemo, "--year", "42", "--sim", "1", "--title", "名前を変えた"},
      {"delete-simulation", kDemo, "--year", "42", "--sim", "1", "--yes"},
      {"delete-year", kDemo, "--year", "43", "--yes"},
      {"backup", kDemo, (std::filesystem::path(d.home) / "待避.jmb").string()},
  };
  for (const auto& args : commands) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    qn::store::OpenCounter counter;
    auto r = d.call(args);
    EXPECT_EQ(r.code, 0) << line << r.err;
    EXPECT_EQ(counter.opens(file), 1) << line;
  }
}

}  // namespace
