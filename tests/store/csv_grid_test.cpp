/*
 * Checks the grid CSV path. gridCsvBytes writes a CellTable as Shift-JIS text with CRLF line ends.
 * readGridCsv reads such bytes back into a CellTable, or fails with Reason::Invalid and a message
 * giving the line and the cause. The cp932 helpers that both rely on are checked at the end.
 */
#include "store/csv_grid.h"

#include <gtest/gtest.h>

#include "app/values.h"

namespace {

using qn::store::CellTable;
using qn::store::gridCsvBytes;
using qn::store::readGridCsv;

std::string sjis(const std::string& utf8) {
  return qn::utf8ToCp932(utf8).value();
}

TEST(GridCsv, ExportCleansEachCellAndEndsLinesWithCrLfInShiftJis) {
  const CellTable cells = {{"", "完成工事高", "1,234", "-5"}, {"a\r\nb", "注記,", "", "0"}};
  const std::string bytes = gridCsvBytes(cells);
  // Commas and line breaks are stripped from every cell, so "1,234" becomes 1234, "a\r\nb" becomes
  // "ab", and no field needs quotes.
  EXPECT_EQ(bytes, sjis(",完成工事高,1234,-5\r\nab,注記,,0\r\n"));
  // The cleaned file reads back with the same shape.
  auto back = readGridCsv(bytes);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back,
            (CellTable{{"", "完成工事高", "1234", "-5"}, {"ab", "注記", "", "0"}}));
}

TEST(GridCsv, ACharacterWithoutAShiftJisFormIsWrittenAsAQuestionMark) {
  EXPECT_EQ(gridCsvBytes({{"株式会社😀", "1"}}), sjis("株式会社?,1\r\n"));
}

TEST(GridCsv, ImportReadsQuotesAsBlanksAndKeepsTheirCommas) {
  auto r = readGridCsv(sjis("\"完成工事高\",\"1,234\",5\r\n材料費,2,3\n"));
  ASSERT_TRUE(r.ok());
  // Each quote becomes a space, the comma inside stays in the field, and a line ending in a bare
  // LF is read like CRLF.
  EXPECT_EQ(*r,
            (CellTable{{" 完成工事高 ", " 1,234 ", "5"}, {"材料費", "2", "3"}}));
  EXPECT_EQ(qn::parseAmount(" 1,234 "), 1234) << "the importer reads such a field as one amount";
}

TEST(GridCsv, AFileThatDoesNotFitIsRefusedWithWhereAndWhy) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"UTF-8 text", "完成工事高,1,2\r\n", "UTF-8 のファイルです (Shift-JIS で保存して下さい)"},
      {"no Shift-JIS text", std::string("\x81\x20,1\r\n"), "Shift-JIS の文字として読めません"},
      {"nothing", "", "行がありません"},
      {"only line breaks", "\r\n\r\n", "行がありません"},
      {"a blank line between", sjis("a,1,2\r\n\r\nb,3,4\r\n"), "2行目: 項目の数が1行目と違います"},
      {"a line with fewer fields", sjis("a,1,2\r\nb,3\r\n"), "2行目: 項目の数が1行目と違います"},
      {"a file cut off inside quotes", sjis("a,1,2\r\nb,\"3,4"),
       "2行目: 引用符が閉じていません (ファイルが途中で切れています)"},
  };
  // A blank line between rows counts as a row of the wrong width, while a file of only line breaks
  // has no rows at all.
  for (const auto& c : cases) {
    auto r = readGridCsv(c.bytes);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.reason(), qn::Reason::Invalid) << c.what;
    EXPECT_EQ(r.failure().message, c.message) << c.what;
  }
}

TEST(Cp932, HalfWidthKatakanaAndKanjiGoBothWays) {
  const std::string text = "ｼﾐｭﾚｰｼｮﾝ-001 実データ ①";
  auto bytes = qn::utf8ToCp932(text);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 12u + 1 + 8 + 1 + 2) << "half-width: one byte each, full-width: two";
  EXPECT_EQ(qn::cp932ToUtf8(*bytes), text);
  EXPECT_FALSE(qn::looksLikeUtf8(*bytes));
  EXPECT_TRUE(qn::looksLikeUtf8(text));
  // Plain ASCII does not count as UTF-8 here.
  EXPECT_FALSE(qn::looksLikeUtf8("plain ascii, 1,2"));
}

}  // namespace
