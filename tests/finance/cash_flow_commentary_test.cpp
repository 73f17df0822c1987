/*
 * Checks that cashFlowCommentary picks one of two fixed texts for each of the operating,
 * investing, free and financing totals by that total's sign, and that CashFlowStatement's
 * commentary and commentaryText use the same picks. The expected results are built from the Lines
 * constants below, stitched together by joined in the order operating, investing, free, financing.
 * The tests cover the zero and small-negative edges, a simulation judged against real data, and
 * the CRLF text form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/cash_flow_statement.h"

namespace {

using qn::finance::cashFlowCommentary;
using qn::finance::CashFlowStatement;
using qn::finance::PeriodPair;
using Lines = std::vector<std::string>;

const Lines kOperatingGood = {"営業活動によるキャッシュ・フロー",
                              "　営業キャッシュ・フローは多ければ多いほど良好です。"};
const Lines kOperatingBad = {
    "営業活動によるキャッシュ・フロー",
    "　営業キャッシュ・フローがマイナス（△）の場合は問題です。",
    "  △の原因をチェックして下さい。",
    "　　①当期利益は計上されていますか？",
    "　  ②減価償却費は計上されていますか？",
    "　  ③立替工事（未成工事支出金―未成工事受入金）が増加していませんか？"};
const Lines kInvestingPlus = {"投資活動によるキャッシュ・フロー",
                              "　投資キャッシュ・フローがプラス（＋）の原因をチェックして下さい。",
                              "　  ①不要・不急な固定資産の売却ならば良好です。",
                              "　  ②会社の重要な固定資産の売却ならば問題です｡"};
const Lines kInvestingMinus = {
    "投資活動によるキャッシュ・フロー",
    "　どのような固定資産を購入してマイナス（△）になったのかをチェックして下さい。",
    "　 ①不要・不急な固定資産の購入ならば問題です。",
    "　 ②重要な固定資産の購入ならば､通常の投資活動です｡ "};
const Lines kFreeGood = {"フリーキャッシュ・フロー",
                         "  営業キャッシュ・フローの範囲内の投資ですから良好です。"};
const Lines kFreeBad = {"フリーキャッシュ・フロー",
                        "  営業キャッシュ・フローを超えた投資が行われているので要注意です。"};
const Lines kFinancingPlus = {
    "財務活動によるキャッシュ・フロー",
    "  財務キャッシュ・フローのプラス（＋）が数期も続いて、借入金が増加し続けることが",
    "  ないように注意して下さい｡ "};
const Lines kFinancingMinus = {
    "財務活動によるキャッシュ・フロー",
    "  財務キャッシュ・フローのマイナス（△）が数期も続いて、借入金が減少して",
    "  いくのであれば良好ですが、手許資金が不足しないように注意して下さい。"};

// Concatenates the sections in the order given, with an empty line before every section but the
// first. For example, kOperatingGood (2 lines) then kFreeGood (2 lines) gives 5 lines. Every
// pointer must be non-null.
Lines joined(std::initializer_list<const Lines*> sections) {
  Lines out;
  for (const Lines* s : sections) {
    if (!out.empty()) out.emplace_back();
    out.insert(out.end(), s->begin(), s->end());
  }
  return out;
}

// Each section follows the sign of its own total; 0 is not negative.
TEST(CashFlowCommentary, EachSectionByTheSignOfItsTotal) {
  struct Case {
    double operating, investing, free, financing;
    Lines expected;
  };
  // Zero takes the favourable or plus text in every section, while −0.5 already takes the bad or
  // minus one. The free total is passed in its own right, not derived here.
  const Case cases[] = {
      {0, 0, 0, 0, joined({&kOperatingGood, &kInvestingPlus, &kFreeGood, &kFinancingPlus})},
      {-1, -1, -1, -1, joined({&kOperatingBad, &kInvestingMinus, &kFreeBad, &kFinancingMinus})},
      {500, -800, -300, 400,
       joined({&kOperatingGood, &kInvestingMinus, &kFreeBad, &kFinancingPlus})},
      {-0.5, 20, 19.5, -7, joined({&kOperatingBad, &kInvestingPlus, &kFreeGood, &kFinancingMinus})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cashFlowCommentary(c.operating, c.investing, c.free, c.financing), c.expected)
        << c.operating << " " << c.investing << " " << c.free << " " << c.financing;
}

// With a simulation on show the simulation's totals choose the texts.
TEST(CashFlowCommentary, ASimulationIsJudgedByItsOwnFigures) {
  // Real data has sales of 100 only, and the simulation has a material cost of 100 and long-term
  // borrowing of 50. This leaves investing at zero in both.
  PeriodPair real;
  real.pl.p完成工事高(100);  // operating +100, free +100
  real.pl.PLAcction();
  PeriodPair sim;
  sim.pl.p材料費(100);  // a loss: operating −100
  sim.pl.PLAcction();
  sim.bs.p長期借入金(50);  // financing +50
  sim.bs.BsAcction();

  EXPECT_EQ(CashFlowStatement::of(real).commentary(),
            joined({&kOperatingGood, &kInvestingPlus, &kFreeGood, &kFinancingPlus}));
  // Judged by the simulation's totals: operating −100 gives the bad text and free −100 gives the
  // bad text, while investing 0 and financing +50 both give the plus text.
  EXPECT_EQ(CashFlowStatement::compare(real, sim).commentary(),
            joined({&kOperatingBad, &kInvestingPlus, &kFreeBad, &kFinancingPlus}));
}

TEST(CashFlowCommentary, TheTextIsTheLinesJoinedByCrLf) {
  // An empty period pair makes every total zero, so the text starts with kOperatingGood and ends
  // with the last line of kFinancingPlus.
  const std::string text = CashFlowStatement::of(PeriodPair{}).commentaryText();
  // rfind with position 0 matches only at the start, so this is a starts-with test.
  EXPECT_EQ(text.rfind("営業活動によるキャッシュ・フロー\r\n　営業キャッシュ・フローは", 0), 0u);
  EXPECT_NE(text.find("良好です。\r\n\r\n投資活動によるキャッシュ・フロー"), std::string::npos);
  // The text ends on the last line's trailing space, with no CRLF after it.
  EXPECT_TRUE(text.ends_with("\r\n  ないように注意して下さい｡ "));
}

}  // namespace
