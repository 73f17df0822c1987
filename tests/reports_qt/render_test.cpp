// Pages onto real devices: PDF and PNG files, print jobs and their paper
// check, the preview's picture at both zooms.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "reports/canvas/sheet_heading.h"
#include "reports/qt/print_job.h"
#include "reports/qt/sheet_render.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace {

using namespace qn::reports;

// The drawer keeps its own copy of the text, so it can run after the argument is gone. It frames
// the page 10 mm in from its corner, in 1/100 mm units, and reports success.
PageDrawer textPage(std::string text) {
  return [text](SheetCanvas& c) {
    c.frame(1000, 1000, 35300, 24700);
    c.textCentred(text, kPageCentreX, 12850, 16, Face::Gothic);
    return true;
  };
}

// Reads in binary so the PDF's bytes reach the searches unchanged.
std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Counts page objects in the raw PDF text. The [^s] keeps the "/Type /Pages" tree node out of the
// count, so a one-page file gives 1, not 2.
int pdfPageCount(const std::filesystem::path& p) {
  const std::string s = readAll(p);
  const std::regex page(R"(/Type\s*/Page[^s])");
  return int(std::distance(std::sregex_iterator(s.begin(), s.end(), page), std::sregex_iterator()));
}

TEST(SheetRender, PdfAtThePagesTrueSizeAndPngAtItsResolution) {
  qn::testing::TempDir dir;
  const auto pdf = dir.path() / "sheet.pdf";
  ASSERT_EQ(writePdf(pdf, {textPage("経営事項審査結果通知書")}), "");
  const std::string s = readAll(pdf);
  EXPECT_EQ(s.rfind("%PDF", 0), 0u);
  // 363 × 257 mm in points.
  EXPECT_NE(s.find("/MediaBox [0 0 1029.000000 729"), std::string::npos) << s.substr(0, 2000);
  EXPECT_NE(s.find("FontFile"), std::string::npos);  // fonts embedded
  // After a successful write no ".partial" file may remain next to the PDF.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "sheet.pdf.partial"));

  const auto png = dir.path() / "sheet.png";
  // At 100 dpi, 363 mm is 363 / 25.4 × 100 ≈ 1429.1 px and 257 mm is ≈ 1011.8 px, which give the
  // 1429 × 1012 checked below. The 10 mm frame edge falls at ≈ 39.4 px, hence column 39.
  ASSERT_EQ(writePng(png, textPage("テスト"), 100), "");
  const QImage image(QString::fromStdString(png.string()));
  EXPECT_EQ(image.width(), 1429);
  EXPECT_EQ(image.height(), 1012);
  // The frame's left edge at 10 mm is drawn in black.
  EXPECT_LT(qGray(image.pixel(39, 500)), 128);
}

// Both writers return an error text instead of throwing.
TEST(SheetRender, AnUnwritablePathFailsWithOneLineAndLeavesNoFile) {
  qn::testing::TempDir dir;
  const auto missing = dir.path() / "no-such-folder" / "sheet.pdf";
  const std::string pdfError = writePdf(missing, {textPage("x")});
  EXPECT_NE(pdfError, "");
  EXPECT_EQ(pdfError.find('\n'), std::string::npos);
  EXPECT_NE(writePng(dir.path() / "no-such-folder" / "sheet.png", textPage("x"), 150), "");
  // Neither writer may create the missing folder or any file in its place.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SheetRender, PreviewPictureWidthFollowsTheZoom) {
  const QImage half = renderPreview(textPage("x"), 800, kZoom50);
  EXPECT_EQ(half.width(), 800);
  // 800 × 257 / 363 ≈ 566.4, truncated to 566.
  EXPECT_EQ(half.height(), 566);  // the B4 page ratio
}

TEST(PrintJob, PaperCheck) {
  struct Case {
    QPageSize::PageSizeId id;
    bool accepted;
  } cases[] = {{QPageSize::A4, true}, {QPageSize::A3, true},      {QPageSize::JisB4, true},
               {QPageSize::B4, true}, {QPageSize::Letter, false}, {QPageSize::Legal, false},
               {QPageSize::A5, false}};
  // Streaming c.id names the failing paper size in the assertion message.
  for (const auto& c : cases) EXPECT_EQ(paperAccepted(QPageSize(c.id)), c.accepted) << c.id;
}

TEST(PrintJob, LetterPaperIsRefusedWithTheMessageAndNothingPrinted) {
  qn::testing::TempDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const auto out = dir.path() / "letter.pdf";
  printer.setOutputFileName(QString::fromStdString(out.string()));
  printer.setPageSize(QPageSize(QPageSize::Letter));
  qn::testing::ScriptedDialogs dialogs;
  EXPECT_EQ(printPages(printer, {textPage("x")}, dialogs), PrintOutcome::WrongPaper);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].caption, qn::messageCaption(kPaperCheckTitle));
  EXPECT_EQ(dialogs.shown[0].text, kPaperCheckMessage);
  // The paper is checked before anything reaches the printer, so not even an empty output file
  // appears.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(PrintJob, EveryPageOfAJobIsOnePrintedPageInOrder) {
  qn::testing::TempDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const auto out = dir.path() / "all.pdf";
  printer.setOutputFileName(QString::fromStdString(out.string()));
  printer.setPageSize(QPageSize(QPageSize::A4));
  qn::testing::ScriptedDialogs dialogs;
  std::vector<std::string> order;
  std::vector<PageDrawer> pages;
  for (std::string name : {"分析決算書", "キャッシュ・フロー", "税額表", "経審結果"})
    pages.push_back([&order, name](SheetCanvas& c) {
      order.push_back(name);
      return textPage(name)(c);
    });
  EXPECT_EQ(printPages(printer, pages, dialogs), PrintOutcome::Printed);
  // Four drawers give four PDF pages.
  EXPECT_EQ(pdfPageCount(out), 4);
  EXPECT_EQ(order,
            (std::vector<std::string>{"分析決算書", "キャッシュ・フロー", "税額表", "経審結果"}));
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
