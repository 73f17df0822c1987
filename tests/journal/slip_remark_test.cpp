/*
 * Checks the round trip between storedRemark, which appends a line's set debit and credit figures
 * to its remark as bracketed tags, and readStoredRemark, which cuts well-formed tags back out into
 * the line's fields and keeps all other text as the remark.
 */
#include "journal/slip_remark.h"

#include <gtest/gtest.h>

namespace {

using qn::journal::readStoredRemark;
using qn::journal::SlipLine;
using qn::journal::storedRemark;

TEST(SlipRemark, BreakdownsTravelInTheStoredRemarkAndComeBack) {
  SlipLine l;
  l.remark = "見積り [参考]";
  l.debit.breakdown = 300.5;
  std::array<double, qn::store::kWorkTypeCount> works{};
  works[0] = 1500;
  works[31] = -200;
  l.credit.works = works;
  const std::string stored = storedRemark(l);
  // Debit tags come before credit ones; the unset debit works and the zero credit breakdown add no
  // tag.
  EXPECT_EQ(stored, "見積り [参考][借内訳=300.5][貸工種=0:1500,31:-200]");

  SlipLine back;
  readStoredRemark(stored, back);
  EXPECT_EQ(back.remark, "見積り [参考]");
  EXPECT_EQ(back.debit.breakdown, 300.5);
  EXPECT_FALSE(back.debit.works);
  ASSERT_TRUE(back.credit.works);
  EXPECT_EQ(*back.credit.works, works);
  EXPECT_EQ(back.credit.breakdown, 0);
}

// A tag with a non-numeric amount, an index of 32 or a fractional index stays in the remark; a
// valid tag between text is removed and the text on either side is joined.
TEST(SlipRemark, TextThatIsNoBreakdownStaysTheRemark) {
  const struct {
    const char* stored;
    const char* remark;
    double debitBreakdown;
  } cases[] = {
      {"", "", 0},
      {"ただの備考", "ただの備考", 0},
      {"[借内訳=三百]", "[借内訳=三百]", 0},
      {"[貸工種=32:100]", "[貸工種=32:100]", 0},
      {"[借工種=1.5:100]", "[借工種=1.5:100]", 0},
      {"前[借内訳=-40]後", "前後", -40},
  };
  for (const auto& c : cases) {
    SlipLine l;
    readStoredRemark(c.stored, l);
    EXPECT_EQ(l.remark, c.remark) << c.stored;
    EXPECT_EQ(l.debit.breakdown, c.debitBreakdown) << c.stored;
    EXPECT_FALSE(l.credit.works) << c.stored;
  }
}

}  // namespace
