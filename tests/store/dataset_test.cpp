/*
 * Exercises the dataset layer built on Database: the historyWindowFor rule, building and parsing
 * DataSetTitle text, and loading, validating and saving a DataSet. A DataSet is made of company,
 * social, pl, bs, workTypes, taxVariants and summary records, each keyed by a title and a SeqNo.
 * Tests either use openDataSet and writeDataSet on a file made by ProgramFolder, or open the
 * Database and call validateAndCache and then loadDataSet with the same DataSetCache. A
 * CurrentSelection with Mode 1 and a SymNo picks a simulation, which shows the real data's earlier
 * periods under derived titles until a save gives it its own copies.
 */
#include "store/dataset.h"

#include <gtest/gtest.h>

#include "store/dataset_rows.h"
#include "support/program_folder.h"

namespace {

using namespace qn::store;
using qn::CurrentSelection;
using qn::HistoryWindow;
using qn::testing::ProgramFolder;

// One historyWindowFor input with its expected result; what names the case in failure output.
struct WindowCase {
  const char* what;
  std::vector<PeriodMonths> periods;
  std::int32_t seqNo;
  HistoryWindow expected;
};

// gtest finds PrintTo by argument-dependent lookup and prints only the description when a
// parameter fails.
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.what;
}

class HistoryWindowRule : public ::testing::TestWithParam<WindowCase> {};

TEST_P(HistoryWindowRule, CoversTwelveTwentyFourAndThirtySixMonths) {
  const auto& c = GetParam();
  EXPECT_EQ(historyWindowFor(c.periods, c.seqNo), c.expected) << c.what;
}

// As the case texts say, the second member of each period pair is its length in months. Three
// 12-month periods up to seqNo give {3, 2, 2, 2}; a fourth, older period listed out of order
// changes nothing. A 6-month current period or a 3-month previous one raises the first member to
// 4. Two 6-month periods still give 3, and with seqNo 1 the periods after it are not counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryWindowRule,
    ::testing::Values(
        WindowCase{"twelve-month years", {{-2, 12}, {-1, 12}, {0, 12}}, 0, {3, 2, 2, 2}},
        WindowCase{"only 24 months of history", {{-1, 12}, {0, 12}}, 0, {2, 2, 2, 2}},
        WindowCase{"exactly 36 months", {{-2, 12}, {-1, 12}, {0, 12}, {-3, 12}}, 0, {3, 2, 2, 2}},
        WindowCase{"a short current year needs one more period of each",
                   {{-3, 12}, {-2, 12}, {-1, 12}, {0, 6}},
                   0,
                   {4, 2, 2, 2}},
        WindowCase{
            "a short previous year", {{-3, 12}, {-2, 12}, {-1, 3}, {0, 12}}, 0, {4, 2, 2, 2}},
        WindowCase{
            "later years do not count", {{-1, 12}, {0, 12}, {1, 12}, {2, 12}}, 1, {3, 2, 2, 2}},
        WindowCase{"two short years", {{-2, 12}, {-1, 6}, {0, 6}}, 0, {3, 2, 2, 2}}));

// derived(n) appends :実データ(n) to the three-digit simulation title. simulationNumber reads the
// digits after the hyphen, also past three digits and before a colon. 実データ and a bare hyphen give
// 0, whether from parse itself or from the default title that value_or supplies.
TEST(Titles, DerivedTitlesAndSimulationNumbers) {
  EXPECT_EQ(DataSetTitle::simulation(1).derived(5).text(), "ｼﾐｭﾚｰｼｮﾝ-001:実データ(5)");
  EXPECT_EQ(DataSetTitle::simulation(12).derived(-1).text(), "ｼﾐｭﾚｰｼｮﾝ-012:実データ(-1)");
  struct {
    const char* title;
    int number;
  } cases[] = {{"ｼﾐｭﾚｰｼｮﾝ-001", 1},
               {"ｼﾐｭﾚｰｼｮﾝ-012:連動ON/自動", 12},
               {"ｼﾐｭﾚｰｼｮﾝ-003:実データ(5)", 3},
               {"ｼﾐｭﾚｰｼｮﾝ-1000", 1000},
               {"実データ", 0},
               {"ｼﾐｭﾚｰｼｮﾝ-", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(DataSetTitle::parse(c.title).value_or(DataSetTitle{}).simulationNumber(), c.number)
        << c.title;
}

// Mode 0 selects real data; NenDo defaults to 30, the year keyNewDataSet uses in
// addSimulationRows.
CurrentSelection realData(std::int16_t year = 30, std::int16_t seq = 0) {
  CurrentSelection sel;
  sel.Mode = 0;
  sel.NenDo = year;
  sel.SeqNo = seq;
  return sel;
}

// Mode 1 with SymNo; simulation(1) is expected to load the rows titled ｼﾐｭﾚｰｼｮﾝ-001.
CurrentSelection simulation(int number, std::int16_t year = 30, std::int16_t seq = 0) {
  CurrentSelection sel = realData(year, seq);
  sel.Mode = 1;
  sel.SymNo = static_cast<std::int16_t>(number);
  return sel;
}

// Rows of the current period under a simulation title, as made by adding a
// simulation that has no copies of the earlier periods yet.
void addSimulationRows(Database& db, const std::string& title, double works) {
  // Every key gets the same title, so the inserted rows form one data set. bs is cut to one record
  // and taxVariants cleared before the Insert save.
  DataSet ds = emptyDataSet(HistoryWindow{1, 1, 1, 1}, {12, 12, 12, 12, 12, 12});
  keyNewDataSet(ds, 30);
  for (auto* key :
       {&ds.company.key, &ds.social.key, &ds.pl[0].key, &ds.bs[0].key, &ds.workTypes[0].works.key,
        &ds.workTypes[0].permits.key, &ds.workTypes[0].staff.key, &ds.summary.key})
    key->title = title;
  ds.company.key.データラベル = "増資案";
  ds.workTypes[0].works.amounts[0] = works;
  ds.bs.resize(1);
  ds.taxVariants.clear();
  // ASSERT_TRUE can be used here only because the helper returns void; on failure it returns from
  // the helper, not from the test.
  ASSERT_TRUE(saveDataSet(db, ds, SaveMode::Insert));
}

template <class R>
std::vector<R> rowsTitled(Database& db, const RecordSchema<R>& schema, const std::string& title) {
  std::vector<R> out;
  for (auto& r : readRecords(db, schema))
    if (r.key.title == title) out.push_back(r);
  return out;
}

// The one-year file is expected to load with window {3, 2, 2, 2} and three workTypes whose works
// are 1000, 2000 and 3000, at SeqNo 0, -1, -2 and 事業年度 30, 29, 28.
TEST(LoadDataSet, RealDataWithItsEarlierPeriods) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("山田建設");
  DataSet ds;
  ASSERT_TRUE(openDataSet(file, pf.password, realData(), ds));
  EXPECT_EQ(ds.key.title, "実データ");
  EXPECT_EQ(ds.company.会社名, "山田建設");
  EXPECT_EQ(ds.window, (HistoryWindow{3, 2, 2, 2}));
  ASSERT_EQ(ds.workTypes.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    // For k = 2 the expected value is 1000 * 3 = 3000.
    EXPECT_EQ(ds.workTypes[k].works.amounts[0], 1000.0 * static_cast<double>(k + 1)) << k;
    EXPECT_EQ(ds.workTypes[k].works.key.SeqNo, -static_cast<int>(k));
    EXPECT_EQ(ds.workTypes[k].works.key.事業年度, 30 - static_cast<int>(k));
    // Permits are kept for the current period only, staff for two periods.
    EXPECT_EQ(ds.workTypes[k].staff.一級[0], k < 2 ? static_cast<int>(k + 1) : 0) << k;
    EXPECT_EQ(ds.workTypes[k].permits.許可[0], k == 0 ? 1 : 0) << k;
  }
  // Index 0 is the current period and index 1 the previous one, at 20000.
  ASSERT_EQ(ds.pl.size(), 2u);
  EXPECT_EQ(ds.pl[1].完成工事高, 20000);
  EXPECT_EQ(ds.bs[1].現貯金, 20000);
  EXPECT_EQ(ds.bs[0].現貯金, 10000);
  ASSERT_EQ(ds.taxVariants.size(), 1u);
  EXPECT_FALSE(ds.isSimulation());
}

TEST(LoadDataSet, ASimulationWithoutOwnCopiesShowsTheRealEarlierPeriods) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("山田建設");
  {
    Database db = pf.open("山田建設");
    addSimulationRows(db, "ｼﾐｭﾚｰｼｮﾝ-001", 7777);
  }
  // The real rows are read before the simulation is saved, so the comparison after writeDataSet
  // shows they were not touched.
  Database before = pf.open("山田建設");
  const auto realWorks = rowsTitled(before, completedWorksSchema(), "実データ");
  const auto realPL = rowsTitled(before, plSchema(), "実データ");

  DataSet ds;
  ASSERT_TRUE(openDataSet(file, pf.password, simulation(1), ds));
  EXPECT_TRUE(ds.isSimulation());
  EXPECT_EQ(ds.key.データラベル, "増資案");
  // works[0] comes from the simulation's own row. works[1] is the real previous period, shown
  // under the derived title and the simulation's データラベル.
  EXPECT_EQ(ds.workTypes[0].works.amounts[0], 7777);
  EXPECT_EQ(ds.workTypes[1].works.amounts[0], 2000) << "the real data's previous period";
  EXPECT_EQ(ds.workTypes[1].works.key.title, "ｼﾐｭﾚｰｼｮﾝ-001:実データ(0)");
  EXPECT_EQ(ds.workTypes[1].works.key.データラベル, "増資案");
  EXPECT_EQ(ds.pl[1].key.title, "ｼﾐｭﾚｰｼｮﾝ-001:実データ(0)");
  EXPECT_EQ(ds.pl[1].完成工事高, 20000);
  ASSERT_EQ(ds.taxVariants.size(), 3u);
  EXPECT_EQ(ds.taxVariants[2].main.key.title, "ｼﾐｭﾚｰｼｮﾝ-001:連動OFF/手動");

  // Saving creates the simulation's own copies and leaves the real data alone.
  ds.workTypes[1].works.amounts[0] = 2500;
  // The Update save of a simulation writes the edited earlier periods as rows under the derived
  // title; two such works rows are expected afterwards.
  ASSERT_TRUE(writeDataSet(file, pf.password, ds, SaveMode::Update));
  Database after = pf.open("山田建設");
  EXPECT_EQ(rowsTitled(after, completedWorksSchema(), "実データ"), realWorks);
  EXPECT_EQ(rowsTitled(after, plSchema(), "実データ"), realPL);
  auto derived = rowsTitled(after, completedWorksSchema(), "ｼﾐｭﾚｰｼｮﾝ-001:実データ(0)");
  ASSERT_EQ(derived.size(), 2u);
  DataSet again;
  ASSERT_TRUE(openDataSet(file, pf.password, simulation(1), again));
  EXPECT_EQ(again.workTypes[1].works.amounts[0], 2500) << "its own copy now";
  DataSet real;
  ASSERT_TRUE(openDataSet(file, pf.password, realData(), real));
  EXPECT_EQ(real.workTypes[1].works.amounts[0], 2000);
}

// The file starts with no real history; three data sets are added, each holding only its current
// period. The earlier periods come back as zeroed records keyed with the derived title and their
// negative SeqNo.
TEST(LoadDataSet, MissingEarlierPeriodsGiveEmptyRecords) {
  ProgramFolder pf;
  auto file = pf.emptyDataFile("新設");
  {
    Database db = pf.open("新設");
    addSimulationRows(db, "実データ", 100);
    addSimulationRows(db, "ｼﾐｭﾚｰｼｮﾝ-001", 200);
    addSimulationRows(db, "ｼﾐｭﾚｰｼｮﾝ-002", 300);
  }
  DataSet ds;
  // Without three periods of history the window is empty of earlier years.
  CurrentSelection sel = simulation(2);
  auto db = pf.open("新設");
  DataSetCache cache;
  ASSERT_TRUE(validateAndCache(db, 0, HistoryWindow{3, 2, 2, 2}, cache));
  ASSERT_TRUE(loadDataSet(db, cache, sel, ds));
  EXPECT_EQ(ds.workTypes[0].works.amounts[0], 300);
  // A value-initialised std::array of 32 doubles is all zeros, so the whole row must be empty.
  EXPECT_EQ(ds.workTypes[1].works.amounts, (std::array<double, 32>{}));
  EXPECT_EQ(ds.workTypes[2].works.key.SeqNo, -2);
  EXPECT_EQ(ds.workTypes[2].works.key.title, "ｼﾐｭﾚｰｼｮﾝ-002:実データ(0)");
  EXPECT_EQ(ds.pl[1].完成工事高, 0);
  EXPECT_EQ(ds.bs[1].key.SeqNo, -1);
}

// A failed openDataSet or loadDataSet must leave the caller's DataSet as it was, which the marker
// company name shows.
TEST(LoadDataSet, ADataSetThatIsNotInTheFileIsNotLoaded) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("山田建設");
  {
    Database db = pf.open("山田建設");
    addSimulationRows(db, "ｼﾐｭﾚｰｼｮﾝ-001", 7777);
  }
  DataSet kept;
  kept.company.会社名 = "前の会社";
  // The year validates (its real data is complete); simulation 2 has no row.
  DataSet opened = kept;
  EXPECT_FALSE(openDataSet(file, pf.password, simulation(2), opened));
  EXPECT_EQ(opened.company.会社名, "前の会社") << "left alone";
  Database db = pf.open("山田建設");
  DataSetCache cache;
  ASSERT_TRUE(validateAndCache(db, 0, HistoryWindow{3, 2, 2, 2}, cache));
  DataSet ds = kept;
  // One cache serves several loads: simulation 9 has no rows and fails, while simulation 1 then
  // loads.
  EXPECT_FALSE(loadDataSet(db, cache, simulation(9), ds));
  EXPECT_EQ(ds.company.会社名, "前の会社");
  EXPECT_TRUE(loadDataSet(db, cache, simulation(1), ds));
  EXPECT_EQ(ds.workTypes[0].works.amounts[0], 7777);
}

// For each required table, deleting one period's rows makes validateAndCache fail with a message
// that names the table; for 申請許可 and 技術職員 all rows are deleted. Each case builds a new
// ProgramFolder, so deletions from earlier cases do not carry over.
TEST(ValidateDataSet, EachRequiredTableMustHaveItsRows) {
  struct Case {
    const char* table;
    std::int32_t seqToRemove;  // kAll: every row
  };
  // kAll marks the cases that delete every row. With it no SeqNo filter is added, and findRows
  // with an empty filter returns every row of the table.
  constexpr std::int32_t kAll = 99;
  for (const Case& c :
       {Case{"企業情報", 0}, Case{"社会性等", 0}, Case{"損益計算書", -1}, Case{"貸借対照表", -1},
        Case{"完工高", -2}, Case{"申請許可", kAll}, Case{"技術職員", kAll}}) {
    ProgramFolder pf;
    pf.dataFileWithOneYear("a");
    Database db = pf.open("a");
    std::vector<std::pair<std::string, Value>> which;
    if (c.seqToRemove != kAll) which.emplace_back("SeqNo", Value(std::int64_t{c.seqToRemove}));
    for (auto id : db.findRows(c.table, which)) ASSERT_TRUE(db.deleteRow(c.table, id));
    DataSetCache cache;
    const auto r = validateAndCache(db, 0, HistoryWindow{3, 2, 2, 2}, cache);
    ASSERT_FALSE(r) << c.table;
    EXPECT_EQ(r.failure().message, std::string(c.table) + " に必要な期の行がありません");
  }
}

// LockFlag 1 on the current pl row makes the save skip that row and count it in report.locked,
// while the bs change is still written.
TEST(SaveDataSet, LockedRowsAreLeftAsTheyAre) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("a");
  {
    Database db = pf.open("a");
    auto ids = db.findRows("損益計算書", {{"SeqNo", Value(std::int64_t{0})}});
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_TRUE(db.updateRow("損益計算書", ids[0], {{"LockFlag", Value(std::int64_t{1})}}));
  }
  DataSet ds;
  ASSERT_TRUE(openDataSet(file, pf.password, realData(), ds));
  ds.pl[0].完成工事高 = 99999;
  ds.bs[0].現貯金 = 55555;
  SaveReport report;
  ASSERT_TRUE(writeDataSet(file, pf.password, ds, SaveMode::Update, &report));
  EXPECT_EQ(report.locked, 1);
  DataSet again;
  ASSERT_TRUE(openDataSet(file, pf.password, realData(), again));
  EXPECT_EQ(again.pl[0].完成工事高, 10000) << "the locked row is unchanged";
  EXPECT_EQ(again.bs[0].現貯金, 55555) << "the rest is saved";
}

// Dropping samary makes the save fail after the earlier tables are written. Comparing every
// table's rows before and after shows the company, pl and works changes were rolled back too.
TEST(SaveDataSet, AFailureHalfWayLeavesTheFileAsBefore) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("a");
  DataSet ds;
  ASSERT_TRUE(openDataSet(file, pf.password, realData(), ds));
  auto snapshot = [&] {
    Database db = pf.open("a");
    std::vector<std::vector<Row>> all;
    // The snapshot reopens the file each time, so it reads what is stored, not any in-memory
    // state.
    for (const auto& t : db.tables()) all.push_back(db.openTable(t).rows());
    return all;
  };
  {
    // The summary is written after the statements: without its table the
    // save fails half-way.
    Database db = pf.open("a");
    ASSERT_TRUE(db.dropTable("samary"));
  }
  const auto before = snapshot();
  ds.company.会社名 = "変更後";
  ds.pl[0].完成工事高 = 1;
  ds.workTypes[2].works.amounts[0] = 1;
  EXPECT_FALSE(writeDataSet(file, pf.password, ds, SaveMode::Update));
  EXPECT_EQ(snapshot(), before);
}

// Values are written straight into the file, then the DataSet changes them together with 会社名. Only
// 会社名 is saved; 取得年度A, 自己資本額区分, 市区町村ｺｰﾄﾞ and bs 評価差額金 keep their stored values.
TEST(SaveDataSet, ColumnsASaveMustNotWriteKeepTheirStoredValues) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("a");
  {
    Database db = pf.open("a");
    auto company = db.findRows("企業情報", {{"SeqNo", Value(std::int64_t{0})}});
    ASSERT_TRUE(db.updateRow("企業情報", company[0],
                             {{"市区町村ｺｰﾄﾞ", Value(std::string("13101"))},
                              {"自己資本額区分", Value(std::string("2"))}}));
    auto bs = db.findRows("貸借対照表", {{"SeqNo", Value(std::int64_t{0})}});
    ASSERT_TRUE(db.updateRow("貸借対照表", bs[0], {{"評価差額金", Value(123.5)}}));
  }
  DataSet ds;
  ASSERT_TRUE(openDataSet(file, pf.password, realData(), ds));
  EXPECT_EQ(ds.company.取得年度A, "平成10年") << "read";
  EXPECT_EQ(ds.company.自己資本額区分, "2");
  EXPECT_EQ(ds.company.市区町村ｺｰﾄﾞ, "13101");
  ds.company.取得年度A = "changed";
  ds.company.市区町村ｺｰﾄﾞ = "changed";
  ds.company.自己資本額区分 = "changed";
  ds.company.会社名 = "新社名";
  ASSERT_TRUE(writeDataSet(file, pf.password, ds, SaveMode::Update));
  Database db = pf.open("a");
  auto id = db.findRows("企業情報", {{"SeqNo", Value(std::int64_t{0})}})[0];
  EXPECT_EQ(asText(db.fieldOf("企業情報", id, "会社名")), "新社名");
  EXPECT_EQ(asText(db.fieldOf("企業情報", id, "取得年度A")), "平成10年");
  EXPECT_EQ(asText(db.fieldOf("企業情報", id, "自己資本額区分")), "2");
  EXPECT_EQ(asText(db.fieldOf("企業情報", id, "市区町村ｺｰﾄﾞ")), "13101");
  auto bs = db.findRows("貸借対照表", {{"SeqNo", Value(std::int64_t{0})}})[0];
  EXPECT_EQ(asDouble(db.fieldOf("貸借対照表", bs, "評価差額金")), 123.5);
}

// In Update mode writeRow inserts when no row with the key exists and updates once one does. In
// Delete mode it reports Updated when a row was removed and NotFound when none was left.
TEST(RowOperations, UpdateInsertsWhenMissingAndDeleteReportsNotFound) {
  ProgramFolder pf;
  pf.emptyDataFile("a");
  Database db = pf.open("a");
  SocialRecord r;
  r.key.title = "実データ";
  r.key.SeqNo = 4;
  r.雇用保険加入の有無 = "有";
  EXPECT_EQ(*writeRow(db, socialSchema(), r, SaveMode::Update), RowResult::Inserted);
  r.雇用保険加入の有無 = "無";
  EXPECT_EQ(*writeRow(db, socialSchema(), r, SaveMode::Update), RowResult::Updated);
  auto rows = readRecords(db, socialSchema());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].雇用保険加入の有無, "無");
  EXPECT_EQ(*writeRow(db, socialSchema(), r, SaveMode::Delete), RowResult::Updated);
  EXPECT_EQ(*writeRow(db, socialSchema(), r, SaveMode::Delete), RowResult::NotFound);
}

}  // namespace
