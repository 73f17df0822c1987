// Sheet 8, the journal-slip list: its paging and its pages for a
// simulation with a few slips and for the real data, which has none.
#include "reports/sheets/journal_list_sheet.h"

#include <gtest/gtest.h>

#include "reports/canvas/recording_canvas.h"
#include "store/dataset_rows.h"
#include "support/recordings.h"
#include "support/sheet_fixture.h"

namespace {

using namespace qn::reports;
using qn::store::JournalLineRecord;
using qn::testing::expectRecording;
using qn::testing::SheetFixture;

// Slips of the given numbers of entry lines.
JournalListInputs slipsOf(const std::vector<int>& lineCounts) {
  // Numbers the slips from 1 and gives each one the requested count of default lines, so only the
  // counts can affect paging.
  JournalListInputs in;
  for (std::size_t i = 0; i < lineCounts.size(); ++i) {
    qn::finance::Slip slip;
    slip.number = int(i) + 1;
    slip.lines.resize(std::size_t(lineCounts[i]));
    in.slips.push_back(slip);
  }
  return in;
}

// The slips on each page.
std::vector<std::vector<std::size_t>> slipsPerPage(const std::vector<JournalPage>& pages) {
  // Reduces each page to the 0-based indices of the slips it holds parts of. A slip split over
  // pages appears on each of them.
  std::vector<std::vector<std::size_t>> out;
  for (const JournalPage& p : pages) {
    out.emplace_back();
    for (const JournalPagePart& part : p.parts) out.back().push_back(part.slip);
  }
  return out;
}

TEST(JournalPages, ASlipThatWouldCrossTheLimitStartsANewPage) {
  // Each slip takes its lines and its total line.
  struct Case {
    const char* what;
    std::vector<int> lines;
    std::vector<std::vector<std::size_t>> pages;
  } cases[] = {
      {"no slips: one page of heads", {}, {{}}},
      {"30 lines need two pages", {14, 14}, {{0}, {1}}},
      {"24 lines fill one page", {11, 11}, {{0, 1}}},
      {"25 lines: the second slip moves whole", {11, 12}, {{0}, {1}}},
      {"small slips fill a page, then break", {5, 5, 5, 5, 5}, {{0, 1, 2, 3}, {4}}},
      {"a slip of 20 lines after one of 3", {3, 20}, {{0}, {1}}},
      {"a page holds a slip of 23 lines", {23, 1}, {{0}, {1}}},
  };
  // The cases put the page at 24 rows. Slips of 11 and 11 lines need 12 + 12 = 24 rows and share a
  // page, while 11 and 12 need 12 + 13 = 25 and split. Five 5-line slips take 6 rows each, so four
  // fill a page.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JournalListInputs in = slipsOf(c.lines);
    const std::vector<JournalPage> pages = journalPages(in);
    EXPECT_EQ(slipsPerPage(pages), c.pages);
    for (const JournalPage& p : pages) {
      // rows() counts each part's entry lines plus its total row, as the 9-row page in the next
      // test shows.
      EXPECT_LE(p.rows(), kJournalLinesPerPage);
      // No slip is split: every part is a whole slip with its total.
      for (const JournalPagePart& part : p.parts) {
        EXPECT_EQ(part.fromLine, 0u);
        EXPECT_EQ(part.toLine, in.slips[part.slip].lines.size());
        EXPECT_TRUE(part.total);
      }
    }
  }
}

TEST(JournalPages, ASlipLongerThanAPageGoesOnOverTheNext) {
  const JournalListInputs in = slipsOf({2, 30, 1});
  const std::vector<JournalPage> pages = journalPages(in);
  ASSERT_EQ(pages.size(), 3u);
  ASSERT_EQ(pages[1].parts.size(), 1u);
  EXPECT_EQ(pages[1].parts[0].slip, 1u);
  EXPECT_EQ(pages[1].parts[0].toLine, 24u);
  EXPECT_FALSE(pages[1].parts[0].total);
  // Its last six lines and its total, then the next slip fits beside them.
  ASSERT_EQ(pages[2].parts.size(), 2u);
  EXPECT_EQ(pages[2].parts[0].fromLine, 24u);
  EXPECT_EQ(pages[2].parts[0].toLine, 30u);
  EXPECT_TRUE(pages[2].parts[0].total);
  EXPECT_EQ(pages[2].parts[1].slip, 2u);
  // Page 3 holds slip 1's last 6 lines and its total, then slip 2's one line and its total: 6 + 1
  // + 1 + 1 = 9.
  EXPECT_EQ(pages[2].rows(), 9);
}

TEST(JournalListInputs, MakeASlipOfEachSlipNumbersLines) {
  std::vector<JournalLineRecord> lines(3);
  lines[0].伝票番号 = lines[1].伝票番号 = 1;
  lines[2].伝票番号 = 2;
  lines[0].key.データラベル = lines[1].key.データラベル = "増資";
  lines[2].key.データラベル = "借入金の返済";
  lines[0].借方科目 = "現金預金";
  lines[0].借方金額 = 3000;
  lines[1].貸方科目 = "資本金";
  lines[1].貸方金額 = 3000;
  lines[1].摘要 = "第三者割当";
  // Lines are grouped into slips by 伝票番号, two lines for slip 1 and one for slip 2. Each slip's
  // title comes from its データラベル, and the first argument is left empty.
  const JournalListInputs in = journalListInputsFrom({}, lines);
  ASSERT_EQ(in.slips.size(), 2u);
  EXPECT_EQ(in.slips[0].title, "増資");
  EXPECT_EQ(in.slips[0].lines.size(), 2u);
  // slipTotals sums each side over the slip's lines; here the 3000 debit and the 3000 credit sit
  // on different lines.
  EXPECT_EQ(qn::finance::slipTotals(in.slips[0].lines).debit, 3000);
  EXPECT_EQ(qn::finance::slipTotals(in.slips[0].lines).credit, 3000);
  EXPECT_EQ(in.slips[0].lines[1].memo, "第三者割当");
  EXPECT_EQ(in.slips[1].title, "借入金の返済");
}

// Three slips written into simulation 1 of the demonstration company: 10,
// 2 and 12 lines, so the third starts the second page.
void writeSlips(SheetFixture& f) {
  const auto& key = f.session.dataSet().key;
  // The database is opened read-write on the session's own file with its password, so the rows
  // land in the file the session reads. The test opens the session again afterwards.
  auto db = qn::store::Database::open(f.session.file(), qn::store::OpenMode::ReadWrite,
                                      f.session.password());
  ASSERT_TRUE(db.ok());
  const auto add = [&](int slip, int line, const std::string& title, const std::string& debit,
                       double amount, const std::string& credit, const std::string& memo) {
    JournalLineRecord r;
    r.key.title = key.title;
    r.key.SeqNo = key.SeqNo;
    r.key.事業年度 = key.事業年度;
    r.key.データラベル = title;
    r.伝票番号 = slip;
    r.行番号 = line;
    r.借方科目 = debit;
    r.借方金額 = debit.empty() ? 0 : amount;
    r.貸方科目 = credit;
    r.貸方金額 = credit.empty() ? 0 : amount;
    r.摘要 = memo;
    r.借処理フラグ = r.貸処理フラグ = "1";
    // ASSERT inside the lambda only returns from the lambda, so a failed insert does not stop the
    // remaining calls.
    ASSERT_EQ(*qn::store::writeRow(*db, qn::store::journalSchema(), r, qn::store::SaveMode::Insert),
              qn::store::RowResult::Inserted);
  };
  // Eight two-sided lines and two one-sided ones that balance each other.
  for (int i = 1; i <= 8; ++i)
    add(1, i, "外注費の削減", "工事未払金", 120.0 * i, "外注費", "協力会社" + std::to_string(i));
  add(1, 9, "外注費の削減", "現金預金", 500, "", "値引の入金");
  add(1, 10, "外注費の削減", "", 500, "その他営業外収益", "");
  add(2, 1, "増資", "現金預金", 30000, "資本金", "第三者割当増資");
  add(2, 2, "増資", "現金預金", 1234567.8, "資本準備金", "");
  // Slip 1 needs 10 + 1 rows and slip 2 needs 2 + 1, 14 in all. Slip 3's 12 + 1 = 13 rows would
  // make 27, past 24, so it opens page 2.
  for (int i = 1; i <= 12; ++i)
    add(3, i, "借入金の返済", "長期借入金", 500, "現金預金", i == 1 ? "毎月の返済" : "");
}

// Draws page n on a fresh recording canvas, passes the draw's result out through ok when it is
// given, and returns the recording.
std::string page(const JournalListInputs& in, int n, bool* ok = nullptr) {
  RecordingCanvas c;
  const bool drew = drawJournalListPage(in, n, c);
  if (ok) *ok = drew;
  return c.text();
}

TEST(JournalListSheet, ASimulationsSlipsMatchTheirRecordings) {
  SheetFixture f(1);
  writeSlips(f);
  // The session opens its file again after the inserts, before the inputs below are read from it.
  ASSERT_TRUE(f.session.open(f.session.file(), 42, 1).ok());
  auto sources = f.sources();
  const JournalListInputs in = journalListInputsOf(sources);
  ASSERT_EQ(in.slips.size(), 3u);
  EXPECT_EQ(in.slips[0].title, "外注費の削減");
  EXPECT_EQ(journalPages(in).size(), 2u);
  expectRecording("sheet08_page1", page(in, 1));
  expectRecording("sheet08_page2", page(in, 2));
  bool ok = true;
  // A page past the last one records nothing and reports failure.
  EXPECT_EQ(page(in, 3, &ok), "");
  EXPECT_FALSE(ok);
}

TEST(JournalListSheet, TheRealDataHasHeadsOnly) {
  SheetFixture f;
  auto sources = f.sources();
  const JournalListInputs in = journalListInputsOf(sources);
  EXPECT_TRUE(in.slips.empty());
  bool ok = false;
  // With no slips there is still one page, holding heads only, and drawing it succeeds.
  expectRecording("sheet08_empty", page(in, 1, &ok));
  EXPECT_TRUE(ok);
}

TEST(JournalListSheet, AFailedLogoStopsThePage) {
  // On a print job a failed logo fails the page, and no text containing 頁 is recorded.
  RecordingCanvas c(Target::PrintJob);
  c.failLogo(true);
  EXPECT_FALSE(drawJournalListPage(slipsOf({2}), 1, c));
  EXPECT_EQ(c.text().find("頁"), std::string::npos);
}

}  // namespace
