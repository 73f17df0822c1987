/*
 * Tests the work-type table in keishin/work_types.h. It checks each entry's code, long and short
 * name, parent and sub-entry flag. It also checks the table's line-up with the store's work-type
 * columns, the code sequence, the reverse lookups, behaviour at indexes off either end, the
 * completed-works total and the permit and applied marks. The index accessors are compared with
 * the WorkType values that workTypes() walks, so the two paths must agree. その他 (index 31,
 * kOtherWorkType) is the last of the 32 entries; it has an empty code and no 工事 suffix.
 */
#include "keishin/work_types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qn::keishin;

// The entries whose texts are easy to get wrong: the sub-entries, the
// half-width short names and both ends of the list.
TEST(WorkTypes, EntriesThatBreakThePattern) {
  // One expected row. parent is the index of the main entry a sub-entry sits under, or kNoWorkType
  // for a main entry.
  struct Case {
    int index;
    std::string_view code, longName, shortName;
    int parent;
  };
  const Case cases[] = {
      {0, "010", "土木一式工事", "土木一式", kNoWorkType},
      {1, "011", "プレストレストコンクリート工事", "ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ", 0},
      {5, "050", "とび・土工・コンクリート工事", "とび･土工･ｺﾝｸﾘｰﾄ", kNoWorkType},
      {6, "051", "法面処理工事", "法面処理", 5},
      {11, "100", "タイル・れんが・ブロック工事", "ﾀｲﾙ･れんが･ﾌﾞﾛｯｸ", kNoWorkType},
      {13, "111", "鋼橋上部工事", "鋼橋上部", 12},
      {14, "120", "鉄筋工事", "鉄筋", kNoWorkType},
      {30, "280", "清掃施設工事", "清掃施設", kNoWorkType},
      {31, "", "その他", "その他", kNoWorkType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(workTypeCode(c.index), c.code);
    EXPECT_EQ(workTypeLongName(c.index), c.longName);
    EXPECT_EQ(workTypeShortName(c.index), c.shortName);
    EXPECT_EQ(workTypeParent(c.index), c.parent);
    // isSubEntry is expected to be exactly "has a parent", so the two accessors cannot drift
    // apart.
    EXPECT_EQ(isSubEntry(c.index), c.parent != kNoWorkType);
  }
}

TEST(WorkTypes, ExactlyThreeSubEntries) {
  int count = 0;
  // Counts over the whole table, so a sub-entry gained or lost anywhere fails here even if the
  // spot checks above still pass; the three are 011, 051 and 111.
  for (const WorkType& w : workTypes()) count += w.isSubEntry() ? 1 : 0;
  EXPECT_EQ(count, 3);
}

// The list must line up with the stored columns: a long name is the
// column's work type + "工事" (その他 alone has no suffix).
TEST(WorkTypes, LongNamesFollowTheStoredColumnOrder) {
  // Index i of the table must match index i of qn::store::kWorkTypeColumnNames; e.g. the column
  // for index 14 must read 鉄筋 so that the long name is 鉄筋工事.
  for (int i = 0; i < kWorkTypeCount; ++i) {
    SCOPED_TRACE(i);
    std::string expected(qn::store::kWorkTypeColumnNames[static_cast<std::size_t>(i)]);
    if (i != kOtherWorkType) expected += "工事";
    EXPECT_EQ(workTypeLongName(i), expected);
  }
}

TEST(WorkTypes, CodesRiseInStepsOfTenWithTheSubEntriesInBetween) {
  int previous = 0;
  for (const WorkType& w : workTypes()) {
    // その他 has an empty code that std::stoi cannot parse, so the walk stops there.
    if (w.index == kOtherWorkType) break;
    SCOPED_TRACE(w.index);
    const int code = std::stoi(std::string(w.code));
    // A sub-entry is one past the code before it (010 → 011). A main entry is the next multiple of
    // ten above the previous code: after 111 comes (111 / 10 + 1) × 10 = 120, and from the
    // starting 0 the first is 10, written 010.
    EXPECT_EQ(code, w.isSubEntry() ? previous + 1 : (previous / 10 + 1) * 10);
    previous = code;
  }
  // The last coded entry is 280, which also shows the walk reached it before stopping at その他.
  EXPECT_EQ(previous, 280);
}

TEST(WorkTypes, EveryNameAndCodeFindsItsOwnEntry) {
  for (const WorkType& w : workTypes()) {
    SCOPED_TRACE(w.index);
    EXPECT_EQ(findWorkTypeByLongName(w.longName), w.index);
    EXPECT_EQ(findWorkTypeByShortName(w.shortName), w.index);
    // Skipped for その他, whose empty code is expected not to be found (checked in the next test).
    if (!w.code.empty()) {
      EXPECT_EQ(findWorkTypeByCode(w.code), w.index);
    }
  }
}

TEST(WorkTypes, LookupsOfWhatIsNotInTheList) {
  EXPECT_EQ(findWorkTypeByCode(""), kNoWorkType) << "その他 has no code to be found by";
  EXPECT_EQ(findWorkTypeByCode("290"), kNoWorkType);
  // Codes match as whole text: 10 does not find 010, and 290 lies past the last code.
  EXPECT_EQ(findWorkTypeByCode("10"), kNoWorkType);
  // Names match exactly: the full-width spelling does not find the half-width short name, and a
  // short name does not find a long name.
  EXPECT_EQ(findWorkTypeByShortName("プレストレストコンクリート"), kNoWorkType)
      << "the short name is half-width";
  EXPECT_EQ(findWorkTypeByLongName("土木一式"), kNoWorkType);
  EXPECT_EQ(findWorkTypeByLongName(""), kNoWorkType);
  // One below and one past the table: every accessor answers null, empty text, false or
  // kNoWorkType.
  for (int index : {-1, kWorkTypeCount}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(workTypeAt(index), nullptr);
    EXPECT_EQ(workTypeCode(index), "");
    EXPECT_EQ(workTypeShortName(index), "");
    EXPECT_EQ(workTypeLongName(index), "");
    EXPECT_FALSE(isSubEntry(index));
    EXPECT_EQ(workTypeParent(index), kNoWorkType);
  }
}

TEST(WorkTypes, TotalAddsTheMainEntriesOnly) {
  struct Case {
    const char* name;
    std::array<double, qn::store::kWorkTypeCount> amounts;
    double total;
  };
  // Builds an amount array that is zero except at the given indexes.
  auto with = [](std::initializer_list<std::pair<int, double>> entries) {
    std::array<double, qn::store::kWorkTypeCount> a{};
    for (auto [i, v] : entries) a[static_cast<std::size_t>(i)] = v;
    return a;
  };
  std::array<double, qn::store::kWorkTypeCount> ones{};
  ones.fill(1);
  // Sub-entries are left out of the total: 1000 at 5 plus 400 at its sub-entry 6 gives 1000. その他
  // at 31 counts. A one in each of the 32 slots gives 29, the 3 sub-entries dropped. Negatives
  // subtract: 500.5 − 200.25 = 300.25, with the 99 at sub-entry 1 ignored.
  const Case cases[] = {
      {"法面処理 inside とび", with({{5, 1000}, {6, 400}}), 1000},
      {"every sub-entry alone", with({{1, 10}, {6, 20}, {13, 30}}), 0},
      {"その他 counts", with({{31, 7}, {30, 3}}), 10},
      {"one of each", ones, 29},
      {"decreases", with({{0, 500.5}, {2, -200.25}, {1, 99}}), 300.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(totalCompletedWorks(c.amounts), c.total);
    // The record overload must give the same total as the array overload.
    qn::store::CompletedWorksRecord record;
    record.amounts = c.amounts;
    EXPECT_DOUBLE_EQ(totalCompletedWorks(record), c.total);
  }
}

TEST(WorkTypes, PermitTextsAndAppliedMarks) {
  // Permit kinds 1 and 2 have texts; 0, 3 and −1 give empty text.
  const std::pair<int, std::string_view> permits[] = {
      {0, ""}, {1, "般"}, {2, "特"}, {3, ""}, {-1, ""}};
  for (auto [kind, text] : permits) EXPECT_EQ(permitText(kind), text) << kind;
  // Flags written by the old program are -1 for "set".
  const std::pair<int, std::string_view> marks[] = {{0, ""}, {1, "*"}, {-1, "*"}};
  // Both 1 and −1 give the mark, 0 gives none.
  for (auto [flag, text] : marks) EXPECT_EQ(appliedMark(flag), text) << flag;
}

TEST(WorkTypes, SubEntriesShowNeitherMark) {
  // Every flag is set in both arrays, so any empty output below comes from the sub-entry rule, not
  // from the data.
  qn::store::PermitRecord record;
  record.申請.fill(1);
  record.許可.fill(2);
  for (int i = 0; i < kWorkTypeCount; ++i) {
    SCOPED_TRACE(i);
    const bool shown = !isSubEntry(i);
    EXPECT_EQ(appliedMarkOf(record, i), shown ? "*" : "");
    EXPECT_EQ(permitTextOf(record, i), shown ? "特" : "");
  }
  // Only entry 0 changes: permit kind 1 gives 般, and an applied flag of 0 clears the mark.
  record.許可[0] = 1;
  record.申請[0] = 0;
  EXPECT_EQ(permitTextOf(record, 0), "般");
  EXPECT_EQ(appliedMarkOf(record, 0), "");
  // Indexes off either end give empty text from both helpers.
  EXPECT_EQ(permitTextOf(record, kWorkTypeCount), "");
  EXPECT_EQ(appliedMarkOf(record, -1), "");
}

}  // namespace
