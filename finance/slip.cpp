/*
 * Turns stored journal rows into slips and totals a slip's lines. slipRowGroups groups row indexes
 * by 伝票番号 and orders each group by 行番号; slipsOfRows builds one Slip per group, taking the number
 * and title from its first row.
 */
#include "finance/slip.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qn::finance {

namespace {

bool countsInDifference(const std::string& account) {
  return account != "（うち労務外注費）" && account.find('[') == std::string::npos;
}

}  // namespace

SlipTotals slipTotals(const std::vector<SlipLine>& lines) {
  SlipTotals t;
  double countedDebit = 0, countedCredit = 0;
  for (const SlipLine& l : lines) {
    t.debit += l.debitAmount;
    t.credit += l.creditAmount;
    if (countsInDifference(l.debitAccount)) countedDebit += l.debitAmount;
    if (countsInDifference(l.creditAccount)) countedCredit += l.creditAmount;
  }
  // Example: debit 材料費 100 and （うち労務外注費） 30, credit 現金 100 give debit 130, credit 100, difference
  // 0.
  t.difference = std::fabs(countedDebit - countedCredit);
  return t;
}

std::vector<std::vector<std::size_t>> slipRowGroups(
    const std::vector<store::JournalLineRecord>& rows) {
  std::map<int, std::vector<std::size_t>> bySlip;
  for (std::size_t i = 0; i < rows.size(); ++i) bySlip[rows[i].伝票番号].push_back(i);
  std::vector<std::vector<std::size_t>> out;
  // std::map already yields the groups in ascending slip number.
  for (auto& [number, group] : bySlip) {
    // A stable sort keeps rows sharing a 行番号 in stored order.
    std::stable_sort(group.begin(), group.end(), [&rows](std::size_t a, std::size_t b) {
      return rows[a].行番号 < rows[b].行番号;
    });
    out.push_back(std::move(group));
  }
  return out;
}

std::vector<Slip> slipsOfRows(const std::vector<store::JournalLineRecord>& rows) {
  std::vector<Slip> out;
  for (const std::vector<std::size_t>& group : slipRowGroups(rows)) {
    Slip s;
    // Each group holds at least one index, so front() is valid.
    s.number = rows[group.front()].伝票番号;
    s.title = rows[group.front()].key.データラベル;
    for (std::size_t i : group) {
      const store::JournalLineRecord& r = rows[i];
      s.lines.push_back({r.借方科目, r.借方金額, r.貸方科目, r.貸方金額, r.摘要});
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace qn::finance
