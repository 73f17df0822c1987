// The joint-venture window's engine: the member list with its ticks, the
// firm typed in with its checks, 新規 / 保存 / 削除 and JV 計算, and the
// sheets the window shows.
#include "session/jv_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "keishin/jv_evaluation.h"
#include "session/jv_form_sheets.h"
#include "session/session.h"
#include "support/program_folder.h"
#include "support/score_tables_fixture.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace qn::session;
using qn::Reason;
using qn::keishin::ClassJV経審;
using qn::keishin::JvMember;
using qn::testing::ScriptedDialogs;

// Rows of the work-type table: kPc is a sub-entry of kCivil and kTotal is the sum row, which is
// why the 平均 total below leaves kPc out.
constexpr int kCivil = 0, kPc = 1, kElectric = 9, kTotal = qn::keishin::kJvTotalRow;

// Builds a member whose only work-type figures are in the civil row, with 申請区分 and 許可区分 set and
// fixed 労働福祉の状況, capital and staff. The name, Y, W and P vary, so checks on the list can tell the
// members apart.
JvMember registered(std::string name, std::int16_t Y, std::int16_t W, std::int16_t P) {
  JvMember m;
  m.企業名 = std::move(name);
  m.評点Y = Y;
  m.評点W = W;
  m.労働福祉の状況 = 30;
  m.自己資本額 = 12000;
  m.建設業従事職員数 = 8;
  auto& civil = m.rows[kCivil];
  civil.申請区分 = "*";
  civil.許可区分 = "特";
  civil.総合評点P = P;
  civil.評点X1 = 850;
  civil.評点Z = 700;
  civil.基準決算 = 50000;
  civil.基準決算以前 = 30000;
  civil.二年平均 = 40000;
  civil.一級 = 3;
  m.完工高 = 40000;
  return m;
}

// A list of two registered members and the window's form over it, opened.
struct Fixture {
  Fixture() {
    // The members are written through a second ClassJV経審 over the same folder and reach the form
    // only through open, in the order written.
    ClassJV経審 writer(tables.pf.dir.path());
    writer.PutHandClose(registered("甲建設第1期(実データ)", 800, 700, 900));
    writer.PutHandClose(registered("乙建設第2期(実データ)", 801, 701, 950));
    EXPECT_TRUE(form.open().ok());
  }
  // Both helpers pass the scripted dialogs, whose beeps count records every failed check.
  bool type(int row, JvColumn column, const std::string& text) {
    return form.setCell(row, column, text, dialogs);
  }
  bool field(std::string_view id, const std::string& text) {
    return form.setField(id, text, dialogs);
  }

  // tables comes first because store and form are built from its folder and score tables, and form
  // comes last because it is built from both. JvDataSetContext{15, true} supplies the year 15 that
  // a typed member's 年度 takes on save.
  qn::testing::ShippedScoreTables tables;
  ClassJV経審 store{tables.pf.dir.path()};
  ScriptedDialogs dialogs;
  JvForm form{store, tables.t, JvDataSetContext{15, true}};
};

TEST(JvForm, OpensOnTheFileWithNoTickAndEmptyFieldsInEntryMode) {
  Fixture f;
  ASSERT_EQ(f.form.members().size(), 2u);
  EXPECT_EQ(f.form.tickedCount(), 0);
  EXPECT_FALSE(f.form.calculateEnabled());
  EXPECT_EQ(f.form.mode(), JvFormMode::Entry);
  EXPECT_FALSE(f.form.saveEnabled());
  EXPECT_FALSE(f.form.deleteEnabled());
  EXPECT_EQ(f.form.fieldText(kJvNameField), "");
  EXPECT_EQ(f.form.fieldText(kJvYField), "");
  EXPECT_EQ(f.form.cellText(kCivil, JvColumn::平均), "");
  EXPECT_EQ(f.form.cellText(kCivil, JvColumn::工事の種類), "土木一式");
  EXPECT_TRUE(f.form.cellTakesInput(kCivil, JvColumn::平均));
  EXPECT_TRUE(f.form.fieldTakesInput(kJvYField));
  EXPECT_FALSE(f.form.fieldTakesInput(jvSocialField(0))) << "a part of W is never typed";

  // A member stored by another process meanwhile is there at the next open.
  ClassJV経審 other(f.tables.pf.dir.path());
  other.PutHandClose(registered("丙建設第3期(実データ)", 700, 600, 800));
  // The tick set before the reopen is what gives the zero count after it its meaning.
  f.form.setTicked(0, true);
  ASSERT_TRUE(f.form.open().ok());
  EXPECT_EQ(f.form.members().size(), 3u);
  EXPECT_EQ(f.form.tickedCount(), 0) << "the ticks go with every rebuild";
}

// Every typed figure is held to its bounds when its field is left; a value
// outside them, or no number, beeps.
TEST(JvForm, TypedFiguresAreHeldToTheirBounds) {
  // When field is empty, the case types into the table at row and column. Otherwise it types into
  // that field, and row and column are unused. Each case runs in a fresh fixture, so the beep
  // count starts at zero.
  const struct {
    int row;
    JvColumn column;  // the work-type table, or:
    std::string field;
    std::string typed, shown;
    int beeps;
  } cases[] = {
      {kCivil, JvColumn::平均, "", "1234567", "1,234,567", 0},
      {kCivil, JvColumn::平均, "", "-5", "0", 1},
      {kCivil, JvColumn::平均, "", "1000000000", "999,999,999", 1},
      {kCivil, JvColumn::一級, "", "10000", "9,999", 1},
      {kCivil, JvColumn::その他, "", "12", "12", 0},
      {kCivil, JvColumn::二級, "", "abc", "0", 1},
      {0, JvColumn::工事の種類, std::string(kJvYField), "1431", "1,430", 1},
      {0, JvColumn::工事の種類, std::string(kJvYField), "812", "812", 0},
      {0, JvColumn::工事の種類, jvSocialField(4), "968", "967", 1},
      {0, JvColumn::工事の種類, std::string(kJvCapitalField), "-1", "0", 1},
      {0, JvColumn::工事の種類, std::string(kJvStaffField), "25", "25", 0},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.form.newEntry();
    if (c.field.empty()) {
      // A value past a bound is clamped, not refused: 1000000000 shows as 999,999,999 with one
      // beep, Y 1431 shows as 1,430, and a non-number shows 0.
      ASSERT_TRUE(f.type(c.row, c.column, c.typed)) << c.typed;
      EXPECT_EQ(f.form.cellText(c.row, c.column), c.shown) << c.typed;
    } else {
      ASSERT_TRUE(f.field(c.field, c.typed)) << c.typed;
      EXPECT_EQ(f.form.fieldText(c.field), c.shown) << c.field << " " << c.typed;
    }
    EXPECT_EQ(f.dialogs.beeps, c.beeps) << c.typed;
    EXPECT_TRUE(f.dialogs.shown.empty()) << "a field's check is a beep, not a message";
  }
}

TEST(JvForm, TheTotalRowSumsTheWorkTypesAndSubEntriesFollowTheirParent) {
  Fixture f;
  f.form.newEntry();
  // 50000 + 7000 gives the total 57,000; the 20000 of kPc is not added again.
  ASSERT_TRUE(f.type(kCivil, JvColumn::平均, "50000"));
  ASSERT_TRUE(f.type(kPc, JvColumn::平均, "20000"));
  ASSERT_TRUE(f.type(kElectric, JvColumn::平均, "7000"));
  EXPECT_EQ(f.form.cellText(kTotal, JvColumn::平均), "57,000") << "（ＰＣ） is inside 土木一式";

  // The civil row's 申請 and 許可 are copied down to its kPc sub-entry.
  ASSERT_TRUE(f.type(kCivil, JvColumn::申請, "*"));
  ASSERT_TRUE(f.type(kCivil, JvColumn::許可, "特"));
  EXPECT_EQ(f.form.cellText(kPc, JvColumn::申請), "*");
  EXPECT_EQ(f.form.cellText(kPc, JvColumn::許可), "特");
  EXPECT_FALSE(f.form.cellTakesInput(kPc, JvColumn::申請)) << "a sub-entry has no spinner";
  EXPECT_FALSE(f.type(kCivil, JvColumn::許可, "準")) << "only the spinner's texts";
  EXPECT_FALSE(f.type(kTotal, JvColumn::平均, "1")) << "the sum is not typed";
  EXPECT_FALSE(f.type(kCivil, JvColumn::総合評点P, "900")) << "a registered member's figure";
}

TEST(JvForm, AFirmWithoutANameIsRefusedAndNothingIsStored) {
  Fixture f;
  f.form.newEntry();
  ASSERT_TRUE(f.form.saveEnabled());
  ASSERT_TRUE(f.type(kCivil, JvColumn::平均, "50000"));
  ASSERT_TRUE(f.field(kJvYField, "812"));
  // The file's bytes before the save are compared after it, showing the refused save wrote
  // nothing.
  const auto before = qn::testing::readFile(f.store.file());

  const auto saved = f.form.save();
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.failure().message, "企業名を入力して下さい。");
  EXPECT_EQ(saved.failure().caption, "Q_Norde JVデータ 保存");
  EXPECT_EQ(f.form.members().size(), 2u);
  EXPECT_EQ(qn::testing::readFile(f.store.file()), before);
  EXPECT_TRUE(f.form.saveEnabled()) << "the user may name it and save again";
  EXPECT_EQ(f.form.fieldText(kJvYField), "812") << "what was typed stays";
}

TEST(JvForm, ASavedFirmIsListedAndShownAsTypedWhenClicked) {
  Fixture f;
  // A tick set before the save shows that the save rebuilds the list.
  f.form.setTicked(1, true);
  f.form.newEntry();
  ASSERT_TRUE(f.field(kJvNameField, "丁建設"));
  ASSERT_TRUE(f.type(kCivil, JvColumn::申請, "*"));
  ASSERT_TRUE(f.type(kCivil, JvColumn::許可, "般"));
  ASSERT_TRUE(f.type(kCivil, JvColumn::平均, "60000"));
  ASSERT_TRUE(f.type(kCivil, JvColumn::一級, "4"));
  ASSERT_TRUE(f.field(kJvYField, "812"));
  ASSERT_TRUE(f.field(kJvCapitalField, "30000"));
  ASSERT_TRUE(f.field(jvSocialField(4), "650"));

  const auto saved = f.form.save();
  ASSERT_TRUE(saved.ok()) << saved.failure().message;
  // The new member is appended after the two registered ones, at index 2.
  EXPECT_EQ(*saved, 2);
  EXPECT_FALSE(f.form.saveEnabled());
  EXPECT_EQ(f.form.tickedCount(), 0) << "the list is rebuilt without ticks";

  // What the file holds, as another reader sees it.
  ClassJV経審 reread(f.tables.pf.dir.path());
  ASSERT_EQ(reread.jv経審Initalize(), 2);
  const JvMember& m = reread.members()[2];
  EXPECT_EQ(m.企業名, "丁建設");
  EXPECT_EQ(m.年度, 15) << "the year of the data set's 審査基準日";
  EXPECT_EQ(m.データソース, qn::keishin::kJvTyped);
  EXPECT_EQ(m.完工高, 60000);
  // The kPc row was never typed, yet its stored 許可区分 is the civil row's 般.
  EXPECT_EQ(m.rows[kPc].許可区分, "般");

  // Showing a member switches to view mode, where the figures read back as typed, with grouping,
  // and nothing takes input.
  ASSERT_TRUE(f.form.showMember(2));
  EXPECT_EQ(f.form.mode(), JvFormMode::View);
  EXPECT_TRUE(f.form.deleteEnabled());
  EXPECT_EQ(f.form.fieldText(kJvNameField), "丁建設");
  EXPECT_EQ(f.form.fieldText(kJvYField), "812");
  EXPECT_EQ(f.form.fieldText(kJvCapitalField), "30,000");
  EXPECT_EQ(f.form.fieldText(jvSocialField(4)), "650");
  EXPECT_EQ(f.form.cellText(kCivil, JvColumn::平均), "60,000");
  EXPECT_EQ(f.form.cellText(kCivil, JvColumn::一級), "4");
  // The total equals the only average typed, 60,000.
  EXPECT_EQ(f.form.cellText(kTotal, JvColumn::平均), "60,000");
  EXPECT_FALSE(f.form.cellTakesInput(kCivil, JvColumn::平均)) << "view mode is read-only";
  EXPECT_FALSE(f.form.fieldTakesInput(kJvNameField));
  EXPECT_FALSE(f.field(kJvYField, "900"));

  // A registered member shows the figures a typed one has not.
  ASSERT_TRUE(f.form.showMember(0));
  // The registered member's 総合評点P, 基準決算以前 and 労働福祉の状況 (30, shown in social field 0) come from
  // registered().
  EXPECT_EQ(f.form.cellText(kCivil, JvColumn::総合評点P), "900");
  EXPECT_EQ(f.form.cellText(kCivil, JvColumn::基準決算以前), "30,000");
  EXPECT_EQ(f.form.fieldText(jvSocialField(0)), "30");

  f.form.newEntry();
  EXPECT_EQ(f.form.mode(), JvFormMode::Entry);
  EXPECT_EQ(f.form.fieldText(kJvNameField), "");
  EXPECT_FALSE(f.form.deleteEnabled());
}

TEST(JvForm, DeletingAsksTwiceAndClearsTheForm) {
  const struct {
    std::deque<bool> answers;
    bool deleted;
  } cases[] = {{{false}, false}, {{true, false}, false}, {{true, true}, true}};
  for (const auto& c : cases) {
    Fixture f;
    ASSERT_TRUE(f.form.showMember(0));
    f.dialogs.answers = c.answers;
    const auto r = f.form.deleteShown(f.dialogs);
    EXPECT_EQ(r.ok(), c.deleted);
    ASSERT_FALSE(f.dialogs.shown.empty());
    // The first question names the member on show.
    EXPECT_EQ(f.dialogs.shown[0].text, "甲建設第1期(実データ)を削除しますか？");
    if (!c.deleted) {
      EXPECT_EQ(r.reason(), Reason::Cancelled);
      EXPECT_EQ(f.form.members().size(), 2u);
      EXPECT_EQ(f.form.mode(), JvFormMode::View) << "the member stays on show";
      continue;
    }
    // After the delete, the remaining member moves up to index 0 and the form returns to an empty
    // entry.
    ASSERT_EQ(f.form.members().size(), 1u);
    EXPECT_EQ(f.form.members()[0].企業名, "乙建設第2期(実データ)");
    EXPECT_EQ(f.form.mode(), JvFormMode::Entry);
    EXPECT_FALSE(f.form.deleteEnabled());
    EXPECT_EQ(f.form.fieldText(kJvNameField), "");
  }
}

TEST(JvForm, TheCalculationTakesTheTickedMembersInListOrder) {
  Fixture f;
  // With nothing ticked, the calculation fails with its own message and caption.
  const auto none = f.form.calculate();
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.failure().message, "データが選択されていません。");
  EXPECT_EQ(none.failure().caption, "JVの計算");

  // The ticks go in reverse list order, yet the company name lists 甲 before 乙, so members are
  // taken in list order.
  EXPECT_TRUE(f.form.setTicked(1, true));
  EXPECT_TRUE(f.form.setTicked(0, true));
  EXPECT_FALSE(f.form.setTicked(2, true)) << "outside the list";
  EXPECT_EQ(f.form.tickedCount(), 2);
  EXPECT_TRUE(f.form.calculateEnabled());
  const auto jv = f.form.calculate();
  ASSERT_TRUE(jv.ok()) << jv.failure().message;
  // With both members ticked, evaluating the whole store directly gives the reference that the
  // form's W, X2 and P are compared with.
  const auto direct = qn::keishin::evaluateJv(f.tables.t, f.store.members(), true);
  ASSERT_TRUE(direct.has_value());
  EXPECT_EQ(jv->company.会社名, "経常ＪＶ\r\n甲建設第1期(実データ)\r\n乙建設第2期(実データ)");
  EXPECT_EQ(jv->result.W, direct->result.W);
  EXPECT_EQ(jv->result.X2, direct->result.X2);
  // Only one work type comes out; registered() fills only the civil row.
  ASSERT_EQ(jv->result.workTypes.size(), 1u);
  EXPECT_EQ(jv->result.workTypes[0].P, direct->result.workTypes[0].P);

  f.form.setTicked(0, false);
  f.form.setTicked(1, false);
  EXPECT_FALSE(f.form.calculateEnabled());
}

TEST(JvFormSheets, TheListTicksThroughItsCheckColumnAndShowsItsFigures) {
  Fixture f;
  JvMemberListSheet list(f.form);
  // Row 0 holds the headings, so the sheet has one row more than the two members, and row 2 shows
  // member 1, numbered 2 in column 1.
  ASSERT_EQ(list.rowCount(), 3);
  EXPECT_EQ(list.cell(0, 2).text, "企業名");
  EXPECT_TRUE(list.cell(0, 2).heading);
  EXPECT_EQ(list.cell(2, 1).text, "2");
  EXPECT_EQ(list.cell(2, 2).text, "乙建設第2期(実データ)");
  EXPECT_EQ(list.cell(2, 3).text, "950") << "最高P点";
  EXPECT_EQ(list.cell(2, 5).text, "12,000");
  EXPECT_FALSE(list.cell(2, 2).editable) << "names are not edited";
  EXPECT_EQ(list.cell(2, 0).checked, false);
  EXPECT_TRUE(list.setChecked(2, JvMemberListSheet::kTickColumn, true));
  EXPECT_EQ(list.cell(2, 0).checked, true);
  EXPECT_TRUE(f.form.ticked(1));
  EXPECT_FALSE(list.setChecked(2, 2, false)) << "only the tick column ticks";
}

TEST(JvFormSheets, TheTableShowsWhatTakesInputInEachMode) {
  Fixture f;
  JvWorkTypeSheet table(f.form);
  // Sheet rows are offset by kHeadRows heading rows, and sheet columns are the JvColumn values.
  const int civil = JvWorkTypeSheet::kHeadRows + kCivil;
  const int average = static_cast<int>(JvColumn::平均);
  const int permit = static_cast<int>(JvColumn::許可);
  EXPECT_EQ(table.cell(0, static_cast<int>(JvColumn::基準決算)).text, "完成工事高");
  EXPECT_EQ(table.cell(1, average).text, "平  均");
  // Only a parent row offers the permit choices, the empty text first; its kPc sub-entry offers
  // none.
  EXPECT_EQ(table.cellChoices(civil, permit), (std::vector<std::string>{"", "特", "般"}));
  EXPECT_TRUE(table.cellChoices(JvWorkTypeSheet::kHeadRows + kPc, permit).empty());
  // 総合評点P, which entry mode does not take, is drawn in kLockedColour, while the editable 平均 cell
  // has no background.
  EXPECT_EQ(table.cell(civil, static_cast<int>(JvColumn::総合評点P)).background, kLockedColour);
  EXPECT_FALSE(table.cell(civil, average).background.has_value());
  EXPECT_TRUE(table.cell(civil, average).editable);
  // The cell shows the grouped text but edits the plain number.
  EXPECT_TRUE(table.setCell(civil, average, "1,500", f.dialogs));
  EXPECT_EQ(table.cell(civil, average).text, "1,500");
  EXPECT_EQ(table.cell(civil, average).editText, "1500");
  // Showing a member makes the table read-only as well.
  f.form.showMember(0);
  EXPECT_FALSE(table.cell(civil, average).editable);
  EXPECT_FALSE(table.setCell(civil, average, "1", f.dialogs));
}

// What the data set on show gives the window: the year typed members are
// kept under and the X1 scale of the evaluation.
TEST(JvDataSetContextTest, TheDataSetOnShowGivesTheYearAndTheScale) {
  qn::testing::ProgramFolder pf;
  const auto file = pf.dataFileWithOneYear("甲建設");
  Session session(pf.ctx, pf.password);
  EXPECT_EQ(jvDataSetContext(session).year, 0) << "no data set on show";
  EXPECT_TRUE(jvDataSetContext(session).newStandard);
  const struct {
    std::int16_t year, month, day;
    bool newStandard;
  } cases[] = {{15, 3, 31, true}, {14, 3, 31, true}, {14, 3, 30, false}, {13, 12, 31, false}};
  ASSERT_TRUE(session.open(file, 30, 0).ok());
  for (const auto& c : cases) {
    // Each case changes only the 審査基準 date of a copy and puts it back with replaceDataSet, so the
    // context is read from the data set as replaced.
    auto ds = session.dataSet();
    ds.company.審査基準年 = c.year;
    ds.company.審査基準月 = c.month;
    ds.company.審査基準日 = c.day;
    session.replaceDataSet(ds);
    const JvDataSetContext context = jvDataSetContext(session);
    EXPECT_EQ(context.year, c.year);
    EXPECT_EQ(context.newStandard, c.newStandard) << c.year << "/" << c.month << "/" << c.day;
  }
}

}  // namespace
