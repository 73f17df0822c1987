// The business-condition score Y (経営状況): twelve indicators of one year's
// P/L and the balance sheets that close it and the year before, each
// clamped to a fixed range and rounded, combined into four element scores
// and those into Y. Every coefficient and bound is fixed here; no score
// table is involved.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "finance/bs_statement.h"
#include "store/records.h"

namespace qn::keishin {

// One indicator or element score. For an indicator `first` is the worst
// value its clamp allows and `second` the best (for indicators where less is
// better `first` is the larger number); for an element they are the element
// formula over all worst and over all best indicators. `scale` is a fixed
// number per entry that the graphs use.
struct YIndicator {
  double first = 0;
  double second = 0;
  double value = 0;
  double scale = 0;
  bool operator==(const YIndicator&) const = default;
};

struct YResult {
  YIndicator X1;  // 売上高営業利益率
  YIndicator X2;  // 総資本経常利益率
  double CF = 0;  // cash flow, thousands of yen
  YIndicator X3;  // キャッシュ・フロー対売上高比率
  YIndicator 収益性;
  YIndicator X4;  // 必要運転資金月商倍率
  YIndicator X5;  // 立替工事高比率
  YIndicator X6;  // 受取勘定月商倍率
  YIndicator 流動性;
  YIndicator X7;  // 自己資本比率
  YIndicator X8;  // 有利子負債月商倍率
  YIndicator X9;  // 純支払利息比率
  YIndicator 安定性;
  YIndicator X10;  // 自己資本対固定資産比率
  YIndicator X11;  // 長期固定適合比率
  double V = 0;    // value added, thousands of yen
  YIndicator X12;  // 付加価値対固定資産比率
  YIndicator 健全性;
  YIndicator Y;           // first 0 (the floor), second the best Y, scale 1
  std::int16_t base = 0;  // added to Y: 720 for a company, 420 for a sole proprietor
  bool operator==(const YResult&) const = default;
};

// The business-condition amounts the keishin navigator keeps up to date while
// the user tries measures (thousands of yen).
struct BusinessAmounts {
  double 売上高 = 0;
  double 流出原価 = 0;  // 売上高 − 流出原価 is the value added
  double 営業利益 = 0, 経常利益 = 0, 当期利益 = 0;
  double 償却費 = 0;
  double 受取勘定 = 0, 支払勘定 = 0;
  double 立替工事 = 0;  // 未成工事支出金 − 未成工事受入金
  double 未成工事支出金 = 0;
  double 利子負債 = 0;  // interest-bearing debt, discounted bills included
  double 支払利息 = 0;  // net of interest received
  double 自己資本 = 0;  // after appropriation
  double 総資本 = 0;
  double 固定資産 = 0;
  double CF = 0;
  bool operator==(const BusinessAmounts&) const = default;
};

// Y of the evaluation, from the twelve-month P/L of the base year, the B/S
// records of the base and the previous period and the company's
// 法人または個人の区分 (only a trimmed "個人" counts as a sole proprietor).
YResult computeY(const store::PLRecord& pl, const store::BSRecord& bs,
                 const store::BSRecord& previous, std::string_view kind);

// What each indicator X1 … X12 adds to Y, in points: its value times its
// weight in its element, times the element's weight in y, times the points
// per unit of y. The twelve terms, the constant terms of the formula and the
// base make up Y before its rounding; a negative term pulls Y down.
std::array<double, 12> contributionsToY(const YResult& r);

// The navigator's Y: the same formula over the navigator's amounts, its B/S
// (for 未成工事支出金, 未成工事受入金 and 固定負債合計) and the stored
// previous-period B/S. Its edges differ from computeY: X2 is the worst when
// the current total capital alone is 0; X7 is the worst without own capital
// and 0 without total capital; without value added (or, failing that,
// without fixed assets) the worst (best) X12 bound stands in for the value
// added, is recorded as V and is divided by the fixed assets like one, no
// fixed assets giving 0 before the clamp; Y is floored at 0 before it is
// rounded. Only a trimmed "法人" counts as a company here. Fills every member
// of `out` and answers its Y.
double navigatorY(const BusinessAmounts& amounts, const finance::貸借対照表& bs,
                  const store::BSRecord& previous, std::string_view kind, YResult& out);

}  // namespace qn::keishin
