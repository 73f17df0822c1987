/*
 * Checks parseCsv and csvField. parseCsv returns rows of fields, each tagged with the line it
 * starts on, or fails with a message led by the line number. csvField quotes a field only when it
 * must, so parseCsv reads it back unchanged.
 */
#include "store/csv.h"

#include <gtest/gtest.h>

namespace {

using qn::store::parseCsv;

using Fields = std::vector<std::string>;

TEST(Csv, QuotedFieldsMayHoldCommasQuotesAndLineBreaks) {
  auto r = parseCsv("a,b,c\n\"x,1\",\"say \"\"hi\"\"\",\"two\nlines\"\nlast,,\n");
  ASSERT_TRUE(r.ok()) << r.failure().message;
  ASSERT_EQ(r->size(), 3u);
  EXPECT_EQ((*r)[1].fields, (Fields{"x,1", "say \"hi\"", "two\nlines"}));
  EXPECT_EQ((*r)[2].fields, (Fields{"last", "", ""}));
  EXPECT_EQ((*r)[2].line, 4) << "line numbers count the line break inside the quotes";
}

TEST(Csv, LineEndsBomAndEmptyLines) {
  auto r = parseCsv("\xEF\xBB\xBF列1,列2\r\n\r\n値,\"\"\r\nend,x");
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r->size(), 3u);
  EXPECT_EQ((*r)[0].fields, (Fields{"列1", "列2"}));
  EXPECT_EQ((*r)[1].fields, (Fields{"値", ""}));
  EXPECT_EQ((*r)[1].line, 3);
  EXPECT_EQ((*r)[2].fields, (Fields{"end", "x"}));
}

TEST(Csv, BrokenQuotingIsAnErrorWithItsLine) {
  auto open = parseCsv("a\n\"never closed\nmore\n");
  ASSERT_FALSE(open.ok());
  EXPECT_EQ(open.failure().message, "2: 引用符が閉じられていません");
  auto after = parseCsv("a,b\n\"x\"y,z\n");
  ASSERT_FALSE(after.ok());
  EXPECT_EQ(after.failure().message, "2: 閉じた引用符の後に文字があります");
}

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  EXPECT_EQ(qn::store::csvField("完成工事高"), "完成工事高");
  EXPECT_EQ(qn::store::csvField("a,b"), "\"a,b\"");
  EXPECT_EQ(qn::store::csvField("say \"x\""), "\"say \"\"x\"\"\"");
  auto back = parseCsv(qn::store::csvField("1\r\n2") + "," + qn::store::csvField("\"") + "\n");
  ASSERT_TRUE(back.ok());
  EXPECT_EQ((*back)[0].fields, (Fields{"1\r\n2", "\""}));
}

}  // namespace
