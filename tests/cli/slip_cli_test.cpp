/*
 * Drives the command-line tool against a demo company and checks how debit/credit slips move its
 * figures. figures() snapshots the stdout of three reporting commands for simulation 1 of year 42.
 * Each test takes a snapshot, posts a slip, and compares the snapshot taken afterwards. Posting
 * prints the new slip number and reversing prints the number of the reversal slip; `slip list`
 * then shows both as JSON. Bad slips, and any posting on the real data, must fail without changing
 * a byte of the demo file.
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

// Every figure the simulation shows through the command line.
std::vector<std::string> figures(const DemoHome& h) {
  // The three outputs are kept in command order, so a mismatch's vector index tells which report
  // moved.
  std::vector<std::string> out;
  for (const char* command : {"statements", "tax", "keishin"}) {
    // Every command reads simulation 1, the same one the slips below post into, so the snapshot
    // sees their effect.
    auto r = h.call({command, kDemo, "--year", "42", "--sim", "1"});
    EXPECT_EQ(r.code, 0) << command << r.err;
    out.push_back(r.out);
  }
  return out;
}

TEST(SlipCli, APostedSlipAndItsReversalLeaveEveryFigureAsItWas) {
  DemoHome h;
  const auto before = figures(h);
  // The lines mix amount forms on purpose: a plain number, a text amount with a thousands comma
  // ("1,200"), a debit breakdown given as one number, and a credit breakdown given as an object
  // keyed by index; both sides total 9,200.
  auto slip = h.dir.write("slip.json", R"({"title": "設備の購入", "lines": [
      {"debit": "有形固定資産", "debitAmount": 5000, "credit": "現金預金", "creditAmount": 5000,
       "memo": "機械"},
      {"debit": "材料費", "debitAmount": "1,200", "credit": "工事未払金", "creditAmount": 1200},
      {"debit": "労務費...", "debitAmount": 1000, "debitBreakdown": 300,
       "credit": "工事未払金", "creditAmount": 1000},
      {"debit": "完成工事未収入金", "debitAmount": 2000, "credit": "完成工事高...",
       "creditAmount": 2000, "creditBreakdown": {"0": 1500, "2": 500}}]})");
  auto posted = h.call({"slip", "post", kDemo, "--year", "42", "--sim", "1", slip.string()});
  ASSERT_EQ(posted.code, 0) << posted.err;
  // The first slip in a fresh demo home is numbered 1.
  EXPECT_EQ(posted.out, "1\n");
  // The slip must really change at least one report, or the restoring check after the reversal
  // would pass trivially.
  EXPECT_NE(figures(h), before);

  auto list = h.call({"slip", "list", kDemo, "--year", "42", "--sim", "1"});
  ASSERT_EQ(list.code, 0) << list.err;
  Json slips = Json::parse(list.out);
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_EQ(slips[0]["title"], "設備の購入");
  ASSERT_EQ(slips[0]["lines"].size(), 4u);
  EXPECT_EQ(slips[0]["lines"][0]["memo"], "機械");
  // The text "1,200" comes back as the number 1200.
  EXPECT_EQ(slips[0]["lines"][1]["debitAmount"], 1200.0);
  EXPECT_EQ(slips[0]["lines"][1]["creditPosted"], true);
  // The breakdowns are kept with the stored slip, so a reversal made in
  // another run (this one) undoes them too.
  EXPECT_EQ(slips[0]["lines"][2]["debitBreakdown"], 300.0);
  EXPECT_EQ(slips[0]["lines"][3]["creditBreakdown"], Json({{"0", 1500.0}, {"2", 500.0}}));
  // A line posted without a remark is listed with an empty one.
  EXPECT_EQ(slips[0]["lines"][3]["remark"], "");

  // Reversal posts a new slip rather than deleting slip 1, so it prints 2 and the list then holds
  // both.
  auto reversed = h.call({"slip", "reverse", kDemo, "--year", "42", "--sim", "1", "--slip", "1"});
  ASSERT_EQ(reversed.code, 0) << reversed.err;
  EXPECT_EQ(reversed.out, "2\n");
  EXPECT_EQ(figures(h), before);
  auto both = Json::parse(h.call({"slip", "list", kDemo, "--year", "42", "--sim", "1"}).out);
  ASSERT_EQ(both.size(), 2u);
  // The reversal swaps each line's sides: the first line's 現金預金 credit becomes a debit, and 有形固定資産
  // becomes a credit.
  EXPECT_EQ(both[1]["lines"][0]["debit"], "現金預金");
  EXPECT_EQ(both[1]["lines"][0]["credit"], "有形固定資産");

  // No slip 9 exists, so reversing it must fail.
  auto missing = h.call({"slip", "reverse", kDemo, "--year", "42", "--sim", "1", "--slip", "9"});
  EXPECT_NE(missing.code, 0);
}

// A loss large enough to turn the tax into a refund: the linkage books the
// refund in その他流動資産, and the reversal must take it out again.
TEST(SlipCli, ASlipThatTurnsTheTaxIntoARefundIsUndoneByItsReversal) {
  DemoHome h;
  const auto before = figures(h);
  auto slip = h.dir.write("loss.json", R"({"title": "損失", "lines": [
      {"debit": "特別損失", "debitAmount": 25000, "credit": "現金預金", "creditAmount": 25000}]})");
  // Posts a 25,000 special loss paid from cash.
  ASSERT_EQ(h.call({"slip", "post", kDemo, "--year", "42", "--sim", "1", slip.string()}).code, 0);
  const Json refunded =
      Json::parse(h.call({"statements", kDemo, "--year", "42", "--sim", "1"}).out)["bs"][0];
  // After the loss, the first balance-sheet column of the statements output shows no 未払法人税等 and
  // more than 10,000 in その他流動資産.
  EXPECT_EQ(refunded["p未払法人税等"], 0.0);
  EXPECT_GT(refunded["pその他流動資産"].get<double>(), 10000.0);

  ASSERT_EQ(h.call({"slip", "reverse", kDemo, "--year", "42", "--sim", "1", "--slip", "1"}).code,
            0);
  const auto after = figures(h);
  // The reports are compared one by one, so a failure names the report by index: 0 statements, 1
  // tax, 2 keishin.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST(SlipCli, BadSlipsAreRefusedWithTheirMessageAndTheFileIsUnchanged) {
  DemoHome h;
  // Builds a slip of 21 identical balanced lines, one past the 20-line limit the message names;
  // the comma goes before every line but the first.
  std::string many = R"({"title": "多すぎ", "lines": [)";
  for (int i = 0; i < 21; ++i) {
    if (i) many += ",";
    many += R"({"debit": "材料費", "debitAmount": 1, "credit": "現金預金", "creditAmount": 1})";
  }
  many += "]}";
  // Each case pairs a slip text with a fragment its refusal must put on stderr. 1e18 parses but
  // lies outside ±999,999,999. A 310-digit amount is beyond any double and is reported as not a
  // number.
  struct Case {
    const char* name;
    std::string json;
    const char* message;
  } cases[] = {
      {"unknown account",
       R"({"title": "t", "lines": [{"debit": "謎の科目", "debitAmount": 1, "credit": "現金預金", "creditAmount": 1}]})",
       "借方 謎の科目  科目が不正です。"},
      {"separator",
       R"({"title": "t", "lines": [{"debit": "材料費", "debitAmount": 1, "credit": "----------", "creditAmount": 1}]})",
       "貸方 ----------  科目が不正です。"},
      {"amount that does not parse",
       R"({"title": "t", "lines": [{"debit": "材料費", "debitAmount": "12a", "credit": "現金預金", "creditAmount": 1}]})",
       "lines[0].debitAmount が数値ではありません"},
      {"over 20 lines", many, "行が不足しています。 科目の設定は 20行です。"},
      {"unbalanced",
       R"({"title": "t", "lines": [{"debit": "材料費", "debitAmount": 100, "credit": "現金預金", "creditAmount": 90}]})",
       "貸借が一致していません。"},
      {"overdraft",
       R"({"title": "t", "lines": [{"debit": "材料費", "debitAmount": 99999999, "credit": "現金預金", "creditAmount": 99999999}]})",
       "指定された科目の残高が不足します。 再入力して下さい。"},
      {"missing lines", R"({"title": "t"})", "lines がありません"},
      {"missing amount",
       R"({"title": "t", "lines": [{"debit": "材料費", "credit": "現金預金", "creditAmount": 1}]})",
       "lines[0].debitAmount がありません"},
      {"wrong type",
       R"({"title": "t", "lines": [{"debit": 3, "debitAmount": 1, "credit": "現金預金", "creditAmount": 1}]})",
       "lines[0].debit が文字列ではありません"},
      {"not JSON", "{", "JSON として読めません"},
      {"beyond the input limit",
       R"({"title": "t", "lines": [{"debit": "材料費", "debitAmount": 1e18, "credit": "現金預金", "creditAmount": 1e18}]})",
       "金額は -999,999,999 から 999,999,999 まででなければなりません: 材料費"},
      {"amounts beyond any number",
       R"({"title": "t", "lines": [{"debit": "材料費", "debitAmount": ")" + std::string(310, '9') +
           R"(", "credit": "現金預金", "creditAmount": ")" + std::string(310, '9') + R"("}]})",
       "lines[0].debitAmount が数値ではありません"},
  };
  // Every case must leave the demo file byte-identical, so its bytes are taken once, before any
  // attempt.
  const std::string before = bytesOf(h.demoFile());
  for (const Case& c : cases) {
    // Each case overwrites the same bad.json.
    auto file = h.dir.write("bad.json", c.json);
    auto r = h.call({"slip", "post", kDemo, "--year", "42", "--sim", "1", file.string()});
    EXPECT_NE(r.code, 0) << c.name;
    // Only part of the message is matched; stdout must stay empty, so no slip number is printed
    // for a refused slip.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.name;
    EXPECT_EQ(bytesOf(h.demoFile()), before) << c.name;
  }
}

}  // namespace

namespace {

// Slips change simulations only, from every front that posts one.
TEST(SlipCli, PostingOnTheRealDataIsRefusedAsTheWindowsRefuseIt) {
  DemoHome h;
  const auto slip = h.dir.write("real.json", R"({"title": "実データへ", "lines": [
      {"debit": "材料費", "debitAmount": 100, "credit": "現金預金", "creditAmount": 100}]})");
  const std::string before = bytesOf(h.demoFile());
  // Each command leaves out --sim and so aims at the real data: a slip from a file, a slip built
  // from a sample with three amounts, an equipment purchase with --post, and a navigation with
  // --write-back.
  const std::vector<std::vector<std::string>> commands = {
      {"slip", "post", kDemo, "--year", "42", slip.string()},
      {"slip", "post", kDemo, "--year", "42", "--sample", "経審/増資（資本準備金あり）", "--amount",
       "1,000", "--amount", "600", "--amount", "400"},
      {"equipment", kDemo, "--year", "42", "--mode", "自己資金", "--amount", "5000", "--post"},
      {"navigate", kDemo, "--year", "42", "--staff", "30,0,0", "--write-back"},
  };
  for (const auto& command : commands) {
    auto r = h.call(command);
    EXPECT_NE(r.code, 0) << command[0] << " " << command[1];
    EXPECT_NE(r.err.find("実データ"), std::string::npos) << r.err;
  }
  EXPECT_EQ(bytesOf(h.demoFile()), before);
  // Nothing was stored for the real data: the slip list without --sim is an empty JSON array.
  EXPECT_EQ(h.call({"slip", "list", kDemo, "--year", "42"}).out, "[]\n");
}

}  // namespace
