/*
 * Checks that grid contents go out to CP932 CSV bytes and come back into a data set, using
 * TwoItems, a fake GridSheet that reads and writes the P/L periods of a DataSet it holds by
 * reference. exportCsv takes one or more grids and writes them side by side. importCsv takes the
 * same grids plus the data set they edit, and returns a result that is false with a caption and
 * message when the file is refused. The tests cover the right-aligned filling of periods,
 * all-or-nothing refusal of bad files, and the file-name question asked through scripted dialogs.
 */
#include "session/csv_exchange.h"

#include <gtest/gtest.h>

#include "app/values.h"
#include "store/csv_grid.h"
#include "support/scripted_dialogs.h"

namespace {

using qn::session::CsvTable;
using qn::session::GridSheet;

// A grid of one amount per period for two P/L items (or two B/S items),
// a computed total below them, and a head row: the shape of the real grids.
class TwoItems final : public GridSheet {
 public:
  // Holds the data set by reference: the grid must not outlive it.
  TwoItems(qn::store::DataSet& ds, std::vector<std::string> names) : ds_(ds), names_(names) {}
  // Row 0 is the head, rows 1 and 2 the items, row 3 the total.
  int rowCount() const override { return 4; }
  int columnCount() const override { return 1 + periods(); }
  int labelColumn() const override { return 0; }
  int firstPeriodColumn() const override { return 1; }
  qn::session::CellView cell(int row, int column) const override {
    qn::session::CellView v;
    if (row == 0) {
      // Column c shows period periods() − c + 1. With three periods, column 1 is period 3
      // ("基準決算の前々期") and column 3 is period 1 ("基準決算").
      v.text = column == 0 ? "科目" : qn::periodLabel(periods() - column + 1);
      v.heading = true;
    } else if (column == 0) {
      v.text = row == 3 ? "合計" : names_[static_cast<std::size_t>(row - 1)];
    } else {
      // The total is computed on each read and not stored, which is why it is not editable.
      const double value = row == 3 ? amount(1, column) + amount(2, column) : amount(row, column);
      v.text = qn::formatNumber(value, "###,###,##0");
      v.numeric = true;
      v.editable = row != 3;
    }
    return v;
  }
  bool setCell(int row, int column, const std::string& text, qn::UserDialogs&) override {
    const auto check = qn::validateNumber(text);
    // Rejects unparsable text and values above 999,999,999 before writing, so a refused cell
    // leaves the data unchanged.
    if (!check.valid || check.value > 999999999) return false;
    slot(row, column) = check.value;
    return true;
  }

 private:
  int periods() const { return static_cast<int>(ds_.pl.size()); }
  // Column 1 is the oldest period, the last column the base period pl[0].
  double& slot(int row, int column) const {
    // Column c maps to pl[periods() − c]. With three periods, column 1 is pl[2] and column 3 is
    // pl[0]. Row 1 edits 完成工事高; any other row edits 兼業売上高.
    auto& pl = ds_.pl[static_cast<std::size_t>(periods() - column)];
    return row == 1 ? pl.完成工事高 : pl.兼業売上高;
  }
  double amount(int row, int column) const { return slot(row, column); }
  qn::store::DataSet& ds_;
  std::vector<std::string> names_;
};

// pl[k] holds 1000·(k+1) and 10·(k+1), so the oldest period, pl[2], shows 3000 and 30 in column 1.
qn::store::DataSet threePeriods() {
  qn::store::DataSet ds;
  ds.pl.resize(3);
  for (std::size_t k = 0; k < 3; ++k) {
    ds.pl[k].完成工事高 = 1000.0 * static_cast<double>(k + 1);
    ds.pl[k].兼業売上高 = 10.0 * static_cast<double>(k + 1);
  }
  return ds;
}

std::string sjis(const std::string& text) {
  // value() assumes the text converts to CP932.
  return qn::utf8ToCp932(text).value();
}

TEST(CsvExchange, AnExportReadsBackIntoAnotherDataSet) {
  auto from = threePeriods();
  TwoItems a(from, {"完成工事高", "兼業売上高"});
  const std::string bytes = qn::session::exportCsv(CsvTable::ProfitAndLoss, {&a});
  // The cell texts carry thousands separators, but the export writes plain digits, CRLF line ends
  // and the total row.
  EXPECT_EQ(qn::cp932ToUtf8(bytes).value(),
            "科目,基準決算の前々期,基準決算の前期,基準決算\r\n"
            "完成工事高,3000,2000,1000\r\n兼業売上高,30,20,10\r\n合計,3030,2020,1010\r\n")
      << "separators go, computed rows are written too";

  qn::store::DataSet to;
  to.pl.resize(3);
  TwoItems b(to, {"完成工事高", "兼業売上高"});
  ASSERT_TRUE(qn::session::importCsv(CsvTable::ProfitAndLoss, bytes, {&b}, to));
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(to.pl[k].完成工事高, from.pl[k].完成工事高);
    EXPECT_EQ(to.pl[k].兼業売上高, from.pl[k].兼業売上高);
  }
}

// Amounts fill the last columns. "1,500" and 2500 land in columns 2 and 3, that is pl[1] and
// pl[0]. With four amounts, 9 has no column; 8, 7 and 6 go to pl[2], pl[1] and pl[0].
TEST(CsvExchange, PeriodsAreFilledFromTheRightAndQuotedAmountsKeepTheirCommas) {
  auto ds = threePeriods();
  TwoItems g(ds, {"完成工事高", "兼業売上高"});
  // Two periods in the file: they are the newest two; the oldest stays.
  ASSERT_TRUE(qn::session::importCsv(CsvTable::ProfitAndLoss,
                                     sjis("\"完成工事高\",\"1,500\",2500\r\n"), {&g}, ds));
  EXPECT_EQ(ds.pl[0].完成工事高, 2500);
  EXPECT_EQ(ds.pl[1].完成工事高, 1500);
  EXPECT_EQ(ds.pl[2].完成工事高, 3000);
  // Four periods in the file: the oldest is surplus.
  ASSERT_TRUE(qn::session::importCsv(CsvTable::ProfitAndLoss, sjis("兼業売上高,9,8,7,6\r\n"), {&g},
                                     ds));
  EXPECT_EQ(ds.pl[0].兼業売上高, 6);
  EXPECT_EQ(ds.pl[2].兼業売上高, 8);
}

// A refused file must leave every period untouched, even when an earlier line was good. Every case
// fails with the same caption and message.
TEST(CsvExchange, AFileThatDoesNotFitChangesNothing) {
  const std::vector<std::pair<const char*, std::string>> files = {
      {"UTF-8", "完成工事高,1,2,3\r\n"},
      {"a line of another field count", sjis("完成工事高,1,2,3\r\n兼業売上高,1\r\n")},
      {"no known caption", sjis("売上高,1,2,3\r\n")},
      {"only the head row", sjis("科目,a,b,c\r\n")},
      {"an amount that does not parse, after a good line",
       sjis("完成工事高,1,2,3\r\n兼業売上高,1,x,3\r\n")},
      {"an amount over 999,999,999", sjis("完成工事高,1,2,1000000000\r\n")},
      {"an amount of 310 digits", sjis("完成工事高,1,2," + std::string(310, '9') + "\r\n")},
      {"a quoted negative amount beyond any double",
       sjis("完成工事高,1,\"-1," + std::string(330, '0') + "\",3\r\n")},
  };
  for (const auto& [what, bytes] : files) {
    // Each case starts from fresh data, so one case cannot affect the next.
    auto ds = threePeriods();
    const auto before = ds;
    TwoItems g(ds, {"完成工事高", "兼業売上高"});
    auto r = qn::session::importCsv(CsvTable::ProfitAndLoss, bytes, {&g}, ds);
    ASSERT_FALSE(r) << what;
    EXPECT_EQ(ds.pl, before.pl) << what;
    EXPECT_EQ(r.failure().caption, "ｲﾝﾎﾟｰﾄ");
    EXPECT_EQ(r.failure().message, "入力ﾃﾞｰﾀの読み込みが失敗しました。");
  }
}

TEST(CsvExchange, SideBySideGridsShareALine) {
  auto ds = threePeriods();
  // Each grid writes its own head and item columns on the shared line, so the head row repeats per
  // grid.
  TwoItems left(ds, {"完成工事高", "-"}), right(ds, {"兼業売上高", "="});
  const std::string bytes = qn::session::exportCsv(CsvTable::BalanceSheet, {&left, &right});
  const auto text = qn::cp932ToUtf8(bytes).value();
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "科目,基準決算の前々期,基準決算の前期,基準決算,科目,基準決算の前々期,基準決算の前期,"
            "基準決算");
  auto other = threePeriods();
  for (auto& p : other.pl) p.完成工事高 = p.兼業売上高 = 0;
  TwoItems l2(other, {"完成工事高", "-"}), r2(other, {"兼業売上高", "="});
  ASSERT_TRUE(qn::session::importCsv(CsvTable::BalanceSheet, bytes, {&l2, &r2}, other));
  EXPECT_EQ(other.pl[0].完成工事高, 1000);
  EXPECT_EQ(other.pl[2].兼業売上高, 30);
}

// A name containing the table's word passes without a question. Any other name is asked about, and
// the false answer refuses it. csvTableNamed matches only a full table name, so "損益" finds none.
TEST(CsvExchange, AFileNamedWithoutTheTablesWordIsQuestionedFirst) {
  qn::testing::ScriptedDialogs dialogs;
  EXPECT_TRUE(qn::session::csvFileNameAccepted(CsvTable::Staff, "技術職員2024.csv", dialogs));
  EXPECT_TRUE(dialogs.shown.empty());
  dialogs.answers = {false};
  EXPECT_FALSE(qn::session::csvFileNameAccepted(CsvTable::Staff, "data.csv", dialogs));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "ﾌｧｲﾙ名の間違いがありませんか??");
  EXPECT_EQ(qn::session::csvTableInfo(CsvTable::BalanceSheet).filter,
            "Q-Norde貸借対照表(*.csv)|*.csv");
  EXPECT_EQ(qn::session::csvTableNamed("損益計算書"), CsvTable::ProfitAndLoss);
  EXPECT_EQ(qn::session::csvTableNamed("損益"), std::nullopt);
}

}  // namespace
