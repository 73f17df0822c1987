#include "finance/slip.h"

#include <gtest/gtest.h>

namespace {

using namespace qn::finance;

// The totals of a slip: every amount counts in Σ debit and Σ credit; the
// difference leaves out the sub-item note and the "[" rows.
TEST(SlipTotals, SumsAndTheDifference) {
  struct Case {
    const char* name;
    std::vector<SlipLine> lines;
    SlipTotals totals;
  } cases[] = {
      {"empty", {}, {0, 0, 0}},
      {"balanced", {{"材料費", 100, "現金預金", 100, ""}}, {100, 100, 0}},
      {"unbalanced credit", {{"材料費", 100, "現金預金", 250, ""}}, {100, 250, 150}},
      {"a line on one side only",
       {{"材料費", 100, "", 0, ""}, {"", 0, "現金預金", 100, ""}},
       {100, 100, 0}},
      {"the sub-item note is no amount of its own",
       {{"労務費...", 1000, "現金預金", 1000, ""}, {"（うち労務外注費）", 300, "", 0, ""}},
       {1300, 1000, 0}},
      {"tax rows do not count",
       {{"配当金（利益処分）", 300, "現金預金（利益処分）", 300, ""},
        {"[特別償却準備金]", 100, "", 0, ""}},
       {400, 300, 0}},
      {"negative amounts", {{"材料費", -100, "現金預金", 100, ""}}, {-100, 100, 200}},
  };
  for (const Case& c : cases) EXPECT_EQ(slipTotals(c.lines), c.totals) << c.name;
}

qn::store::JournalLineRecord row(int slip, int line, const char* title, const char* debit,
                                 double amount) {
  qn::store::JournalLineRecord r;
  r.伝票番号 = slip;
  r.行番号 = line;
  r.key.データラベル = title;
  r.借方科目 = debit;
  r.借方金額 = amount;
  r.貸方科目 = "現金預金";
  r.貸方金額 = amount;
  r.摘要 = std::string(debit) + "の摘要";
  return r;
}

// Stored rows in any order make slips by number, their lines by line
// number; rows that share both keep their stored order.
TEST(SlipRows, GroupByNumberAndLine) {
  const std::vector<qn::store::JournalLineRecord> rows = {
      row(2, 2, "二", "b", 20), row(1, 1, "一", "a", 10), row(2, 1, "二", "c", 30),
      row(2, 2, "二", "d", 40)};
  EXPECT_EQ(slipRowGroups(rows), (std::vector<std::vector<std::size_t>>{{1}, {2, 0, 3}}));
  const std::vector<Slip> slips = slipsOfRows(rows);
  ASSERT_EQ(slips.size(), 2u);
  EXPECT_EQ(slips[0], (Slip{1, "一", {{"a", 10, "現金預金", 10, "aの摘要"}}}));
  EXPECT_EQ(slips[1].number, 2);
  EXPECT_EQ(slips[1].title, "二");
  ASSERT_EQ(slips[1].lines.size(), 3u);
  EXPECT_EQ(slips[1].lines[0].debitAccount, "c");
  EXPECT_EQ(slips[1].lines[1].debitAccount, "b");
  EXPECT_EQ(slips[1].lines[2].debitAccount, "d");
  EXPECT_TRUE(slipsOfRows({}).empty());
}

}  // namespace
