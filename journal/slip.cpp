#include "journal/slip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "journal/slip_remark.h"

namespace qn::journal {

namespace {

constexpr std::string_view kTaxAccount = "法人税､住民税及び事業税";

bool countsInDifference(const std::string& account) {
  return account != "（うち労務外注費）" && account.find('[') == std::string::npos;
}

std::string flag(bool processed, bool appropriation) {
  if (appropriation) return "False";
  return processed ? "1" : "";
}

}  // namespace

bool SlipLine::empty() const {
  return !hasAccount() && debit.amount == 0 && credit.amount == 0 && memo.empty() && remark.empty();
}

SlipTotals totalsOf(const Slip& slip) {
  SlipTotals t;
  double countedDebit = 0, countedCredit = 0;
  for (const SlipLine& l : slip.lines) {
    t.debit += l.debit.amount;
    t.credit += l.credit.amount;
    if (countsInDifference(l.debit.account)) countedDebit += l.debit.amount;
    if (countsInDifference(l.credit.account)) countedCredit += l.credit.amount;
  }
  t.difference = std::fabs(countedDebit - countedCredit);
  return t;
}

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
  std::map<int, std::vector<const store::JournalLineRecord*>> bySlip;
  for (const auto& r : rows) bySlip[r.伝票番号].push_back(&r);
  std::vector<Slip> out;
  for (auto& [number, lines] : bySlip) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto* a, const auto* b) { return a->行番号 < b->行番号; });
    Slip s;
    s.number = number;
    s.approved = true;
    s.title = lines.front()->key.データラベル;
    std::size_t i = 0;
    for (const auto* r : lines) {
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
      if (r->借処理フラグ == "False" && r->貸処理フラグ == "False") s.appropriation = true;
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace qn::journal
