/*
 * Tests the tax-calc command, which reads one JSON object of inputs from standard input and writes
 * the computed amounts as one JSON object on stdout. Most tests run the command in this process
 * through qnorde, with std::cin redirected by StdinFrom. One test runs the real executable through
 * a shell to check the process's own stdin. The tests check the worked figures of firstExample and
 * compare the output key order with the tax row's schema. Bad inputs must give exit code 1 and one
 * Japanese line on stderr.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "store/records.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using Json = nlohmann::ordered_json;
using qn::testing::CliRun;
using qn::testing::lines;
using qn::testing::TempDir;

// Standard input of the command in this process: std::cin reads `text`
// while the guard lives.
class StdinFrom {
 public:
  // in_ is declared before saved_, so it is built first and its buffer exists when std::cin is
  // switched to it.
  explicit StdinFrom(const std::string& text) : in_(text), saved_(std::cin.rdbuf(in_.rdbuf())) {}
  ~StdinFrom() {
    // Puts back the original buffer and clears std::cin's flags, which reading to the end of the
    // text may leave set, so later reads in the process do not fail at once.
    std::cin.rdbuf(saved_);
    std::cin.clear();
  }

 private:
  std::istringstream in_;
  std::streambuf* saved_;
};

CliRun taxCalc(const std::string& input, std::vector<std::string> extra = {}) {
  // Each call gets a fresh temporary home.
  TempDir home;
  std::vector<std::string> args = {"--home", home.path().string(), "tax-calc"};
  args.insert(args.end(), extra.begin(), extra.end());
  // The guard lives until qnorde returns, so the command reads exactly `input`.
  StdinFrom stdinText(input);
  return qn::testing::qnorde(args);
}

// 12-month period from 平成14 on: capital 50,000, profit 10,000, entertainment 5,000.
Json firstExample() {
  return Json{{"税引前当期利益", 10000}, {"資本金", 50000},  {"資本積立金", 0},   {"交際費", 5000},
              {"決算月数", 12},          {"法人FLAG", true}, {"平成14改正", true}};
}

TEST(TaxCli, ReproducesTheFirstExample) {
  CliRun r = taxCalc(firstExample().dump());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  const Json out = Json::parse(r.out);
  // 交際費 adds 1,800 to income, so 課税所得 is 10,000 + 1,800 = 11,800.
  EXPECT_EQ(out["交際費の不算入額"], 1800);
  EXPECT_EQ(out["課税所得"], 11800);
  EXPECT_EQ(out["法人税額"], 2900);
  EXPECT_EQ(out["法人税明細計"], 2900);
  EXPECT_EQ(out["道府県法人税割"], 501);
  EXPECT_EQ(out["道府県事業税"], 856);
  EXPECT_EQ(out["法人住民税明細計"], 1357);
  // 最終合計税額 4,257 is 法人税額 2,900 plus 法人住民税明細計 1,357 (501 + 856); 4,257 on a profit of 10,000 gives
  // the rate 42.57.
  EXPECT_EQ(out["最終合計税額"], 4257);
  EXPECT_EQ(out["控除前税率"].get<double>(), 42.57);
  EXPECT_EQ(out["最終税額実行税率"].get<double>(), 42.57);
}

TEST(TaxCli, PrintsEveryAmountColumnOfTheRowInOrderThenTheExtraFigures) {
  CliRun r = taxCalc(firstExample().dump());
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> expected;
  // The expected keys are every R8 column of the tax row's schema, in binding order, followed by
  // three more figures.
  for (const auto& b : qn::store::taxMainSchema().bindings)
    if (b.column.type == qn::store::ColType::R8) expected.push_back(b.column.name);
  expected.insert(expected.end(), {"課税所得", "交際費の不算入額", "控除前税率"});
  std::vector<std::string> keys;
  const Json out = Json::parse(r.out);
  for (const auto& [key, value] : out.items()) {
    keys.push_back(key);
    // Every printed value must be a number.
    EXPECT_TRUE(value.is_number()) << key;
  }
  EXPECT_EQ(keys, expected);
}

TEST(TaxCli, RowsInterestLevyAndCreditsEnterTheRun) {
  Json in = firstExample();
  // Add-backs and deductions are lists of [label, amount] rows; credits are lists of plain
  // amounts.
  in["加算"] = Json::array({Json::array({"寄付金損金不算入額", 200})});
  in["減算"] = Json::array({Json::array({"受取配当等の益金不算入額", 100})});
  in["利子割"] = 30;
  in["控除法人税"] = Json::array({500, 100});
  in["控除住民税"] = Json::array({200});
  CliRun r = taxCalc(in.dump());
  ASSERT_EQ(r.code, 0) << r.err;
  const Json out = Json::parse(r.out);
  // 加算金額計 is the 1,800 of 交際費 plus the 200 row; 課税所得 is 10,000 + 2,000 − 100 = 11,900.
  EXPECT_EQ(out["加算金額計"], 2000);
  EXPECT_EQ(out["減算金額計"], 100);
  EXPECT_EQ(out["課税所得"], 11900);
  EXPECT_EQ(out["法人税額"], 2930);       // 1,760 + 3,900 × 0.3
  EXPECT_EQ(out["道府県法人税割"], 506);  // 2,930 × 0.173 = 506.89
  EXPECT_EQ(out["道府県事業税"], 866);    // 200 + 292 + 374.4
  EXPECT_EQ(out["利子割税額"], 30);
  // 506 + 866 + 利子割 30 = 1,402; 控除前税率 is (2,930 + 1,402) / 10,000 = 43.32 %.
  EXPECT_EQ(out["法人住民税明細計"], 1402);
  EXPECT_EQ(out["控除前税率"].get<double>(), 43.32);
  EXPECT_EQ(out["法人税控除計"], 600);
  EXPECT_EQ(out["住民税控除計"], 200);
  // 2,930 less the two credits, 500 + 100.
  EXPECT_EQ(out["最終法人税額"], 2330);
  EXPECT_EQ(out["最終法人住民税額"], 336);  // 1,402 − 200 − 866
  // 2,330 + 336 + 866 = 3,532, which on 10,000 of profit is 35.32 %.
  EXPECT_EQ(out["最終合計税額"], 3532);
  EXPECT_EQ(out["最終税額実行税率"].get<double>(), 35.32);
}

TEST(TaxCli, ReadsTheProcessStandardInput) {
  const char* exe = std::getenv("QN_QNORDE");
  // Skipped when no executable path is given in the environment.
  if (!exe) GTEST_SKIP() << "QN_QNORDE names the qnorde executable (set by ctest)";
  TempDir dir;
  const auto input = dir.write("in.json", firstExample().dump());
  const auto output = dir / "out.json";
  // Paths are single-quoted so spaces survive the shell; the shell, not this process, feeds the
  // file to stdin and collects stdout.
  const std::string command = "'" + std::string(exe) + "' --home '" + dir.path().string() +
                              "' tax-calc < '" + input.string() + "' > '" + output.string() + "'";
  const int status = std::system(command.c_str());
  // WIFEXITED is checked first because WEXITSTATUS has meaning only after a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Json::parse(qn::testing::readFile(output))["最終合計税額"], 4257);
}

struct BadInput {
  const char* what;
  std::string input;
  const char* message;  // expected within the one error line
};

// Returns firstExample with one field replaced or added.
std::string withField(const char* name, const Json& value) {
  Json in = firstExample();
  in[name] = value;
  return in.dump();
}

// The input with one field's value written as raw JSON text, for values a
// JSON library will not hold.
std::string withFieldText(const char* name, const std::string& raw) {
  Json in = firstExample();
  // "@@" is a placeholder that dumps as four characters including its quotes. replace() swaps them
  // for raw text such as 1e400, which a double cannot hold.
  in[name] = "@@";
  std::string s = in.dump();
  s.replace(s.find("\"@@\""), 4, raw);
  return s;
}

// Returns firstExample with one field removed, for the missing-field messages.
std::string without(const char* name) {
  Json in = firstExample();
  in.erase(name);
  return in.dump();
}

TEST(TaxCli, BadInputIsOneJapaneseLineAndExitCode1) {
  const Json row = Json::array({"寄付金損金不算入額", 1});
  // In the duplicate cases the dump's opening brace is cut off and a key is put in front, so that
  // key appears twice in the text. The second duplicate case repeats the same value, showing the
  // refusal does not depend on the values. The limits tested are 9 add-backs, 10 deductions and 2
  // credits per list.
  const std::vector<BadInput> cases = {
      {"empty input", "", "JSON として読めません"},
      {"not JSON", "資本金=50000", "JSON として読めません"},
      {"an unclosed object", "{\"資本金\": 50000", "JSON として読めません"},
      {"text after the object", firstExample().dump() + " {}", "JSON として読めません"},
      {"two objects", firstExample().dump() + firstExample().dump(), "JSON として読めません"},
      {"an array", "[" + firstExample().dump() + "]", "オブジェクト"},
      {"a field given twice", "{\"資本金\": 1, " + firstExample().dump().substr(1),
       "項目「資本金」が重複しています"},
      {"a field given twice, the same value", "{\"決算月数\": 12, " + firstExample().dump().substr(1),
       "項目「決算月数」が重複しています"},
      {"an amount beyond a double", withFieldText("税引前当期利益", "1e400"),
       "項目「税引前当期利益」の数値 1e400 は大きすぎます"},
      {"months beyond a double", withFieldText("決算月数", "-1e999"),
       "項目「決算月数」の数値 -1e999 は大きすぎます"},
      {"an add-back amount beyond a double", withFieldText("加算", "[[\"寄付金\", 2e308]]"),
       "項目「加算」の数値 2e308 は大きすぎます"},
      {"a number", "42", "オブジェクト"},
      {"missing profit", without("税引前当期利益"), "項目「税引前当期利益」がありません"},
      {"missing capital", without("資本金"), "項目「資本金」がありません"},
      {"missing flag", without("平成14改正"), "項目「平成14改正」がありません"},
      {"unknown field", withField("売上高", 1), "不明な項目「売上高」があります"},
      {"a field name with a space", withField("資本金 ", 1), "不明な項目「資本金 」があります"},
      {"amount as text", withField("資本金", "50000"), "項目「資本金」は数値でなければなりません"},
      {"amount as null", withField("交際費", nullptr), "項目「交際費」は数値でなければなりません"},
      {"amount as boolean", withField("資本積立金", true), "項目「資本積立金」は数値"},
      {"amount too large", withField("税引前当期利益", 1e10),
       "項目「税引前当期利益」は -999,999,999"},
      {"flag as a number", withField("法人FLAG", -1), "項目「法人FLAG」は true か false"},
      {"flag as text", withField("平成14改正", "true"), "項目「平成14改正」は true か false"},
      {"months 0", withField("決算月数", 0), "項目「決算月数」は 1 から 12 までの整数"},
      {"months 13", withField("決算月数", 13), "項目「決算月数」は 1 から 12 までの整数"},
      {"months not whole", withField("決算月数", 6.5), "項目「決算月数」は 1 から 12 までの整数"},
      {"months as text", withField("決算月数", "12"), "項目「決算月数」は 1 から 12 までの整数"},
      {"add-backs not a list", withField("加算", 5), "項目「加算」は 9 行まで"},
      {"ten add-backs",
       withField("加算", Json::array({row, row, row, row, row, row, row, row, row, row})),
       "項目「加算」は 9 行まで"},
      {"add-back without amount", withField("加算", Json::array({Json::array({"寄付金"})})),
       "項目「加算」の 1 行目は [項目名, 金額]"},
      {"add-back as an object", withField("加算", Json::array({row, Json{{"寄付金", 1}}})),
       "項目「加算」の 2 行目は [項目名, 金額]"},
      {"deduction label not text", withField("減算", Json::array({Json::array({1, 2})})),
       "項目「減算」の 1 行目は [項目名, 金額]"},
      {"deduction amount as text", withField("減算", Json::array({Json::array({"a", "2"})})),
       "項目「減算の金額」は数値"},
      {"eleven deductions", withField("減算", Json(std::vector<Json>(11, row))),
       "項目「減算」は 10 行まで"},
      {"interest levy as text", withField("利子割", "30"), "項目「利子割」は数値"},
      {"three credits", withField("控除法人税", Json::array({1, 2, 3})),
       "項目「控除法人税」は 2 件まで"},
      {"credits not a list", withField("控除住民税", 200), "項目「控除住民税」は 2 件まで"},
      {"credit as text", withField("控除住民税", Json::array({"200"})),
       "項目「控除住民税の金額」は数値"},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE labels each failure with its case.
    SCOPED_TRACE(c.what);
    CliRun r = taxCalc(c.input);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    // Exactly one stderr line, which starts with "qnorde: " and contains the fragment; stdout
    // stays empty.
    ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("qnorde: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(TaxCli, RefusesArguments) {
  // Any argument after tax-calc is a usage error with exit code 2, not a bad input.
  CliRun r = taxCalc(firstExample().dump(), {"extra"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("使い方: qnorde tax-calc"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
