// The journal-slip window's logic ("仕訳"): the slips of the open data set,
// the slip being edited with its working copy of the P/L and B/S, choosing
// accounts and entering amounts with their checks and breakdowns, approving
// (normal and appropriation slips), new slip, clear, reverse and browsing.
// Every message goes through the dialog port; the window only shows the
// state and forwards clicks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "finance/bs_statement.h"
#include "finance/pl_statement.h"
#include "journal/journal_prompts.h"
#include "journal/slip.h"
#include "session/result.h"
#include "session/session.h"

namespace qn::journal {

inline constexpr std::string_view kBalanceCheckTitle = "仕訳の残高チェック";
inline constexpr std::string_view kOverdraftMessage =
    "指定された科目の残高が不足します。\n再入力して下さい。";
inline constexpr std::string_view kUnbalancedMessage = "貸借が一致していません。";
inline constexpr std::string_view kNoAccountMessage = "科目が設定されていません。";
inline constexpr std::string_view kBadSidesMessage = "勘定科目の貸借設定が不正です。";
inline constexpr std::string_view kMixedMessage = "利益処分と通常仕訳は混在できません。";
inline constexpr std::string_view kNoDataMessage = "データがありません。";
// Slips change a simulation only: the real data is the company's own figures.
inline constexpr std::string_view kRealDataMessage =
    "実データには反映できません。シミュレーションを選択して下さい。";
inline constexpr std::string_view kShortageTitle =
    "警告　仕訳伝票の起票の際に、残高不足が発生しました。";

struct JournalOptions {
  bool extendedItems = false;    // the extended item set (TestCode)
  bool breakdownAlways = false;  // "うち数設定": ask for a breakdown even when the sub-item is 0
  // Opened by a navigator: approved slips are not written to the file, and a
  // slip on "法人税､住民税及び事業税" lowers J_tax on either side.
  bool navigator = false;
  // The keishin navigator's write-back: the slips it hands over join the
  // data set's stored slips although a navigator opened the journal.
  bool storeHandedOver = false;
};

// An appropriation amount entered on the slip, waiting for approval.
struct PendingAppropriation {
  int line = 0;
  Side side = Side::Debit;
  std::string account;
  double amount = 0;
  double current = 0;  // the account's current-period value on the P/L record
};

// What entering an amount came to.
enum class Entry {
  Accepted,
  NoAccount,  // the side has no account: nothing happens
  Overdrawn,  // the balance check refused it; the amount is 0 again
  Cancelled,  // the breakdown or distribution was cancelled; the amount is 0 again
  ReadOnly,   // the shown slip is approved
  OutOfRange, // beyond the input limit (or not a number): nothing changes
  Unchanged,  // the amount the side has already: no second posting or breakdown
};

class JournalSession {
 public:
  JournalSession(session::Session& session, UserDialogs& dialogs, JournalPrompts& prompts,
                 JournalOptions options = {});

  // Opening the window: the working copy from the open data set, the stored
  // slips (one read of the file); the last slip is shown, or a new empty one
  // when there is none.
  session::Result<void> open();
  // The navigator hand-over: a new slip made of prepared lines (accounts,
  // amounts, breakdowns) under `title`, shown for approval. The options'
  // navigator flag is set. Returns the new slip's number.
  int handOver(const std::vector<SlipLine>& prepared, const std::string& title);
  // The navigator that handed slip `number` over finishes its part inside the
  // approval's own save: `addToDataSet` changes the approved data set (the
  // tax credit of an equipment purchase), and the stored slips are written in
  // the same transaction, so the file never holds the posting without them.
  void completeHandOverOnApproval(int number, std::function<void(store::DataSet&)> addToDataSet);

  // ---- what the window shows
  const std::vector<Slip>& slips() const { return slips_; }
  const Slip& shown() const { return slips_[shown_]; }
  int shownNumber() const { return shown().number; }
  int slipCount() const { return static_cast<int>(slips_.size()); }
  // `LabelVageCounter`: "3/5".
  std::string counterText() const;
  bool editable() const { return !shown().approved; }
  bool clearEnabled() const { return clearEnabled_; }
  finance::SlipTotals totals() const { return finance::slipTotals(plainLines(shown())); }
  const std::vector<PendingAppropriation>& pendingAppropriation() const { return pending_; }
  bool isAppropriationSlip() const { return !pending_.empty(); }
  const finance::損益計算書& workingPL() const { return pl_; }
  const finance::貸借対照表& workingBS() const { return bs_; }
  // An account's balance in the working copy (P/L when the P/L knows it).
  double balanceOf(std::string_view account) const;
  // The status-bar panels of a cell: the account and its formatted balance.
  std::pair<std::string, std::string> status(int line, Side side) const;

  // ---- editing the shown slip (lines 0 … 19)
  void setTitle(const std::string& title);
  // Chooses an account for a side; false on a read-only slip or a line out
  // of range. A separator is kept as an unknown name (approval refuses it).
  bool chooseAccount(int line, Side side, const std::string& account);
  Entry enterAmount(int line, Side side, double amount);
  void setMemo(int line, const std::string& memo);
  void setRemark(int line, const std::string& remark);

  // ---- the buttons
  // "(&K)伝票の承認": the slip number on success; refused with the message
  // shown (and nothing changed) otherwise.
  session::Result<int> approve();
  // "(&C)クリア"
  void clear();
  // "(&S)伝票の起票"
  void newSlip();
  // "(&R)逆仕訳": a new unapproved slip reversing the shown approved one;
  // false when the shown slip is not approved.
  bool reverse();
  // `SpinButton1`: up / down. False when there is nothing to show.
  bool showNext();
  bool showPrevious();
  // Shows slip `number` (1-based) when it exists.
  bool showSlip(int number);

 private:
  Slip& edited() { return slips_[shown_]; }
  void rebuildWorkingCopy();
  void fillSide(SlipSide& s, Side side, const std::string& account) const;
  bool balanceCheckFails(Side side, const std::string& account, double amount) const;
  void postToWorkingCopy(const SlipSide& s);
  bool askBreakdown(int line, Side side);
  void notePending(int line, Side side);
  session::Result<int> refuse(std::string_view message, std::string_view title = "仕訳の承認");
  session::Result<void> approveNormal(std::vector<SlipLine>& lines);
  session::Result<void> approveAppropriation(std::vector<SlipLine>& lines);
  void runJournalFormLinkage();
  session::Result<int> postAndStore(std::vector<SlipLine> lines);

  session::Session& session_;
  UserDialogs& dialogs_;
  JournalPrompts& prompts_;
  JournalOptions options_;

  std::vector<Slip> slips_;
  std::size_t shown_ = 0;
  bool clearEnabled_ = true;
  std::vector<PendingAppropriation> pending_;
  int handOverCompletionSlip_ = 0;
  std::function<void(store::DataSet&)> handOverCompletion_;
  finance::損益計算書 pl_;
  finance::貸借対照表 bs_;
};

}  // namespace qn::journal
