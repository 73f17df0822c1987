// The navigator's slips: the measures of a group that brought the B/S back
// into balance, and the journal lines they expand into.
#include <algorithm>
#include <sstream>

#include "keishin/navigator.h"

namespace qn::keishin {

namespace {

using Part = std::pair<std::string, double>;

// Splits on commas and drops empty pieces, so "a,,b," gives {"a", "b"}.
std::vector<std::string> splitMembers(const std::string& members) {
  std::vector<std::string> out;
  std::stringstream in(members);
  for (std::string m; std::getline(in, m, ',');)
    if (!m.empty()) out.push_back(m);
  return out;
}

}  // namespace

// Each selected measure becomes one line on the debit side (side 1) or the credit side (any other
// value), carrying the group's running total as its amount.
bool KeishinNavigator::buildNaviSlip() {
  NaviSlip slip;
  for (const NaviMeasure& m : s_.measures) {
    if (m.selected == 0) continue;
    NaviSlipLine line{m.line.account, m.line.total, m.line.balance, m.line.previous};
    (m.side == 1 ? slip.debit : slip.credit).push_back(std::move(line));
  }
  // With fewer than two lines, nothing is appended and the caller gets false.
  if (slip.debit.size() + slip.credit.size() < 2) return false;
  slip.number = s_.slipNumber;
  slip.title = std::string(kNaviSlipTitle);
  // Each title part is followed by a space, so the finished title ends with one.
  slip.title.push_back(' ');
  for (const std::string& t : s_.slipTitles) {
    slip.title.append(t);
    slip.title.push_back(' ');
  }
  // The two sides are written row by row, so the longer side sets the row count.
  slip.lineCount = std::max(slip.debit.size(), slip.credit.size());
  s_.slips.push_back(std::move(slip));
  s_.changed.slips = true;
  return true;
}

// An account listed with "-" counts with its balance negated.
std::vector<Part> KeishinNavigator::splitAggregate(const std::string& account,
                                                   double amount) const {
  // The P/L macro list is tried first and the B/S list second; an account with neither is booked
  // whole.
  std::string members = finance::損益計算書::PLMacroDstKamoku(account);
  if (members.empty()) members = finance::貸借対照表::BsMacroDstKamoku(account);
  if (members.empty()) return {{account, amount}};
  std::vector<std::string> names = splitMembers(members);
  std::vector<double> balances;
  for (std::string& n : names) {
    // `front()` is safe because splitMembers drops empty names.
    const bool negative = n.front() == '-';
    if (negative) n.erase(0, 1);
    const double b = balanceOf(n);
    balances.push_back(negative ? -b : b);
  }
  // Mode 1 splits the absolute amount in proportion to the member balances, with the remainder
  // going to the largest balance.
  const std::vector<double> shares = distributeNaviAmount(amount, 1, balances, {});
  std::vector<Part> parts;
  for (std::size_t k = 0; k < names.size(); ++k)
    if (shares[k] != 0) parts.emplace_back(names[k], shares[k]);
  // When every share is 0, the aggregate account keeps the whole amount instead of producing no
  // line.
  if (parts.empty()) parts.emplace_back(account, amount);
  return parts;
}

// Debit and credit parts are paired by position. For example, 3 debit parts and 1 credit part give
// 3 journal lines, and only the first has a credit.
std::vector<finance::Slip> KeishinNavigator::journalSlips() const {
  std::vector<finance::Slip> out;
  const auto expand = [&](const NaviSlipLine& line) {
    return splitAggregate(line.account, line.amount);
  };
  for (const NaviSlip& slip : s_.slips) {
    std::vector<Part> debit, credit;
    for (const NaviSlipLine& l : slip.debit)
      for (Part& p : expand(l)) debit.push_back(std::move(p));
    for (const NaviSlipLine& l : slip.credit)
      for (Part& p : expand(l)) credit.push_back(std::move(p));
    finance::Slip& journal = out.emplace_back(finance::Slip{slip.number, slip.title, {}});
    const std::size_t n = std::max(debit.size(), credit.size());
    for (std::size_t k = 0; k < n; ++k) {
      finance::SlipLine& j = journal.lines.emplace_back();
      if (k < debit.size()) {
        j.debitAccount = debit[k].first;
        j.debitAmount = debit[k].second;
      }
      if (k < credit.size()) {
        j.creditAccount = credit[k].first;
        j.creditAmount = credit[k].second;
      }
    }
  }
  return out;
}

}  // namespace qn::keishin
