/*
 * Tests CompletedWorksDistribution, which spreads a slip amount over a WorkTypeRecord's
 * completed-works amounts by work type. Each test builds it from a record, the slip and a
 * ScriptedDialogs. It then calls open() to fill the automatic column, may switch to the manual
 * method and type increments, and finishes with ok(record) or cancel(). ok() checks that the main
 * entries' increments add up to the slip and asks through the dialogs when they do not. It writes
 * the chosen result column into the record only when it returns Distributed. ScriptedDialogs
 * records each dialog shown and answers from its queue.
 */
#include "keishin/distribution.h"

#include <gtest/gtest.h>

#include <map>

#include "support/scripted_dialogs.h"

namespace {

using namespace qn::keishin;
using qn::Icon;
using qn::store::WorkTypeRecord;
using qn::testing::ScriptedDialogs;
using Outcome = CompletedWorksDistribution::Outcome;
using Method = CompletedWorksDistribution::Method;

// Work-type indexes used below.
constexpr int k土木 = 0, kプレストレスト = 1, k建築 = 2, k大工 = 3, k左官 = 4, kとび = 5, k法面 = 6,
              kその他 = 31;

// Only the listed indexes get an amount; every other field stays as a default-built record has it.
WorkTypeRecord base(const std::map<int, double>& amounts) {
  WorkTypeRecord r;
  for (const auto& [i, v] : amounts) r.works.amounts[static_cast<std::size_t>(i)] = v;
  return r;
}

// One automatic case: the amounts at open, the slip, and the automatic increment expected for each
// listed index.
struct AutoCase {
  const char* name;
  std::map<int, double> amounts;
  double slip;
  std::map<int, double> increments;  // every other entry: 0
};

// Lets gtest print a parameter by its name in failure output.
void PrintTo(const AutoCase& c, std::ostream* os) {
  *os << c.name;
}

class AutomaticDistribution : public ::testing::TestWithParam<AutoCase> {};

TEST_P(AutomaticDistribution, SpreadsTheSlipInProportionToTheCurrentAmounts) {
  const AutoCase& c = GetParam();
  ScriptedDialogs dialogs;
  CompletedWorksDistribution d(base(c.amounts), c.slip, dialogs);
  d.open();
  // A non-zero total of main entries opens without any dialog.
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(d.automaticAvailable());
  for (const auto& row : d.rows()) {
    auto it = c.increments.find(row.index);
    const double want = it == c.increments.end() ? 0 : it->second;
    EXPECT_DOUBLE_EQ(row.automaticIncrement, want) << workTypeShortName(row.index);
    EXPECT_DOUBLE_EQ(row.automaticResult(), row.current + want);
  }
  // The total row counts the main entries only and squares with the slip.
  EXPECT_NEAR(d.totals().automaticIncrement, c.slip, 1e-9);
}

// Worked cases: a slip of 100 over 600 and 400 gives 60 and 40. With three amounts of 1 and a slip
// of 1, each share rounds to 0.33, and the 0.01 left over goes to the first entry that changes,
// which ends at 0.34. A slip of −1 mirrors this with −0.01. A sub-entry takes its parent's share
// times its own amount over parent plus sub-entry, as in 100 × 250 ÷ 1250 = 20. The lambda names
// each instantiated test after AutoCase::name.
INSTANTIATE_TEST_SUITE_P(
    Slips, AutomaticDistribution,
    ::testing::Values(
        AutoCase{"proportional", {{k土木, 600}, {k建築, 400}}, 100, {{k土木, 60}, {k建築, 40}}},
        AutoCase{"decrease", {{k土木, 600}, {k建築, 400}}, -100, {{k土木, -60}, {k建築, -40}}},
        AutoCase{"remainderToTheFirst",
                 {{k土木, 1}, {k建築, 1}, {k大工, 1}},
                 1,
                 {{k土木, 0.34}, {k建築, 0.33}, {k大工, 0.33}}},
        // An entry without completed works does not change, so the first
        // entry that changes takes the remainder.
        AutoCase{"remainderSkipsUnchangedEntries",
                 {{k建築, 1}, {k大工, 1}, {k左官, 1}},
                 1,
                 {{k建築, 0.34}, {k大工, 0.33}, {k左官, 0.33}}},
        AutoCase{"negativeRemainder",
                 {{k土木, 1}, {k建築, 1}, {k大工, 1}},
                 -1,
                 {{k土木, -0.34}, {k建築, -0.33}, {k大工, -0.33}}},
        // 100 × 250 ÷ 1250; the sub-entry lies inside 土木一式, not in the total.
        AutoCase{"subEntryFollowsItsParent",
                 {{k土木, 1000}, {kプレストレスト, 250}},
                 100,
                 {{k土木, 100}, {kプレストレスト, 20}}},
        // 0.33 × 3 ÷ 4 = 0.2475 → 0.25: the parent's share before it took
        // the remainder (0.34 would give 0.26).
        AutoCase{"subEntryTakesTheShareBeforeTheRemainder",
                 {{k土木, 1}, {kプレストレスト, 3}, {k建築, 1}, {k大工, 1}},
                 1,
                 {{k土木, 0.34}, {kプレストレスト, 0.25}, {k建築, 0.33}, {k大工, 0.33}}},
        AutoCase{"subEntryOfAnEmptyParentStaysPut",
                 {{k土木, 500}, {kとび, 0}, {k法面, 0}},
                 50,
                 {{k土木, 50}}},
        AutoCase{
            "othersIsAMainEntry", {{k建築, 300}, {kその他, 100}}, 40, {{k建築, 30}, {kその他, 10}}},
        // 1 ÷ 4 × 4.02 = 1.005 → 1.01 and 3.015 → 3.02: the remainder −0.01
        // then goes to the first entry (halves to even would give 0.02 and 0).
        AutoCase{"twoDecimalsHalvesAwayFromZero",
                 {{k土木, 3}, {k建築, 1}},
                 0.02,
                 {{k土木, 0.01}, {k建築, 0.01}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Distribution, AZeroTotalLeavesTheAutomaticColumnEmpty) {
  ScriptedDialogs dialogs;
  // A sub-entry alone does not make a total.
  CompletedWorksDistribution d(base({{kプレストレスト, 300}}), 100, dialogs);
  d.open();
  // With a zero total, open() shows exactly one message, and the automatic column stays
  // unavailable and at zero everywhere.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "message");
  EXPECT_EQ(dialogs.shown[0].caption, "Q_Norde2 自動仕訳");
  EXPECT_EQ(dialogs.shown[0].text, "完工高がゼロのため自動計算出来ません。");
  EXPECT_FALSE(d.automaticAvailable());
  for (const auto& row : d.rows()) EXPECT_EQ(row.automaticIncrement, 0);

  // OK on the empty column: the totals do not agree; abandoning changes nothing.
  WorkTypeRecord record = base({{kプレストレスト, 300}});
  const WorkTypeRecord before = record;
  // The first OK passes the mismatch question and the second confirms abandoning.
  dialogs.answers = {true, true};
  EXPECT_EQ(d.ok(record), Outcome::Abandoned);
  EXPECT_EQ(record, before);
}

// The constructor alone, before open(), selects the automatic method and takes each main row's
// applied mark from permits.申請.
TEST(Distribution, OpensOnTheAutomaticOptionWithTheAppliedMarks) {
  ScriptedDialogs dialogs;
  WorkTypeRecord record = base({{k土木, 100}});
  record.permits.申請[k土木] = 1;
  record.permits.申請[kプレストレスト] = 1;  // never shown for a sub-entry
  CompletedWorksDistribution d(record, 10, dialogs);
  EXPECT_EQ(d.method(), Method::Automatic);
  EXPECT_TRUE(d.rows()[k土木].applied);
  EXPECT_FALSE(d.rows()[kプレストレスト].applied);
  EXPECT_FALSE(d.rows()[k建築].applied);
}

// Worked figures for a slip of 150: the main total is 1500, so 土木一式 gets 150 × 1000 ÷ 1500 = 100
// and 建築 gets 50. The sub-entry gets 100 × 250 ÷ 1250 = 20, hence 1100, 270 and 550. Manually,
// 土木一式 takes 150 and the sub-entry 7.
TEST(Distribution, OkWritesTheChosenResultColumn) {
  const std::map<int, double> amounts{{k土木, 1000}, {kプレストレスト, 250}, {k建築, 500}};
  for (const Method method : {Method::Automatic, Method::Manual}) {
    SCOPED_TRACE(method == Method::Manual ? "manual" : "automatic");
    ScriptedDialogs dialogs;
    WorkTypeRecord record = base(amounts);
    CompletedWorksDistribution d(record, 150, dialogs);
    d.open();
    d.setMethod(method);
    // Manual figures unlike the automatic ones, so the column chosen shows.
    d.setManualIncrement(k土木, 150);
    d.setManualIncrement(kプレストレスト, 7);  // not counted in the total
    // The manual main total equals the slip, so ok() asks nothing and shows no dialog.
    EXPECT_EQ(d.totals().manualIncrement, 150);
    EXPECT_EQ(d.ok(record), Outcome::Distributed);
    EXPECT_TRUE(dialogs.shown.empty());
    const std::map<int, double> want =
        method == Method::Manual
            ? std::map<int, double>{{k土木, 1150}, {kプレストレスト, 257}, {k建築, 500}}
            : std::map<int, double>{{k土木, 1100}, {kプレストレスト, 270}, {k建築, 550}};
    for (int i = 0; i < kWorkTypeCount; ++i) {
      auto it = want.find(i);
      EXPECT_DOUBLE_EQ(record.works.amounts[static_cast<std::size_t>(i)],
                       it == want.end() ? 0 : it->second)
          << workTypeShortName(i);
    }
  }
}

TEST(Distribution, ManualOkWithoutFiguresStaysOpen) {
  // Increments that cancel out count as none.
  const std::vector<std::map<int, double>> manuals{{}, {{k土木, 60}, {k建築, -60}}};
  for (const auto& manual : manuals) {
    ScriptedDialogs dialogs;
    WorkTypeRecord record = base({{k土木, 600}, {k建築, 400}});
    const WorkTypeRecord before = record;
    CompletedWorksDistribution d(record, 100, dialogs);
    d.open();
    d.setMethod(Method::Manual);
    for (const auto& [i, v] : manual) d.setManualIncrement(i, v);
    // ok() only reports the missing figures and returns Open; nothing is written to the record.
    EXPECT_EQ(d.ok(record), Outcome::Open);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    EXPECT_EQ(dialogs.shown[0].caption, "Q_Norde2 完工高の変更");
    EXPECT_EQ(dialogs.shown[0].text, "手入力データが設定されていません。");
    EXPECT_EQ(record, before);
  }
}

// Manual increments of 60 on 土木一式 and 40 on a sub-entry count as 60 against a slip of 100. The
// first answer decides whether the abandon question follows. Only OK to both closes with
// Abandoned, and the record is unchanged in every case.
TEST(Distribution, TotalsThatDoNotAgreeAskTwice) {
  const std::string kAsk = "合計金額が仕訳金額と一致していません！？";
  const std::string kAbandon = "合計金額が仕訳金額と一致していません。中止しますか！？";
  struct Case {
    const char* name;
    std::deque<bool> answers;
    Outcome outcome;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"cancelReturnsToTheDialog", {false}, Outcome::Open, {kAsk}},
      {"okThenCancelReturnsToTheDialog", {true, false}, Outcome::Open, {kAsk, kAbandon}},
      {"okThenOkCloses", {true, true}, Outcome::Abandoned, {kAsk, kAbandon}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs;
    dialogs.answers = c.answers;
    WorkTypeRecord record = base({{k土木, 600}, {kプレストレスト, 100}, {k建築, 400}});
    const WorkTypeRecord before = record;
    CompletedWorksDistribution d(record, 100, dialogs);
    d.open();
    d.setMethod(Method::Manual);
    d.setManualIncrement(k土木, 60);
    d.setManualIncrement(kプレストレスト, 40);  // a sub-entry does not make up the slip
    EXPECT_EQ(d.ok(record), c.outcome);
    EXPECT_EQ(dialogs.texts(), c.texts);
    for (const auto& s : dialogs.shown) {
      EXPECT_EQ(s.kind, "okcancel");
      EXPECT_EQ(s.caption, "Q_Norde2 工種別完工高の設定");
    }
    // The first question carries the error icon.
    EXPECT_EQ(dialogs.shown.front().icon, Icon::Error);
    EXPECT_EQ(record, before);
  }
}

// Slip −100: the first ok() sees −70 against −100 and, with no queued answer, returns Open. The
// typed figures remain, so adding −30 makes the totals agree, and ok() writes 600 − 70 = 530 and
// 400 − 30 = 370.
TEST(Distribution, AfterReturningTheUserCanCorrectAndDistribute) {
  ScriptedDialogs dialogs;
  WorkTypeRecord record = base({{k土木, 600}, {k建築, 400}});
  CompletedWorksDistribution d(record, -100, dialogs);
  d.open();
  d.setMethod(Method::Manual);
  d.setManualIncrement(k土木, -70);
  EXPECT_EQ(d.ok(record), Outcome::Open);  // no answer: Cancel
  d.setManualIncrement(k建築, -30);
  EXPECT_EQ(d.ok(record), Outcome::Distributed);
  EXPECT_EQ(record.works.amounts[k土木], 530);
  EXPECT_EQ(record.works.amounts[k建築], 370);
  EXPECT_EQ(d.totals().manualResult, 900);
}

// cancel() returns Abandoned without asking anything.
TEST(Distribution, CancelDistributesNothing) {
  ScriptedDialogs dialogs;
  CompletedWorksDistribution d(base({{k土木, 600}}), 100, dialogs);
  d.open();
  EXPECT_EQ(d.cancel(), Outcome::Abandoned);
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
