#include "finance/linkage.h"

#include <gtest/gtest.h>

namespace {

using namespace qn::finance;

TEST(TaxTabLinkage, ASimulationIdenticalToItsRealDataKeepsTheRealTax) {
  RealReference real{3000, 1800, 500, 2500, 2600};
  LinkageMemory m;
  m.J_tax = 120;
  m.J_unpaid = 40;
  m.Base_other_assets = 900;
  auto r = linkTaxTab(real.T_real_auto, real, m, 900, 1840);
  EXPECT_EQ(r.plTax, 3000 + 120);
  EXPECT_EQ(r.unpaid, 1800 + 40);
  EXPECT_EQ(r.otherAssets, 900);
  EXPECT_EQ(r.message, "税額計算連動(未払法人税)　= 1,800");
}

TEST(TaxTabLinkage, TheEstimatesDifferenceMovesTheTax) {
  RealReference real{3000, 2000, 0, 2500, 0};
  LinkageMemory m;
  auto r = linkTaxTab(1000, real, m, 0, 2000);
  EXPECT_EQ(r.plTax, 1500);
  EXPECT_EQ(r.unpaid, 500);
}

TEST(TaxTabLinkage, ANegativeTaxBecomesAShortfallAndThenARefund) {
  // P = 100 + (400 - 700) + 0 = -200: no P/L tax; 200 goes to the unpaid
  // figure: X = 100 + (0 - 700) + 200 = -400, a refund.
  RealReference real{400, 0, 0, 700, 0};
  LinkageMemory m;
  m.Base_other_assets = 1000;
  auto r = linkTaxTab(100, real, m, 1000, 0);
  EXPECT_EQ(r.plTax, 0);
  EXPECT_EQ(r.unpaid, 0);
  EXPECT_EQ(r.otherAssets, 1400);
  EXPECT_EQ(r.message, "税額計算連動(未払法人税)　= -400");

  // The same shortfall with enough unpaid tax stays a liability, and an
  // その他流動資産 moved away from the base shows in it.
  real.U_real = 1000;
  auto r2 = linkTaxTab(100, real, m, 1100, 700);
  EXPECT_EQ(r2.plTax, 0);
  EXPECT_EQ(r2.unpaid, 600 + 100);
  EXPECT_EQ(r2.otherAssets, 1100);
}

// A slip that turns the tax into a refund, then its reversal: the refund
// the first run booked in その他流動資産 comes out again, and the B/S is as
// it was before the slip.
TEST(TaxTabLinkage, ARefundIsTakenBackWhenTheTaxIsPayableAgain) {
  RealReference real{3000, 1800, 0, 2500, 0};
  LinkageMemory m;
  m.Base_other_assets = 1000;
  const auto before = linkTaxTab(2500, real, m, 1000, 1800);
  EXPECT_EQ(before.unpaid, 1800);
  EXPECT_EQ(before.otherAssets, 1000);

  const auto refund = linkTaxTab(0, real, m, before.otherAssets, before.unpaid);
  EXPECT_EQ(refund.unpaid, 0);
  EXPECT_EQ(refund.otherAssets, 1700);

  const auto reversed = linkTaxTab(2500, real, m, refund.otherAssets, refund.unpaid);
  EXPECT_EQ(reversed.unpaid, before.unpaid);
  EXPECT_EQ(reversed.otherAssets, before.otherAssets);
  // Run again on its own result, the linkage changes nothing.
  const auto again = linkTaxTab(2500, real, m, reversed.otherAssets, reversed.unpaid);
  EXPECT_EQ(again.unpaid, reversed.unpaid);
  EXPECT_EQ(again.otherAssets, reversed.otherAssets);
}

TEST(JournalLinkage, MovesThePLTaxAndOtherLiabilitiesWithoutClamping) {
  RealReference real{3000, 0, 700, 0, 2800};
  LinkageMemory m;
  m.J_tax = 50;
  m.J_other = 30;
  auto r = linkJournalForm(-500, real, m, 10, 5);
  EXPECT_EQ(r.plTax, -500 + (3000 + 50 + 10 - 2800));
  EXPECT_EQ(r.otherLiabilities, -500 + (700 - 2800) + 30 + 5);
}

TEST(NavigatorLinkage, ItsOffsetsAgreeWithTheTaxTab) {
  struct Case {
    double T;
    RealReference real;
    double J_tax, J_unpaid, otherAssets, base, unpaid;
  } cases[] = {{1000, {3000, 2000, 0, 2500, 0}, 0, 0, 0, 0, 500},
               {2600, {3000, 1800, 0, 2500, 0}, 120, 40, 950, 900, 1800},
               {100, {400, 1000, 0, 700, 0}, 0, 0, 1100, 1000, 700},
               {100, {400, 0, 0, 700, 0}, 0, 0, 1000, 1000, 0},
               {2600, {3000, 1800, 0, 2500, 0}, 0, 0, 1400, 1000, 0}};
  for (const auto& c : cases) {
    LinkageMemory m;
    m.J_tax = c.J_tax;
    m.J_unpaid = c.J_unpaid;
    m.Base_other_assets = c.base;
    auto tab = linkTaxTab(c.T, c.real, m, c.otherAssets, c.unpaid);
    auto nav = linkNavigator(c.T, navigatorOffsets(c.real, m), c.otherAssets, c.base, c.unpaid);
    EXPECT_EQ(nav.plTax, tab.plTax) << c.T;
    EXPECT_EQ(nav.unpaid, tab.unpaid) << c.T;
    EXPECT_EQ(nav.otherAssets, tab.otherAssets) << c.T;
  }
}

TEST(LinkageMemory, OpensFromAndStoresIntoTheBasePeriodRecords) {
  qn::store::PLRecord pl;
  qn::store::BSRecord bs;
  pl.仕訳税 = 10;
  bs.仕訳_その他流動負債 = 20;
  bs.仕訳_未払法人税 = 30;
  bs.連動_未払法人税 = 40;
  bs.債務免除益 = 60;
  bs.その他流動資産 = 70;
  bs.その他流動負債 = 100;
  LinkageMemory m = openLinkageMemory(pl, bs);
  EXPECT_EQ(m.Base_other_assets, 70) << "その他流動資産 when nothing was stored";
  // A simulation of real data without その他流動資産 was created with a base
  // of 0: a refund standing in その他流動資産 is no part of it.
  qn::store::BSRecord refunded = bs;
  EXPECT_EQ(openLinkageMemory(pl, refunded, 0.0).Base_other_assets, 0);
  EXPECT_EQ(openLinkageMemory(pl, refunded, 50.0).Base_other_assets, 70);
  EXPECT_EQ(bs.その他流動負債, 120);
  EXPECT_EQ(m.J_waiver, 60);
  m.Base_other_assets = 75;
  qn::store::PLRecord pl2;
  qn::store::BSRecord bs2;
  storeLinkageMemory(m, pl2, bs2);
  EXPECT_EQ(pl2.仕訳税, 10);
  EXPECT_EQ(bs2.仕訳_その他流動負債, 20);
  EXPECT_EQ(bs2.仕訳_未払法人税, 30);
  EXPECT_EQ(bs2.連動_未払法人税, 40);
  EXPECT_EQ(bs2.連動_流動資産, 75);
  EXPECT_EQ(bs2.債務免除益, 60);
}

}  // namespace
