// Whole cases: a data file imported from its JSON document, the reports of
// the command-line front end compared with checked-in files.
//
// Each folder under tests/golden/ is one case:
//   datafile.json          the data file as `qnorde import-json` takes it
//   datasets.txt           one data set a line: "YEAR" (real data) or "YEAR SIM";
//                          a line "+COMMAND" adds a report command for this case
//   <command>_y<YEAR>[_s<SIM>].json
//                          the expected output of `qnorde <command> NAME --year YEAR
//                          [--sim SIM]` for statements, tax, keishin and mitigation
// QN_UPDATE_GOLDEN=1 rewrites the expected files from what the program prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "golden/json_diff.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using qn::testing::CliRun;
using qn::testing::qnorde;
using qn::testing::readFile;
using qn::testing::TempDir;

const fs::path kGoldenDir = QN_GOLDEN_DIR;
const char* const kCommands[] = {"statements", "tax", "keishin", "mitigation"};

bool updating() {
  const char* v = std::getenv("QN_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

struct DataSetRef {
  int year;
  std::optional<int> sim;
  std::string suffix() const {
    return "_y" + std::to_string(year) + (sim ? "_s" + std::to_string(*sim) : "");
  }
};

std::vector<DataSetRef> readDataSets(const fs::path& file) {
  std::vector<DataSetRef> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    int year = 0, sim = 0;
    if (!(words >> year)) continue;
    DataSetRef ref{year, std::nullopt};
    if (words >> sim) ref.sim = sim;
    out.push_back(ref);
  }
  return out;
}

// The report commands a case adds to the four every case runs ("+cashflow").
std::vector<std::string> readExtraCommands(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    if (words >> word && word.size() > 1 && word[0] == '+') out.push_back(word.substr(1));
  }
  return out;
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(kGoldenDir))
    if (e.is_directory() && fs::exists(e.path() / "datafile.json"))
      names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Compares the output with the expected file, or rewrites the file.
void checkAgainst(const fs::path& expectedFile, const std::string& actual) {
  if (updating()) {
    std::ofstream(expectedFile, std::ios::binary) << actual;
    std::cout << "rewritten: " << expectedFile.filename().string() << "\n";
    return;
  }
  if (!fs::exists(expectedFile)) {
    ADD_FAILURE() << expectedFile << " is missing; QN_UPDATE_GOLDEN=1 writes it";
    return;
  }
  const std::string report = qn::testing::jsonDiffReport(readFile(expectedFile), actual);
  if (!report.empty())
    ADD_FAILURE() << expectedFile.parent_path().filename().string() << "/"
                  << expectedFile.filename().string() << " differs:\n"
                  << report;
}

// A program folder made by `qnorde init`.
struct Home {
  TempDir dir;
  std::string home = dir.path().string();
  Home() {
    CliRun r = qnorde({"--home", home, "init"});
    EXPECT_EQ(r.code, 0) << r.err;
  }
  CliRun call(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--home", home});
    return qnorde(std::move(args));
  }
};

class GoldenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, ReportsMatchTheCheckedInFiles) {
  const fs::path folder = kGoldenDir / GetParam();
  const fs::path document = folder / "datafile.json";
  const std::string name = Json::parse(readFile(document)).at("file").get<std::string>();
  const std::vector<DataSetRef> dataSets = readDataSets(folder / "datasets.txt");
  ASSERT_FALSE(dataSets.empty()) << "datasets.txt names no data set";
  std::vector<std::string> commands(std::begin(kCommands), std::end(kCommands));
  for (const std::string& c : readExtraCommands(folder / "datasets.txt")) commands.push_back(c);

  Home h;
  CliRun imported = h.call({"import-json", document.string()});
  ASSERT_EQ(imported.code, 0) << imported.err;

  for (const DataSetRef& ds : dataSets) {
    for (const std::string& command : commands) {
      std::vector<std::string> args = {command, name, "--year", std::to_string(ds.year)};
      if (ds.sim) args.insert(args.end(), {"--sim", std::to_string(*ds.sim)});
      const std::string file = command + ds.suffix() + ".json";
      SCOPED_TRACE(file);
      CliRun r = h.call(args);
      ASSERT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.err, "");
      checkAgainst(folder / file, r.out);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

// The demonstration case is the company `qnorde demo` makes: a change of
// the demonstration data shows here first.
TEST(GoldenDemo, TheDocumentIsTheDemonstrationCompany) {
  Home h;
  ASSERT_EQ(h.call({"demo"}).code, 0);
  CliRun exported = h.call({"export-json", "デモ建設株式会社"});
  ASSERT_EQ(exported.code, 0) << exported.err;
  checkAgainst(kGoldenDir / "demo" / "datafile.json", exported.out);
}

}  // namespace
