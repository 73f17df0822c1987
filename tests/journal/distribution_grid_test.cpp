#include "journal/distribution_grid.h"

#include <gtest/gtest.h>

#include "app/values.h"
#include "journal/slip_grid.h"
#include "support/scripted_dialogs.h"

namespace {

using qn::journal::DistributionGrid;
using qn::keishin::CompletedWorksDistribution;
using qn::session::Rgb;
using G = DistributionGrid;

constexpr int k土木 = 0, k建築 = 2, kTotal = qn::keishin::kWorkTypeCount;

// 土木一式 600 (applied for) and 建築一式 400, opened on the slip's amount.
struct Opened {
  qn::testing::ScriptedDialogs dialogs;
  qn::store::WorkTypeRecord works;
  CompletedWorksDistribution distribution;
  DistributionGrid grid{distribution};
  static qn::store::WorkTypeRecord twoWorkTypes() {
    qn::store::WorkTypeRecord r;
    r.works.amounts[k土木] = 600;
    r.works.amounts[k建築] = 400;
    r.permits.申請[k土木] = 1;
    return r;
  }
  explicit Opened(double slip) : works(twoWorkTypes()), distribution(works, slip, dialogs) {
    distribution.open();
  }
};

// Only the manual increments of the work types take input; every other
// cell shows its figure on grey.
TEST(DistributionGrid, OnlyTheManualIncrementsTakeInput) {
  Opened o(100);
  for (int row : {k土木, k建築, kTotal - 1, kTotal})
    for (int column = 0; column < o.grid.columnCount(); ++column) {
      const bool input = column == G::kManualIncrement && row != kTotal;
      EXPECT_EQ(o.grid.cell(row, column).editable, input) << row << "," << column;
      EXPECT_EQ(o.grid.cell(row, column).background,
                input ? std::nullopt : std::optional<Rgb>(Rgb{240, 240, 240}))
          << row << "," << column;
      EXPECT_TRUE(o.grid.cell(row, column).enterable);
    }
  EXPECT_FALSE(o.grid.setCell(kTotal, G::kManualIncrement, "1", o.dialogs));
  EXPECT_FALSE(o.grid.setCell(k土木, G::kAutomaticIncrement, "1", o.dialogs));
  EXPECT_EQ(o.grid.columnCaption(G::kManualIncrement), "増減金額\n（手入力）");
}

// A typed increment: whole thousands; a text that is no number or beyond
// the input limit is refused with a beep and the increment stays.
TEST(DistributionGrid, TypedIncrements) {
  struct Case {
    const char* typed;
    bool accepted;
    const char* increment;  // as shown after
    const char* result;
  } cases[] = {
      {"30", true, "30", "630"},   {"-1,000", true, "-1,000", "-400"},
      {"12.5", true, "13", "613"}, {"", true, "", "600"},
      {"abc", false, "", "600"},   {"1000000000", false, "", "600"},
      {"=", false, "", "600"},
  };
  for (const Case& c : cases) {
    Opened o(100);
    EXPECT_EQ(o.grid.setCell(k土木, G::kManualIncrement, c.typed, o.dialogs), c.accepted)
        << c.typed;
    EXPECT_EQ(o.grid.cell(k土木, G::kManualIncrement).text, c.increment) << c.typed;
    EXPECT_EQ(o.grid.cell(k土木, G::kManualResult).text, c.result) << c.typed;
    EXPECT_EQ(o.grid.cell(kTotal, G::kManualResult).text,
              qn::journal::gridAmountText(400 + qn::parseAmount(c.result)))
        << c.typed;
    EXPECT_EQ(o.dialogs.beeps, c.accepted ? 0 : 1) << c.typed;
  }
}

// What the rows show: code, name, applied, the automatic split with two
// decimals only where it has them, decreases in red, the total row.
TEST(DistributionGrid, TheRowsAsShown) {
  Opened o(-100);
  struct Case {
    int row, column;
    const char* text;
    bool negative;
  } cases[] = {
      {k土木, G::kCode, "010", false},
      {k土木, G::kName, "土木一式工事", false},
      {k土木, G::kApplied, "申請", false},
      {k建築, G::kApplied, "", false},
      {k土木, G::kCurrent, "600", false},
      {k土木, G::kManualIncrement, "", false},
      {k土木, G::kAutomaticIncrement, "-60", true},
      {k土木, G::kAutomaticResult, "540", false},
      {kTotal, G::kName, "合　　　計", false},
      {kTotal, G::kCurrent, "1,000", false},
      {kTotal, G::kAutomaticIncrement, "-100", true},
  };
  for (const Case& c : cases) {
    const qn::session::CellView cell = o.grid.cell(c.row, c.column);
    EXPECT_EQ(cell.text, c.text) << c.row << "," << c.column;
    EXPECT_EQ(cell.negative, c.negative) << c.row << "," << c.column;
    EXPECT_EQ(cell.numeric, c.column >= G::kCurrent) << c.row << "," << c.column;
  }
  EXPECT_TRUE(o.grid.cell(k土木, G::kCode).centred);
  EXPECT_FALSE(o.grid.cell(k土木, G::kName).centred);

  // 600 of 1,001: the automatic split leaves decimals.
  qn::testing::ScriptedDialogs dialogs;
  qn::store::WorkTypeRecord odd = Opened::twoWorkTypes();
  odd.works.amounts[k建築] = 401;
  CompletedWorksDistribution d(odd, 100, dialogs);
  d.open();
  DistributionGrid grid(d);
  const qn::session::CellView split = grid.cell(k土木, G::kAutomaticIncrement);
  EXPECT_NE(split.text.find('.'), std::string::npos) << split.text;
  EXPECT_NE(split.editText->find('.'), std::string::npos);
  EXPECT_EQ(split.editText->find(','), std::string::npos);
}

}  // namespace
