/*
 * Covers the joint-venture member list: the names and labels of its rows, the ClassJV経審 store that
 * keeps members in JvGrp.dat under a directory, and the JvRecord working copy. It also covers
 * confirmation before deletion, turning a KeishinResult into a member, the list shown to users and
 * the venture's evaluation. The store's calls return the list's last index, −1 when it is empty.
 * jv経審Initalize reads the file, PutHandClose stores a member by name and writes the file, and
 * lastWriteOk, refusal and fileProblem report what a write or read met. The helpers typed,
 * resultWith and scored build the inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "keishin/jv_delete.h"
#include "keishin/jv_evaluation.h"
#include "keishin/jv_file.h"
#include "keishin/jv_store.h"
#include "support/program_folder.h"
#include "support/score_tables_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace {

using namespace qn::keishin;
using qn::testing::readFile;
using qn::testing::TempDir;

// A typed member: its name, scores and, per row name, (2年平均, 申請, 許可, 1級).
struct TypedRow {
  // The defaults let a row be given as just its name and average: applied, no permit and no
  // first-class staff.
  TypedRow(std::string n, double avg, bool app = true, std::string perm = "", std::int16_t one = 0)
      : name(std::move(n)), average(avg), applied(app), permit(std::move(perm)), first(one) {}
  std::string name;
  double average;
  bool applied;
  std::string permit;
  std::int16_t first;
};

// Builds a typed member. Each row is found by name with jvRowOfName, and an unknown name fails the
// test.
JvMember typed(std::string name, std::int16_t Y, std::int16_t W, double ownCapital,
               std::vector<TypedRow> rows = {}) {
  JvMember m;
  m.企業名 = std::move(name);
  m.データソース = kJvTyped;
  m.評点Y = Y;
  m.評点W = W;
  m.自己資本額 = ownCapital;
  for (const auto& r : rows) {
    const int at = jvRowOfName(r.name);
    EXPECT_GE(at, 0) << r.name;
    JvRow& row = m.rows[static_cast<std::size_t>(at)];
    row.工事の種類 = std::string(jvRowLabel(at));
    row.二年平均 = r.average;
    row.申請区分 = r.applied ? "*" : "";
    row.許可区分 = r.permit;
    row.一級 = r.first;
  }
  // The total row is recomputed before 完工高 is copied from it, so 完工高 follows the rows given.
  recomputeJvTotalRow(m);
  m.完工高 = m.rows[kJvTotalRow].二年平均;
  return m;
}

// ---- row names ------------------------------------------------------------

TEST(JvRows, EveryNameOfARowFindsIt) {
  // Full names, short forms, half-width katakana and bracketed forms all lead to their row. 電気 and
  // 電気通信 are different rows, and 土木 or an empty name finds none.
  const struct {
    std::string name;
    int row;
  } cases[] = {
      {"（ＰＣ）", 1},
      {"プレストレストコンクリート工事", 1},
      {"ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ", 1},
      {"タイル", 11},
      {"ﾀｲﾙ･れんが･ﾌﾞﾛｯｸ", 11},
      {"（鋼橋上）", 13},
      {"しゅ", 16},
      {"しゅんせつ工事", 16},
      {"機械器具", 22},
      {"電気", 9},
      {"電気通信", 24},
      {"電気通信工事", 24},
      {"清掃", 30},
      {"清掃施設", 30},
      {"その他", 31},
      {"合計", kJvTotalRow},
      {"合　　　計", kJvTotalRow},
      {"土木", -1},
      {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassJV経審::Search工種num(c.name), c.row) << c.name;
}

// ChangeNumTo工種 counts from 1, so 1 labels row 0 and 33 the total; 0 and 34 lie outside and give
// an empty label.
TEST(JvRows, LabelsByNumberFromOne) {
  EXPECT_EQ(ClassJV経審::ChangeNumTo工種(1), "土木一式");
  EXPECT_EQ(ClassJV経審::ChangeNumTo工種(2), "（ＰＣ）");
  EXPECT_EQ(ClassJV経審::ChangeNumTo工種(29), "水道");
  EXPECT_EQ(ClassJV経審::ChangeNumTo工種(33), "合計");
  EXPECT_EQ(ClassJV経審::ChangeNumTo工種(0), "");
  EXPECT_EQ(ClassJV経審::ChangeNumTo工種(34), "");
}

// 1000 + 500 = 1500: the 250 of （ＰＣ） is not added.
TEST(JvRows, TheTotalRowLeavesTheSubEntriesOut) {
  JvMember m = typed("甲", 0, 0, 0, {{"土木一式", 1000}, {"（ＰＣ）", 250}, {"電気", 500}});
  EXPECT_EQ(m.rows[kJvTotalRow].二年平均, 1500);
}

// ---- the store ------------------------------------------------------------

TEST(JvStore, SavingUnderAnExistingNameReplacesTheMember) {
  TempDir dir;
  ClassJV経審 store(dir.path());
  // An empty directory reads as −1.
  EXPECT_EQ(store.jv経審Initalize(), -1);
  EXPECT_EQ(store.PutHandClose(typed("甲建設", 800, 700, 1000)), 0);
  EXPECT_EQ(store.PutHandClose(typed("乙建設", 810, 710, 2000)), 1);
  // PutHandClose returns the list's last index after the put, so replacing 甲建設 returns 1 while 甲建設
  // stays at index 0.
  EXPECT_EQ(store.PutHandClose(typed("甲建設", 900, 750, 3000)), 1) << "replaced, not appended";
  EXPECT_EQ(store.RcDoubleCheck("甲建設"), 0);
  // A name not in the list gives kJvNotFound.
  EXPECT_EQ(store.RcDoubleCheck("丙建設"), kJvNotFound);

  ClassJV経審 again(dir.path());
  ASSERT_EQ(again.jv経審Initalize(), 1);
  // A second store reading the same directory sees the same members.
  EXPECT_EQ(again.members(), store.members()) << "every field survives the file";
  JvRecord record;
  ASSERT_TRUE(again.GetHandOpen(0, record));
  EXPECT_EQ(record.Get評点Y(), 900);
  // Indexes past the end or below 0 return false.
  EXPECT_FALSE(again.GetHandOpen(2, record));
  EXPECT_FALSE(again.GetHandOpen(-1, record));
  EXPECT_EQ(record.Get企業名(), "甲建設") << "left as it was";
}

// Two users each hold their own working copy: what one changes or selects
// reaches neither the other nor the list until it is stored.
TEST(JvStore, WorkingCopiesAreTheirUsersOwn) {
  TempDir dir;
  ClassJV経審 store(dir.path());
  store.PutHandClose(typed("甲建設", 800, 700, 1000));
  store.PutHandClose(typed("乙建設", 810, 710, 2000));
  JvRecord first, second;
  ASSERT_TRUE(store.GetHandOpen(0, first));
  // SetPut工種Open selects a row in this copy only. The row setters write to the selected row, and a
  // copy with no row selected reads 0.
  ASSERT_TRUE(first.SetPut工種Open("土木一式"));
  ASSERT_TRUE(store.GetHandOpen(1, second));
  first.Set評点Y(950);
  first.Set2年平均(5000);
  EXPECT_EQ(second.Get評点Y(), 810);
  EXPECT_EQ(second.Get2年平均(), 0) << "no row selected in this copy";
  EXPECT_EQ(store.members()[0].評点Y, 800);
  // Storing a copy replaces the member of the same name. Storing 乙建設's copy leaves 甲建設 at 800, and
  // storing the first copy then brings in 950 and 5000.
  EXPECT_EQ(store.PutHandClose(second.member()), 1);
  EXPECT_EQ(store.members()[0].評点Y, 800);
  EXPECT_EQ(store.PutHandClose(first.member()), 1);
  EXPECT_EQ(store.members()[0].評点Y, 950);
  EXPECT_EQ(store.members()[0].rows[0].二年平均, 5000);
}

TEST(JvStore, RowAccessorsWorkOnTheSelectedRowOnly) {
  JvRecord record;
  // 電気通信工事 selects row 24.
  ASSERT_TRUE(record.SetPut工種Open("電気通信工事"));
  record.Set2年平均(12345);
  record.Set1級(3);
  ASSERT_TRUE(record.SetPut工種Open("電気"));
  EXPECT_EQ(record.Get2年平均(), 0) << "電気 is a row of its own";
  // An unknown name selects no row: what follows is skipped, not written
  // into the row selected before.
  EXPECT_FALSE(record.SetPut工種Open("電気工"));
  record.Set2年平均(999);
  EXPECT_EQ(record.Get2年平均(), 0);
  // The first selection's figures stay in row 24, and row 9, 電気, stays at 0.
  EXPECT_EQ(record.member().rows[24].二年平均, 12345);
  EXPECT_EQ(record.member().rows[24].一級, 3);
  EXPECT_EQ(record.member().rows[9].二年平均, 0);
  // Get工種Open accepts the total row but not kJvRowCount.
  ASSERT_TRUE(record.Get工種Open(kJvTotalRow));
  EXPECT_FALSE(record.Get工種Open(kJvRowCount));
}

TEST(JvStore, DeletingTheLastMemberRemovesTheFile) {
  TempDir dir;
  ClassJV経審 store(dir.path());
  store.jv経審Initalize();
  store.PutHandClose(typed("甲建設", 800, 700, 1000));
  store.PutHandClose(typed("乙建設", 800, 700, 1000));
  // Deleting returns the new last index, and 乙建設 moves up to index 0.
  EXPECT_EQ(store.jv経審BufDelete(0), 0);
  EXPECT_EQ(store.members().front().企業名, "乙建設");
  EXPECT_EQ(store.jv経審BufDelete(5), 0) << "an index outside the list deletes nothing";
  // Deleting the last member gives −1 and removes the file instead of leaving an empty list on
  // disk.
  EXPECT_EQ(store.jv経審BufDelete(0), -1);
  EXPECT_FALSE(std::filesystem::exists(store.file()));
}

TEST(JvStore, TheDeletionAsksTwiceAndStopsAtEitherCancel) {
  const struct {
    std::deque<bool> answers;
    bool deleted;
    std::size_t questions;
  } cases[] = {{{false}, false, 1}, {{true, false}, false, 2}, {{true, true}, true, 2}};
  // Cancel at the first question deletes nothing after one question, and OK then Cancel deletes
  // nothing after two. OK twice deletes; each refusal reports Cancelled.
  for (const auto& c : cases) {
    TempDir dir;
    ClassJV経審 store(dir.path());
    store.PutHandClose(typed("甲建設", 800, 700, 1000));
    qn::testing::ScriptedDialogs dialogs;
    dialogs.answers = c.answers;
    const auto r = deleteJvMember(store, 0, dialogs);
    EXPECT_EQ(r.ok(), c.deleted);
    if (!c.deleted) {
      EXPECT_EQ(r.reason(), qn::Reason::Cancelled);
    }
    EXPECT_EQ(store.GetBufCount(), c.deleted ? -1 : 0);
    ASSERT_EQ(dialogs.shown.size(), c.questions);
    EXPECT_EQ(dialogs.shown[0].text, "甲建設を削除しますか？");
    EXPECT_EQ(dialogs.shown[0].caption, "Q_Norde JVデータ 削除の確認");
    if (c.questions > 1) {
      EXPECT_EQ(dialogs.shown[1].text, "甲建設のﾃﾞｰﾀは全て削除されます。");
    }
  }
}

TEST(JvStore, AnUnreadableFileGivesAnEmptyListAndIsLeftAlone) {
  // Each broken variant is made by editing a good encoding, so only the named change makes it
  // unreadable.
  const std::string good = encodeJvMembers({typed("甲建設", 800, 700, 1000)});
  std::string outOfRange = good;
  outOfRange.replace(outOfRange.find("\"評点Y\": 800"), 13, "\"評点Y\": 99999");
  std::string textScore = good;
  textScore.replace(textScore.find("\"評点W\": 700"), 13, "\"評点W\": \"700\"");
  std::string version2 = good;
  version2.replace(version2.find("\"version\": 1"), 12, "\"version\": 2");
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"not JSON", "\x01\x02garbage"},
      {"empty", ""},
      {"another version", version2},
      {"another document", R"({"members": []})"},
      {"a 16-bit field out of range", outOfRange},
      {"a score as text", textScore},
      {"a member without its rows",
       R"({"format": "qnorde-jv", "version": 1, "members": [{"reserved": 0, "企業名": "甲"}]})"},
  };
  ASSERT_TRUE(decodeJvMembers(good).has_value()) << "the unbroken document reads";
  for (const auto& c : cases) {
    TempDir dir;
    // A store that read the list before the file went bad.
    dir.write("JvGrp.dat", good);
    ClassJV経審 earlier(dir.path());
    // The earlier store reads the good file first and holds its one member.
    ASSERT_EQ(earlier.jv経審Initalize(), 0);
    EXPECT_TRUE(earlier.fileProblem().empty());

    const auto file = dir.write("JvGrp.dat", c.content);
    ClassJV経審 store(dir.path());
    // After the file is spoilt, a fresh store reads −1, an empty list and the unreadable-file
    // message.
    EXPECT_EQ(store.jv経審Initalize(), -1) << c.what;
    EXPECT_TRUE(store.members().empty()) << c.what;
    EXPECT_EQ(readFile(file), c.content) << c.what << ": a read never writes";
    EXPECT_EQ(store.fileProblem(), jvFileUnreadableMessage(file)) << c.what;

    // Nor does any change: the file may hold members the user wants back.
    store.PutHandClose(typed("乙建設", 800, 700, 1000));
    EXPECT_FALSE(store.lastWriteOk()) << c.what;
    EXPECT_EQ(store.refusal(), store.fileProblem()) << c.what;
    EXPECT_FALSE(store.jv経審BufClose()) << c.what;
    // The earlier store, whose list came from the good file, is refused too when it deletes, with
    // the message about the file now on disk.
    earlier.jv経審BufDelete(0);
    EXPECT_FALSE(earlier.lastWriteOk()) << c.what;
    EXPECT_EQ(earlier.refusal(), jvFileUnreadableMessage(file)) << c.what;
    EXPECT_EQ(readFile(file), c.content) << c.what << ": never written over";
  }
  // With no file at all, reading gives −1 and no problem.
  TempDir none;
  ClassJV経審 store(none.path());
  EXPECT_EQ(store.jv経審Initalize(), -1);
  EXPECT_TRUE(store.fileProblem().empty()) << "a missing file is an empty list";
  EXPECT_FALSE(std::filesystem::exists(store.file())) << "a read creates no file";
}

TEST(JvStore, NamesOfBlanksOnlyOrWithTabsOrLineBreaksAreRefused) {
  const struct {
    std::string name;
    std::string problem;  // a part of the message; empty when the name is fine
  } cases[] = {
      {"甲建設", ""},
      {" 甲 建設\u3000", ""},
      {"", "企業名を入力して下さい"},
      {"  ", "企業名を入力して下さい"},
      {"\u3000\u3000", "企業名を入力して下さい"},
      {" \u00A0\u3000", "企業名を入力して下さい"},
      {"甲\t建設", "タブや改行"},
      {"甲建設\n", "タブや改行"},
      {"甲\r\n建設", "タブや改行"},
      {"甲\u2028建設", "タブや改行"},
  };
  for (const auto& c : cases) {
    // Leading, trailing and inner spaces are accepted. A name of nothing but ordinary, no-break or
    // ideographic spaces counts as empty, and a tab, LF, CR LF or U+2028 anywhere is refused.
    const auto checked = checkJvMemberName(c.name);
    if (c.problem.empty()) {
      EXPECT_TRUE(checked.ok()) << c.name << ": " << checked.failure().message;
    } else {
      ASSERT_FALSE(checked.ok()) << c.name;
      EXPECT_EQ(checked.reason(), qn::Reason::Refused);
      EXPECT_NE(checked.failure().message.find(c.problem), std::string::npos)
          << c.name << ": " << checked.failure().message;
    }
  }
  // The store refuses them too, whoever built the member.
  TempDir dir;
  ClassJV経審 store(dir.path());
  // PutHandClose runs the same check on a member built directly, so nothing is stored or written.
  store.PutHandClose(typed("甲\n建設", 800, 700, 1000));
  EXPECT_FALSE(store.lastWriteOk());
  EXPECT_NE(store.refusal().find("タブや改行"), std::string::npos);
  EXPECT_TRUE(store.members().empty());
  EXPECT_FALSE(std::filesystem::exists(store.file()));
}

TEST(JvStore, AWriteReplacesTheFileAsAWhole) {
  TempDir dir;
  ClassJV経審 store(dir.path());
  store.PutHandClose(typed("甲建設", 800, 700, 1000));
  const std::string before = readFile(store.file());

  // A temporary file left by an interrupted write is no writer's own.
  dir.write("JvGrp.dat.tmp", "{\"half\": ");
  // The leftover temporary file does not stop the write, and a fresh store reads both members.
  EXPECT_EQ(store.PutHandClose(typed("乙建設", 800, 700, 1000)), 1);
  EXPECT_TRUE(store.lastWriteOk());
  ClassJV経審 reread(dir.path());
  EXPECT_EQ(reread.jv経審Initalize(), 1);

  // When the new text cannot be written (here: the lock cannot be taken)
  // the old file stays whole and the store says so.
  std::filesystem::remove(store.file());
  ASSERT_TRUE(store.jv経審BufClose());
  const std::string twoMembers = readFile(store.file());
  std::filesystem::remove(dir / "JvGrp.dat.lock");  // the lock file a write left
  // A directory at the lock path means the lock cannot be taken.
  std::filesystem::create_directory(dir / "JvGrp.dat.lock");
  EXPECT_EQ(store.PutHandClose(typed("丙建設", 800, 700, 1000)), 2)
      << "the list in memory keeps the member";
  EXPECT_FALSE(store.lastWriteOk());
  EXPECT_FALSE(store.jv経審BufClose());
  // The failed write leaves the two-member file as it was.
  EXPECT_EQ(readFile(store.file()), twoMembers);
  EXPECT_NE(twoMembers, before);
}

// Six threads each build four stores one after another, and each store reads the list at its start
// and puts one member. Reading back 24 members shows that no write dropped a member another thread
// had stored.
TEST(JvStore, WritersAtOnceKeepEveryMember) {
  TempDir dir;
  std::vector<std::thread> writers;
  for (int w = 0; w < 6; ++w)
    writers.emplace_back([&, w] {
      for (int k = 0; k < 4; ++k) {
        ClassJV経審 store(dir.path());  // each reads the list as it was at its start
        store.jv経審Initalize();
        store.PutHandClose(
            typed("社" + std::to_string(w) + "-" + std::to_string(k), 800, 700, 1000));
        EXPECT_TRUE(store.lastWriteOk());
      }
    });
  for (auto& t : writers) t.join();
  ClassJV経審 reread(dir.path());
  EXPECT_EQ(reread.jv経審Initalize(), 23) << "all 24 members";
}

// ---- registering a data set -----------------------------------------------

TEST(JvRegister, TheMemberNameNamesFirmYearAndData) {
  // An empty data name reads as 実データ.
  EXPECT_EQ(jvMemberName("甲建設", 15, "増資案"), "甲建設第15期(増資案)");
  EXPECT_EQ(jvMemberName("甲建設", 15, ""), "甲建設第15期(実データ)");
}

// Every score ends in .5, with W4 at −0.5, so the rounding of each field shows; the amounts keep
// their fractions.
KeishinResult resultWith(std::vector<WorkTypeScore> types) {
  KeishinResult r;
  r.y.Y.value = 800.5;
  r.W1 = 701.5;
  r.W2 = 2.5;
  r.W3 = 3.5;
  r.W4 = -0.5;
  r.W = 700.5;
  r.ownCapital = 12345.6;
  r.staffCount = 12.5;
  r.averageCompletedWorks = 90000;
  r.workTypes = std::move(types);
  return r;
}

// Staff are (3, 2, 1) for the base period followed by three 9s, and every work type gets the same
// years and average.
WorkTypeScore scored(int index, std::string name, int permit, double P, double X1, double Z) {
  WorkTypeScore w;
  w.index = index;
  w.name = std::move(name);
  w.permit = permit;
  w.P = P;
  w.X1 = X1;
  w.Z = Z;
  w.year1 = 100000;
  w.year2 = 80000;
  w.split.average = 90000;
  w.staff = {3, 2, 1, 9, 9, 9};
  return w;
}

// Half values round to even: Y 800.5 → 800 and W 700.5 → 700, and the scores 701.5, 2.5, 3.5 and
// −0.5 land as 702, 2, 4 and 0. P 950.5 → 950 and 951.5 → 952, X1 1000.5 → 1000, and Z 899.5 →
// 900. Permit 2 reads 特, 1 reads 般 and 0 stays blank. The three work types average 90000 each, so
// the total row is 270000 with その他 included.
TEST(JvRegister, ScoresRoundHalvesToEvenAndRowsFollowTheWorkTypes) {
  const auto m = jvMemberOf(
      resultWith({scored(0, "土木一式", 2, 950.5, 1000.5, 899.5), scored(9, "電気", 1, 951.5, 0, 0),
                  scored(31, "その他", 0, 400, 0, 0)}),
      "甲建設第15期(実データ)", 15);
  EXPECT_EQ(m.年度, 15);
  EXPECT_EQ(m.データソース, kJvFromDataSet);
  EXPECT_EQ(m.評点Y, 800);
  EXPECT_EQ(m.評点W, 700);
  EXPECT_EQ(m.労働福祉の状況, 702);
  EXPECT_EQ(m.工事安全成績, 2);
  EXPECT_EQ(m.営業年数点数, 4);
  EXPECT_EQ(m.経理事務士点数, 0);
  EXPECT_EQ(m.自己資本額, 12345.6) << "amounts are not rounded";
  EXPECT_EQ(m.建設業従事職員数, 12.5);
  EXPECT_EQ(m.完工高, 90000);

  const JvRow& civil = m.rows[0];
  EXPECT_EQ(civil.申請区分, "*");
  EXPECT_EQ(civil.許可区分, "特");
  EXPECT_EQ(civil.工事の種類, "土木一式");
  EXPECT_EQ(civil.総合評点P, 950);
  EXPECT_EQ(civil.評点X1, 1000);
  EXPECT_EQ(civil.評点Z, 900);
  EXPECT_EQ(civil.基準決算, 100000);
  EXPECT_EQ(civil.基準決算以前, 80000);
  EXPECT_EQ(civil.二年平均, 90000);
  EXPECT_EQ((std::array{civil.一級, civil.二級, civil.その他}),
            (std::array<std::int16_t, 3>{3, 2, 1}))
      << "the base period's staff";
  EXPECT_EQ(m.rows[9].許可区分, "般");
  EXPECT_EQ(m.rows[9].総合評点P, 952);
  EXPECT_EQ(m.rows[31].許可区分, "");
  EXPECT_EQ(m.rows[2].申請区分, "") << "not applied for";
  EXPECT_EQ(m.rows[kJvTotalRow].二年平均, 270000);
  EXPECT_EQ(highestP(m), 952);
}

// The member name is built from firm, year and data name. A second registration with the same
// three replaces the member whole, so the 建築一式 row, absent from the second result, drops to 0. An
// empty data name makes a different name and a second member at index 1.
TEST(JvRegister, ARegisteredDataSetIsReplacedWholeOnTheNextRegistration) {
  TempDir dir;
  ClassJV経審 store(dir.path());
  store.jv経審Initalize();
  const auto first =
      resultWith({scored(0, "土木一式", 2, 950, 0, 0), scored(2, "建築一式", 1, 900, 0, 0)});
  EXPECT_EQ(*registerJvMember(store, first, "甲建設", 15, "増資案"), 0);
  EXPECT_EQ(store.members()[0].企業名, "甲建設第15期(増資案)");
  EXPECT_EQ(highestP(store.members()[0]), 950);
  const auto second = resultWith({scored(0, "土木一式", 2, 960, 0, 0)});
  EXPECT_EQ(*registerJvMember(store, second, "甲建設", 15, "増資案"), 0);
  ASSERT_EQ(store.GetBufCount(), 0);
  EXPECT_EQ(store.members()[0].rows[2].総合評点P, 0) << "建築一式 is no longer applied for";
  EXPECT_EQ(*registerJvMember(store, second, "甲建設", 15, ""), 1);
}

// Numbering starts at 1. 最高P点 is the highest P over the rows, and 0 when none is positive, as with
// −5.
TEST(JvList, ShowsTheHighestPAndNumbersFromOne) {
  JvMember none = typed("乙", 0, 0, 0);
  none.rows[0].総合評点P = -5;
  JvMember some = typed("甲", 810, 700, 5000.5);
  some.rows[3].総合評点P = 900;
  some.rows[20].総合評点P = 950;
  const auto list = jvMemberList({some, none});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].no, 1);
  EXPECT_EQ(list[0].最高P点, 950);
  EXPECT_EQ(list[0].評点Y, 810);
  EXPECT_EQ(list[0].自己資本額, 5000.5);
  EXPECT_EQ(list[0].評点W, 700);
  EXPECT_EQ(list[1].no, 2);
  EXPECT_EQ(list[1].最高P点, 0) << "no positive P";
}

// ---- the venture's evaluation ---------------------------------------------

TEST(JvScore, OneTenthMoreThenHeldToTheScale) {
  // P is raised by a tenth and then held between 324 and 1822: equal inputs of 300 give 330,
  // inputs of 1700 stop at 1822, and zeros come up to 324.
  const struct {
    double X1, X2, Y, Z, W, P;
  } cases[] = {
      {1000, 800, 700, 900, 750, 948.75},
      {300, 300, 300, 300, 300, 330},  // under 324 before the raise, not after it
      {1700, 1700, 1700, 1700, 1700, 1822},
      {0, 0, 0, 0, 0, 324},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(jvOverallScore(c.X1, c.X2, c.Y, c.Z, c.W), c.P) << c.X1;
}

TEST(JvCombine, SumsFiguresAndTakesTheHighestPermit) {
  // For 土木一式, 甲 brings 30000, 般 and 2 first-class staff, and applies for it. 乙 brings 20000, 特 and
  // 3, and does not apply.
  JvMember a =
      typed("甲", 0, 0, 0, {{"土木一式", 30000, true, "般", 2}, {"電気", 100, false, "", 0}});
  JvMember b = typed("乙", 0, 0, 0, {{"土木一式", 20000, false, "特", 3}});
  b.rows[0].その他 = 32767;
  a.rows[0].その他 = 5;
  const auto c = combineJvWorkTypes({a, b});
  // 30000 + 20000 = 50000.
  EXPECT_EQ(c.works.amounts[0], 50000);
  EXPECT_EQ(c.permits.申請[0], 1) << "applied when any member applies";
  // 特 outranks 般, so the combined permit is 2.
  EXPECT_EQ(c.permits.許可[0], 2);
  // 2 + 3 first-class staff.
  EXPECT_EQ(c.staff.一級[0], 5);
  // 5 + 32767 would pass the 16-bit limit.
  EXPECT_EQ(c.staff.その他[0], 32767) << "held at the top of its range";
  EXPECT_EQ(c.permits.申請[9], 0);
  // The unapplied 電気 row still adds its amount.
  EXPECT_EQ(c.works.amounts[9], 100);
  EXPECT_EQ(c.works.key.LockFlag, 12);
}

TEST(JvCompany, NamesTheVentureAndItsMembersLineByLine) {
  // The members' names follow the venture label, one per CR LF line; the address and business year
  // stay empty.
  const auto c = jvCompanyInfo({typed("甲建設", 0, 0, 0), typed("乙建設", 0, 0, 0)});
  EXPECT_EQ(c.key.データラベル, "経常ＪＶ");
  EXPECT_EQ(c.会社名, "経常ＪＶ\r\n甲建設\r\n乙建設");
  EXPECT_EQ(c.住所1, "");
  EXPECT_EQ(c.key.事業年度, 0);
}

using Tables = qn::testing::ShippedScoreTables;

TEST(JvEvaluate, AveragesWAndYHalvesAwayFromZero) {
  Tables tables;
  const struct {
    std::int16_t W1, W2, Y1, Y2;
    double W, Y;
  } cases[] = {
      {700, 701, 800, 801, 701, 801},
      {699, 700, 799, 800, 700, 800},
      {700, 700, -3, -4, 700, 0},  // a negative Y counts as 0
      {-1, -2, 10, 11, -2, 11},    // -1.5 rounds away from zero
  };
  for (const auto& c : cases) {
    // W and Y are averaged over the members and halves round away from zero: 700.5 → 701, 699.5 →
    // 700 and −1.5 → −2.
    auto e = evaluateJv(tables.t, {typed("甲", c.Y1, c.W1, 0), typed("乙", c.Y2, c.W2, 0)}, true);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->result.W, c.W) << c.W1 << "/" << c.W2;
    EXPECT_EQ(e->result.y.Y.value, c.Y) << c.Y1 << "/" << c.Y2;
  }
  // An empty member list gives no evaluation.
  EXPECT_FALSE(evaluateJv(tables.t, {}, true).has_value());
}

TEST(JvEvaluate, X2OfTheSumsAsIfOneFirm) {
  Tables tables;
  JvMember a = typed("甲", 800, 700, 10000, {{"土木一式", 50000}});
  JvMember b = typed("乙", 800, 700, 10000, {{"建築一式", 50000}});
  a.建設業従事職員数 = 4;
  b.建設業従事職員数 = 6;
  // 丙 is one firm holding the two members' sums, so its X2 parts are what the venture's must
  // equal.
  JvMember whole = typed("丙", 800, 700, 20000, {{"土木一式", 100000}});
  whole.建設業従事職員数 = 10;
  auto jv = evaluateJv(tables.t, {a, b}, true);
  auto one = evaluateJv(tables.t, {whole}, true);
  ASSERT_TRUE(jv && one);
  // 50000 + 50000 completed works, 10000 + 10000 own capital and 4 + 6 staff.
  EXPECT_EQ(jv->result.averageCompletedWorks, 100000);
  EXPECT_EQ(jv->result.ownCapital, 20000);
  EXPECT_EQ(jv->result.staffCount, 10);
  EXPECT_EQ(jv->result.X21ratio, 200) << "20,000 over 1億円, per mille";
  EXPECT_EQ(jv->result.X22ratio, 1000);
  EXPECT_EQ(jv->result.X21, one->result.X21);
  EXPECT_EQ(jv->result.X22, one->result.X22);
  EXPECT_EQ(jv->result.X2, one->result.X2);
  EXPECT_GT(jv->result.X2, 0);
}

TEST(JvEvaluate, ScoresEveryAppliedWorkTypeButTheOthers) {
  Tables tables;
  // Only 土木一式, applied for by 甲, and 電気通信, applied for by 乙, are scored. その他 is applied for but
  // skipped, and no member applies for 電気.
  JvMember a = typed("甲", 800, 700, 10000,
                     {{"土木一式", 30000, true, "般", 2}, {"その他", 5000, true, "", 1}});
  JvMember b = typed("乙", 810, 701, 10000,
                     {{"土木一式", 20000, false, "特", 3},
                      {"電気通信", 7000, true, "般", 1},
                      {"電気", 9000, false, "", 0}});
  auto e = evaluateJv(tables.t, {a, b}, true);
  ASSERT_TRUE(e.has_value());
  const auto& r = e->result;
  ASSERT_EQ(r.workTypes.size(), 2u);
  const auto& civil = r.workTypes[0];
  EXPECT_EQ(civil.index, 0);
  EXPECT_EQ(civil.name, "土木一式");
  EXPECT_EQ(civil.permit, 2);
  EXPECT_EQ(civil.year1, 50000);
  EXPECT_EQ(civil.amounts, std::vector<double>{50000});
  // The 2 + 3 first-class staff appear for both periods.
  EXPECT_EQ(civil.staff, (std::array<std::int16_t, 6>{5, 0, 0, 5, 0, 0}));
  EXPECT_EQ(civil.X1, tables.t.CalcX1V2ExSr(50000, true));
  double zValue = 0;
  EXPECT_EQ(civil.Z, tables.t.CalcZp(0, 5, 0, 0, 5, 0, 0, zValue));
  // P uses the venture's Y of (800 + 810) ÷ 2 = 805 and its W of (700 + 701) ÷ 2 = 700.5 → 701.
  EXPECT_DOUBLE_EQ(civil.P, jvOverallScore(civil.X1, r.X2, 805, civil.Z, 701));
  EXPECT_EQ(r.workTypes[1].index, 24) << "電気通信, not 電気";
  EXPECT_EQ(r.workTypes[1].year1, 7000);
  EXPECT_EQ(e->combined.permits.申請[31], 1) << "applied, yet never scored";

  // A member applying only for その他 leaves nothing to score, yet the evaluation still succeeds.
  JvMember othersOnly = typed("丁", 800, 700, 0, {{"その他", 5000, true, "", 1}});
  auto none = evaluateJv(tables.t, {othersOnly}, true);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->result.workTypes.empty());
}

// The last argument of evaluateJv becomes the flag passed to CalcX1V2ExSr, and at 3,000,000 the
// two scales give different X1.
TEST(JvEvaluate, TheX1ScaleFollowsTheStandardFlag) {
  Tables tables;
  JvMember a = typed("甲", 800, 700, 10000, {{"土木一式", 3000000}});
  auto now = evaluateJv(tables.t, {a}, true);
  auto before = evaluateJv(tables.t, {a}, false);
  ASSERT_TRUE(now && before);
  EXPECT_EQ(now->result.workTypes[0].X1, tables.t.CalcX1V2ExSr(3000000, true));
  EXPECT_EQ(before->result.workTypes[0].X1, tables.t.CalcX1V2ExSr(3000000, false));
  EXPECT_NE(now->result.workTypes[0].X1, before->result.workTypes[0].X1)
      << "the scales differ here";
}

}  // namespace
