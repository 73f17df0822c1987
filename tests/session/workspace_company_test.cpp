/*
 * Tests CompanyForm, the company tab that maps named controls onto the CompanyRecord in the
 * session's data set. setValue parses and checks typed text per field kind and stores it. It can
 * also recompute 決算月数 or ask the session to switch the year. value shows the record the way the
 * control would show it after refresh. The tests also cover the choice lists, Heisei/Reiwa era
 * years, the permit number built from two fields, the required-field check, the name reading and
 * the edit counter. periodMonths, the month count behind 決算月数, is tested on its own.
 */
#include "session/workspace_company.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "session/form_values.h"
#include "app/period_months.h"
#include "workspace_fixture.h"

namespace {

using qn::session::CompanyForm;
using qn::session::FormField;
using qn::PeriodDates;
using qn::periodMonths;

// The form shares the fixture's context and edit counter; set sends any warning to the scripted
// dialogs.
struct Company : qn::testing::WorkspaceFixture {
  CompanyForm form{ctx, edited};
  bool set(const std::string& id, const std::string& text) {
    return form.setValue(id, text, dialogs);
  }
  // Looks up a field by control id and flags an id the form does not have.
  const FormField& field(const std::string& id) {
    const auto& f = form.fields();
    auto it = std::find_if(f.begin(), f.end(), [&](const FormField& x) { return x.id == id; });
    EXPECT_NE(it, f.end()) << id;
    return *it;
  }
};

TEST(CompanyForm, EveryControlSitsInItsFrameWithItsKind) {
  Company c;
  struct Case {
    const char* id;
    const char* frame;
    FormField::Kind kind;
    bool required;
  } cases[] = {
      {"TextJnendo", "法人情報", FormField::Kind::Number, true},
      {"TextYear0", "法人情報", FormField::Kind::Number, true},
      {"ComboKithuki1", "法人情報", FormField::Kind::Choice, true},
      {"ComboKiDay0", "法人情報", FormField::Kind::Choice, false},
      {"txtConame", "法人情報", FormField::Kind::Text, true},
      {"ComboFuken", "法人情報", FormField::Kind::OpenChoice, true},
      {"txtSinsanen", "法人情報", FormField::Kind::Number, true},
      {"ComboSinsaDay", "法人情報", FormField::Kind::Choice, true},
      {"Text決算月数", "法人情報", FormField::Kind::Computed, true},
      {"ComboCokubun", "法人情報", FormField::Kind::Choice, true},
      {"CombochijiNow", "許可番号", FormField::Kind::Choice, true},
      {"chkTokusyukubunA", "許可番号", FormField::Kind::Check, false},
      {"txtSyutokuA", "許可番号", FormField::Kind::Text, false},
      {"txtKyokanoB", "許可番号", FormField::Kind::Text, true},
      {"chkIppankubunB", "許可番号", FormField::Kind::Check, false},
      {"txtJikoshihonB", "その他", FormField::Kind::Number, true},
      {"txtEigyoendo", "その他", FormField::Kind::Number, true},
  };
  for (const auto& k : cases) {
    const FormField& f = c.field(k.id);
    EXPECT_EQ(f.frame, k.frame) << k.id;
    EXPECT_EQ(f.kind, k.kind) << k.id;
    EXPECT_EQ(f.required, k.required) << k.id;
  }
  // The 43 fields include the three era lists next to the year fields.
  EXPECT_EQ(c.form.fields().size(), 43u);  // with the three era lists
  EXPECT_TRUE(c.field("txtAdd2").wideInput);
  EXPECT_FALSE(c.field("txtTelno").wideInput);
  // The computed month count is disabled and refuses typing, and an unknown id is refused as well.
  EXPECT_FALSE(c.form.enabled("Text決算月数"));
  EXPECT_TRUE(c.form.enabled("txtConame"));
  EXPECT_FALSE(c.set("Text決算月数", "12")) << "computed, never typed";
  EXPECT_FALSE(c.set("noSuchControl", "1"));
}

TEST(CompanyForm, ListsOfMonthsDaysPrefecturesAndKinds) {
  Company c;
  // Lists open with an empty entry; months and days are right-aligned to three characters.
  const auto& months = c.field("ComboKithuki0").choices;
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(months[0], "");
  EXPECT_EQ(months[1], "  1");
  EXPECT_EQ(months[12], " 12");
  const auto& days = c.field("ComboSinsaDay").choices;
  ASSERT_EQ(days.size(), 32u);
  EXPECT_EQ(days[31], " 31");
  const auto& prefectures = c.field("ComboFuken").choices;
  ASSERT_EQ(prefectures.size(), 47u);
  EXPECT_EQ(prefectures.front(), "北海道");
  EXPECT_EQ(prefectures[12], "東京都");
  EXPECT_EQ(prefectures.back(), "沖縄県");
  EXPECT_EQ(c.field("ComboCokubun").choices, (std::vector<std::string>{"法人", "個人"}));
}

TEST(CompanyForm, PermitAuthoritiesListTheCodesWithHokkaidosOfficesAfterHokkaido) {
  Company c;
  // Each entry is a code, two spaces and a name; Hokkaido's office codes carry a suffix and follow
  // 01.
  const std::vector<std::string> expected = {"",
                                             "00  国土交通大臣",
                                             "01  北海道知事",
                                             "01石  石狩支庁",
                                             "01渡  渡島支庁",
                                             "02  青森県知事"};
  EXPECT_EQ(c.field("CombochijiNow").choices, expected);
  EXPECT_EQ(c.field("CombochijiOLD").choices, expected);

  struct Case {
    const char* typed;
    bool accepted;
    const char* stored;  // 大臣知事コードA afterwards
    const char* shown;
  } cases[] = {
      {"01石  石狩支庁", true, "01石", "01石  石狩支庁"},
      {"02", true, "02", "02  青森県知事"},  // a bare code names its entry
      {"東京都知事", false, "02", "02  青森県知事"},
      {"", true, "", ""},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(c.set("CombochijiNow", k.typed), k.accepted) << k.typed;
    EXPECT_EQ(c.ds.company.大臣知事コードA, k.stored) << k.typed;
    EXPECT_EQ(c.form.value("CombochijiNow"), k.shown) << k.typed;
  }
  // A stored code the list does not hold stays visible as it is.
  c.ds.company.大臣知事コードB = "13";
  c.ds.company.大臣知事コードA = "00";
  c.form.refresh();
  EXPECT_EQ(c.form.value("CombochijiOLD"), "13");
  EXPECT_EQ(c.form.value("CombochijiNow"), "00  国土交通大臣");
}

TEST(CompanyForm, NumbersAreReadWhenLeftAndRewrittenWithSeparators) {
  Company c;
  struct Case {
    const char* id;
    const char* typed;
    const char* shown;
    double stored;
  } cases[] = {
      {"txtJikoshihonA", "1234567", "1,234,567", 1234567},
      {"txtJikoshihonA", " 999,999,999 ", "999,999,999", 999999999},
      {"txtJikoshihonA", "1,000,000,000", "", 0},  // too large: cleared
      {"txtJikoshihonB", "12abc", "", 0},          // not a number: cleared
      {"txtJikoshihonB", "-2500", "-2,500", -2500},
      {"txtGsyokuin", "12.5", "13", 13},  // counts are whole
      {"txtGsyokuin", "40000", "", 0},    // more than a count can hold
      {"txtKsyokuinA", "7", "7", 7},
      {"txtEigyoendo", "", "", 0},
      {"TextYear1", "16", "16", 46},  // a year not entered yet is a 令和 year
  };
  // Maps each control id in the cases to its record field; TextYear1 falls through to 期末年.
  auto stored = [&](const std::string& id) -> double {
    const auto& r = c.ds.company;
    if (id == "txtJikoshihonA") return r.基準決算の自己資本額;
    if (id == "txtJikoshihonB") return r.前期決算の自己資本額;
    if (id == "txtGsyokuin") return r.技術職員数;
    if (id == "txtKsyokuinA") return r.建設業に従事する職員の数A;
    if (id == "txtEigyoendo") return r.営業年度;
    return r.期末年;
  };
  for (const auto& k : cases) {
    // Resets both equity fields to 99 so that a cleared entry visibly stores 0.
    c.ds.company.基準決算の自己資本額 = c.ds.company.前期決算の自己資本額 = 99;
    EXPECT_TRUE(c.set(k.id, k.typed)) << k.id << " " << k.typed;
    EXPECT_EQ(c.form.value(k.id), k.shown) << k.typed;
    EXPECT_EQ(stored(k.id), k.stored) << k.typed;
  }
}

// 期末年 0 shows an empty year with the Reiwa era, and the period number comes from the key, not the
// record.
TEST(CompanyForm, RecordValuesShowAsTheControlsShowThem) {
  Company c;
  auto& r = c.ds.company;
  r.期初年 = 15;
  r.期初月 = 4;
  r.更新月 = 1;  // the first day
  r.期末年 = 0;
  r.期末月 = 3;
  r.更新日 = 31;  // the last day
  r.決算月数 = 12;
  r.基準決算の自己資本額 = 25000;
  r.技術職員数 = 0;
  r.大臣区分A = 1;
  r.法人または個人の区分 = "個人";
  c.form.refresh();
  struct Case {
    const char* id;
    const char* shown;
  } cases[] = {
      {"TextJnendo", "30"},     {"TextYear0", "15"},      {"ComboKithuki0", "  4"},
      {"ComboKiDay0", "  1"},   {"TextYear1", ""},        {"ComboKithuki1", "  3"},
      {"ComboKiDay1", " 31"},   {"Text決算月数", "12"},   {"txtJikoshihonA", "25,000"},
      {"txtGsyokuin", "0"},     {"chkDaijinkubunA", "1"}, {"chkTijikubunA", "0"},
      {"ComboCokubun", "個人"},   {"ComboEra0", "平成"},    {"ComboEra1", "令和"},
  };
  for (const auto& k : cases) EXPECT_EQ(c.form.value(k.id), k.shown) << k.id;
}

// Years are stored as Heisei years; the tab shows and takes each in the era
// of its date, the era beside it. Switching the era reads the year shown in it.
TEST(CompanyForm, EraYearsShowAndTakeTheEraOfTheirDate) {
  // 37 - 30 = 令和7. The review date in Heisei 31 May falls after the era change, so it shows as
  // 令和1, while April of Heisei 31 stays 平成31.
  Company c;
  auto& r = c.ds.company;
  r.期末年 = 37;
  r.期末月 = 3;
  r.審査基準年 = 31;
  r.審査基準月 = 5;
  r.審査基準日 = 1;
  r.期初年 = 31;
  r.期初月 = 4;
  c.form.refresh();
  EXPECT_EQ(c.form.value("ComboEra1"), "令和");
  EXPECT_EQ(c.form.value("TextYear1"), "7");
  EXPECT_EQ(c.form.value("ComboSinsaEra"), "令和");
  EXPECT_EQ(c.form.value("txtSinsanen"), "1");
  EXPECT_EQ(c.form.value("ComboEra0"), "平成");
  EXPECT_EQ(c.form.value("TextYear0"), "31");
  EXPECT_TRUE(c.field("ComboEra1").besideNext);
  EXPECT_FALSE(c.field("TextYear1").besideNext);

  const struct {
    const char* id;
    const char* typed;
    std::int16_t qn::store::CompanyRecord::*year;
    int stored;
  } steps[] = {
      {"TextYear1", "8", &qn::store::CompanyRecord::期末年, 38},
      {"ComboEra1", "平成", &qn::store::CompanyRecord::期末年, 8},
      {"TextYear1", "30", &qn::store::CompanyRecord::期末年, 30},
      {"ComboEra1", "令和", &qn::store::CompanyRecord::期末年, 60},
      {"txtSinsanen", "2", &qn::store::CompanyRecord::審査基準年, 32},
      {"ComboSinsaEra", "平成", &qn::store::CompanyRecord::審査基準年, 2},
  };
  // Each step acts on the one before it: switching the era rereads the year on show, so 8 shown
  // under 平成 becomes 8, and 30 shown under 令和 becomes 60.
  for (const auto& k : steps) {
    ASSERT_TRUE(c.set(k.id, k.typed)) << k.id << " " << k.typed;
    EXPECT_EQ(r.*k.year, k.stored) << k.id << " " << k.typed;
  }
  // 昭和 is not an allowed era, so the value is refused and the year stays at 60.
  EXPECT_FALSE(c.set("ComboEra1", "昭和"));
  EXPECT_EQ(r.期末年, 60);
}

TEST(CompanyForm, ChoicesTakeOnlyTheirEntries) {
  Company c;
  // A choice matches its entry with or without the padding, and is shown padded.
  EXPECT_TRUE(c.set("ComboKithuki0", "4"));
  EXPECT_EQ(c.form.value("ComboKithuki0"), "  4");
  EXPECT_EQ(c.ds.company.期初月, 4);
  EXPECT_FALSE(c.set("ComboKithuki0", "13"));
  EXPECT_EQ(c.ds.company.期初月, 4);
  EXPECT_TRUE(c.set("ComboSinsaDay", " 31"));
  EXPECT_EQ(c.ds.company.審査基準日, 31);
  EXPECT_TRUE(c.set("ComboCokubun", "法人"));
  EXPECT_EQ(c.ds.company.法人または個人の区分, "法人");
  EXPECT_FALSE(c.set("ComboCokubun", "会社"));
  EXPECT_EQ(c.form.value("ComboCokubun"), "法人");
  // Check boxes take only "1" and "0".
  EXPECT_TRUE(c.set("chkTokusyukubunB", "1"));
  EXPECT_EQ(c.ds.company.特殊区分B, 1);
  EXPECT_FALSE(c.set("chkTokusyukubunB", "yes"));
  EXPECT_TRUE(c.set("chkTokusyukubunB", "0"));
  EXPECT_EQ(c.ds.company.特殊区分B, 0);
}

TEST(CompanyForm, APrefectureNotInTheListIsCleared) {
  Company c;
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {{"東京都", "東京都"}, {" 大阪府", "大阪府"}, {"東京", ""}, {"", ""}};
  // 住所1 is set to "before" each time, to show that every accepted entry overwrites it, and one not
  // on the list clears it; leading spaces are trimmed.
  for (const auto& k : cases) {
    c.ds.company.住所1 = "before";
    EXPECT_TRUE(c.set("ComboFuken", k.typed)) << k.typed;
    EXPECT_EQ(c.form.value("ComboFuken"), k.kept) << k.typed;
    EXPECT_EQ(c.ds.company.住所1, k.kept) << k.typed;
  }
}

TEST(CompanyForm, APermitNumberIsStoredWithItsYearInFront) {
  Company c;
  // The number is rebuilt from both fields whichever is typed last, as year-number; with both
  // empty, nothing is stored.
  EXPECT_TRUE(c.set("txtSyutokuA", "平成10"));
  EXPECT_TRUE(c.set("txtKyokanoA", "012345"));
  EXPECT_EQ(c.ds.company.許可番号A, "平成10-012345");
  EXPECT_TRUE(c.set("txtKyokanoB", "777"));
  EXPECT_TRUE(c.set("txtSyutokuB", "平成8"));
  EXPECT_EQ(c.ds.company.許可番号B, "平成8-777");
  EXPECT_EQ(c.ds.company.取得年度B, "平成8");
  EXPECT_TRUE(c.set("txtSyutokuB", ""));
  EXPECT_TRUE(c.set("txtKyokanoB", ""));
  EXPECT_EQ(c.ds.company.許可番号B, "") << "nothing entered, nothing stored";

  // Read back: the part before the first dash is the year; a number stored
  // without one takes the year from its own column.
  c.ds.company.許可番号A = "平成12-000-777";
  c.ds.company.許可番号B = "4321";
  c.ds.company.取得年度B = "平成9";
  c.form.refresh();
  EXPECT_EQ(c.form.value("txtSyutokuA"), "平成12");
  EXPECT_EQ(c.form.value("txtKyokanoA"), "000-777");
  EXPECT_EQ(c.form.value("txtSyutokuB"), "平成9");
  EXPECT_EQ(c.form.value("txtKyokanoB"), "4321");
}

TEST(PeriodMonths, FromTheFirstAndTheLastDay) {
  struct Case {
    PeriodDates d;
    std::optional<int> months;
  } cases[] = {
      {{15, 4, 1, 16, 3, 31}, 12},   // 平成15年4月1日 – 平成16年3月31日
      {{15, 4, 1, 15, 9, 30}, 6},    // half a year
      {{15, 4, 1, 16, 4, 30}, 0},    // thirteen months
      {{15, 4, 1, 17, 3, 31}, 0},    // two years: no month reaches it
      {{15, 4, 1, 16, 3, 15}, 11},   // ends before a full month
      {{15, 4, 15, 16, 3, 31}, 12},  // ends after the last full month
      {{15, 10, 1, 16, 3, 31}, 6},
      {{15, 3, 1, 16, 2, 29}, 12},  // to the end of a leap February
      {{15, 2, 30, 16, 1, 31}, 0},  // 30 February cannot be formed
      {{15, 4, 1, 16, 2, 30}, 0},
      {{15, 4, 1, 15, 3, 31}, 0},             // ends before it starts
      {{15, 4, 0, 16, 3, 31}, std::nullopt},  // a part missing: nothing changes
      {{0, 4, 1, 16, 3, 31}, std::nullopt},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(periodMonths(k.d), k.months)
        << k.d.startYear << "/" << k.d.startMonth << "/" << k.d.startDay << " - " << k.d.endYear
        << "/" << k.d.endMonth << "/" << k.d.endDay;
  }
}

TEST(CompanyForm, TheMonthCountFollowsTheEndYearTheMonthsAndTheDays) {
  Company c;
  // Five of the six parts are set in turn, and the count stays 0 until the end day completes them.
  for (auto [id, text] : {std::pair{"TextYear0", "15"},
                          {"ComboKithuki0", "4"},
                          {"ComboKiDay0", "1"},
                          {"TextYear1", "16"},
                          {"ComboKithuki1", "3"}}) {
    ASSERT_TRUE(c.set(id, text)) << id;
    EXPECT_EQ(c.ds.company.決算月数, 0) << "not all six parts yet: " << id;
  }
  EXPECT_TRUE(c.set("ComboKiDay1", "31"));
  EXPECT_EQ(c.ds.company.決算月数, 12);
  EXPECT_EQ(c.form.value("Text決算月数"), "12");
  // The end date moves to 平成15/9/30, six months; then 16/4/30 is thirteen months and 16/3/30 is
  // eleven.
  EXPECT_TRUE(c.set("TextYear1", "15"));
  EXPECT_TRUE(c.set("ComboKithuki1", "9"));
  EXPECT_TRUE(c.set("ComboKiDay1", "30"));
  EXPECT_EQ(c.form.value("Text決算月数"), "6");
  EXPECT_TRUE(c.set("TextYear1", "16"));
  EXPECT_TRUE(c.set("ComboKithuki1", "4"));
  EXPECT_EQ(c.ds.company.決算月数, 0) << "more than twelve months";
  EXPECT_EQ(c.form.value("Text決算月数"), "0");
  EXPECT_TRUE(c.set("ComboKithuki1", "3"));
  EXPECT_EQ(c.ds.company.決算月数, 11);  // to 30 March
  // The start year is not one of the parts that recompute.
  EXPECT_TRUE(c.set("TextYear0", "14"));
  EXPECT_EQ(c.ds.company.決算月数, 11);
  // Clearing a part leaves the count as it was.
  EXPECT_TRUE(c.set("ComboKiDay0", ""));
  EXPECT_EQ(c.ds.company.決算月数, 11);
}

TEST(CompanyForm, AnotherPeriodNumberAsksForThatFiscalYear) {
  Company c;
  std::vector<int> asked;
  c.form.onYearRequested([&](int y) { asked.push_back(y); });
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"30", "30"}, {"31", "31"}, {"1500", "0"}, {"x", ""}, {"1000", "1,000"}};
  for (const auto& k : cases) {
    EXPECT_TRUE(c.set("TextJnendo", k.typed));
    EXPECT_EQ(c.form.value("TextJnendo"), k.shown) << k.typed;
  }
  EXPECT_EQ(asked, (std::vector<int>{31, 1000}))
      << "the open year and numbers above 1000 ask nothing";
  EXPECT_EQ(c.ds.company.key.事業年度, 30) << "the switch is the session's";
  EXPECT_EQ(c.edits, 0) << "no edit of the record";
  EXPECT_EQ(c.dialogs.beeps, 1) << "only the number above 1000 beeps";
}

// requiredEmpty returns the ids of required fields that are empty; a count cleared by bad input
// counts as empty.
TEST(CompanyForm, RequiredFieldsThatAreEmpty) {
  Company c;
  auto empty = c.form.requiredEmpty();
  auto has = [&](const char* id) { return std::count(empty.begin(), empty.end(), id) == 1; };
  for (const char* id :
       {"TextYear0", "ComboKithuki0", "txtConame", "txtKana", "ComboFuken", "ComboSinsaTuki",
        "ComboCokubun", "CombochijiNow", "txtKyokanoA", "CombochijiOLD", "txtKyokanoB"})
    EXPECT_TRUE(has(id)) << id;
  for (const char* id : {"TextJnendo", "ComboKiDay0", "chkDaijinkubunA", "txtSyutokuA",
                         "txtGsyokuin", "Text決算月数"})
    EXPECT_FALSE(has(id)) << id << " is filled in or not required";
  EXPECT_TRUE(c.set("txtConame", "山田建設"));
  EXPECT_TRUE(c.set("txtGsyokuin", "abc"));
  empty = c.form.requiredEmpty();
  EXPECT_FALSE(has("txtConame"));
  EXPECT_TRUE(has("txtGsyokuin")) << "a cleared count is empty";
}

TEST(CompanyForm, TheReadingOfTheNameFillsItself) {
  Company c;
  // Each change of the composed name appends its reading; the same composition repeated adds
  // nothing.
  c.form.nameComposing("山", "やま");
  c.form.nameComposing("山田", "だ");
  c.form.nameComposing("山田", "だ");  // the same composition again
  EXPECT_EQ(c.form.value("txtKana"), "やまだ");
  EXPECT_EQ(c.ds.company.フリガナ, "やまだ");
  // Leaving the name field forgets the last composition, so the same reading is appended again for
  // the new name.
  EXPECT_TRUE(c.set("txtConame", "山田"));  // leaving forgets the last reading
  c.form.nameComposing("山田だ", "だ");
  EXPECT_EQ(c.form.value("txtKana"), "やまだだ");
  // An empty name clears the reading on the form and in the record.
  c.form.nameComposing("", "");
  EXPECT_EQ(c.form.value("txtKana"), "");
  EXPECT_EQ(c.ds.company.フリガナ, "");
}

// The edit counter rises only for accepted values; the refused ComboCokubun entry is not counted.
TEST(CompanyForm, AcceptedEditsAreReported) {
  Company c;
  EXPECT_TRUE(c.set("txtAdd2", "千代田区"));
  EXPECT_FALSE(c.set("ComboCokubun", "会社"));
  EXPECT_TRUE(c.set("txtTelno", "03-0000-0000"));
  EXPECT_EQ(c.edits, 2);
  EXPECT_EQ(c.ds.company.住所2, "千代田区");
  EXPECT_EQ(c.ds.company.電話番号, "03-0000-0000");
}

}  // namespace
