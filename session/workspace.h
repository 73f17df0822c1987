// The data-entry workspace's engine: the working copy of the open data set
// taken from the session, the tabs that edit it, and how it goes back (a
// commit hands it to the session, a save writes it to the data file).
//
// Other tabs stand on the same working copy: they keep context() and
// listen for reload() through onReload(), and report their edits with
// markChanged().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/lifecycle.h"
#include "session/result.h"
#include "session/session.h"
#include "session/statement_grids.h"
#include "session/workspace_bs.h"
#include "session/workspace_company.h"
#include "session/workspace_context.h"
#include "session/workspace_pl.h"
#include "session/workspace_social.h"
#include "session/workspace_staff.h"
#include "session/workspace_summary.h"
#include "session/workspace_tabs.h"
#include "session/workspace_taxtab.h"
#include "session/workspace_works.h"

namespace qn::session {

class Workspace {
 public:
  // Takes a copy of the session's open data set (an empty one when none is
  // open).
  explicit Workspace(Session& session);
  // A new data file being entered into its work file: the working copy is
  // an empty data set of the start's months and history window. The first
  // save names the file and from then on the workspace stands on the
  // session's open data set like any other.
  Workspace(Session& session, const NewDataFileStart& start);
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  WorkspaceContext& context() { return ctx_; }
  store::DataSet& data() { return ds_; }

  CompanyForm& company() { return *company_; }
  SocialForm& social() { return *social_; }
  CompletedWorksGrid& completedWorks() { return *works_; }
  StaffGrid& staff() { return *staff_; }
  PlGrids& pl() { return *pl_; }
  BsGrids& bs() { return *bs_; }
  KeishinSummaryGrid& keishinSummary() { return summary_; }
  // The analysis and cash-flow tabs: read-only statements of the figures
  // as typed so far, computed afresh by showStatements().
  AnalysisGrid& analysis() { return analysis_; }
  CashFlowGrid& cashFlow() { return cashFlow_; }
  // Commits the working copy and computes both statements from it. False
  // when no data set is open (the grids keep what they showed).
  bool showStatements();
  // The tax tab; nothing until a data set is open. It stays the same object
  // across reloads.
  TaxTab* tax() { return tax_.get(); }
  // The tax linkage option of simulations and the tax column choice
  // ("手入力"): the tax tab is prepared again in the mode they give, and the
  // P/L's base tax cell is locked while the tab carries it.
  void setTaxMode(bool linkage, bool manual);

  // The grids of a CSV table, in the file's order.
  std::vector<GridSheet*> csvGrids(int table);

  // Tabs: the one shown and the one shown before it.
  int currentTab() const { return current_; }
  int previousTab() const { return previous_; }
  // The user picks tab `tab`; the rules may keep the company tab (see
  // TabSwitch::focus). Returns the outcome.
  TabSwitch selectTab(int tab, UserDialogs& dialogs);

  // Any accepted edit since the working copy was taken or last saved.
  bool changed() const { return changed_; }
  void markChanged() { changed_ = true; }
  // What every accepted edit of a tab runs, so that no figure waits for a
  // tab to be visited: the statements' totals, then the tax with its
  // linkage into the base period's P/L and B/S (and their totals again).
  // The scores are computed from the committed copy when they are shown.
  void recompute();

  // The completed-works linkage options, of the real data and of
  // simulations (start-up takes them from the settings); the context takes
  // the one of the data kind shown.
  void setWorksLinkage(bool realData, bool simulations);

  // Hands the working copy to the session (which then recomputes what it
  // derives from it). Nothing is written.
  void commit();
  // Takes over the label of the open simulation after it was renamed, keeping
  // every edit of the working copy (the caption follows).
  void followLabel();
  // Where the cells written by the approved slips of a simulation come
  // from (the journal reads them); asked again at every load and reload.
  void setSlipLockSource(std::function<SlipLocks()> source);

  // Whether the working copy is a new data file not saved yet.
  bool isNewDataFile() const { return newFile_.has_value(); }

  // Commits and writes the data set to its file. Status panel 1 shows
  // "ﾃﾞｰﾀの保存" while it runs and "ﾃﾞｰﾀ保存終了。" after; on a failure
  // (returned with the caption of its box, for the caller to show) the
  // working copy stays as it is, still changed. A file another process
  // changed is offered to be read again; the user's answer ends the save
  // as Cancelled.
  //
  // For a new data file the first save checks the company name and the
  // period number typed into TextJnendo, writes the rows and names the
  // file after the company; the session then opens that year's real data.
  // A refusal leaves the working copy and the work file as they are.
  Result<void> save(UserDialogs& dialogs);

  // " " + company + " [第" + N + "期]  " + the data kind: "実データ" or
  // "シミュレーション(" + the simulation's title + ")".
  std::string caption() const;

  // Takes the session's data set again (after a load, a carry-over, an
  // import or an approved slip): every tab shows it from scratch, the
  // company tab is shown and nothing is changed.
  void reload();
  // Called after every reload, for the tabs built beside these.
  void onReload(std::function<void()> listener) { reloadListeners_.push_back(std::move(listener)); }
  // A period number typed into the company tab that names another fiscal
  // year: the owner switches the session to it and reloads.
  void onYearRequested(std::function<void(int year)> handler);

 private:
  Workspace(Session& session, std::optional<NewDataFileStart> start);
  void takeDataSet();
  void takeSlipLocks();
  void prepareTax();
  // A save refused because another process changed the file: asks whether
  // to read the file again (the edits are lost) or keep the screen as it is.
  Result<void> offerReload(const Failure& refused, UserDialogs& dialogs);
  Result<void> saveFirst(UserDialogs& dialogs);
  // An accepted edit of any tab: the working copy is changed and recomputed.
  void edited();

  Session& session_;
  std::optional<NewDataFileStart> newFile_;
  store::DataSet ds_;
  WorkspaceContext ctx_;
  std::unique_ptr<CompanyForm> company_;
  std::unique_ptr<SocialForm> social_;
  std::unique_ptr<CompletedWorksGrid> works_;
  std::unique_ptr<StaffGrid> staff_;
  std::unique_ptr<PlGrids> pl_;
  std::unique_ptr<BsGrids> bs_;
  AnalysisGrid analysis_;
  CashFlowGrid cashFlow_;
  KeishinSummaryGrid summary_;
  store::DataSet real_;  // the real data of the year, which a linked tax compares with
  std::unique_ptr<TaxTab> tax_;
  bool taxLinkage_ = true;
  bool taxManual_ = false;
  TabRules tabs_;
  int current_ = 0;
  int previous_ = 0;
  bool changed_ = false;
  bool saving_ = false;
  bool linkReal_ = false;
  bool linkSimulation_ = false;
  std::vector<std::function<void()>> reloadListeners_;
  std::function<SlipLocks()> slipLockSource_;
};

}  // namespace qn::session
