/*
 * Drives the "samples list" and "slip post --sample" commands against simulation 1 of year 42. A
 * sample, named as category/title, fills a slip's accounts, and the --amount values go into its
 * cells in order. The posted slip appears in "slip list" and changes the statements until it is
 * reversed. With no amounts, the filled slip is only printed and nothing is written. A bad sample
 * or bad amounts give one error and leave the file's bytes as they were.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/context.h"
#include "store/journal_samples.h"
#include "support/cli_run.h"

namespace {

using Json = nlohmann::json;
using qn::testing::bytesOf;
using qn::testing::DemoHome;

const std::string kDemo = "デモ建設株式会社";

// The statements output of year 42, simulation 1, used as a fingerprint to compare before and
// after posting.
std::string statements(const DemoHome& h) {
  auto r = h.call({"statements", kDemo, "--year", "42", "--sim", "1"});
  EXPECT_EQ(r.code, 0) << r.err;
  return r.out;
}

// The sample is given as "category/title"; each amount becomes its own --amount pair, kept in the
// order given.
qn::testing::CliRun postSample(const DemoHome& h, const std::string& sample,
                               const std::vector<std::string>& amounts) {
  std::vector<std::string> args{"slip",  "post", kDemo,      "--year", "42",
                                "--sim", "1",    "--sample", sample};
  for (const auto& a : amounts) args.insert(args.end(), {"--amount", a});
  return h.call(args);
}

TEST(SampleCli, ListShowsEverySampleWithItsCategoryAndAccounts) {
  DemoHome h;
  auto r = h.call({"samples", "list"});
  ASSERT_EQ(r.code, 0) << r.err;
  Json all = Json::parse(r.out);
  ASSERT_FALSE(all.empty());
  bool found = false;
  for (const Json& s : all)
    if (s["title"] == "増資（資本準備金あり）") {
      found = true;
      EXPECT_EQ(s["category"], "経審");
      EXPECT_EQ(s["caption"], "経審");
      // Debit and credit are two-element arrays, with an empty string where the sample leaves a
      // line's account blank.
      EXPECT_EQ(s["debit"], Json::parse(R"(["現金預金", ""])"));
      EXPECT_EQ(s["credit"], Json::parse(R"(["資本金", "資本準備金"])"));
    }
  EXPECT_TRUE(found);
}

TEST(SampleCli, ASampleFillsTheSlipAndTheAmountsGoToItsCellsInOrder) {
  DemoHome h;
  const std::string before = statements(h);
  auto posted = postSample(h, "経審/増資（資本準備金あり）", {"1,000", "600", "400"});
  ASSERT_EQ(posted.code, 0) << posted.err;
  // Standard output is the new slip's number alone.
  EXPECT_EQ(posted.out, "1\n");
  EXPECT_NE(statements(h), before);

  auto list = h.call({"slip", "list", kDemo, "--year", "42", "--sim", "1"});
  ASSERT_EQ(list.code, 0) << list.err;
  Json slips = Json::parse(list.out);
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_EQ(slips[0]["title"], "増資（資本準備金あり）");
  const Json& lines = slips[0]["lines"];
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["debit"], "現金預金");
  EXPECT_EQ(lines[0]["debitAmount"], 1000.0);
  EXPECT_EQ(lines[0]["credit"], "資本金");
  EXPECT_EQ(lines[0]["creditAmount"], 600.0);
  EXPECT_EQ(lines[1]["credit"], "資本準備金");
  EXPECT_EQ(lines[1]["creditAmount"], 400.0);

  // One amount goes to every filled cell; the caption names the category too.
  auto one = postSample(h, "Ｃ／Ｆ/短期借入金の借入", {"250"});
  // The second slip gets number 2.
  ASSERT_EQ(one.code, 0) << one.err;
  EXPECT_EQ(one.out, "2\n");

  // The reversal restores the statements of before the two slips.
  for (const char* slip : {"2", "1"}) {
    auto r = h.call({"slip", "reverse", kDemo, "--year", "42", "--sim", "1", "--slip", slip});
    ASSERT_EQ(r.code, 0) << r.err;
  }
  EXPECT_EQ(statements(h), before);
}

TEST(SampleCli, WithoutAmountsTheFilledSlipIsPrintedAsASlipFileAndNothingIsPosted) {
  DemoHome h;
  const std::string before = bytesOf(h.demoFile());
  auto r = postSample(h, "設備/機械購入（割賦）", {});
  ASSERT_EQ(r.code, 0) << r.err;
  // Every cell is 0, and the second line has only a credit side.
  EXPECT_EQ(Json::parse(r.out), Json::parse(R"({"title": "機械購入（割賦）", "lines": [
      {"debit": "有形固定資産", "debitAmount": 0, "credit": "未払金", "creditAmount": 0},
      {"credit": "その他固定負債", "creditAmount": 0}]})"));
  // The file's bytes are unchanged: printing the slip posted nothing.
  EXPECT_EQ(bytesOf(h.demoFile()), before);
}

TEST(SampleCli, BadSamplesAndAmountsAreOneClearErrorAndTheFileStaysAsItWas) {
  DemoHome h;
  // A sample of the user's whose second account the program no longer knows.
  qn::AppContext ctx;
  // Points the context at this test's home, so that appendJournalSample writes into the same
  // source database the commands read, using the same data password.
  qn::setFolders(ctx, h.home);
  ASSERT_TRUE(qn::store::appendJournalSample(
      ctx.sourceDatabase(), qn::dataPassword(ctx),
      {"ﾕｰｻﾞ", "古い見本", "", {"現金預金", "雑損失"}, {"短期借入金", ""}}));
  // Taken after the user sample is added, so only the failing posts are compared against it.
  const std::string before = bytesOf(h.demoFile());
  struct Case {
    std::string sample;
    std::vector<std::string> amounts;
    std::string error;
  } cases[] = {
      {"経審/存在しない見本", {"100"}, "仕訳サンプルがありません: 経審/存在しない見本"},
      {"税務/増資（現金払込）", {"100"}, "仕訳サンプルがありません: 税務/増資（現金払込）"},
      {"任意設定/古い見本", {"100"}, "仕訳サンプル「古い見本」の科目がありません: 雑損失"},
      {"経審/増資（資本準備金あり）", {"100", "100"}, "--amount: 金額は 1 個か 3 個"},
      {"経審/増資（現金払込）", {"百"}, "--amount: 金額ではありません: 百"},
      {"経審/増資（資本準備金あり）", {"100"}, "貸借が一致していません。"},
  };
  for (const Case& c : cases) {
    auto r = postSample(h, c.sample, c.amounts);
    EXPECT_NE(r.code, 0) << c.sample;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.sample << ": " << r.err;
    EXPECT_EQ(bytesOf(h.demoFile()), before) << c.sample;
  }
}

}  // namespace
