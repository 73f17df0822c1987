/*
 * Builds the text commentary for the cash-flow statement. Four fixed sections are appended in
 * order: operating, investing, free, then financing. Each section shows one of its two sets of
 * lines, chosen by the sign of its own total, and an empty line separates sections. The returned
 * strings are copied from the static literals, so the caller owns them.
 */
#include <string>
#include <string_view>
#include <vector>

#include "finance/cash_flow_statement.h"

namespace qn::finance {

namespace {

// One section of the commentary: its title, then the lines for a total that
// is not negative (0 included) or for a negative one.
struct Section {
  std::string_view title;
  std::vector<std::string_view> notNegative;
  std::vector<std::string_view> negative;
};

const Section kOperating = {
    "営業活動によるキャッシュ・フロー",
    {"　営業キャッシュ・フローは多ければ多いほど良好です。"},
    {"　営業キャッシュ・フローがマイナス（△）の場合は問題です。", "  △の原因をチェックして下さい。",
     "　　①当期利益は計上されていますか？", "　  ②減価償却費は計上されていますか？",
     "　  ③立替工事（未成工事支出金―未成工事受入金）が増加していませんか？"}};
const Section kInvesting = {
    "投資活動によるキャッシュ・フロー",
    {"　投資キャッシュ・フローがプラス（＋）の原因をチェックして下さい。",
     "　  ①不要・不急な固定資産の売却ならば良好です。",
     "　  ②会社の重要な固定資産の売却ならば問題です｡"},
    {"　どのような固定資産を購入してマイナス（△）になったのかをチェックして下さい。",
     "　 ①不要・不急な固定資産の購入ならば問題です。",
     "　 ②重要な固定資産の購入ならば､通常の投資活動です｡ "}};
const Section kFree = {"フリーキャッシュ・フロー",
                       {"  営業キャッシュ・フローの範囲内の投資ですから良好です。"},
                       {"  営業キャッシュ・フローを超えた投資が行われているので要注意です。"}};
const Section kFinancing = {
    "財務活動によるキャッシュ・フロー",
    {"  財務キャッシュ・フローのプラス（＋）が数期も続いて、借入金が増加し続けることが",
     "  ないように注意して下さい｡ "},
    {"  財務キャッシュ・フローのマイナス（△）が数期も続いて、借入金が減少して",
     "  いくのであれば良好ですが、手許資金が不足しないように注意して下さい。"}};

// A total of exactly 0, or −0.0, takes the notNegative lines. A NaN total compares false and takes
// the negative lines.
void append(std::vector<std::string>& out, const Section& s, double total) {
  // Only the first section gets no leading blank line, because it is appended while out is still
  // empty.
  if (!out.empty()) out.emplace_back();  // an empty line between sections
  out.emplace_back(s.title);
  for (std::string_view l : total >= 0 ? s.notNegative : s.negative) out.emplace_back(l);
}

}  // namespace

std::vector<std::string> cashFlowCommentary(double operating, double investing, double free,
                                            double financing) {
  std::vector<std::string> out;
  append(out, kOperating, operating);
  append(out, kInvesting, investing);
  append(out, kFree, free);
  append(out, kFinancing, financing);
  return out;
}

}  // namespace qn::finance
