/*
 * Checks the DataSetTitle grammar in both directions. Titles built with realData, simulation,
 * derived, variant and renumbered must print as the expected text. Each must also parse back to an
 * equal title with the same text. The parse cases fix which texts are accepted and the number,
 * rest and copied SeqNo each yields. Two loose checks look for a period marker, or for the
 * real-data word, in stored titles.
 */
#include "store/data_set_title.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using qn::store::DataSetTitle;

// Each title the files hold, built by the type: its text, and the same
// title read back from that text.
struct Built {
  const char* what;
  DataSetTitle title;
  std::string text;
};

// Simulation 1, the base of most built cases.
const DataSetTitle sim1 = DataSetTitle::simulation(1);

class DataSetTitleFormats : public ::testing::TestWithParam<Built> {};

TEST_P(DataSetTitleFormats, TextAndBackAgain) {
  const Built& c = GetParam();
  EXPECT_EQ(c.title.text(), c.text);
  auto back = DataSetTitle::parse(c.text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c.title);
  EXPECT_EQ(back->text(), c.text);
}

// simulation pads to three digits, so 42 prints as 042, and prints 1000 in full. derived and
// variant on the real data leave "実データ" as it is. variant replaces a copy's ":実データ(5)" with its
// suffix, and renumbered changes only the number.
INSTANTIATE_TEST_SUITE_P(
    Grammar, DataSetTitleFormats,
    ::testing::Values(
        Built{"real data", DataSetTitle::realData(), "実データ"},
        Built{"simulation", sim1, "ｼﾐｭﾚｰｼｮﾝ-001"},
        Built{"three digits", DataSetTitle::simulation(42), "ｼﾐｭﾚｰｼｮﾝ-042"},
        Built{"over 999 in full", DataSetTitle::simulation(1000), "ｼﾐｭﾚｰｼｮﾝ-1000"},
        Built{"earlier periods", sim1.derived(5), "ｼﾐｭﾚｰｼｮﾝ-001:実データ(5)"},
        Built{"earlier periods, negative SeqNo", DataSetTitle::simulation(12).derived(-1),
              "ｼﾐｭﾚｰｼｮﾝ-012:実データ(-1)"},
        Built{"automatic", sim1.variant(qn::store::kTaxVariantSuffixes[0]),
              "ｼﾐｭﾚｰｼｮﾝ-001:連動ON/自動"},
        Built{"linked manual", sim1.variant(qn::store::kTaxVariantSuffixes[1]),
              "ｼﾐｭﾚｰｼｮﾝ-001:連動ON/手動"},
        Built{"manual", sim1.variant(qn::store::kTaxVariantSuffixes[2]),
              "ｼﾐｭﾚｰｼｮﾝ-001:連動OFF/手動"},
        Built{"tax tips", DataSetTitle::simulation(3).variant(qn::store::kTaxTipsSuffixes[1]),
              "ｼﾐｭﾚｰｼｮﾝ-003:連動OFF/手動"},
        Built{"variant of a copy is the simulation's", sim1.derived(5).variant(":連動ON/自動"),
              "ｼﾐｭﾚｰｼｮﾝ-001:連動ON/自動"},
        Built{"real data has no copies", DataSetTitle::realData().derived(5), "実データ"},
        Built{"real data keeps its title for a variant",
              DataSetTitle::realData().variant(":連動ON/手動"), "実データ"},
        Built{"renumbered keeps what follows", DataSetTitle::simulation(3).derived(5).renumbered(2),
              "ｼﾐｭﾚｰｼｮﾝ-002:実データ(5)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// What a text reads as: nothing, or the number, rest and copied SeqNo.
struct Read {
  const char* text;
  std::optional<int> number;  // nullopt: not a title; 0: the real data
  std::string rest;
  std::optional<std::int32_t> derived;
};

class DataSetTitleParses : public ::testing::TestWithParam<Read> {};

TEST_P(DataSetTitleParses, NumberRestAndCopiedPeriod) {
  const Read& c = GetParam();
  auto t = DataSetTitle::parse(c.text);
  ASSERT_EQ(t.has_value(), c.number.has_value());
  if (!t) return;
  EXPECT_EQ(t->simulationNumber(), *c.number);
  EXPECT_EQ(t->isRealData(), *c.number == 0);
  EXPECT_EQ(t->rest(), c.rest);
  EXPECT_EQ(t->derivedSeqNo(), c.derived);
}

// A single digit is accepted, though simulation titles print with three. An unclosed "(5" stays in
// rest with no SeqNo. "(5x)", "()", number 000, ten digits, leading text and the empty string
// reject the whole title. Cases are named by index because gtest names allow only ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Grammar, DataSetTitleParses,
    ::testing::Values(
        Read{"ｼﾐｭﾚｰｼｮﾝ-100", 100, "", {}}, Read{"ｼﾐｭﾚｰｼｮﾝ-1000", 1000, "", {}},
        Read{"ｼﾐｭﾚｰｼｮﾝ-7", 7, "", {}}, Read{"ｼﾐｭﾚｰｼｮﾝ-001:実データ(1)", 1, ":実データ(1)", 1},
        Read{"ｼﾐｭﾚｰｼｮﾝ-001:実データ(10)", 1, ":実データ(10)", 10},
        Read{"ｼﾐｭﾚｰｼｮﾝ-001:実データ(5", 1, ":実データ(5", {}},
        Read{"ｼﾐｭﾚｰｼｮﾝ-001:実データ(5x)", {}, "", {}}, Read{"ｼﾐｭﾚｰｼｮﾝ-001:実データ()", {}, "", {}},
        Read{"ｼﾐｭﾚｰｼｮﾝ-001x", {}, "", {}}, Read{"ｼﾐｭﾚｰｼｮﾝ-", {}, "", {}},
        Read{"ｼﾐｭﾚｰｼｮﾝ-000", {}, "", {}}, Read{"ｼﾐｭﾚｰｼｮﾝ-1234567890", {}, "", {}},
        Read{"xｼﾐｭﾚｰｼｮﾝ-001", {}, "", {}}, Read{"実データ手動", {}, "", {}}, Read{"", {}, "", {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DataSetTitleLooseMatches, PeriodMarkerAndRealDataAsStoredRowsAreFound) {
  // namesPeriod matches the SeqNo exactly: (10) does not match 1, and (-1) matches only -1.
  EXPECT_TRUE(DataSetTitle::namesPeriod("ｼﾐｭﾚｰｼｮﾝ-001:実データ(1)", 1));
  EXPECT_FALSE(DataSetTitle::namesPeriod("ｼﾐｭﾚｰｼｮﾝ-001:実データ(10)", 1));
  EXPECT_FALSE(DataSetTitle::namesPeriod("ｼﾐｭﾚｰｼｮﾝ-001:実データ(-1)", 1));
  EXPECT_TRUE(DataSetTitle::namesPeriod("ｼﾐｭﾚｰｼｮﾝ-001:実データ(-1)", -1));
  EXPECT_FALSE(DataSetTitle::namesPeriod("ｼﾐｭﾚｰｼｮﾝ-001", 1));
  // mentionsRealData finds the word even in "実データ手動", which parse rejects.
  EXPECT_TRUE(DataSetTitle::mentionsRealData("実データ手動"));
  EXPECT_FALSE(DataSetTitle::mentionsRealData("ｼﾐｭﾚｰｼｮﾝ-001:連動ON/自動"));
}

}  // namespace
