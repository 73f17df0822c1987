/*
 * Converts slips between the editing form, the plain lines passed between layers and the stored
 * journal rows. toRecords skips empty lines, numbers the rest from 1 and folds each side's
 * breakdown and work split into the remark through storedRemark. slipsFromRecords reverses this
 * per 伝票番号 group, reading the remark back with readStoredRemark. The processed flags also carry
 * the appropriation mark: "False" on both sides marks an appropriation slip; otherwise "1" or
 * empty tells whether a side was posted.
 */
#include "journal/slip.h"

#include <algorithm>

#include "journal/slip_remark.h"

namespace qn::journal {

namespace {

constexpr std::string_view kTaxAccount = "法人税､住民税及び事業税";

// For an appropriation slip both flags are "False" whatever the side's processed state, and
// slipsFromRecords tests exactly that pair to restore the mark. Otherwise the flag is "1" when the
// side is posted and empty when it is not.
std::string flag(bool processed, bool appropriation) {
  if (appropriation) return "False";
  return processed ? "1" : "";
}

}  // namespace

// A line is empty only when nothing was entered at all, so a line holding just a memo or a remark
// is still stored.
bool SlipLine::empty() const {
  return !hasAccount() && debit.amount == 0 && credit.amount == 0 && memo.empty() && remark.empty();
}

finance::SlipLine plainLine(const SlipLine& line) {
  return {line.debit.account, line.debit.amount, line.credit.account, line.credit.amount,
          line.memo};
}

std::vector<finance::SlipLine> plainLines(const Slip& slip) {
  std::vector<finance::SlipLine> out;
  out.reserve(slip.lines.size());
  for (const SlipLine& l : slip.lines) out.push_back(plainLine(l));
  return out;
}

SlipLine editingLine(const finance::SlipLine& line) {
  SlipLine l;
  l.debit.account = line.debitAccount;
  l.debit.amount = line.debitAmount;
  l.credit.account = line.creditAccount;
  l.credit.amount = line.creditAmount;
  l.memo = line.memo;
  return l;
}

// Lines with an account or any nonzero amount are kept, and memo-only lines are dropped.
// stable_partition keeps the original order within each group, so the tax lines lead in their own
// order.
std::vector<SlipLine> linesForApproval(const Slip& slip) {
  std::vector<SlipLine> out;
  for (const SlipLine& l : slip.lines)
    if (l.hasAccount() || l.debit.amount != 0 || l.credit.amount != 0) out.push_back(l);
  std::stable_partition(out.begin(), out.end(), [](const SlipLine& l) {
    return l.debit.account == kTaxAccount || l.credit.account == kTaxAccount;
  });
  return out;
}

int firstFreeLine(const Slip& slip) {
  int last = -1;
  for (int i = 0; i < static_cast<int>(slip.lines.size()); ++i)
    if (slip.lines[static_cast<std::size_t>(i)].hasAccount()) last = i;
  return last + 1;
}

std::vector<store::JournalLineRecord> toRecords(const Slip& slip, const store::DataSetKey& key) {
  std::vector<store::JournalLineRecord> out;
  int row = 0;
  for (const SlipLine& l : slip.lines) {
    if (l.empty()) continue;
    store::JournalLineRecord r;
    r.key.title = key.title;
    r.key.事業年度 = key.事業年度;
    r.key.SeqNo = key.SeqNo;
    r.key.データラベル = slip.title;
    r.伝票番号 = slip.number;
    r.行番号 = ++row;
    r.借方科目 = l.debit.account;
    r.借方金額 = l.debit.amount;
    r.貸方科目 = l.credit.account;
    r.貸方金額 = l.credit.amount;
    r.摘要 = l.memo;
    r.備考 = storedRemark(l);
    r.借処理フラグ = flag(l.debit.processed, slip.appropriation);
    r.貸処理フラグ = flag(l.credit.processed, slip.appropriation);
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<Slip> slipsFromRecords(const std::vector<store::JournalLineRecord>& rows) {
  std::vector<Slip> out;
  for (const std::vector<std::size_t>& group : finance::slipRowGroups(rows)) {
    Slip s;
    s.number = rows[group.front()].伝票番号;
    // Every slip read back from the store is treated as approved.
    s.approved = true;
    s.title = rows[group.front()].key.データラベル;
    std::size_t i = 0;
    for (std::size_t index : group) {
      const store::JournalLineRecord* r = &rows[index];
      // Rows beyond the slip's 20 lines are dropped.
      if (i >= s.lines.size()) break;
      SlipLine& l = s.lines[i++];
      l.debit.account = r->借方科目;
      l.debit.amount = r->借方金額;
      l.debit.processed = r->借処理フラグ == "1";
      l.credit.account = r->貸方科目;
      l.credit.amount = r->貸方金額;
      l.credit.processed = r->貸処理フラグ == "1";
      l.memo = r->摘要;
      readStoredRemark(r->備考, l);
      // One row with both flags "False" is enough to mark the whole slip as an appropriation.
      if (r->借処理フラグ == "False" && r->貸処理フラグ == "False") s.appropriation = true;
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace qn::journal
