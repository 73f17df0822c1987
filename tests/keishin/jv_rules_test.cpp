// The rules the joint-venture window and `qnorde jv` share: the bounds of
// each typed field, the members a venture is made of, how the list is read
// for a user and how a store that did not go through is answered.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "keishin/jv_evaluation.h"
#include "keishin/jv_file.h"
#include "keishin/jv_store.h"
#include "keishin/jv_typed.h"
#include "support/score_tables_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace qn::keishin;
using qn::Reason;
using qn::testing::TempDir;

// Each member built here applies for its first row with a two-year average of 40000, so two ticked
// members add up to 80000.
JvMember member(std::string name, std::int16_t Y = 800, std::int16_t W = 700) {
  JvMember m;
  m.企業名 = std::move(name);
  m.評点Y = Y;
  m.評点W = W;
  m.rows[0].申請区分 = "*";
  m.rows[0].二年平均 = 40000;
  m.完工高 = 40000;
  m.自己資本額 = 5000;
  return m;
}

// holdJvField clamps the value to its field's range and returns whether it had to. From the cases:
// the average stops at 999,999,999, the staff counts at 9999, Y at 1430 and W at 967. Own capital
// has only the floor of 0, and any negative, even −0.5, goes to 0. A NaN is set to 0 but is not
// reported as outside.
TEST(JvFields, EachFieldIsHeldToItsOwnBounds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    JvTypedField field;
    double typed, kept;
    bool outside;
  } cases[] = {
      {JvTypedField::平均, -1, 0, true},
      {JvTypedField::平均, 999'999'999, 999'999'999, false},
      {JvTypedField::平均, 1'000'000'000, 999'999'999, true},
      {JvTypedField::一級, 9999, 9999, false},
      {JvTypedField::二級, 10000, 9999, true},
      {JvTypedField::その他, -3, 0, true},
      {JvTypedField::評点Y, 1430, 1430, false},
      {JvTypedField::評点Y, 1431, 1430, true},
      {JvTypedField::評点Y, -0.5, 0, true},
      {JvTypedField::評点W, 967, 967, false},
      {JvTypedField::評点W, 968, 967, true},
      {JvTypedField::自己資本額, 5e12, 5e12, false},  // no upper bound
      {JvTypedField::自己資本額, -1, 0, true},
      {JvTypedField::建設業従事職員数, -0.1, 0, true},
      {JvTypedField::評点Y, nan, 0, false},  // no number: nothing to hold, nothing kept
  };
  for (const auto& c : cases) {
    double v = c.typed;
    EXPECT_EQ(holdJvField(c.field, v), c.outside) << static_cast<int>(c.field) << " " << c.typed;
    EXPECT_EQ(v, c.kept) << static_cast<int>(c.field) << " " << c.typed;
  }
}

// jvTicksOfNames gives one tick per list position, so naming 丙建設 twice ticks it once.
// tickedJvMembers returns members in the list's order, not the order the names were given.
TEST(JvSelection, TickedMembersComeInListOrderEachOnce) {
  TempDir dir;
  ClassJV経審 store(dir.path());
  for (const char* name : {"甲建設", "乙建設", "丙建設"}) store.PutHandClose(member(name));

  const auto ticks = jvTicksOfNames(store, {"丙建設", "甲建設", "丙建設"});
  ASSERT_TRUE(ticks.ok()) << ticks.failure().message;
  EXPECT_EQ(*ticks, (std::vector<bool>{true, false, true}));
  const auto members = tickedJvMembers(store.members(), *ticks);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].企業名, "甲建設");
  EXPECT_EQ(members[1].企業名, "丙建設");

  // One unknown name fails the whole lookup with Missing and a message naming it.
  const auto unknown = jvTicksOfNames(store, {"甲建設", "丁建設"});
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.reason(), Reason::Missing);
  EXPECT_EQ(unknown.failure().message, "丁建設: JVリストにありません");
}

TEST(JvSelection, ACalculationWithoutATickIsRefusedWithItsMessage) {
  qn::testing::ShippedScoreTables tables;
  const std::vector<JvMember> list = {member("甲建設", 800, 700), member("乙建設", 801, 701),
                                      member("丙建設", 900, 900)};
  // With nothing ticked, the calculation is refused under its own caption.
  const auto none = evaluateTickedJv(tables.t, list, {false, false, false}, true);
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.reason(), Reason::Refused);
  EXPECT_EQ(none.failure().message, "データが選択されていません。");
  EXPECT_EQ(none.failure().caption, "JVの計算");

  // Ticking 甲建設 and 乙建設 gives W = (700 + 701) ÷ 2 = 700.5 → 701 and Y = (800 + 801) ÷ 2 = 800.5 →
  // 801. The company name lists the members under the venture label, joined by CR LF.
  const auto two = evaluateTickedJv(tables.t, list, {true, true, false}, true);
  ASSERT_TRUE(two.ok()) << two.failure().message;
  EXPECT_EQ(two->result.W, 701) << "700.5 away from zero; 丙建設 is not ticked";
  EXPECT_EQ(two->result.y.Y.value, 801);
  EXPECT_EQ(two->company.会社名, "経常ＪＶ\r\n甲建設\r\n乙建設");
  EXPECT_EQ(two->result.averageCompletedWorks, 80000);
}

TEST(JvListLoad, AnUnreadableFileIsRefusedAndAMissingOneIsEmpty) {
  TempDir dir;
  ClassJV経審 missing(dir.path());
  // A missing file loads as an empty list, for which GetBufCount gives −1. It gives the last
  // index, so one member reads as 0.
  EXPECT_TRUE(loadJvList(missing).ok());
  EXPECT_EQ(missing.GetBufCount(), -1);

  {
    ClassJV経審 writer(dir.path());
    writer.PutHandClose(member("甲建設"));
  }
  ClassJV経審 read(dir.path());
  ASSERT_TRUE(loadJvList(read).ok());
  EXPECT_EQ(read.GetBufCount(), 0);

  // The file is cut off mid-document, so loading is refused with the unreadable-file message and
  // the list stays empty.
  const auto file = dir.write("JvGrp.dat", "{\"format\": \"qnorde-jv\", \"ver");
  ClassJV経審 damaged(dir.path());
  const auto r = loadJvList(damaged);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.reason(), Reason::Refused);
  EXPECT_EQ(r.failure().message, jvFileUnreadableMessage(file));
  EXPECT_EQ(damaged.GetBufCount(), -1);
}

// A typed firm that the store does not take is a failure under the save's
// caption, whatever kept it out: its name, or the file.
TEST(JvSave, WhatKeepsAFirmOutIsAFailureUnderTheSaveCaption) {
  const struct {
    const char* what;
    std::string name;
    bool lockBlocked;
    Reason reason;
    std::string message;  // a part of it
  } cases[] = {
      {"no name", "", false, Reason::Refused, "企業名を入力して下さい。"},
      {"blanks only", "\u3000 ", false, Reason::Refused, "企業名を入力して下さい。"},
      {"a line break", "甲\n建設", false, Reason::Refused, "タブや改行"},
      {"a file that cannot be written", "甲建設", true, Reason::WriteFailed, "JvGrp.dat"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ClassJV経審 store(dir.path());
    // A directory at the lock file's path keeps the lock from being taken, so the write fails.
    if (c.lockBlocked) std::filesystem::create_directory(dir / "JvGrp.dat.lock");
    JvTypedForm form;
    form.企業名 = c.name;
    form.評点Y = 800;
    // The last argument is the year, and the stored member carries it in 年度.
    const auto saved = saveJvTypedForm(store, form, 15);
    ASSERT_FALSE(saved.ok()) << c.what;
    EXPECT_EQ(saved.reason(), c.reason) << c.what;
    EXPECT_NE(saved.failure().message.find(c.message), std::string::npos)
        << c.what << ": " << saved.failure().message;
    EXPECT_EQ(saved.failure().caption, kJvSaveTitle) << c.what;
    // None of the failing saves leaves a file behind.
    EXPECT_FALSE(std::filesystem::exists(store.file())) << c.what;
  }
  TempDir dir;
  ClassJV経審 store(dir.path());
  JvTypedForm form;
  form.企業名 = "甲建設";
  const auto saved = saveJvTypedForm(store, form, 15);
  ASSERT_TRUE(saved.ok()) << saved.failure().message;
  EXPECT_EQ(*saved, 0);
  EXPECT_EQ(store.members()[0].年度, 15);
}

TEST(JvRegisterOutcome, AFileThatCannotBeWrittenFailsTheRegistration) {
  TempDir dir;
  ClassJV経審 store(dir.path());
  // The same blocked lock makes registration fail with WriteFailed under the registration caption.
  std::filesystem::create_directory(dir / "JvGrp.dat.lock");
  KeishinResult r;
  r.W = 700;
  const auto at = registerJvMember(store, r, "甲建設", 15, "");
  ASSERT_FALSE(at.ok());
  EXPECT_EQ(at.reason(), Reason::WriteFailed);
  EXPECT_EQ(at.failure().caption, kJvRegisterTitle);
  EXPECT_NE(at.failure().message.find("JvGrp.dat"), std::string::npos);
}

}  // namespace
