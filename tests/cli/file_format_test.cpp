// The data file format is one across library versions: a data file this
// program wrote under SQLCipher 3 (checked in) opens and loads, whatever
// version of the library reads it now.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_run.h"

namespace {

using qn::testing::DemoHome;

const std::string kDemo = "デモ建設株式会社";

TEST(FileFormat, ADataFileWrittenUnderSQLCipher3OpensAndLoads) {
  DemoHome h;
  std::filesystem::copy_file(std::filesystem::path(QN_TEST_DATA_DIR) / "cli/data/demo-format3.jmb",
                             h.demoFile(), std::filesystem::copy_options::overwrite_existing);
  auto list = h.call({"list"});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find(kDemo + "\t42\t2\tｼﾐｭﾚｰｼｮﾝ-001"), std::string::npos) << list.out;
  for (const char* command : {"show", "keishin", "slip"}) {
    std::vector<std::string> args = {command, kDemo, "--year", "42", "--sim", "1"};
    if (std::string(command) == "slip") args.insert(args.begin() + 1, "list");
    auto r = h.call(args);
    EXPECT_EQ(r.code, 0) << command << ": " << r.err;
    EXPECT_FALSE(r.out.empty()) << command;
  }
}

}  // namespace
