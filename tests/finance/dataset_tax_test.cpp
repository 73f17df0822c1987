/*
 * Exercises the dataset tax functions: the base profit read from the P/L, tax records per TaxMode,
 * the linkage that moves a simulation's entered tax by the change in the estimate, and year-end
 * measures lowering the manual variant's base profit. company builds a one-period dataset whose
 * profit before tax is sales minus 40,000. simulationOf turns a copy into a simulation with three
 * variants of its real tax.
 */
#include "finance/dataset_tax.h"

#include <gtest/gtest.h>

#include "store/new_dataset.h"

namespace {

using namespace qn::finance;
using qn::store::DataSet;

// A small company: 10,000 profit before tax, 10,000 capital, 12 months.
DataSet company(double sales) {
  // With sales of 50,000 the base profit is 50,000 − 40,000 = 10,000. The entered tax of 3,000 is
  // not subtracted from it.
  DataSet ds = qn::store::emptyDataSet(qn::HistoryWindow{}, {12, 12, 12, 12, 12, 12});
  qn::store::keyNewDataSet(ds, 20);
  ds.company.法人または個人の区分 = "法人";
  ds.company.決算月数 = 12;
  ds.company.期初年 = 15;
  ds.company.期初月 = 4;
  ds.pl[0].完成工事高 = sales;
  ds.pl[0].材料費 = 40000;
  ds.pl[0].法人税住民税及び事業税 = 3000;
  ds.bs[0].資本金 = 10000;
  ds.bs[0].未払法人税等 = 2000;
  ds.bs[0].その他流動資産 = 500;
  return ds;
}

DataSet simulationOf(DataSet ds) {
  ds.key.title = ds.company.key.title = "ｼﾐｭﾚｰｼｮﾝ-001";
  // Every variant starts as a copy of the real tax record.
  ds.taxVariants.assign(3, ds.realTax);
  return ds;
}

TEST(DataSetTax, TheBaseProfitComesFromTheStatement) {
  DataSet ds = company(50000);
  EXPECT_EQ(baseProfitOf(ds), 10000);
  TaxRecord r = computeDataSetTax(ds, TaxMode::RealData);
  EXPECT_EQ(r.stored.main.税引前当期利益, 10000);
  EXPECT_GT(r.stored.main.最終合計税額, 0);
  EXPECT_EQ(r.課税所得, 10000);
}

TEST(DataSetTax, ASimulationLikeItsRealDataKeepsTheEnteredTax) {
  DataSet real = company(50000);
  // Identical figures give identical estimates, so the linkage leaves the entered tax, unpaid tax
  // and other assets as they were.
  SimulationTax s = computeLinkedSimulationTax(simulationOf(real), real, TaxMode::Automatic);
  EXPECT_EQ(s.linkage.plTax, 3000);
  EXPECT_EQ(s.linkage.unpaid, 2000);
  EXPECT_EQ(s.linkage.otherAssets, 500);
}

TEST(DataSetTax, AChangedSimulationMovesTheTaxByTheDifferenceOfTheEstimates) {
  DataSet real = company(50000);
  DataSet sim = simulationOf(company(60000));
  const double estimateReal = computeDataSetTax(real, TaxMode::Automatic).stored.main.最終合計税額;
  const double estimateSim = computeDataSetTax(sim, TaxMode::Automatic).stored.main.最終合計税額;
  ASSERT_GT(estimateSim, estimateReal);
  SimulationTax s = computeLinkedSimulationTax(sim, real, TaxMode::Automatic);
  // Sales of 60,000 raise the profit to 20,000. The estimate's increase is added to both the P/L
  // tax and the unpaid tax.
  EXPECT_EQ(s.linkage.plTax, 3000 + (estimateSim - estimateReal));
  EXPECT_EQ(s.linkage.unpaid, 2000 + (estimateSim - estimateReal));
  // Without the linkage the P/L and B/S are left alone.
  SimulationTax off = computeLinkedSimulationTax(sim, real, TaxMode::Manual);
  EXPECT_EQ(off.linkage.plTax, 0);
  EXPECT_TRUE(off.linkage.message.empty());
}

TEST(DataSetTax, YearEndMeasuresLowerTheManualVariantsBaseProfit) {
  DataSet sim = simulationOf(company(50000));
  // Only the monthly slots count toward the measures, so 10,000 − 1,500 = 8,500 in LinkedManual
  // mode, while Automatic mode ignores the measures.
  sim.taxTips[0].amounts[0] = 1500;
  sim.taxTips[0].amounts[11] = 1500;  // the total slot is not counted again
  EXPECT_EQ(yearEndMeasuresOf(sim.taxTips[0]), 1500);
  TaxRecord manual = computeDataSetTax(sim, TaxMode::LinkedManual);
  EXPECT_EQ(manual.stored.main.税引前当期利益, 8500);
  TaxRecord automatic = computeDataSetTax(sim, TaxMode::Automatic);
  EXPECT_EQ(automatic.stored.main.税引前当期利益, 10000);
}

}  // namespace
