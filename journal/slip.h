// A journal slip in memory: up to 20 double-entry lines with, for each side,
// the account, the amount and what the window learnt when the account was
// chosen (its balance, sign and whether it is balance-checked), the
// breakdown given for a contained sub-item and whether the side is posted.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "finance/slip.h"
#include "journal/account_lists.h"
#include "store/records.h"

namespace qn::journal {

inline constexpr int kMaxLines = 20;
inline constexpr std::string_view kTitlePrompt = "タイトルを入力して下さい。";
inline constexpr std::string_view kApprovalTitle = "仕訳の承認";

// One side (debit or credit) of a line.
struct SlipSide {
  std::string account;
  double amount = 0;
  double balance = 0;    // the account's balance in the working copy when chosen
  int sign = 0;          // s加算減算Search of the owning statement for this side
  bool checked = false;  // sマイナス仕訳許可: amounts may not overdraw it
  double breakdown = 0;  // the amount of the contained sub-item
  // "完成工事高...": the change of each work type's completed works.
  std::optional<std::array<double, store::kWorkTypeCount>> works;
  bool processed = false;  // 借処理フラグ / 貸処理フラグ

  bool hasAccount() const { return !account.empty(); }
};

struct SlipLine {
  SlipSide debit, credit;
  std::string memo;    // 摘要
  std::string remark;  // 備考

  SlipSide& side(Side s) { return s == Side::Debit ? debit : credit; }
  const SlipSide& side(Side s) const { return s == Side::Debit ? debit : credit; }
  bool hasAccount() const { return debit.hasAccount() || credit.hasAccount(); }
  bool empty() const;
};

struct Slip {
  int number = 0;  // 伝票番号, from 1
  std::string title;
  std::vector<SlipLine> lines = std::vector<SlipLine>(kMaxLines);  // always 20
  bool approved = false;
  // An appropriation slip is stored with both processed flags "False".
  bool appropriation = false;
};

// A line as it passes between the layers (its accounts, amounts and
// description), and the lines of a slip so, all 20 of them.
finance::SlipLine plainLine(const SlipLine& line);
std::vector<finance::SlipLine> plainLines(const Slip& slip);
// The editing line of a plain one: nothing chosen or posted on its sides yet.
SlipLine editingLine(const finance::SlipLine& line);

// The lines that carry an account, those with "法人税､住民税及び事業税" on
// either side first, the others in their order.
std::vector<SlipLine> linesForApproval(const Slip& slip);

// The index after the last line that carries an account (0 for an empty slip).
int firstFreeLine(const Slip& slip);

// The stored rows of an approved slip, numbered from line 1, and back.
std::vector<store::JournalLineRecord> toRecords(const Slip& slip, const store::DataSetKey& key);
// Groups rows (of one data set, in stored order) into slips by 伝票番号, each
// in 行番号 order; the slips come out by number.
std::vector<Slip> slipsFromRecords(const std::vector<store::JournalLineRecord>& rows);

}  // namespace qn::journal
