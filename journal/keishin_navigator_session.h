// The keishin navigator ("経審ナビ") over the open data set: the steps of the
// navigator model, "元に戻す", and the write-back button, which writes the
// changed staff and social figures into the data set and hands the
// navigator slips "経審ナビ仕訳" to the journal, where each is approved and
// stored with the data set in one transaction.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "journal/journal_prompts.h"
#include "journal/journal_session.h"
#include "journal/slip.h"
#include "keishin/navigator.h"
#include "keishin/score_tables.h"
#include "session/result.h"
#include "session/session.h"

namespace qn::journal {

inline constexpr std::string_view kNaviStaffWritten = "技術員データを反映しました。";
inline constexpr std::string_view kNaviSocialWritten = "社会性データを反映しました。";
inline constexpr std::string_view kNaviNoBaseMessage =
    "経審ナビに必要な基準決算のデータがありません。";
inline constexpr std::string_view kNaviNoWorkTypeMessage = "評点を求める業種がありません。";
inline constexpr std::string_view kNaviOutOfBalanceMessage =
    "貸借が一致していないため、データベースに反映できません。";
inline constexpr std::string_view kNaviRealDataMessage = kRealDataMessage;

// What a write-back does with the navigator's slips: the command line
// approves them at once; the desktop hands them to the journal window, where
// the user approves them (or not) slip by slip.
enum class NaviSlips { Approve, HandOver };

// What a write-back did.
struct NaviWriteBack {
  bool staff = false, social = false;
  std::vector<int> slips;             // the numbers the approved slips got in the journal
  std::vector<std::string> messages;  // the lines shown under "経審ナビ"
  bool awaitingJournal = false;       // NaviSlips::HandOver: slips wait for handOver()
};

class KeishinNavigatorSession {
 public:
  // The score tables must outlive the session.
  KeishinNavigatorSession(session::Session& session, const keishin::Class経審Tables_Serach& tables,
                          UserDialogs& dialogs, JournalPrompts& prompts);

  // Opening the window: the navigator over the open data set (a simulation
  // with its tax linkage when the linkage is on).
  session::Result<void> open();
  bool isOpen() const { return navigator_.has_value(); }

  // The model the tabs step; valid after open().
  keishin::KeishinNavigator& navigator() { return *navigator_; }
  const keishin::KeishinNavigator& navigator() const { return *navigator_; }

  // "元に戻す": the state again from the data set as it now is; the
  // selected work type stays, measures and slips are cleared.
  void undo();

  // The slips as the journal takes them: each navigator slip's journal
  // lines (aggregates split into their accounts, a line per account and
  // side), a completed-works line carrying the work types' changes.
  struct HandedSlip {
    std::string title;
    std::vector<SlipLine> lines;
  };
  std::vector<HandedSlip> slipsForJournal() const;

  // The write-back button ("データベース" "に反映"): staff, social figures and
  // the navigator slips reach the data set; the navigator is then prepared
  // again from it. Refused, with nothing written, for the real data (whose
  // journal holds no slips), while the B/S is out of balance (the open
  // group is no slip yet) or when a slip is refused by the journal. Every
  // refusal has been shown to the user under "経審ナビ" (the journal's under
  // its own title).
  //
  // With NaviSlips::HandOver the staff and social figures are saved at once
  // and the slips wait for handOver(); the navigator keeps its state until
  // the journal that took them closes.
  session::Result<NaviWriteBack> writeBack(NaviSlips slips = NaviSlips::Approve);

  // The slips a HandOver write-back left are waiting for a journal.
  bool awaitingJournal() const { return !waiting_.empty() || !handedOver_.empty(); }
  // Waiting, and not yet in a journal.
  bool slipsWaiting() const { return !waiting_.empty(); }
  // Appends the waiting slips to `journal` (opened for the navigator, its
  // handed-over slips stored), each shown for approval; returns their
  // numbers there.
  std::vector<int> handOver(JournalSession& journal);
  // The journal that took the slips closed: the navigator is prepared again
  // from the data set, which holds the slips the user approved.
  void journalClosed();

 private:
  void rebuild();
  session::Failure refuse(session::Failure failure);
  // The lines of what was written, in one box under "経審ナビ".
  void showWritten(const std::vector<std::string>& messages);

  session::Session& session_;
  const keishin::Class経審Tables_Serach& tables_;
  UserDialogs& dialogs_;
  JournalPrompts& prompts_;
  std::optional<keishin::KeishinNavigator> navigator_;
  // The data set the navigator was built from: the model keeps a reference
  // to it, so it lives here and follows the session after a write-back.
  std::optional<store::DataSet> dataSet_;
  // The slips of a HandOver write-back not yet in a journal, and the numbers
  // of those handed to one.
  std::vector<HandedSlip> waiting_;
  std::vector<int> handedOver_;
};

}  // namespace qn::journal
