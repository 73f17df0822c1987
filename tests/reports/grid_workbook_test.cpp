// The keishin proposal's workbook: the grid's cells as shown, amounts as
// numbers, merged heads, on a sheet named "sheet1"; a file that cannot be
// written leaves nothing behind.
#include "reports/grid_workbook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace {

// A fixed three-by-three grid. Row 0 is a heading, column 0 holds labels, and the four other cells
// hold amount text flagged as numeric.
class SmallGrid final : public qn::session::GridSheet {
 public:
  int rowCount() const override { return 3; }
  int columnCount() const override { return 3; }
  qn::session::CellView cell(int r, int c) const override {
    if (r == 0) return qn::session::headingCell(c == 0 ? "経審のご提案" : "");
    if (c == 0) return qn::session::textCell(r == 1 ? "完成工事高" : "総合評点P");
    // Both amount columns show the same text in a row. The numeric flag is what lets "1,234,567"
    // reach the sheet as the number 1234567, as the first test checks.
    qn::session::CellView v = qn::session::textCell(r == 1 ? "1,234,567" : "812.35");
    v.numeric = true;
    return v;
  }
  // The one span starts at row 0, column 0 and covers one row by three columns, which the test
  // expects to see as the merge A1:C1.
  std::vector<qn::session::CellSpan> spans() const override { return {{0, 0, 1, 3}}; }
  bool setCell(int, int, const std::string&, qn::UserDialogs&) override { return false; }
};

// One member of the workbook's zip, through unzip.
std::string member(const std::filesystem::path& book, const std::string& name) {
  const auto out = book.parent_path() / "member.xml";
  // unzip -p prints the member to standard output. The shell redirect overwrites member.xml beside
  // the workbook on every call, so each result must be read before the next call.
  const std::string cmd = "unzip -p '" + book.string() + "' " + name + " > '" + out.string() + "'";
  // A failed unzip is recorded but not fatal: the function still returns whatever member.xml
  // holds.
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(GridWorkbook, CellsAsShownAmountsAsNumbersOnSheet1) {
  qn::testing::TempDir dir;
  const auto book = dir.path() / "経審ケルダ式分析.xlsx";
  const auto log = dir.path() / "ExlLog";
  // An empty string means success. The third argument names a log whose first line must name the
  // workbook file.
  ASSERT_EQ(qn::reports::writeGridWorkbook(SmallGrid{}, book, log), "");
  EXPECT_NE(member(book, "xl/workbook.xml").find("name=\"sheet1\""), std::string::npos);
  const std::string sheet = member(book, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<v>1234567</v>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<v>812.35</v>"), std::string::npos);
  EXPECT_NE(sheet.find("<mergeCell ref=\"A1:C1\"/>"), std::string::npos);
  EXPECT_NE(member(book, "xl/sharedStrings.xml").find("完成工事高"), std::string::npos);
  std::ifstream in(log);
  std::string line;
  std::getline(in, line);
  EXPECT_NE(line.find("経審ケルダ式分析.xlsx"), std::string::npos);
}

TEST(GridWorkbook, AnUnwritableFolderGivesOneLineAndNoFile) {
  qn::testing::TempDir dir;
  const std::string e =
      qn::reports::writeGridWorkbook(SmallGrid{}, dir.path() / "missing" / "book.xlsx");
  EXPECT_NE(e, "");
  EXPECT_EQ(e.find('\n'), std::string::npos);
  // The failure leaves the temporary folder empty: the folder "missing" is not created and no
  // partial workbook remains.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
