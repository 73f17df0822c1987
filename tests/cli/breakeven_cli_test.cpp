/*
 * Runs the breakeven command on the demonstration company's year 42 and reads its JSON output. The
 * Demo fixture prefixes each call with the command, company and year, expects a zero exit and
 * parses stdout, and result looks up a line of "results" by its name. The tests cover the default
 * fixed and variable lists and replacing either list by repeated options. They also cover large
 * multipliers, refused items and percentages, and refused years or data sets.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/cli_run.h"

namespace {

using Json = nlohmann::json;

const std::string kDemo = "デモ建設株式会社";

struct Demo : qn::testing::DemoHome {
  Json run(std::vector<std::string> args) {
    // The prefix goes before the caller's options, so each test passes only what it varies.
    args.insert(args.begin(), {"breakeven", kDemo, "--year", "42"});
    auto r = call(std::move(args));
    EXPECT_EQ(r.code, 0) << r.err;
    return Json::parse(r.out);
  }
};

const Json& result(const Json& out, const std::string& name) {
  for (const Json& r : out["results"])
    if (r["name"] == name) return r;
  // A static empty value lets the function still return a reference after recording a non-fatal
  // failure.
  static const Json none;
  ADD_FAILURE() << "no result " << name;
  return none;
}

// The demonstration company's year 42 with the form's default lists:
// fixed 労務費 80,000 − 32,000 of labour subcontracts, 80 % of 経費 96,000
// net of 6,000 depreciation, 販管費 72,000 net of 3,000 entertainment,
// the depreciation, the entertainment and 金融費用 1,500 + 4,000 + 500 − 500
// = 48,000 + 72,000 + 69,000 + 6,000 + 3,000 + 5,500 = 203,500; variable
// 200,000 + 32,000 + 320,000 + 18,000 = 570,000.
TEST(BreakEvenCli, DefaultListsOfTheDemonstration) {
  Demo d;
  const Json out = d.run({});
  const Json fixed = Json::parse(
      R"([["労務費...",100],["経費",80],["販売費及び一般管理費",100],["当期減価償却実施額",100],)"
      R"(["交際費",100],["金融費用",100]])");
  const Json variable = Json::parse(
      R"([["材料費",100],["（うち労務外注費）",100],["外注費",100],["経費",20],["兼業売上原価",100]])");
  EXPECT_EQ(out["fixed"], fixed);
  EXPECT_EQ(out["variable"], variable);

  const char* names[] = {
      "売上高",     "営業利益",   "受取利息配当金",   "金融費用", "経常利益", "経常利益率",
      "総費用",     "固定費",     "売上高固定費比率", "変動費",   "変動費率", "限界利益",
      "限界利益率", "損益分岐点", "損益分岐点比率",   "MS比率",   "DOL倍"};
  // The results come in this fixed order, so both the count and each position are checked.
  ASSERT_EQ(out["results"].size(), std::size(names));
  for (std::size_t k = 0; k < std::size(names); ++k) EXPECT_EQ(out["results"][k]["name"], names[k]);

  const struct {
    const char* name;
    double value;
    const char* text;
  } cases[] = {
      {"売上高", 800000, "800,000"},   {"金融費用", 6000, "6,000"},
      {"総費用", 773500, "773,500"},   {"固定費", 203500, "203,500"},
      {"変動費", 570000, "570,000"},   {"変動費率", 71.25, "71.25 %"},
      {"限界利益", 230000, "230,000"}, {"DOL倍", 7.1875, "7.19"},
  };
  // The ratios follow from the totals: 変動費率 is 570,000 / 800,000 = 71.25 %, 限界利益 is 800,000 −
  // 570,000, and 総費用 is 203,500 + 570,000.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(result(out, c.name)["value"].get<double>(), c.value) << c.name;
    EXPECT_EQ(result(out, c.name)["text"], c.text) << c.name;
  }
  // 203,500 ÷ (1 − 0.7125)
  EXPECT_EQ(result(out, "損益分岐点")["text"], "707,826");
  // MS比率 is (800,000 − 707,826) / 800,000, about 11.52 %.
  EXPECT_EQ(result(out, "MS比率")["text"], "11.52 %");
}

// A list given replaces that whole list; the other keeps its defaults.
TEST(BreakEvenCli, AGivenListReplacesTheWholeList) {
  Demo d;
  const Json out = d.run({"--fixed", "経費=100", "--fixed", "販売費及び一般管理費=50"});
  EXPECT_EQ(out["fixed"], Json::parse(R"([["経費",100],["販売費及び一般管理費",50]])"));
  EXPECT_EQ(out["variable"].size(), 5u);
  // 経費 is now fully fixed, 96,000 − 6,000 = 90,000, and half of 販管費 net of entertainment is
  // counted, 69,000 / 2 = 34,500.
  EXPECT_EQ(result(out, "固定費")["value"], 90000.0 + 34500.0);
  EXPECT_EQ(result(out, "変動費")["value"], 570000.0);

  const Json v = d.run({"--variable", "材料費=100", "--variable", "外注費=0"});
  EXPECT_EQ(v["fixed"].size(), 6u);
  EXPECT_EQ(v["variable"], Json::parse(R"([["材料費",100],["外注費",0]])"));
  // With 外注費 at 0 % only the 200,000 of 材料費 remains.
  EXPECT_EQ(result(v, "変動費")["value"], 200000.0);
}

TEST(BreakEvenCli, TakesEveryMultiplierTheFormTakes) {
  Demo d;
  const Json out = d.run({"--variable", "材料費=50000"});
  EXPECT_EQ(out["variable"], Json::parse(R"([["材料費",50000]])"));
  // A percentage of 50,000 multiplies the item by 500.
  EXPECT_EQ(result(out, "変動費")["value"], 200000.0 * 500);
}

TEST(BreakEvenCli, RefusesUnknownItemsAndBadPercentages) {
  Demo d;
  const struct {
    const char* option;
    const char* value;
    const char* shown;  // what the error line names
  } cases[] = {
      {"--fixed", "売上高=100", "売上高"},
      {"--variable", "金融費用..=100", "金融費用.."},
      {"--fixed", "経費=abc", "経費=abc"},
      {"--fixed", "経費=-5", "経費=-5"},
      {"--variable", "経費=1000000000", "経費=1000000000"},
      {"--variable", "経費=12.5", "経費=12.5"},
      {"--fixed", "経費=", "経費="},
      {"--fixed", "経費", "経費"},
  };
  // Every refusal must exit non-zero with empty stdout and a single stderr line naming both the
  // option and the offending text.
  for (const auto& c : cases) {
    const auto r = d.call({"breakeven", kDemo, "--year", "42", c.option, c.value});
    EXPECT_NE(r.code, 0) << c.value;
    EXPECT_TRUE(r.out.empty()) << c.value;
    const auto lines = qn::testing::lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find(c.option), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.shown), std::string::npos) << lines[0];
  }
}

// The year carried over from year 42 has no sales yet.
TEST(BreakEvenCli, RefusesADataSetWithoutSales) {
  Demo d;
  ASSERT_EQ(d.call({"carry-over", kDemo}).code, 0);
  const auto r = d.call({"breakeven", kDemo, "--year", "43"});
  EXPECT_NE(r.code, 0);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("売上高がありません。"), std::string::npos) << r.err;
}

TEST(BreakEvenCli, RefusesAMissingYearOrDataSet) {
  Demo d;
  EXPECT_NE(d.call({"breakeven", kDemo}).code, 0);
  EXPECT_NE(d.call({"breakeven", kDemo, "--year", "42", "--sim", "9"}).code, 0);
  EXPECT_NE(d.call({"breakeven", "無い会社", "--year", "42"}).code, 0);
}

}  // namespace
