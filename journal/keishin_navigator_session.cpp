#include "journal/keishin_navigator_session.h"

#include <array>
#include <cmath>

#include "finance/dataset_tax.h"
#include "journal/journal_session.h"
#include "keishin/work_types.h"

namespace qn::journal {

namespace {

using session::Failure;
using session::Reason;

constexpr std::string_view kCompletedWorks = "完成工事高";

}  // namespace

KeishinNavigatorSession::KeishinNavigatorSession(session::Session& session,
                                                 const keishin::Class経審Tables_Serach& tables,
                                                 UserDialogs& dialogs, JournalPrompts& prompts)
    : session_(session), tables_(tables), dialogs_(dialogs), prompts_(prompts) {}

session::Result<void> KeishinNavigatorSession::open() {
  if (!session_.hasDataSet()) return Failure{Reason::Missing, std::string(kNoDataMessage)};
  const store::DataSet& ds = session_.dataSet();
  if (ds.pl.empty() || ds.bs.empty() || ds.workTypes.empty())
    return Failure{Reason::Missing, std::string(kNaviNoBaseMessage)};
  rebuild();
  if (navigator_->workTypes().empty()) {
    navigator_.reset();
    return Failure{Reason::Missing, std::string(kNaviNoWorkTypeMessage)};
  }
  return {};
}

// The model holds on to the data set it was built from: it gets a copy of
// the session's, rebuilt in place whenever the session's changes.
void KeishinNavigatorSession::rebuild() {
  int selected = -1;
  if (navigator_ && !navigator_->workTypes().empty())
    selected = navigator_->selectedWorkType().index;
  navigator_.reset();
  dataSet_ = session_.dataSet();
  std::optional<keishin::NaviTaxLinkage> linkage;
  if (dataSet_->isSimulation() && session_.taxLinkage())
    linkage = keishin::naviTaxLinkage(finance::realReferenceOf(session_.realData()),
                                      session_.linkageMemory());
  navigator_.emplace(tables_, *dataSet_, linkage, session_.keishinChoices());
  if (selected >= 0) navigator_->selectWorkType(selected);
}

void KeishinNavigatorSession::undo() {
  if (navigator_) navigator_->reset();
}

std::vector<KeishinNavigatorSession::HandedSlip> KeishinNavigatorSession::slipsForJournal() const {
  std::vector<HandedSlip> out;
  if (!navigator_) return out;
  const keishin::NaviState& s = navigator_->state();

  // Each work type's change of its base-period completed works: the journal
  // posts it with the first completed-works line, so that the work types
  // follow the navigator's X1 tab.
  std::array<double, store::kWorkTypeCount> works{};
  bool worksChanged = false;
  const store::CompletedWorksRecord& stored = dataSet_->workTypes[0].works;
  for (const keishin::NaviWorkType& w : s.workTypes) {
    if (w.index < 0 || w.index >= keishin::kWorkTypeCount || w.amounts.empty()) continue;
    const double delta = w.amounts.front() - stored.amounts[static_cast<std::size_t>(w.index)];
    works[static_cast<std::size_t>(w.index)] = delta;
    worksChanged = worksChanged || delta != 0;
  }

  for (const finance::Slip& slip : navigator_->journalSlips()) {
    // A slip of no lines (both sides empty) is handed over as no slip at all.
    if (slip.lines.empty()) continue;
    HandedSlip& handed = out.emplace_back(HandedSlip{slip.title, {}});
    for (const finance::SlipLine& plain : slip.lines) {
      SlipLine line = editingLine(plain);
      for (SlipSide* side : {&line.debit, &line.credit})
        if (worksChanged && side->account == kCompletedWorks) {
          // A decrease is booked on the debit side: the changes keep their sign.
          side->works = works;
          worksChanged = false;
        }
      handed.lines.push_back(std::move(line));
    }
  }
  return out;
}

session::Failure KeishinNavigatorSession::refuse(session::Failure failure) {
  // A journal refusal keeps the title of its own box; a cancel says nothing.
  if (!failure.message.empty())
    dialogs_.showMessage(
        failure.caption.empty() ? std::string(keishin::kNaviWindowTitle) : failure.caption,
        failure.message);
  return failure;
}

session::Result<NaviWriteBack> KeishinNavigatorSession::writeBack(NaviSlips handling) {
  // A second press while the journal holds the slips adds nothing.
  if (awaitingJournal()) return Failure{Reason::Cancelled, {}};
  if (!navigator_ || !session_.hasDataSet())
    return refuse(Failure{Reason::Missing, std::string(kNoDataMessage)});
  if (!session_.dataSet().isSimulation())
    return refuse(Failure{Reason::Refused, std::string(kNaviRealDataMessage)});
  const keishin::NaviState& s = navigator_->state();
  const bool financial = s.changed.financial;
  if (financial && !navigator_->balanced())
    return refuse(Failure{Reason::Refused, std::string(kNaviOutOfBalanceMessage)});

  NaviWriteBack done;
  store::DataSet ds = session_.dataSet();
  if (s.changed.staff && !ds.workTypes.empty()) {
    store::StaffRecord& staff = ds.workTypes[0].staff;
    for (const keishin::NaviWorkType& w : s.workTypes) {
      if (w.index < 0 || w.index >= keishin::kWorkTypeCount) continue;
      const auto k = static_cast<std::size_t>(w.index);
      staff.一級[k] = w.staff[0];
      staff.二級[k] = w.staff[1];
      staff.その他[k] = w.staff[2];
    }
    done.staff = true;
    done.messages.emplace_back(kNaviStaffWritten);
  }
  if (s.changed.social) {
    const store::DataSetKey key = ds.social.key;
    ds.social = s.social.record;
    ds.social.key = key;
    ds.company.営業年度 = s.social.years;
    done.social = true;
    done.messages.emplace_back(kNaviSocialWritten);
  }

  std::vector<HandedSlip> slips = financial ? slipsForJournal() : std::vector<HandedSlip>{};
  if (slips.empty() && done.messages.empty()) {
    rebuild();
    return done;
  }
  if (handling == NaviSlips::HandOver && !slips.empty()) {
    // The figures are saved now; the slips wait for the journal window.
    if (!done.messages.empty()) {
      auto saved = session_.writeTogether([&]() -> session::Result<void> {
        session_.replaceDataSet(std::move(ds));
        return session_.save();
      });
      if (!saved) {
        rebuild();
        return refuse(saved.failure());
      }
      showWritten(done.messages);
    }
    waiting_ = std::move(slips);
    done.awaitingJournal = true;
    return done;
  }
  // Staff, social figures and every slip with what it moves are written in
  // one transaction: a failure (or a kill) half-way leaves the file as it
  // was, and the data set is put back with it.
  std::vector<int> approvedSlips;
  auto written = session_.writeTogether([&]() -> session::Result<void> {
    session_.replaceDataSet(std::move(ds));
    if (slips.empty()) return session_.save();
    // The staff and social figures go into the data set the journal posts
    // on, so that the first approval stores them with its slip.
    JournalOptions options;
    options.navigator = true;
    options.storeHandedOver = true;
    JournalSession journal(session_, dialogs_, prompts_, options);
    if (auto opened = journal.open(); !opened) return opened.failure();
    for (const HandedSlip& slip : slips) {
      journal.handOver(slip.lines, slip.title);
      auto approved = journal.approve();
      if (!approved) return approved.failure();
      approvedSlips.push_back(*approved);
    }
    return {};
  });
  if (!written) {
    rebuild();
    return refuse(written.failure());
  }
  done.slips = std::move(approvedSlips);
  rebuild();
  showWritten(done.messages);
  return done;
}

void KeishinNavigatorSession::showWritten(const std::vector<std::string>& messages) {
  if (messages.empty()) return;
  std::string text;
  for (const std::string& m : messages) text.append(m).push_back('\n');
  text.pop_back();
  dialogs_.showMessage(std::string(keishin::kNaviWindowTitle), text);
}

std::vector<int> KeishinNavigatorSession::handOver(JournalSession& journal) {
  for (const HandedSlip& slip : waiting_) handedOver_.push_back(journal.handOver(slip.lines, slip.title));
  waiting_.clear();
  return handedOver_;
}

void KeishinNavigatorSession::journalClosed() {
  // Approved or not, the slips are the journal's now: the navigator shows
  // the data set as the journal left it.
  waiting_.clear();
  handedOver_.clear();
  rebuild();
}

}  // namespace qn::journal
