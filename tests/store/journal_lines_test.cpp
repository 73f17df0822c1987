// Reading one data set's journal slips from "仕訳_2".
#include "store/journal_lines.h"

#include <gtest/gtest.h>

#include "store/dataset_rows.h"
#include "support/program_folder.h"

namespace {

using namespace qn::store;
using qn::testing::ProgramFolder;

JournalLineRecord lineOf(const std::string& title, std::int32_t seqNo, std::int32_t slip,
                         std::int32_t line, const std::string& memo) {
  JournalLineRecord r;
  r.key.title = title;
  r.key.SeqNo = seqNo;
  r.key.事業年度 = 30;
  r.key.データラベル = "伝票" + std::to_string(slip);
  r.伝票番号 = slip;
  r.行番号 = line;
  r.借方科目 = "現金預金";
  r.借方金額 = 100;
  r.貸方科目 = "資本金";
  r.貸方金額 = 100;
  r.摘要 = memo;
  return r;
}

TEST(JournalLines, AreTheDataSetsOwnInSlipAndLineOrder) {
  ProgramFolder pf;
  const auto file = pf.emptyDataFile("a");
  {
    Database db = pf.open("a");
    // Stored out of order, among the lines of another simulation and of the
    // same simulation in another year.
    for (const JournalLineRecord& r :
         {lineOf("ｼﾐｭﾚｰｼｮﾝ-001", 0, 2, 1, "c"), lineOf("ｼﾐｭﾚｰｼｮﾝ-002", 0, 1, 1, "other"),
          lineOf("ｼﾐｭﾚｰｼｮﾝ-001", 0, 1, 2, "b"), lineOf("ｼﾐｭﾚｰｼｮﾝ-001", 1, 1, 1, "next year"),
          lineOf("ｼﾐｭﾚｰｼｮﾝ-001", 0, 1, 1, "a"), lineOf("ｼﾐｭﾚｰｼｮﾝ-001", 0, 2, 1, "d")})
      ASSERT_EQ(*writeRow(db, journalSchema(), r, SaveMode::Insert), RowResult::Inserted);
  }
  DataSetKey key;
  key.title = "ｼﾐｭﾚｰｼｮﾝ-001";
  key.SeqNo = 0;
  const auto lines = readJournalLines(file, pf.password, key);
  ASSERT_TRUE(lines) << lines.failure().message;
  std::vector<std::string> memos;
  for (const auto& l : *lines) memos.push_back(l.摘要);
  // Lines of one slip and line number keep their stored order.
  EXPECT_EQ(memos, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ((*lines)[0].借方金額, 100);
  EXPECT_EQ((*lines)[0].key.データラベル, "伝票1");
}

TEST(JournalLines, AFileThatDoesNotOpenSaysWhy) {
  ProgramFolder pf;
  auto r = readJournalLines(pf.dir.path() / "missing.jmb", pf.password, {});
  ASSERT_FALSE(r);
  EXPECT_FALSE(r.failure().message.empty());
}

}  // namespace
