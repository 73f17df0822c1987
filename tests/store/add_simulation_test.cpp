/*
 * Tests addSimulation, which copies a period's real data or an existing simulation into a file
 * under the next simulation number and returns that number with a selection for opening it. Each
 * test starts from a one-year data file in its own program folder and checks the result through
 * openDataSet and by querying the database's tables directly. The cases cover the derived
 * earlier-period rows and tax variants written for the new simulation, copying figures and journal
 * slips from a source simulation, refused titles, and a missing source; the refusals are checked
 * to leave the row count unchanged.
 */
#include "store/add_simulation.h"

#include <gtest/gtest.h>

#include "store/dataset.h"
#include "store/dataset_rows.h"
#include "support/program_folder.h"

namespace {

using namespace qn::store;
using qn::CurrentSelection;
using qn::testing::ProgramFolder;

// Total rows over every table; comparing it before and after a refused call shows that nothing was
// written.
std::size_t rowCount(ProgramFolder& pf, const std::string& name) {
  Database db = pf.open(name);
  std::size_t n = 0;
  for (const auto& t : db.tables()) n += static_cast<std::size_t>(db.rowCount(t));
  return n;
}

TEST(AddSimulation, CopiesTheRealDataUnderANewNumberAndDerivedEarlierPeriods) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("山田建設");
  // The last argument picks the source: 0 copies the real data, and the test below passes 1 to
  // copy simulation 001.
  auto r = addSimulation(file, pf.password, 30, 0, "増資3000万円", 0);
  ASSERT_TRUE(r) << r.failure().message;
  EXPECT_EQ(r->number, 1);

  DataSet sim;
  ASSERT_TRUE(openDataSet(file, pf.password, r->selection, sim));
  // The new record's title is the simulation number padded to three digits; the label holds the
  // given title and the comment holds the source number as text.
  EXPECT_EQ(sim.key.title, "ｼﾐｭﾚｰｼｮﾝ-001");
  EXPECT_EQ(sim.key.データラベル, "増資3000万円");
  EXPECT_EQ(sim.key.データコメント, "0");
  EXPECT_EQ(sim.company.会社名, "山田建設");
  EXPECT_EQ(sim.workTypes[0].works.amounts[0], 1000);
  EXPECT_EQ(sim.workTypes[2].works.amounts[0], 3000);
  EXPECT_EQ(sim.pl[1].完成工事高, 20000);
  // The linkage memory of the new simulation starts equal to the figure it tracks.
  EXPECT_EQ(sim.bs[0].連動_流動資産, sim.bs[0].その他流動資産);

  Database db = pf.open("山田建設");
  auto derived = [&](const char* table) {
    // Rows derived for the simulation's earlier periods carry a title naming the simulation and
    // its real-data source.
    return db.findRows(table, {{"ﾀｲﾄﾙ", Value(std::string("ｼﾐｭﾚｰｼｮﾝ-001:実データ(0)"))}}).size();
  };
  EXPECT_EQ(derived("完工高"), 2u) << "its own copies of the two earlier periods";
  EXPECT_EQ(derived("損益計算書"), 1u);
  EXPECT_EQ(derived("貸借対照表"), 1u);
  EXPECT_EQ(derived("税務2_MAIN"), 1u);
  // One main tax row is expected for each combination of linkage and tax mode.
  for (const char* variant : {"ｼﾐｭﾚｰｼｮﾝ-001:連動ON/自動", "ｼﾐｭﾚｰｼｮﾝ-001:連動ON/手動",
                              "ｼﾐｭﾚｰｼｮﾝ-001:連動OFF/手動"})
    EXPECT_EQ(db.findRows("税務2_MAIN", {{"ﾀｲﾄﾙ", Value(std::string(variant))}}).size(), 1u)
        << variant;
}

TEST(AddSimulation, FromASimulationTakesItsFiguresAndJournalSlips) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("a");
  auto first = addSimulation(file, pf.password, 30, 0, "案1", 0);
  ASSERT_TRUE(first);
  {
    DataSet sim;
    ASSERT_TRUE(openDataSet(file, pf.password, first->selection, sim));
    // Changes to simulation 001 that the second simulation should inherit, alongside linkage
    // memory that it should not.
    sim.bs[0].資本金 = 30000;
    // Slips approved on the first simulation moved its linkage memory.
    sim.pl[0].仕訳税 = 500;
    sim.bs[0].連動_未払法人税 = sim.bs[0].未払法人税等 + 700;
    sim.bs[0].連動_流動資産 = sim.bs[0].その他流動資産 + 900;
    ASSERT_TRUE(writeDataSet(file, pf.password, sim, SaveMode::Update));
    Database db = pf.open("a");
    JournalLineRecord line;
    line.key.title = "ｼﾐｭﾚｰｼｮﾝ-001";
    line.key.SeqNo = 0;
    line.key.事業年度 = 30;
    line.key.データラベル = "増資";  // the slip's own title
    line.伝票番号 = 1;
    line.行番号 = 1;
    line.借方科目 = "現金預金";
    line.借方金額 = 30000;
    line.貸方科目 = "資本金";
    line.貸方金額 = 30000;
    // One journal slip line filed under simulation 001, so the copy can be checked afterwards.
    ASSERT_EQ(*writeRow(db, journalSchema(), line, SaveMode::Insert), RowResult::Inserted);
  }
  auto second = addSimulation(file, pf.password, 30, 0, "案2", 1);
  ASSERT_TRUE(second) << second.failure().message;
  EXPECT_EQ(second->number, 2);
  DataSet sim2;
  ASSERT_TRUE(openDataSet(file, pf.password, second->selection, sim2));
  EXPECT_EQ(sim2.bs[0].資本金, 30000);
  EXPECT_EQ(sim2.key.データコメント, "1");
  // The new simulation's linkage memory starts from the real data.
  CurrentSelection realData;
  realData.NenDo = 30;
  DataSet real;
  ASSERT_TRUE(openDataSet(file, pf.password, realData, real));
  // Slip tax and linkage memory are reset from the real data rather than taken from simulation
  // 001.
  EXPECT_EQ(sim2.pl[0].仕訳税, 0);
  EXPECT_EQ(sim2.bs[0].連動_未払法人税, real.bs[0].未払法人税等);
  EXPECT_EQ(sim2.bs[0].連動_流動資産, real.bs[0].その他流動資産);
  Database db = pf.open("a");
  auto lines = readRecords(db, journalSchema());
  // The one slip line was copied: the original and a copy filed under simulation 002.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].key.title, "ｼﾐｭﾚｰｼｮﾝ-002");
  EXPECT_EQ(lines[1].key.データラベル, "増資") << "a copied slip keeps its title";
  EXPECT_EQ(lines[1].借方金額, 30000);
  // Labels come back in simulation-number order.
  EXPECT_EQ(simulationLabels(file, pf.password, 0), (std::vector<std::string>{"案1", "案2"}));
}

// A refused title fails with its message and shows nothing: the caller
// shows it under kSimulationTitleCaption.
TEST(AddSimulation, RefusedTitlesFailWithTheirMessageAndWriteNothing) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("a");
  ASSERT_TRUE(addSimulation(file, pf.password, 30, 0, "既存の案", 0));
  std::string kanji30, kanji31;
  for (int i = 0; i < 30; ++i) kanji30 += "案";
  kanji31 = kanji30 + "案";
  struct Case {
    std::string title;
    const char* message;
  } cases[] = {{kanji31, "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙを入力して下さい。"},
               {"既存の案", "入力されたｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙは既に存在します。"},
               {"", "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙを入力して下さい。"},
               {"　 ", "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙを入力して下さい。"}};
  const std::size_t before = rowCount(pf, "a");
  for (const auto& c : cases) {
    auto r = addSimulation(file, pf.password, 30, 0, c.title, 0);
    ASSERT_FALSE(r) << c.title;
    EXPECT_EQ(r.failure().reason, qn::Reason::Refused) << c.title;
    EXPECT_EQ(r.failure().message, c.message) << c.title;
  }
  EXPECT_EQ(rowCount(pf, "a"), before);
  // The 30-character limit counts characters, not bytes, since each 案 takes several bytes in
  // UTF-8.
  EXPECT_TRUE(addSimulation(file, pf.password, 30, 0, kanji30, 0))
      << "thirty characters are allowed";
}

TEST(AddSimulation, AMissingSourceSimulationIsRefused) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("a");
  const std::size_t before = rowCount(pf, "a");
  // Simulation 4 does not exist, so the call is refused with a message naming it, and the row
  // count stays as it was.
  auto r = addSimulation(file, pf.password, 30, 0, "案", 4);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.failure().message, "ｼﾐｭﾚｰｼｮﾝ-004がありません。");
  EXPECT_EQ(rowCount(pf, "a"), before);
}

}  // namespace
