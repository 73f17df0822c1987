// qnorde render and jv notice: every sheet and graph of a data set drawn
// through the Qt painter (offscreen) to PDF and PNG, the page's true size,
// and the failures that must leave nothing behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/cli_run.h"

namespace {

namespace fs = std::filesystem;
// The demonstration company's data set, used by every render and notice call below.
const std::string kDemo = "デモ建設株式会社";

// Reads the file as raw bytes; a file that does not exist yields an empty string, so the checks
// that follow fail instead of crashing.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Counts page objects by matching "/Type /Page" followed by something other than "s", so the
// "/Type /Pages" tree node is not counted: one page object plus the page tree gives 1.
int pdfPages(const std::string& pdf) {
  const std::regex page(R"(/Type\s*/Page[^s])");
  return int(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// Width and height of a PNG from its header.
std::pair<int, int> pngSize(const fs::path& p) {
  const std::string s = readAll(p);
  // Fewer than 24 bytes cannot reach the width and height in the header, and anything not marked
  // PNG after the first byte reports {0, 0}, which no expected size matches.
  if (s.size() < 24 || s.compare(1, 3, "PNG") != 0) return {0, 0};
  // Reads a big-endian 32-bit integer at byte offset at, the byte order PNG uses.
  auto be = [&](std::size_t at) {
    const auto* u = reinterpret_cast<const unsigned char*>(s.data() + at);
    return int(u[0]) << 24 | int(u[1]) << 16 | int(u[2]) << 8 | int(u[3]);
  };
  // The 8-byte signature, the 4-byte chunk length and the 4-byte chunk type put the width at
  // offset 16 and the height at offset 20.
  return {be(16), be(20)};
}

TEST(RenderCli, EverySheetAndGraphOfASimulationToPdfAndPng) {
  qn::testing::DemoHome d;
  const fs::path dir = fs::path(d.home) / "rendered";
  const auto r =
      d.call({"render", kDemo, "--year", "42", "--sim", "1", "--all", "--out", dir.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // The eighteen sheets and graphs that --all draws for simulation 1; each must exist as both PDF
  // and PNG.
  for (const char* stem : {"sheet07", "sheet08", "sheet09", "sheet10", "sheet11", "sheet12",
                           "sheet13", "sheet17", "sheet19", "graph01", "graph02", "graph03",
                           "graph04", "graph62", "graph63", "graph71", "graph72", "graph73"}) {
    const std::string pdf = readAll(dir / (std::string(stem) + ".pdf"));
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u) << stem;
    EXPECT_EQ(pdfPages(pdf), 1) << stem;
    // A width of 1029 points; only the leading digits of the height are matched, so its fraction
    // may vary.
    EXPECT_NE(pdf.find("/MediaBox [0 0 1029.000000 729"), std::string::npos) << stem;
    // Consistent with 150 dpi: 1029 × 150 / 72 = 2143.75, which rounds to 2144 pixels wide.
    EXPECT_EQ(pngSize(dir / (std::string(stem) + ".png")), std::make_pair(2144, 1518)) << stem;
  }
  // No stray files beside them.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    EXPECT_EQ(e.path().string().find(".partial"), std::string::npos);
    ++files;
  }
  // 18 stems × 2 formats = 36, so an extra or left-over file of any kind breaks the count.
  EXPECT_EQ(files, 36);
}

TEST(RenderCli, TheRealDataHasNoJournalSlipListAndOneSheetAtADpi) {
  qn::testing::DemoHome d;
  const fs::path dir = fs::path(d.home) / "real";
  ASSERT_EQ(d.call({"render", kDemo, "--year", "42", "--all", "--out", dir.string()}).code, 0);
  // The real data (no --sim) has no journal slips, so --all leaves sheet08 out but still draws
  // sheet13.
  EXPECT_FALSE(fs::exists(dir / "sheet08.pdf"));
  EXPECT_TRUE(fs::exists(dir / "sheet13.pdf"));
  const fs::path png = fs::path(d.home) / "notice.png";
  const auto r = d.call(
      {"render", kDemo, "--year", "42", "--sheet", "13", "--out", png.string(), "--dpi", "100"});
  ASSERT_EQ(r.code, 0) << r.err;
  // At 100 dpi: 1029 × 100 / 72 ≈ 1429.2, giving 1429 pixels wide.
  EXPECT_EQ(pngSize(png), std::make_pair(1429, 1012));
}

TEST(RenderCli, BadRequestsAndUnwritableOutputs) {
  qn::testing::DemoHome d;
  const std::string missing = (fs::path(d.home) / "no-such-folder" / "x.pdf").string();
  // Code 2 for a request refused outright (a sheet or graph number that is not drawn, a .txt
  // output, or --sheet together with --graph); code 1 for an output whose folder does not exist.
  struct Case {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{"render", kDemo, "--year", "42", "--sheet", "5", "--out", "x.pdf"}, 2},
      {{"render", kDemo, "--year", "42", "--graph", "5", "--out", "x.pdf"}, 2},
      {{"render", kDemo, "--year", "42", "--sheet", "9", "--out", "x.txt"}, 2},
      {{"render", kDemo, "--year", "42", "--sheet", "9", "--graph", "1", "--out", "x.pdf"}, 2},
      {{"render", kDemo, "--year", "42", "--sheet", "9", "--out", missing}, 1},
      {{"render", kDemo, "--year", "42", "--graph", "62", "--out", missing}, 1},
  };
  for (const auto& c : cases) {
    const auto r = d.call(c.args);
    // args[4] is "--sheet" or "--graph", enough with the error to name the case.
    EXPECT_EQ(r.code, c.code) << c.args[4] << " " << r.err;
    EXPECT_EQ(qn::testing::lines(r.err).size(), 1u) << r.err;
  }
  // A failed write must not create the folder it could not find.
  EXPECT_FALSE(fs::exists(fs::path(d.home) / "no-such-folder"));
}

TEST(RenderCli, JointVentureNotice) {
  qn::testing::DemoHome d;
  // Both data sets are registered as members first, since notice names them by their listed
  // titles.
  ASSERT_EQ(d.call({"jv", "register", kDemo, "--year", "42"}).code, 0);
  ASSERT_EQ(d.call({"jv", "register", kDemo, "--year", "42", "--sim", "1"}).code, 0);
  const fs::path pdf = fs::path(d.home) / "jv.pdf";
  const auto r = d.call({"jv", "notice", "デモ建設株式会社第42期(実データ)",
                         "デモ建設株式会社第42期(増資2,000万円)", "--out", pdf.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(pdfPages(readAll(pdf)), 1);
  // With no member named, notice must fail with exactly this one line.
  const auto none = d.call({"jv", "notice", "--out", pdf.string()});
  EXPECT_NE(none.code, 0);
  EXPECT_EQ(none.err, "qnorde: データが選択されていません。\n");
}

}  // namespace

namespace {

// The executable's own error stream: what Qt would print goes there, not
// to the stream a command writes its error line to.
TEST(RenderCli, TheErrorStreamHoldsTheCommandsLineAndNothingFromQt) {
  // Runs the real executable through a shell, so the test is skipped when the executable's path is
  // not given.
  const char* exe = std::getenv("QN_QNORDE");
  if (!exe) GTEST_SKIP() << "QN_QNORDE names the qnorde executable (set by ctest)";
  qn::testing::DemoHome d;
  const fs::path err = fs::path(d.home) / "err.txt";
  const fs::path missing = fs::path(d.home) / "no-such-folder" / "x.pdf";
  // A failed render must leave exactly one line on the error stream and a successful one none, so
  // any line Qt added would break the count.
  const struct {
    std::string out;
    int code;
    std::size_t lines;
  } cases[] = {
      {missing.string(), 1, 1},
      {(fs::path(d.home) / "x.pdf").string(), 0, 0},
  };
  for (const auto& c : cases) {
    // Without a runtime folder of its own, as under a bare service.
    const std::string command = "env -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM '" + std::string(exe) +
                                "' --home '" + d.home + "' render " + kDemo +
                                " --year 42 --sheet 9 --out '" + c.out + "' >/dev/null 2> '" +
                                err.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status; WIFEXITED rules out death by a signal before the exit
    // code is read.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), c.code) << command;
    const std::string text = readAll(err);
    EXPECT_EQ(qn::testing::lines(text).size(), c.lines) << text;
    if (c.code != 0) {
      // The single line is "qnorde: " followed by the output path that could not be written.
      EXPECT_NE(text.find("qnorde: " + missing.string()), std::string::npos) << text;
    }
  }
}

// A year without sales (carried over, nothing entered yet) gives neither
// the diagnoses nor the break-even analysis: render refuses them as the
// window and the breakeven command do, and --all leaves them out.
TEST(RenderCli, TheSheetsThatDivideBySalesAreRefusedWithoutSales) {
  qn::testing::DemoHome d;
  // carry-over creates year 43 from year 42, with no sales entered yet.
  ASSERT_EQ(d.call({"carry-over", kDemo}).code, 0);
  // Asked for singly, each of the three sheets fails with the no-sales message and leaves no
  // output file.
  for (const char* sheet : {"10", "11", "19"}) {
    const fs::path out = fs::path(d.home) / (std::string("s") + sheet + ".png");
    const auto r =
        d.call({"render", kDemo, "--year", "43", "--sheet", sheet, "--out", out.string()});
    EXPECT_NE(r.code, 0) << sheet;
    EXPECT_NE(r.err.find("売上高がありません。"), std::string::npos) << sheet << ": " << r.err;
    EXPECT_FALSE(fs::exists(out)) << sheet;
  }
  const fs::path dir = fs::path(d.home) / "all";
  // --all still exits 0: it skips the three sheets and reports each on the error stream as its
  // stem followed by the message.
  const auto all = d.call({"render", kDemo, "--year", "43", "--all", "--out", dir.string()});
  ASSERT_EQ(all.code, 0) << all.err;
  for (const char* stem : {"sheet10", "sheet11", "sheet19"}) {
    EXPECT_FALSE(fs::exists(dir / (std::string(stem) + ".pdf"))) << stem;
    EXPECT_NE(all.err.find(std::string(stem) + ": 売上高がありません。"), std::string::npos)
        << all.err;
  }
  EXPECT_TRUE(fs::exists(dir / "sheet13.pdf")) << "the notice needs no sales";
}

}  // namespace
