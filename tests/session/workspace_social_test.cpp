/*
 * Tests SocialForm over WorkspaceFixture's data set. Its fourteen fields fall into three frames.
 * Answers are normalised to their blank-padded list entries before they are stored in ds.social,
 * and counts are held at zero or above and shown with grouping. The spinner steps counts only, and
 * the form lists the fields that are still empty. Each accepted change calls the fixture's edited
 * callback, which the tests read through edits.
 */
#include "session/workspace_social.h"

#include <gtest/gtest.h>

#include "workspace_fixture.h"

namespace {

using qn::session::FormField;
using qn::session::SocialForm;

// The base members, ctx and edited among them, are built first, so the form can take them in its
// initialiser.
struct Social : qn::testing::WorkspaceFixture {
  SocialForm form{ctx, edited};
  bool set(const std::string& id, const std::string& text) {
    return form.setValue(id, text, dialogs);
  }
};

// The two insurance answers also offer 適用除外; the other combos offer only blank, 無 and 有; every
// non-combo field is a number.
TEST(SocialForm, FramesAndAnswerLists) {
  Social s;
  const auto& f = s.form.fields();
  ASSERT_EQ(f.size(), 14u);
  const std::vector<std::string> insurance = {"", "   無", "   有", "適用除外"};
  const std::vector<std::string> scheme = {"", "   無", "   有"};
  for (const auto& field : f) {
    EXPECT_TRUE(field.required) << field.id << ": every field of the tab";
    if (field.id == "ComboKoyo" || field.id == "ComboKenpo") {
      EXPECT_EQ(field.choices, insurance) << field.id;
    } else if (field.id.starts_with("Combo")) {
      EXPECT_EQ(field.choices, scheme) << field.id;
    } else {
      EXPECT_EQ(field.kind, FormField::Kind::Number) << field.id;
    }
  }
  EXPECT_EQ(f.front().frame, "労働福祉の状況");
  EXPECT_EQ(f[7].id, "TextShibosyaA");
  EXPECT_EQ(f[7].frame, "工事の安全成績");
  EXPECT_EQ(f.back().id, "TextJimushi3");
  EXPECT_EQ(f.back().frame, "建設業経理事務士等数");
}

// "無" and "有" typed without blanks are stored as their padded entries. 適用除外 is refused for a
// scheme, so the value stays empty. Four answers are accepted, which the edit count of 4 confirms.
TEST(SocialForm, AnswersAreStoredAsShown) {
  Social s;
  struct Case {
    const char* id;
    const char* typed;
    bool accepted;
    const char* shown;
  } cases[] = {
      {"ComboKoyo", "   有", true, "   有"},
      {"ComboKoyo", "無", true, "   無"},
      {"ComboKenpo", "適用除外", true, "適用除外"},
      {"ComboNenkin", "適用除外", false, ""},  // the schemes have no exemption
      {"ComboRosai", "はい", false, ""},
      {"ComboTaisyokukin", "有", true, "   有"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(s.set(k.id, k.typed), k.accepted) << k.id << " " << k.typed;
    EXPECT_EQ(s.form.value(k.id), k.shown) << k.id << " " << k.typed;
  }
  EXPECT_EQ(s.ds.social.雇用保険加入の有無, "   無");
  EXPECT_EQ(s.ds.social.健康保険及び厚生年金加入の有無, "適用除外");
  EXPECT_EQ(s.ds.social.建設業退職金共済制度加入の有無, "   有");
  EXPECT_EQ(s.ds.social.企業年金制度導入の有無, "");
  EXPECT_EQ(s.edits, 4);

  // An answer stored without the blanks shows as its entry.
  s.ds.social.退職一時金制度導入の有無 = "有";
  s.form.refresh();
  EXPECT_EQ(s.form.value("ComboTaisyokuitiji"), "   有");
}

// Text counts are stored as the text shown: −2 becomes "0" and "abc" becomes empty, yet the edit
// is still accepted. The clerks' counts are stored as integers, so an out-of-range text shows
// empty and stores 0.
TEST(SocialForm, CountsAreNeverBelowZero) {
  Social s;
  struct Case {
    const char* id;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"TextChingin", "3", "3"},    {"TextShibosyaA", "-2", "0"},
      {"TextFusyosyaA", "abc", ""}, {"TextFusyosyaB", "1200", "1,200"},
      {"TextJimushi1", "2", "2"},   {"TextJimushi2", "1,000,000,000", ""},
  };
  for (const auto& k : cases) {
    EXPECT_TRUE(s.set(k.id, k.typed)) << k.typed;
    EXPECT_EQ(s.form.value(k.id), k.shown) << k.typed;
  }
  EXPECT_EQ(s.ds.social.賃金不払の件数, "3");
  EXPECT_EQ(s.ds.social.前年業務災害による死亡者の数, "0");
  EXPECT_EQ(s.ds.social.前年業務災害による負傷者の数, "");
  EXPECT_EQ(s.ds.social.一級建設業経理事務士の数, 2);
  EXPECT_EQ(s.ds.social.二級建設業経理事務士の数, 0);
}

// From 1, two steps down stop at 0. From the starting 0, two steps up give 2.
TEST(SocialForm, TheSpinnerStepsACountAndStopsAtZero) {
  Social s;
  ASSERT_TRUE(s.set("TextShibosyaB", "1"));
  EXPECT_TRUE(s.form.spin("TextShibosyaB", -1));
  EXPECT_TRUE(s.form.spin("TextShibosyaB", -1));
  EXPECT_EQ(s.form.value("TextShibosyaB"), "0");
  EXPECT_EQ(s.ds.social.前々年業務災害による死亡者の数, "0");
  EXPECT_TRUE(s.form.spin("TextJimushi3", 1));
  EXPECT_TRUE(s.form.spin("TextJimushi3", 1));
  EXPECT_EQ(s.ds.social.三級建設業経理事務士の数, 2);
  EXPECT_FALSE(s.form.spin("ComboKoyo", 1)) << "an answer has no spinner";
  EXPECT_FALSE(s.form.spin("nothing", 1));
  // The window gives every count, and only the counts, a spinner.
  for (const auto& field : s.form.fields())
    EXPECT_EQ(field.spinner, field.kind == FormField::Kind::Number) << field.id;
}

// Of the fourteen fields, the three clerks' counts show 0, leaving 11 empty. Answering ComboKoyo
// takes one off the list and clearing TextJimushi1 adds one, so the count stays at 11.
TEST(SocialForm, EveryEmptyFieldIsRequired) {
  Social s;
  // The clerks' counts are numbers and show 0; the rest start empty.
  EXPECT_EQ(s.form.requiredEmpty().size(), 11u);
  ASSERT_TRUE(s.set("ComboKoyo", "有"));
  ASSERT_TRUE(s.set("TextJimushi1", ""));
  const auto empty = s.form.requiredEmpty();
  EXPECT_EQ(std::count(empty.begin(), empty.end(), "ComboKoyo"), 0);
  EXPECT_EQ(std::count(empty.begin(), empty.end(), "TextJimushi1"), 1);
  EXPECT_EQ(empty.size(), 11u);
}

}  // namespace
