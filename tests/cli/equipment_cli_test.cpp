/*
 * Runs the equipment command through DemoHome against the demonstration folder and checks its JSON
 * output, its stderr and the data file's bytes. equipment() fixes the company, year 42 and
 * simulation 1, so each case only adds its own options. Without --post a run only builds and tries
 * its slip: the output has a title, lines and results but no "slip" key. With --post and accepted
 * input the slip is stored and then appears in "slip list". Refused or short runs are checked
 * against the file bytes taken before them, so any write would show.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "support/cli_run.h"

namespace {

using Json = nlohmann::json;
using qn::testing::bytesOf;
using qn::testing::DemoHome;

const std::string kDemo = "デモ建設株式会社";

// The options are taken by value so callers can pass braced lists, and they go after the fixed
// prefix in the order given.
std::vector<std::string> equipment(std::vector<std::string> options) {
  std::vector<std::string> args = {"equipment", kDemo, "--year", "42", "--sim", "1"};
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

TEST(EquipmentCli, EachModeBuildsAndTriesItsSlipWithoutWriting) {
  DemoHome h;
  const std::string before = bytesOf(h.demoFile());
  // Each case names the options, the title the slip must carry and the memos its lines must have,
  // in line order.
  struct Case {
    std::vector<std::string> options;
    const char* title;
    std::vector<std::string> memos;
  } cases[] = {
      {{"--mode", "自己資金", "--amount", "1000"},
       "設備投資ｼﾐｭﾚｰｼｮﾝ。(自己資本による購入)",
       {"購入", "通常減価償却"}},
      {{"--mode", "自己資金", "--amount", "1,000", "--percent", "50,0,50", "--long-rate", "3"},
       "設備投資ｼﾐｭﾚｰｼｮﾝ。(自己資本による購入)",
       {"購入", "購入資金調達", "購入資金払い出し。(調達利息等)", "通常減価償却"}},
      {{"--mode", "割賦", "--amount", "1200", "--count", "36", "--fee", "30"},
       "設備投資ｼﾐｭﾚｰｼｮﾝ。(割賦による購入)",
       {"購入資金払い出し", "割賦手数料", "未払金の計上", "その他固定負債計上", "通常減価償却"}},
      {{"--mode", "ﾌｧｲﾅﾝｽﾘｰｽ", "--amount", "50", "--lease-months", "6"},
       "設備投資ｼﾐｭﾚｰｼｮﾝ。(ﾌｧｲﾅﾝｽﾘｰｽによる購入)",
       {"購入資金払い出し"}},
      {{"--mode", "レンタル", "--amount", "240"},
       "設備投資ｼﾐｭﾚｰｼｮﾝ。(レンタルによる購入)",
       {"購入資金払い出し"}},
  };
  // Each mode must be ready, have exactly the expected lines in order and report results; no
  // "slip" key may appear because --post is not given.
  for (const Case& c : cases) {
    auto r = h.call(equipment(c.options));
    ASSERT_EQ(r.code, 0) << c.title << r.err;
    Json out = Json::parse(r.out);
    EXPECT_EQ(out["title"], c.title);
    EXPECT_EQ(out["ready"], true);
    ASSERT_EQ(out["lines"].size(), c.memos.size()) << c.title;
    for (std::size_t i = 0; i < c.memos.size(); ++i) EXPECT_EQ(out["lines"][i]["memo"], c.memos[i]);
    EXPECT_FALSE(out["results"].empty());
    EXPECT_FALSE(out.contains("slip"));
  }
  // The mode is also accepted as "0" here and as "lease" below. The amounts are pinned against the
  // demonstration data, so a change to that data or to the computation shows up here.
  auto own = Json::parse(h.call(equipment({"--mode", "0", "--amount", "1000"})).out);
  EXPECT_EQ(own["lines"][0]["debit"], "有形固定資産");
  EXPECT_EQ(own["lines"][0]["debitAmount"], 631.0);
  EXPECT_EQ(own["lines"][0]["creditAmount"], 1000.0);
  EXPECT_EQ(own["depreciation"]["normalNextYear"], 233.0);
  // The second result is the cash account, and it falls by exactly the purchase amount of 1000.
  EXPECT_EQ(own["results"][1]["account"], "現金預金");
  EXPECT_EQ(own["results"][1]["change"], -1000.0);
  auto lease = Json::parse(h.call(equipment({"--mode", "lease", "--amount", "50"})).out);
  EXPECT_EQ(lease["leaseTotal"], 3000.0);
  EXPECT_EQ(lease["lines"][0]["debitAmount"], 600.0);
  // Taken after every run above, so one byte comparison proves that none of the unposted runs
  // wrote the file.
  EXPECT_EQ(bytesOf(h.demoFile()), before);
}

// Posting returns slip number 1. With the tax-credit benefit the output gains a "credit" object
// whose base is the 5000 purchase. The listing then holds that one slip, with the credit's memo
// first.
TEST(EquipmentCli, APostedSlipIsApprovedAndListed) {
  DemoHome h;
  auto r = h.call(
      equipment({"--mode", "自己資金", "--amount", "5000", "--benefit", "税額控除", "--post"}));
  ASSERT_EQ(r.code, 0) << r.err;
  Json out = Json::parse(r.out);
  EXPECT_EQ(out["slip"], 1);
  ASSERT_TRUE(out.contains("credit"));
  EXPECT_EQ(out["credit"]["base"], 5000.0);
  EXPECT_GT(out["credit"]["corporate"].get<double>(), 0);
  auto list = h.call({"slip", "list", kDemo, "--year", "42", "--sim", "1"});
  ASSERT_EQ(list.code, 0) << list.err;
  Json slips = Json::parse(list.out);
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_EQ(slips[0]["title"], "設備投資ｼﾐｭﾚｰｼｮﾝ。(自己資本による購入)");
  EXPECT_EQ(slips[0]["lines"][0]["memo"], "税額控除法人税");
  EXPECT_EQ(slips[0]["lines"].size(), 4u);
}

// Amounts with a thousands comma such as "1,000" are accepted elsewhere, but "1,5" as a rate is
// refused, and "-5" counts as not a number.
TEST(EquipmentCli, BadInputIsRefusedWithItsMessageAndTheFileIsUnchanged) {
  DemoHome h;
  struct Case {
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {{"--mode", "自己資金", "--amount", "12a"}, "--amount の値 12a は数値ではありません"},
      {{"--mode", "自己資金", "--amount", "-5"}, "--amount の値 -5 は数値ではありません"},
      {{"--mode", "自己資金", "--amount", "1001", "--percent", "50,50,0", "--short-rate", "1,5"},
       "--short-rate の値 1,5 は数値ではありません"},
      {{"--mode", "自己資金", "--amount", "1000", "--months", "6.5"},
       "--months の値 6.5 は整数ではありません"},
      {{"--mode", "自己資金", "--amount", "1000", "--percent", "60,50,0"},
       "--percent の比率の合計が 100 を超えています"},
      {{"--mode", "自己資金", "--amount", "1000", "--percent", "60,x"},
       "--percent は 0 から 100 までの整数 3 つをカンマで区切って指定します"},
      {{"--mode", "購入", "--amount", "1000"}, "--mode は"},
      {{"--mode", "自己資金"}, "--amount がありません"},
      {{"--mode", "自己資金", "--amount", "0"}, "資金調達方法の設定に誤りがあります。"},
      {{"--mode", "自己資金", "--amount", "1001", "--percent", "50,50,0", "--short-rate", "1"},
       "資金調達方法の設定に誤りがあります。"},
      {{"--mode", "自己資金", "--amount", "1000", "--percent", "0,100,0"},
       "短期借入金の借入利率は、ゼロでよろしいですか？"},
      {{"--mode", "レンタル", "--amount", "1000", "--benefit", "特別償却"}, "優遇措置「特別償却」"},
      {{"--mode", "自己資金", "--amount", "1000", "--benefit", "税額控除"}, "優遇措置「税額控除」"},
  };
  // Taken once before all cases, so a write by any earlier case also fails every later comparison.
  const std::string before = bytesOf(h.demoFile());
  for (const Case& c : cases) {
    std::vector<std::string> options = c.options;
    // --post is added so that each refusal must come before posting, not merely because nothing
    // was asked to be written.
    options.push_back("--post");
    auto r = h.call(equipment(options));
    // Only non-zero is required here; the case's message is what tells the refusals apart.
    EXPECT_NE(r.code, 0) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.message << r.out;
    EXPECT_EQ(bytesOf(h.demoFile()), before) << c.message;
  }
}

// The navigator's rule for each field holds on the command line as in the
// window: a value beyond the field's range is held to the bound (and said
// on stderr), the rental's one benefit is none, and the credit base reported
// is the one the credit was computed on.
TEST(EquipmentCli, TheNavigatorsFieldRulesHoldAsInTheWindow) {
  // Each entry pairs an out-of-range typed value with the bound it is held to, and the note that
  // must appear on stderr.
  DemoHome h;
  struct Held {
    std::vector<std::string> typed, bound;
    const char* note;
  } held[] = {
      {{"--mode", "自己資金", "--amount", "1000", "--months", "13"},
       {"--mode", "自己資金", "--amount", "1000", "--months", "12"},
       "--months: 13 は範囲外のため 12 にしました"},
      {{"--mode", "割賦", "--amount", "1200", "--count", "0"},
       {"--mode", "割賦", "--amount", "1200", "--count", "1"},
       "--count: 0 は範囲外のため 1 にしました"},
      {{"--mode", "自己資金", "--amount", "5000", "--benefit", "税額控除", "--credit-rate", "150"},
       {"--mode", "自己資金", "--amount", "5000", "--benefit", "税額控除", "--credit-rate", "100"},
       "--credit-rate: 150 は範囲外のため 100 にしました"},
  };
  for (const Held& c : held) {
    auto typed = h.call(equipment(c.typed));
    ASSERT_EQ(typed.code, 0) << c.note << typed.err;
    EXPECT_NE(typed.err.find(c.note), std::string::npos) << typed.err;
    auto bound = h.call(equipment(c.bound));
    ASSERT_EQ(bound.code, 0) << bound.err;
    // The whole JSON must match the run given the bound directly, so the only trace of holding is
    // the stderr note.
    EXPECT_EQ(Json::parse(typed.out), Json::parse(bound.out)) << c.note;
  }

  auto rental = h.call(equipment({"--mode", "レンタル", "--amount", "240", "--benefit", "利用しない"}));
  ASSERT_EQ(rental.code, 0) << rental.err;
  EXPECT_EQ(Json::parse(rental.out)["benefit"], "利用しない");

  // --credit-base 123 is ignored for own funds: the reported base is the 5000 purchase.
  auto own = h.call(equipment(
      {"--mode", "自己資金", "--amount", "5000", "--benefit", "税額控除", "--credit-base", "123"}));
  ASSERT_EQ(own.code, 0) << own.err;
  EXPECT_EQ(Json::parse(own.out)["credit"]["base"], 5000.0) << "own funds: the purchase";
}

TEST(EquipmentCli, AShortageIsShownAndNothingIsPosted) {
  DemoHome h;
  const std::string before = bytesOf(h.demoFile());
  // An amount far above the cash balance makes the post fail with a non-zero exit, yet the tried
  // slip is still printed as JSON.
  auto r = h.call(equipment({"--mode", "自己資金", "--amount", "999999", "--post"}));
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("現金預金の残高が不足です。"), std::string::npos) << r.err;
  Json out = Json::parse(r.out);
  EXPECT_EQ(out["ready"], false);
  // results[1] is the cash account, flagged negative, and ready is false, so nothing may reach the
  // file.
  EXPECT_EQ(out["results"][1]["negative"], true);
  EXPECT_EQ(bytesOf(h.demoFile()), before);
}

}  // namespace
