/*
 * Tests carryOverYear, which writes a new real-data year into the file from the current year's
 * real data or from one of its simulations, and applyCarryOverRule, which previews a single
 * carry-over rule on one value. The carry-over tests adjust the source through openDataSet and
 * writeDataSet, run the carry-over, then open the new year to check the moved dates, the shifted
 * figures and periods, and that the source rows and row keys are left untouched. A parameterised
 * test checks that tax item rows of a carried-over year survive a save and reload whether or not
 * the carry-over stored them.
 */
#include "store/carry_over.h"

#include <gtest/gtest.h>

#include "store/dataset_rows.h"
#include "store/tax_labels.h"
#include "support/program_folder.h"

namespace {

using namespace qn::store;
using qn::CurrentSelection;
using qn::testing::ProgramFolder;

// Builds a selection: Mode is 1 with SymNo set for a simulation and 0 for real data.
CurrentSelection year(std::int16_t nendo, std::int16_t seq, int sim = 0) {
  CurrentSelection sel;
  sel.Mode = sim ? 1 : 0;
  sel.SymNo = static_cast<std::int16_t>(sim);
  sel.NenDo = nendo;
  sel.SeqNo = seq;
  return sel;
}

// Every row of the file, table by table, for "nothing else changed" checks.
std::vector<std::vector<Row>> rowsWithSeqUpTo(ProgramFolder& pf, const std::string& name,
                                              std::int32_t maxSeq) {
  Database db = pf.open(name);
  std::vector<std::vector<Row>> out;
  for (const TableDef* def : allTables()) {
    if (def->kind != TableKind::DataSet) continue;
    Recordset rs = db.openTable(def->name);
    std::vector<Row> rows;
    int seqCol = rs.fieldIndex("SeqNo");
    for (const Row& r : rs.rows())
      if (seqCol >= 0 && asInteger(r[static_cast<std::size_t>(seqCol)]) <= maxSeq) rows.push_back(r);
    out.push_back(rows);
  }
  return out;
}

TEST(CarryOver, AnAprilYearMovesOnAndCarriesItsBalances) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("山田建設");
  {
    DataSet ds;
    ASSERT_TRUE(openDataSet(file, pf.password, year(30, 0), ds));
    // Values the carry-over must move, reset or recompute, checked below against the new year.
    ds.company.営業年度 = 25;
    ds.company.基準決算の自己資本額 = 50000;
    ds.company.前期決算の自己資本額 = 40000;
    ds.company.建設業に従事する職員の数A = 12;
    ds.company.技術職員数 = 8;
    ds.company.審査基準年 = 19;
    ds.company.決算月数 = 12;
    ds.company.更新月 = 1;  // the first day of the period
    ds.company.更新日 = 31;  // its last day
    ASSERT_TRUE(writeDataSet(file, pf.password, ds, SaveMode::Update));
  }
  // A snapshot of the source year's rows (SeqNo 0) to compare after the carry-over.
  const auto before = rowsWithSeqUpTo(pf, "山田建設", 0);

  // The last argument chooses the source: 0 is the real data, and later tests pass 1 for
  // simulation 001.
  auto r = carryOverYear(file, pf.password, 0);
  ASSERT_TRUE(r) << r.failure().message;
  // The new year gets period 31 and SeqNo 1, one past the source's 30 and 0.
  EXPECT_EQ(r->selection.NenDo, 31);
  EXPECT_EQ(r->selection.SeqNo, 1);
  EXPECT_EQ(r->selection.Mode, 0);
  EXPECT_EQ(rowsWithSeqUpTo(pf, "山田建設", 0), before) << "the source rows stay unchanged";

  DataSet n;
  ASSERT_TRUE(openDataSet(file, pf.password, year(31, 1), n));
  const CompanyRecord& c = n.company;
  EXPECT_EQ(c.key.title, "実データ");
  EXPECT_EQ(c.key.データコメント, "0");
  EXPECT_EQ(c.期初年, 19);
  EXPECT_EQ(c.期初月, 4);
  EXPECT_EQ(c.期末年, 20);
  EXPECT_EQ(c.期末月, 3);
  // 営業年度 goes from 25 to 26, the base equity of 50000 becomes the previous period's, and the base
  // is reset to 0.
  EXPECT_EQ(c.営業年度, 26);
  EXPECT_EQ(c.前期決算の自己資本額, 50000);
  EXPECT_EQ(c.基準決算の自己資本額, 0);
  // Staff count A moves into B and A starts again from 0.
  EXPECT_EQ(c.建設業に従事する職員の数B, 12);
  EXPECT_EQ(c.建設業に従事する職員の数A, 0);
  EXPECT_EQ(c.技術職員数, 0);
  EXPECT_EQ(c.審査基準年, 0);
  EXPECT_EQ(c.決算月数, 12) << "from the carried dates, 平成19年4月1日 to 平成20年3月31日";

  EXPECT_EQ(n.pl[0].完成工事高, 0) << "the new year's P/L starts empty";
  // The source's current P/L becomes the new year's previous period.
  EXPECT_EQ(n.pl[1].完成工事高, 10000) << "the previous period is the source's current P/L";
  EXPECT_EQ(n.bs[0].現貯金, 10000);
  EXPECT_EQ(n.bs[1].現貯金, 10000);
  EXPECT_EQ(n.workTypes[0].works.amounts[0], 1000) << "starting values";
  EXPECT_EQ(n.workTypes[0].works.key.LockFlag, 12);
  EXPECT_EQ(n.workTypes[1].works.amounts[0], 1000);
  EXPECT_EQ(n.workTypes[2].works.amounts[0], 2000);
  EXPECT_EQ(n.workTypes[0].staff.一級[0], 1);

  // No key has a second row.
  Database db = pf.open("山田建設");
  // Looks up each SeqNo from -2 to 1 under 実データ and allows at most one row per key.
  for (const char* t : {"企業情報", "損益計算書", "貸借対照表", "完工高", "社会性等"})
    for (std::int64_t seq : {-2, -1, 0, 1})
      EXPECT_LE(db.findRows(t, {{"SeqNo", Value(seq)}, {"ﾀｲﾄﾙ", Value(std::string("実データ"))}})
                    .size(),
                1u)
          << t << " " << seq;

  // And the year after that.
  auto r2 = carryOverYear(file, pf.password, 0);
  ASSERT_TRUE(r2) << r2.failure().message;
  DataSet third;
  ASSERT_TRUE(openDataSet(file, pf.password, year(32, 2), third));
  EXPECT_EQ(third.window.completedWorksPeriods, 3);
  // The older work-type records shift back by one period: year 31's workTypes[1] of 1000 becomes
  // year 32's workTypes[2].
  EXPECT_EQ(third.workTypes[2].works.amounts[0], 1000);
}

// Rows typed into every item list of a carried-over year's tax record
// survive a save and a reload, under the record's key; so they do in a year
// carried over by an earlier version, which wrote the main row alone.
class CarriedOverTax : public ::testing::TestWithParam<bool> {};

TEST_P(CarriedOverTax, ItemRowsTypedIntoTheNewYearAreSaved) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("a");
  ASSERT_TRUE(carryOverYear(file, pf.password, 0));
  // With the parameter true, every tax item row of the new year (SeqNo 1) is deleted, leaving only
  // the main row.
  if (GetParam()) {
    Database db = pf.open("a");
    for (auto table : kTaxItemTables) {
      Recordset rs = db.openTable(table);
      // After a removal the loop does not call moveNext; it advances the cursor only past the rows
      // it keeps.
      for (rs.moveFirst(); !rs.eof();)
        if (rs.number("SeqNo") == 1) ASSERT_TRUE(rs.remove());
        else rs.moveNext();
      EXPECT_TRUE(db.findRows(table, {{"SeqNo", Value(std::int64_t{1})}}).empty());
    }
  }
  DataSet n;
  ASSERT_TRUE(openDataSet(file, pf.password, year(31, 1), n));
  ASSERT_EQ(n.taxVariants.size(), 1u);
  for (std::size_t list = 0; list < kTaxItemTables.size(); ++list) {
    TaxItemsRecord& items = n.taxVariants[0].items[list];
    EXPECT_EQ(items.key.SeqNo, 1) << kTaxItemTables[list];
    // Row 1 of list N gets the label 行N and the amount 100*(N+1); list 0, for example, gets 100.
    items.labels[1] = "行" + std::to_string(list);
    items.amounts[1] = 100.0 * static_cast<double>(list + 1);
  }
  ASSERT_TRUE(writeDataSet(file, pf.password, n, SaveMode::Update));
  DataSet again;
  ASSERT_TRUE(openDataSet(file, pf.password, year(31, 1), again));
  for (std::size_t list = 0; list < kTaxItemTables.size(); ++list) {
    const TaxItemsRecord& items = again.taxVariants[0].items[list];
    EXPECT_EQ(items.labels[1], "行" + std::to_string(list)) << kTaxItemTables[list];
    EXPECT_EQ(items.amounts[1], 100.0 * static_cast<double>(list + 1)) << kTaxItemTables[list];
  }
  // Both credit lists name their fixed first row.
  EXPECT_EQ(again.taxVariants[0].items[kCorporateCreditList].labels[0], kMachineCreditLabel);
  EXPECT_EQ(again.taxVariants[0].items[kInhabitantCreditList].labels[0], kMachineCreditLabel);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutStoredItemRows, CarriedOverTax, ::testing::Bool());

TEST(CarryOver, AJanuaryYearEndsInDecemberOfTheNewStartYear) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("a");
  DataSet ds;
  ASSERT_TRUE(openDataSet(file, pf.password, year(30, 0), ds));
  // A calendar-year period, January to December of 2002.
  ds.company.期初年 = 2002;
  ds.company.期初月 = 1;
  ds.company.期末年 = 2002;
  ds.company.期末月 = 12;
  ASSERT_TRUE(writeDataSet(file, pf.password, ds, SaveMode::Update));
  auto r = carryOverYear(file, pf.password, 0);
  ASSERT_TRUE(r) << r.failure().message;
  // Both years move on by one and the end month stays December.
  EXPECT_EQ(r->newYear.company.期初年, 2003);
  EXPECT_EQ(r->newYear.company.期末年, 2003);
  EXPECT_EQ(r->newYear.company.期末月, 12);
}

TEST(CarryOver, FromASimulationTheNewYearIsRealDataWithTheSimulationsFigures) {
  ProgramFolder pf;
  auto file = pf.dataFileWithOneYear("a");
  {
    DataSet sim;
    ASSERT_TRUE(openDataSet(file, pf.password, year(30, 0), sim));
    // The simulation: a copy of the real data under its own title.
    auto retitle = [](DataSetKey& k) {
      k.title = "ｼﾐｭﾚｰｼｮﾝ-001";
      k.データラベル = "増資案";
    };
    retitle(sim.company.key);
    retitle(sim.social.key);
    retitle(sim.pl[0].key);
    retitle(sim.bs[0].key);
    retitle(sim.workTypes[0].works.key);
    retitle(sim.workTypes[0].permits.key);
    retitle(sim.workTypes[0].staff.key);
    sim.pl.resize(1);
    sim.bs.resize(1);
    sim.workTypes.resize(1);
    sim.taxVariants.clear();
    sim.summary.key.title = "ｼﾐｭﾚｰｼｮﾝ-001";
    // Distinct figures that the new real year has to carry from the simulation.
    sim.bs[0].現貯金 = 77777;
    sim.workTypes[0].works.amounts[0] = 4444;
    ASSERT_TRUE(writeDataSet(file, pf.password, sim, SaveMode::Insert));
  }
  auto r = carryOverYear(file, pf.password, 1);
  ASSERT_TRUE(r) << r.failure().message;
  DataSet n;
  ASSERT_TRUE(openDataSet(file, pf.password, year(31, 1), n));
  EXPECT_FALSE(n.isSimulation());
  // The comment records the source simulation's number, 1.
  EXPECT_EQ(n.company.key.データコメント, "1");
  EXPECT_EQ(n.company.key.データラベル, "") << "the real data's label, not the simulation's";
  EXPECT_EQ(n.bs[0].現貯金, 77777);
  EXPECT_EQ(n.workTypes[0].works.amounts[0], 4444);

  // A simulation that does not exist is refused and writes nothing.
  const auto before = rowsWithSeqUpTo(pf, "a", 9);
  auto missing = carryOverYear(file, pf.password, 7);
  EXPECT_FALSE(missing);
  EXPECT_EQ(rowsWithSeqUpTo(pf, "a", 9), before);
}

TEST(CarryOver, AFileThatCannotBeOpenedIsReported) {
  ProgramFolder pf;
  // No file has been created under this name.
  auto r = carryOverYear(pf.ctx.dataFilePath("none"), pf.password, 0);
  ASSERT_FALSE(r);
  EXPECT_FALSE(r.failure().message.empty());
}

TEST(CarryOverRule, PreviewsTheRuleOnAValue) {
  struct Case {
    const char* value;
    const char* op;
    const char* constant;
    const char* expected;
  } cases[] = {
      {"1,000", "＋", "500", "1,500"},  {"1000", "0", "1", "1,001"},
      {"7", "－", "10", "-3"},          {"12", "1", "2", "10"},
      {"1,500", "×", "2", "3,000"},     {"2.5", "2", "3", "8"},
      {"abc", "＋", "1", ""},           {"abc", "CP", "", "abc"},
      {"123", "CPO", "", "123"},        {"123", "DEL", "", ""},
      {"(1,2,3)", "＋", "1", "(002,003,004)"},
      {"(5,x)", "×", "2", "(010,)"},    {"(15,abc)", "3", "", "(015,abc)"},
      {"(1,2)", "5", "", "(,)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(applyCarryOverRule(c.value, c.op, c.constant), c.expected)
        << c.value << " " << c.op << " " << c.constant;
}

}  // namespace
