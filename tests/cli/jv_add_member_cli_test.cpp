/*
 * Tests that `jv add-member` reads one member from a JSON file and stores it in the JV list under
 * the program folder, checked by loading the list back with ClassJV経審. Home builds a fresh folder
 * with `init`, writes each member to member.json and runs the command. members() builds a new
 * ClassJV経審 on each call, so every read sees what the last command saved. The tests cover rows
 * placed by work-type name, out-of-range values clamped with a warning, and refused members that
 * leave no list file behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "keishin/jv_store.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using Json = nlohmann::json;
using qn::keishin::ClassJV経審;
using qn::keishin::JvMember;
using qn::testing::qnorde;

// A program folder of its own (the list lives there) and a place for the
// member files.
struct Home {
  // Declared before home because home's initializer calls dir.path(), and members are initialised
  // in declaration order.
  qn::testing::TempDir dir;
  std::string home = dir.path().string();
  // Running `init` in the constructor means each test starts from a prepared, empty home.
  Home() { EXPECT_EQ(qnorde({"--home", home, "init"}).code, 0); }

  qn::testing::CliRun add(const Json& member) {
    const auto file = dir.path() / "member.json";
    // Every add overwrites the same member.json, and binary mode writes dump()'s UTF-8 bytes
    // without newline translation.
    std::ofstream(file, std::ios::binary) << member.dump();
    return qnorde({"--home", home, "jv", "add-member", "--file", file.string()});
  }
  std::vector<JvMember> members() {
    ClassJV経審 list(home);
    // The list is loaded by jv経審Initalize before members() is read, which is the order this helper
    // relies on.
    list.jv経審Initalize();
    return list.members();
  }
};

// Three main entries give 30000 + 20000 + 5000 = 55000 for the total; the （ＰＣ） entry's 1000 is not
// added, and it carries no 申請 or 許可 of its own.
Json typedMember() {
  return Json{{"企業名", "乙建設"},
              {"年度", 2024},
              {"工種",
               {{{"工事の種類", "電気通信"},
                 {"申請", "*"},
                 {"許可", "特"},
                 {"2年平均", 30000},
                 {"1級", 3},
                 {"2級", 1},
                 {"その他", 4}},
                {{"工事の種類", "電気"}, {"申請", "*"}, {"許可", "般"}, {"2年平均", 20000}},
                {{"工事の種類", "土木一式工事"}, {"申請", "*"}, {"許可", "特"}, {"2年平均", 5000}},
                // The sub-entry of 土木一式: inside its amount, not in the total.
                {{"工事の種類", "（ＰＣ）"}, {"2年平均", 1000}}}},
              {"評点Y", 800},
              {"自己資本額", 10000},
              {"建設業従事職員数", 12},
              {"評点W", 700}};
}

TEST(JvAddMemberCli, RowsArePlacedByNameAndSubEntriesInherit) {
  Home h;
  auto run = h.add(typedMember());
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "乙建設 をJVリストに登録しました。\n");

  const auto members = h.members();
  ASSERT_EQ(members.size(), 1u);
  const JvMember& m = members[0];
  EXPECT_EQ(m.企業名, "乙建設");
  EXPECT_EQ(m.年度, 2024);
  EXPECT_EQ(m.データソース, qn::keishin::kJvTyped);
  const int tsushin = ClassJV経審::Search工種num("電気通信");
  const int denki = ClassJV経審::Search工種num("電気");
  ASSERT_NE(tsushin, denki);
  // Rows are indexed by the number Search工種num returns for the name, so the JSON's array order
  // does not decide a row's place.
  const auto& t = m.rows[static_cast<std::size_t>(tsushin)];
  EXPECT_EQ(t.申請区分, "*");
  EXPECT_EQ(t.許可区分, "特");
  EXPECT_EQ(t.二年平均, 30000);
  EXPECT_EQ(t.一級, 3);
  EXPECT_EQ(t.二級, 1);
  EXPECT_EQ(t.その他, 4);
  EXPECT_EQ(m.rows[static_cast<std::size_t>(denki)].二年平均, 20000);
  EXPECT_EQ(m.rows[static_cast<std::size_t>(denki)].許可区分, "般");
  // Row 1 takes row 0's 申請 and 許可.
  EXPECT_EQ(m.rows[1].工事の種類, "（ＰＣ）");
  EXPECT_EQ(m.rows[1].申請区分, "*");
  EXPECT_EQ(m.rows[1].許可区分, "特");
  EXPECT_EQ(m.rows[1].二年平均, 1000);
  // A row that no JSON entry named keeps an empty 申請区分.
  EXPECT_EQ(m.rows[6].申請区分, "");
  // The total row leaves the sub-entry out; 完工高 is its 2年平均.
  EXPECT_EQ(m.rows[qn::keishin::kJvTotalRow].工事の種類, "合計");
  // 30000 (電気通信) + 20000 (電気) + 5000 (土木一式) = 55000, with the （ＰＣ） 1000 left out.
  EXPECT_EQ(m.rows[qn::keishin::kJvTotalRow].二年平均, 55000);
  EXPECT_EQ(m.完工高, 55000);
  EXPECT_EQ(m.評点Y, 800);
  EXPECT_EQ(m.自己資本額, 10000);
  EXPECT_EQ(m.建設業従事職員数, 12);
  EXPECT_EQ(m.評点W, 700);

  // Saved again under the same name, the member is replaced.
  Json changed = typedMember();
  changed["評点W"] = 650;
  // Only 評点W changed, so a second entry here would show as a size of 2 rather than a new value.
  ASSERT_EQ(h.add(changed).code, 0);
  ASSERT_EQ(h.members().size(), 1u);
  EXPECT_EQ(h.members()[0].評点W, 650);
}

// Out-of-range values do not fail the command: it exits 0, names each field on stderr and stores
// the clamped value, for example 1級 10000 becomes 9999, 2年平均 1e12 becomes 999999999, -3 and -5
// become 0, 評点Y 1500 becomes 1430 and 評点W 1000 becomes 967.
TEST(JvAddMemberCli, ValuesOutsideTheirBoundsAreHeldToThem) {
  Home h;
  Json member = typedMember();
  member["工種"][0]["1級"] = 10000;
  member["工種"][0]["2年平均"] = 1e12;
  member["工種"][1]["その他"] = -3;
  member["評点Y"] = 1500;
  member["評点W"] = 1000;
  member["自己資本額"] = -5;
  auto run = h.add(member);
  ASSERT_EQ(run.code, 0) << run.err;
  // These are the labels the warnings use on stderr, such as "電気通信 1級" and "評点(Y)", not the JSON
  // keys.
  for (const char* field :
       {"電気通信 1級", "電気通信 平  均", "電気 その他", "評点(Y)", "評点:", "自己資本額"})
    EXPECT_NE(run.err.find(field), std::string::npos) << field << "\n" << run.err;
  const JvMember m = h.members().at(0);
  const auto& t = m.rows[static_cast<std::size_t>(ClassJV経審::Search工種num("電気通信"))];
  EXPECT_EQ(t.一級, 9999);
  EXPECT_EQ(t.二年平均, 999999999);
  EXPECT_EQ(m.rows[static_cast<std::size_t>(ClassJV経審::Search工種num("電気"))].その他, 0);
  EXPECT_EQ(m.評点Y, 1430);
  EXPECT_EQ(m.評点W, 967);
  EXPECT_EQ(m.自己資本額, 0);
}

TEST(JvAddMemberCli, RefusedMembersLeaveTheListAlone) {
  struct Case {
    const char* what;
    Json member;
    std::string message;
  };
  Json noName = typedMember();
  noName["企業名"] = "";
  Json missingName = typedMember();
  missingName.erase("企業名");
  Json badPermit = typedMember();
  badPermit["工種"][0]["許可"] = "甲";
  Json subEntrySpinner = typedMember();
  // A 申請 mark on the sub-entry is refused, and the message names the sub-entry.
  subEntrySpinner["工種"][3]["申請"] = "*";
  Json unknownType = typedMember();
  unknownType["工種"][0]["工事の種類"] = "宇宙工事";
  Json total = typedMember();
  total["工種"][0]["工事の種類"] = "合計";
  Json text = typedMember();
  text["評点Y"] = "800";
  Json noYear = typedMember();
  noYear.erase("年度");
  // Names of blanks only name nobody; a tab or a line break would split
  // the name in the list's lines.
  auto named = [](const char* name) {
    Json j = typedMember();
    j["企業名"] = name;
    return j;
  };
  const Case cases[] = {
      {"empty name", noName, "企業名を入力して下さい。"},
      {"no name", missingName, "企業名を入力して下さい。"},
      {"permit", badPermit, "許可"},
      {"sub-entry spinner", subEntrySpinner, "（ＰＣ）"},
      {"unknown work type", unknownType, "宇宙工事"},
      {"total row", total, "合計"},
      {"text for a number", text, "評点Y"},
      {"no year", noYear, "年度"},
      {"blanks", named("   "), "企業名を入力して下さい。"},
      {"full-width blanks", named("\u3000 \u3000"), "企業名を入力して下さい。"},
      {"a tab", named("乙\t建設"), "タブや改行"},
      {"a line break", named("乙建設\n"), "タブや改行"},
      {"a carriage return", named("乙\r建設"), "タブや改行"},
  };
  // One Home is shared by every case, so an accepted case would show up in the final checks.
  Home h;
  for (const Case& c : cases) {
    auto run = h.add(c.member);
    EXPECT_NE(run.code, 0) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
  }
  EXPECT_TRUE(h.members().empty());
  // Home ran only `init`, so refusals must not even create the list file at the path fileIn gives.
  EXPECT_FALSE(std::filesystem::exists(ClassJV経審::fileIn(h.home)));
}

}  // namespace
