#include "finance/cash_flow_statement.h"

#include <stdexcept>

namespace qn::finance {

namespace {

constexpr std::array<std::string_view, CashFlowStatement::kRowCount> kLabels = {
    "（１）当期利益",
    "（２）非資金の費用項目",
    "１．減価償却費",
    "２．諸引当金の増減",
    "（３）非資金の収益項目",
    "１．債務免除益（△）",
    "（４）入金・支払サイト",
    "１．受取手形の増減（△）",
    "２．完成工事未収入金の増減（△）",
    "３．立替工事等の増減（△）",
    "４．その他の資産の増減（△）",
    "５．支払債務の増減",
    "６．その他の負債の増減",
    "７．（利益処分）役員賞与（△）",
    "営業活動によるC／F合計（Ⅰ）",
    "１．減価償却資産の増減（△）",
    "２．土地の購入（△）・売却",
    "３．有価証券の購入（△）・売却",
    "４．長期貸付（△）・返済",
    "５．保険積立金の積立（△）・解約",
    "６．その他の投資資産の増減（△）",
    "投資活動によるC／F合計（Ⅱ）",
    "フリーC／F合計（Ⅰ＋Ⅱ）",
    "１．短期借入金の増減",
    "２．割引手形の増減",
    "３．長期借入金の増減",
    "４．社債等の増減",
    "５．増資",
    "６．自己株式の取得（△）・売却",
    "７．（利益処分）株主配当金（△）",
    "財務活動によるC／F合計（Ⅲ）",
    "キャッシュの増減 (Ⅰ + Ⅱ + Ⅲ)",
    "キャッシュ期首残高",
    "キャッシュ期末残高",
    "検算 (B / Sの現金預金と照合)",
};

void checkRow(int row) {
  if (row < CashFlowStatement::kFirstRow || row > CashFlowStatement::kLastRow)
    throw std::out_of_range("cash-flow row " + std::to_string(row));
}

std::size_t slot(int row) {
  return static_cast<std::size_t>(row - CashFlowStatement::kFirstRow);
}

}  // namespace

std::string_view CashFlowStatement::label(int row) {
  checkRow(row);
  return kLabels[slot(row)];
}

bool CashFlowStatement::isHeading(int row) {
  return row == 3 || row == 6 || row == 8;
}

CashFlowStatement::Amounts CashFlowStatement::amounts(const PeriodPair& d) {
  const finance::損益計算書& p = d.pl;
  const finance::損益計算書& pp = d.plPrevious;
  const finance::貸借対照表& b = d.bs;
  const finance::貸借対照表& bp = d.bsPrevious;
  // The change of a B/S figure over the base period (base − previous).
  auto delta = [&](auto figure) { return figure(b) - figure(bp); };
  using BS = const finance::貸借対照表&;

  Amounts a{};
  auto at = [&](int row) -> double& { return a[slot(row)]; };

  // Operating: profit, the costs that pay nothing out, the gains that bring
  // nothing in, then the working capital. A growing asset is an outflow (−),
  // a growing liability an inflow.
  at(2) = p.p当期利益();
  at(4) = p.p当期減価償却費();
  at(5) = p.p引当金増減額();
  at(7) = -b.p債務免除益();
  // Discounted notes are still receivables for the flow (P/L notes of each period).
  at(9) = -((b.p受取手形() + b.p売掛金() + p.p受取手形割引高()) -
            (bp.p受取手形() + bp.p売掛金() + pp.p受取手形割引高()));
  at(10) = -delta([](BS x) { return x.p完成工事未収入金(); });
  // Work in progress paid ahead of the client's advances.
  at(11) = -delta([](BS x) { return x.p未成工事支出金() - x.p未成工事受入金(); });
  at(12) = -delta(
      [](BS x) { return x.p有価証券() + x.pその他流動資産() + x.p短期貸付金() - x.p評価差額金(); });
  at(13) = delta([](BS x) { return x.p支払手形() + x.p工事未払金() + x.p買掛金(); });
  at(14) = delta([](BS x) {
    return x.p未払金() + x.pその他流動負債() + x.pその他固定負債() + x.p未払法人税等() +
           x.p債務免除益();
  });
  // Appropriations decided at the previous closing are paid out in the base
  // period: the previous P/L's own decision.
  at(15) = -pp.p役員賞与F();
  at(16) = at(2) + at(4) + at(5) + at(7);
  for (int row = 9; row <= 15; ++row) at(16) += at(row);

  // Investing. Depreciable assets are 有形固定資産 less the land it contains;
  // what was bought is their growth plus the depreciation that wore them down.
  at(17) = -(p.p当期減価償却費() + delta([](BS x) { return x.p有形固定資産() - x.p土地(); }));
  at(18) = -delta([](BS x) { return x.p土地(); });
  at(19) = -delta([](BS x) { return x.p投資有価証券(); });
  at(20) = -delta([](BS x) { return x.p長期貸付金(); });
  at(21) = -delta([](BS x) { return x.p保険積立金(); });
  at(22) = -delta([](BS x) { return x.pその他固定資産() + x.p無形固定資産() + x.p繰延資産合計(); });
  at(23) = 0;
  for (int row = 17; row <= 22; ++row) at(23) += at(row);
  at(24) = at(16) + at(23);

  // Financing. 自己株式 is held negative, so buying more is already a fall.
  at(25) = delta([](BS x) { return x.p短期借入金(); });
  at(26) = p.p受取手形割引高() - pp.p受取手形割引高();
  at(27) = delta([](BS x) { return x.p長期借入金(); });
  at(28) = delta([](BS x) { return x.p社債(); });
  at(29) = delta([](BS x) { return x.p資本金() + x.p資本準備金(); });
  at(30) = delta([](BS x) { return x.p自己株式(); });
  // The previous closing's dividend, and the base period's own adjustment.
  at(31) = -(pp.p配当金F() + p.p調整額());
  at(32) = 0;
  for (int row = 25; row <= 31; ++row) at(32) += at(row);

  at(33) = at(16) + at(23) + at(32);
  at(34) = bp.p現預金();
  at(35) = at(33) + at(34);
  // Printed for the reader to compare with row 35; they differ when a B/S
  // item no line covers (貸倒引当金, for one) moved.
  at(36) = b.p現預金();
  return a;
}

CashFlowStatement::CashFlowStatement(const Amounts& current,
                                     const std::optional<Amounts>& simulation)
    : current_(current), simulation_(simulation) {
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    CashFlowLine l;
    l.row = row;
    l.label = label(row);
    l.heading = isHeading(row);
    l.current = current_[slot(row)];
    if (simulation_) {
      l.simulation = (*simulation_)[slot(row)];
      l.difference = *l.simulation - l.current;
    }
    lines_.push_back(l);
  }
}

CashFlowStatement CashFlowStatement::of(const PeriodPair& data) {
  return CashFlowStatement(amounts(data), std::nullopt);
}

CashFlowStatement CashFlowStatement::compare(const PeriodPair& real, const PeriodPair& simulation) {
  return CashFlowStatement(amounts(real), amounts(simulation));
}

const CashFlowLine& CashFlowStatement::line(int row) const {
  checkRow(row);
  return lines_[slot(row)];
}

double CashFlowStatement::shown(int row) const {
  checkRow(row);
  return simulation_ ? (*simulation_)[slot(row)] : current_[slot(row)];
}

std::vector<std::string> CashFlowStatement::commentary() const {
  return cashFlowCommentary(shown(16), shown(23), shown(24), shown(32));
}

std::string CashFlowStatement::commentaryText() const {
  std::string text;
  const std::vector<std::string> lines = commentary();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) text += "\r\n";
    text += lines[k];
  }
  return text;
}

}  // namespace qn::finance
