// What the main frame decides about the data set on show, without a window:
// the data-entry workspace over it, which data set opens and what has to
// happen first (the data set shown so far keeps its edits, a new data file
// typed into is dropped only when the user says so, the windows working on
// the data set close), the settings written as the workspace closes, and
// the state every menu item follows. The frame turns menu items and tree
// events into these calls and shows what they report.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/context.h"
#include "app/dialogs.h"
#include "app/settings.h"
#include "session/frame_menu_state.h"
#include "session/lifecycle.h"
#include "session/options_model.h"
#include "session/result.h"
#include "session/session.h"
#include "session/workspace.h"

namespace qn::session {

// The title of the box an open that failed is shown in.
inline constexpr const char* kOpenDataSetTitle = "データベースを開く";

class FrameController {
 public:
  // `startup` and `tax` are the options as the program holds them: every
  // workspace takes its linkage and tax column from them, and the closing
  // workspace writes the averaging choices and the carry-over flag back.
  FrameController(Session& session, SettingsStore& settings, UserDialogs& dialogs,
                  StartupSettings& startup, TaxSwitches& tax);
  ~FrameController();
  FrameController(const FrameController&) = delete;
  FrameController& operator=(const FrameController&) = delete;

  // Runs before the data set on show goes (another opens, it closes, a new
  // data file begins, the program ends), while the workspace still stands:
  // the windows that work on it close.
  void onLeaving(std::function<void()> listener) { leaving_.push_back(std::move(listener)); }
  // A period number typed into the company tab that names another year.
  void onYearRequested(std::function<void(int year)> handler) {
    yearRequested_ = std::move(handler);
  }
  // Whether the workspace window is maximised when the workspace closes
  // (the setting the next start opens it with); maximised when not told.
  void setMaximisedQuery(std::function<bool()> query) { maximised_ = std::move(query); }
  // Every workspace made from now on locks the cells its simulation's
  // approved slips wrote, as `source` finds them.
  void setSlipLockSource(std::function<SlipLocks()> source) { slipLocks_ = std::move(source); }

  // The workspace while one stands: over the session's data set, or over a
  // new data file's work file before its first save.
  Workspace* workspace() const { return workspace_.get(); }
  // The workspace shows a data set the session holds.
  bool workspaceOpen() const { return workspace_ && !newFile_ && session_.hasDataSet(); }
  bool enteringNewFile() const { return newFile_.has_value(); }
  const std::optional<NewDataFileStart>& newFile() const { return newFile_; }
  // A data set is being opened (a second open waits).
  bool opening() const { return opening_; }

  // The options changed: the workspace takes the linkage and tax column.
  void applyOptions();

  // A changed data set on show is saved first. False when that save
  // failed (this shows why) and the data set stays.
  bool saveIfChanged();
  // "上書保存": the workspace's save; for a new data file the first save,
  // which names the file and opens its year. The failure is the caller's
  // to show.
  Result<void> save();
  // Opens the data set at `at` in a new workspace. The one shown so far is
  // saved first when changed (a failed save keeps it: Reason::Cancelled,
  // nothing more to show) and its windows close. A refused open carries
  // its message with the title kOpenDataSetTitle; nothing is on show then.
  Result<void> open(const DataSetAddress& at);
  // Asks whether a new data file typed into but never saved may go. True
  // when there is none or nothing was typed.
  bool mayDiscardNewFile();
  // "閉じる": the data set on show closes and the program goes on. False
  // when the user keeps the new data file or a save failed.
  bool close();
  // A new data file's work file is ready: the data set on show closes
  // first (when it cannot, the work file goes and the result is
  // Reason::Cancelled), then an empty workspace stands on the work file.
  Result<void> beginNewFile(NewDataFileStart start);
  // Another command closed the session's data set: the workspace goes
  // without a save.
  void dataSetClosedElsewhere();
  // The program ends: a changed data set is saved, the workspace closes
  // and the work file of an unsaved new data file goes. False when the
  // user keeps the new data file (the program goes on).
  bool shutDown();

  // The state the menu items follow, with what the windows report.
  FrameState state(bool equipmentNavigatorBusy, bool journalShown, bool equipmentNavigatorShown,
                   bool keishinNavigatorShown) const;

 private:
  void makeWorkspace(std::optional<NewDataFileStart> start);
  // The windows close, the settings are written, the workspace goes.
  void dropWorkspace();
  void discardNewFile();
  void storeSettings() const;

  Session& session_;
  SettingsStore& settings_;
  UserDialogs& dialogs_;
  StartupSettings& startup_;
  TaxSwitches& tax_;
  std::unique_ptr<Workspace> workspace_;
  std::optional<NewDataFileStart> newFile_;
  bool opening_ = false;
  std::vector<std::function<void()>> leaving_;
  std::function<void(int)> yearRequested_;
  std::function<bool()> maximised_;
  std::function<SlipLocks()> slipLocks_;
};

}  // namespace qn::session
