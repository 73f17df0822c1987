/*
 * Tests the two P/L grids over StatementsFixture's data set. They check the row captions and
 * period headings, and that the totals are worked out again after every typed amount. The base
 * period's result flows into the B/S of the same period. Computed rows, completed-works linkage,
 * approved slips and the linked tax lock cells. Amounts are parsed within a fixed range, and an
 * edit never touches other periods. PlTab builds the grids only when first used, so a test can
 * change the context or application flags before that.
 */
#include "session/workspace_pl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/workspace_pl_bs_fixture.h"

namespace qn::session {
namespace {

using testing::cellOf;
using testing::gridOf;
using testing::StatementsFixture;

// Row 0 holds the period headings, so captions are read from row 1 down, in column 0.
std::vector<std::string> captions(const GridSheet& g) {
  std::vector<std::string> out;
  for (int r = 1; r < g.rowCount(); ++r) out.push_back(g.cell(r, 0).text);
  return out;
}

struct PlTab : StatementsFixture {
  using StatementsFixture::StatementsFixture;
  // Typed into whichever of the two grids has the row.
  bool type(std::string_view label, int period, const std::string& text) {
    return testing::type(gridOf({&pl().SpreadPL(), &pl().SpreadPL2()}, label), label, period, text,
                         dialogs);
  }
  CellView shown(std::string_view label, int period) {
    return cellOf(gridOf({&pl().SpreadPL(), &pl().SpreadPL2()}, label), label, period);
  }
  // Built on first use, so testCode set after the PlTab is made, as on the extended tab below,
  // still takes effect.
  PlGrids& pl() {
    if (!grids) grids.emplace(ctx);
    return *grids;
  }
  std::optional<PlGrids> grids;
};

TEST(PlGrids, RowsAndPeriodHeadsAreThoseOfTheSheet) {
  PlTab t;
  EXPECT_EQ(
      captions(t.pl().SpreadPL()),
      (std::vector<std::string>{
          "完成工事高",       "兼業売上高",         "売上高計",         "材料費",
          "労務費",           "（うち労務外注費）", "外注費",           "経費",
          "兼業売上原価",     "売上原価計",         "売上総利益",       "販売費及び一般管理費",
          "営業利益",         "受取利息配当金",     "その他営業外収益", "支払利息割引料",
          "その他営業外費用", "経常利益",           "特別利益",         "特別損失",
          "税引前当期利益"}));
  const std::vector<std::string> right = {"法人税､住民税及び事業税",
                                          "法人税等調整額",
                                          "当期利益",
                                          "前期繰越利益",
                                          "調整額",
                                          "当期未処分利益",
                                          "配当金",
                                          "役員賞与",
                                          "利益準備金積立額",
                                          "任意積立金積立額",
                                          "積立金取崩額",
                                          "次期繰越利益",
                                          "＊＊＊注記＊＊＊",
                                          "兼業商品仕入高",
                                          "兼業材料費",
                                          "兼業外注加工費",
                                          "当期減価償却実施額",
                                          "受取手形割引高",
                                          "引当金増減額"};
  // The plain sheet adds only 交際費 after the shared rows; with testCode on, six rows follow
  // instead, 交際費 among them.
  auto plain = right;
  plain.push_back("交際費");
  EXPECT_EQ(captions(t.pl().SpreadPL2()), plain);

  PlTab extended;
  extended.app.testCode = true;
  auto withNotes = right;
  for (const char* s : {"役員報酬", "交際費", "社長借入金等", "特別償却準備金積立額",
                        "特別償却準備金取崩額", "特別償却準備金"})
    withNotes.push_back(s);
  EXPECT_EQ(captions(extended.pl().SpreadPL2()), withNotes);

  // Three periods, the oldest on the left, the base period on the right.
  const GridSheet& g = t.pl().SpreadPL();
  // One caption column plus the fixture's default of three P/L periods.
  ASSERT_EQ(g.columnCount(), 4);
  EXPECT_EQ(g.cell(0, 1).text, "基準決算の\n前々期");
  EXPECT_EQ(g.cell(0, 2).text, "基準決算の\n前期");
  EXPECT_EQ(g.cell(0, 3).text, "基準決算");
  EXPECT_TRUE(g.cell(0, 3).heading);
  EXPECT_EQ(g.frozenRows(), 1);
  EXPECT_EQ(g.frozenColumns(), 1);
  // The notes heading is a caption with no amounts.
  const int notes = t.pl().SpreadPL2().rowOf("＊＊＊注記＊＊＊");
  EXPECT_TRUE(t.pl().SpreadPL2().cell(notes, 0).heading);
  EXPECT_EQ(t.pl().SpreadPL2().cell(notes, 3), CellView{});
}

using Entries = std::vector<std::pair<const char*, const char*>>;

// In the loss case, 10,000 − 12,000 gives −2,000; less 1,000 gives −3,000; less 500 gives −3,500;
// less the 70 tax gives −3,570. With no carried profit that is also the undivided profit, and
// after the 30 dividend −3,600 is carried on. In the notes case 売上原価計 stays 0, because 労務外注費 and
// the rows below the notes heading enter no total.
struct TotalsCase {
  const char* what;
  Entries typed;     // base period
  Entries expected;  // base period, as shown
};

// Worked by hand from the sheet's rules.
const TotalsCase kTotals[] = {
    {"profit",
     {{"完成工事高", "100,000"},
      {"兼業売上高", "5000"},
      {"材料費", "20000"},
      {"労務費", "15000"},
      {"（うち労務外注費）", "6000"},
      {"外注費", "30000"},
      {"経費", "10000"},
      {"兼業売上原価", "3000"},
      {"販売費及び一般管理費", "12000"},
      {"受取利息配当金", "500"},
      {"その他営業外収益", "300"},
      {"支払利息割引料", "800"},
      {"その他営業外費用", "200"},
      {"特別利益", "1000"},
      {"特別損失", "400"},
      {"法人税､住民税及び事業税", "3000"},
      {"法人税等調整額", "-200"},
      {"前期繰越利益", "2000"},
      {"調整額", "100"},
      {"配当金", "500"},
      {"役員賞与", "300"},
      {"利益準備金積立額", "50"},
      {"任意積立金積立額", "1000"},
      {"積立金取崩額", "200"}},
     {{"売上高計", "105,000"},
      {"売上原価計", "78,000"},
      {"売上総利益", "27,000"},
      {"営業利益", "15,000"},
      {"経常利益", "14,800"},
      {"税引前当期利益", "15,400"},
      {"当期利益", "12,600"},
      {"当期未処分利益", "14,500"},
      {"次期繰越利益", "12,850"}}},
    {"loss",
     {{"完成工事高", "10000"},
      {"外注費", "12000"},
      {"販売費及び一般管理費", "1000"},
      {"特別損失", "500"},
      {"法人税､住民税及び事業税", "70"},
      {"配当金", "30"}},
     {{"売上総利益", "-2,000"},
      {"営業利益", "-3,000"},
      {"経常利益", "-3,000"},
      {"税引前当期利益", "-3,500"},
      {"当期利益", "-3,570"},
      {"当期未処分利益", "-3,570"},
      {"次期繰越利益", "-3,600"}}},
    {"notes enter no total",
     {{"完成工事高", "1000"},
      {"（うち労務外注費）", "400"},
      {"交際費", "300"},
      {"当期減価償却実施額", "200"},
      {"兼業材料費", "100"}},
     {{"売上原価計", "0"}, {"営業利益", "1,000"}, {"当期未処分利益", "1,000"}}},
};

// The profit case: sales 105,000 − costs 78,000 (労務外注費 is not added) = 27,000. − 12,000 = 15,000;
// + 800 − 1,000 = 14,800; + 600 = 15,400; − 3,000 + 200 = 12,600. Then + 2,000 − 100 = 14,500, the
// expected values showing 調整額 is taken off. Finally − 500 − 300 − 50 − 1,000 + 200 = 12,850.
TEST(PlGrids, TotalsFollowEveryEditAndReachTheBalanceSheet) {
  for (const TotalsCase& c : kTotals) {
    SCOPED_TRACE(c.what);
    PlTab t;
    for (const auto& [label, text] : c.typed) EXPECT_TRUE(t.type(label, 0, text)) << label;
    for (const auto& [label, text] : c.expected) {
      const CellView v = t.shown(label, 0);
      EXPECT_EQ(v.text, text) << label;
      // The red flag goes with the sign of the shown text, so a total shown as "0" is never red.
      EXPECT_EQ(v.negative, text[0] == '-') << label;
    }
    // The B/S of the same period carries the P/L's 当期未処分利益.
    EXPECT_EQ(t.ds.bs[0].当期末処分利益, t.ds.pl[0].当期未処分利益);
    EXPECT_EQ(t.ds.bs[0].資本合計, t.ds.pl[0].当期未処分利益);
    // Nothing leaked into the other periods.
    EXPECT_EQ(t.shown("当期未処分利益", 1).text, "0");
  }
}

// Only 完成工事高 is set in period 1. Building the grids replaces the stored 12345 with 800 and copies
// 800 to the B/S of period 1, which exists because the fixture has two B/S periods.
TEST(PlGrids, FillingBringsStaleTotalsUpToDate) {
  StatementsFixture f;
  f.ds.pl[1].完成工事高 = 800;
  f.ds.pl[1].当期利益 = 12345;  // as some older file left it
  PlGrids grids(f.ctx);
  EXPECT_EQ(f.ds.pl[1].当期利益, 800);
  EXPECT_EQ(f.ds.pl[1].売上総利益合計, 800);
  EXPECT_EQ(f.ds.bs[1].当期末処分利益, 800);
  EXPECT_EQ(f.ds.bs[1].資本合計, 800);
}

// Every computed row is locked and refuses input in all three periods, while a typed row has no
// background. The caption column and the heading row are never editable either.
TEST(PlGrids, ComputedCellsAreLockedTypedCellsWhite) {
  PlTab t;
  for (const char* label : {"売上高計", "売上原価計", "売上総利益", "営業利益", "経常利益",
                            "税引前当期利益", "当期利益", "当期未処分利益", "次期繰越利益"}) {
    for (int period = 0; period < 3; ++period) {
      const CellView v = t.shown(label, period);
      EXPECT_FALSE(v.editable) << label;
      EXPECT_EQ(v.background, kLockedColour) << label;
      EXPECT_TRUE(v.numeric);
    }
    EXPECT_FALSE(t.type(label, 0, "5")) << label;
  }
  const CellView typed = t.shown("材料費", 2);
  EXPECT_TRUE(typed.editable);
  EXPECT_EQ(typed.background, std::nullopt);
  EXPECT_FALSE(t.pl().SpreadPL().cell(1, 0).editable);  // the caption column
  EXPECT_FALSE(t.pl().SpreadPL().setCell(0, 3, "5", t.dialogs));
}

// With two completed-works periods, P/L periods 0 and 1 are filled from completed works and
// locked, and period 2 stays open.
TEST(PlGrids, CompletedWorksLinkageLocksTheCellsItFills) {
  // Two completed-works periods for three P/L periods: the oldest P/L
  // period gets no copy and stays open.
  PlTab t(3, 2, 2);
  t.ctx.worksLinkage = true;
  EXPECT_FALSE(t.shown("完成工事高", 0).editable);
  EXPECT_EQ(t.shown("完成工事高", 1).background, kLockedColour);
  EXPECT_FALSE(t.type("完成工事高", 1, "10"));
  EXPECT_TRUE(t.shown("完成工事高", 2).editable);

  // The grids already exist here, so the flag is read when a cell is edited and not only when the
  // grids are built.
  t.ctx.worksLinkage = false;
  EXPECT_TRUE(t.type("完成工事高", 0, "10"));
  EXPECT_EQ(t.shown("完成工事高", 0).background, std::nullopt);
}

// A cell an approved slip wrote is locked in the period it wrote, and only there.
TEST(PlGrids, CellsWrittenByApprovedSlipsAreLocked) {
  PlTab t;
  // Member pointers name the locked PLRecord fields: basePl applies to period 0 and previousPl to
  // period 1, as the cases below check.
  t.ctx.slipLocks.basePl = {&store::PLRecord::経費};
  t.ctx.slipLocks.previousPl = {&store::PLRecord::配当金};
  const struct {
    const char* label;
    int period;
    bool locked;
  } cases[] = {
      {"経費", 0, true},  {"経費", 1, false},  {"配当金", 1, true},
      {"配当金", 0, false}, {"材料費", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.period));
    const CellView v = t.shown(c.label, c.period);
    EXPECT_EQ(v.editable, !c.locked);
    EXPECT_EQ(v.background == kLockedColour, c.locked);
    EXPECT_EQ(t.type(c.label, c.period, "7"), !c.locked);
  }
}

// Linking locks the tax only in the base period. The value written straight into ds shows at once,
// so the cell reads the data set each time it is shown.
TEST(PlGrids, TheLinkedTaxOfTheBasePeriodIsReadOnlyAndRedBelowZero) {
  PlTab t;
  t.pl().setTaxLinked(true);
  EXPECT_FALSE(t.type("法人税､住民税及び事業税", 0, "100"));
  EXPECT_TRUE(t.type("法人税､住民税及び事業税", 1, "100"));
  t.ds.pl[0].法人税住民税及び事業税 = -5;
  const CellView v = t.shown("法人税､住民税及び事業税", 0);
  EXPECT_EQ(v.background, kLockedColour);
  EXPECT_TRUE(v.negative);
  EXPECT_EQ(v.text, "-5");
}

// Plain and comma-grouped amounts are accepted within ±999,999,999, as are surrounding blanks, a
// plus sign and a decimal fraction; empty text means 0. Refused text leaves the stored 55
// unchanged.
TEST(PlGrids, TextThatIsNoAmountWithinRangeIsRefused) {
  struct Case {
    const char* text;
    bool accepted;
    double value;
  } cases[] = {
      {"999,999,999", true, 999999999},
      {"-999999999", true, -999999999},
      {"1,000,000,000", false, 0},
      {"-1000000000", false, 0},
      {"abc", false, 0},
      {"12a", false, 0},
      {"1.2.3", false, 0},
      {"1-2", false, 0},
      {"  42 ", true, 42},
      {"", true, 0},
      {"+7", true, 7},
      {"12.4", true, 12.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlTab t;
    t.ds.pl[0].材料費 = 55;
    EXPECT_EQ(t.type("材料費", 0, c.text), c.accepted);
    EXPECT_EQ(t.ds.pl[0].材料費, c.accepted ? c.value : 55);
  }
  PlTab t;
  ASSERT_TRUE(t.type("材料費", 0, "-1234567"));
  EXPECT_EQ(t.shown("材料費", 0).text, "-1,234,567");
  EXPECT_TRUE(t.shown("材料費", 0).negative);
  // Shown in whole thousands; what is below shows as 0 and is not red.
  ASSERT_TRUE(t.type("材料費", 0, "-0.4"));
  EXPECT_EQ(t.shown("材料費", 0).text, "0");
  EXPECT_FALSE(t.shown("材料費", 0).negative);
}

// Period 1 lies within the two B/S periods, so its B/S moves; period 2 has no B/S.
TEST(PlGrids, TaxAdjustmentOfAnOlderPeriodMovesItsProfitAndItsBalanceSheet) {
  struct Case {
    int period;
    bool bsPeriod;
  } cases[] = {{1, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    PlTab t;
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(t.type("完成工事高", k, "5000"));
      ASSERT_TRUE(t.type("法人税､住民税及び事業税", k, "1000"));
      ASSERT_TRUE(t.type("前期繰越利益", k, "200"));
      ASSERT_TRUE(t.type("配当金", k, "100"));
    }
    // The whole data set is copied so the other periods can be compared field by field after the
    // edit.
    const store::DataSet before = t.ds;
    ASSERT_TRUE(t.type("法人税等調整額", c.period, "-300"));
    // 5,000 − 1,000 − (−300) = 4,300; + 200 = 4,500; − 100 = 4,400.
    EXPECT_EQ(t.shown("当期利益", c.period).text, "4,300");
    EXPECT_EQ(t.shown("当期未処分利益", c.period).text, "4,500");
    EXPECT_EQ(t.shown("次期繰越利益", c.period).text, "4,400");
    for (int k = 0; k < 3; ++k) {
      if (k != c.period) {
        EXPECT_EQ(t.ds.pl[k], before.pl[k]) << k;
      }
    }
    if (c.bsPeriod) {
      EXPECT_EQ(t.ds.bs[c.period].当期末処分利益, 4500);
      EXPECT_EQ(t.ds.bs[c.period].資本合計, 4500);
    } else {
      // A period beyond the B/S changes no B/S.
      EXPECT_EQ(t.ds.bs, before.bs);
    }
    // The base period's B/S stays as it was in both cases.
    EXPECT_EQ(t.ds.bs[0], before.bs[0]);
  }
}

}  // namespace
}  // namespace qn::session
