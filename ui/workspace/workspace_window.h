// The data-entry workspace (frmMain, "メインウィンドウ"): the ten tabs of
// SSTab1 over the engine's Workspace. The window only shows the engine's
// sheets and forms and forwards edits; switching tabs goes through the
// workspace's rules, and a 500 ms timer colours empty required fields and
// runs the B/S balance check.
#pragma once

#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/context.h"
#include "keishin/score_tables.h"
#include "session/session.h"
#include "session/workspace.h"
#endif
#include "ui/workspace/bs_tab_page.h"
#include "ui/workspace/form_tab_view.h"
#include "ui/grid_set.h"
#include "ui/workspace/keishin_tab_page.h"
#include "ui/workspace/tax_tab_page.h"

namespace qn::ui {

struct WorkspaceServices {
  session::Session& session;
  session::Workspace& workspace;
  UserDialogs& dialogs;
  const keishin::Class経審Tables_Serach& tables;
  StartupSettings& options;  // the keishin choices
};

class WorkspaceWindow : public QWidget {
  Q_OBJECT
 public:
  explicit WorkspaceWindow(WorkspaceServices services, QWidget* parent = nullptr);

  QTabWidget* tabs() const { return tabs_; }
  // As a click on the tab or the window menu picks it; the company tab may
  // keep the focus (法人または個人 not chosen).
  void selectTab(int tab);
  // After the working copy changed outside the window (an import): every
  // form and grid shown again.
  void redisplay();
  // After the workspace took the session's data set again (an approved
  // journal slip): every form and grid shown again, and the tab on show
  // entered anew, so its results follow. The focus stays where it is.
  void showReloaded();

  GridSet& grids() { return grids_; }
  FormView* companyView() const { return company_; }
  FormView* socialView() const { return social_; }
  BsTabPage* bsPage() const { return bs_; }
  KeishinTabPage* keishinPage() const { return keishin_; }
  TaxTabPage* taxPage() const { return tax_; }  // nothing before a data set is open
  QTimer* timer() const { return timer_; }

 public slots:
  // One tick of Timer1.
  void timerTick();

 signals:
  // Tab `tab` is shown (the frame's panel 1 names it).
  void tabEntered(int tab);
  // A line for the frame's first status panel (the cash-flow tab's timer).
  void statusText(const QString& text);
  // The analysis tab's buttons: a diagnosis sheet (10 or 11), the
  // break-even analysis; the keishin tab's "エクセル保存".
  void diagnosisRequested(int sheet);
  void breakEvenRequested();
  void workbookRequested();

 private:
  void onCurrentChanged(int tab);
  void enterTab(int tab);
  // `amounts`: the grids hold thousands of yen (not counts).
  QWidget* gridPage(std::initializer_list<session::GridSheet*> sheets, bool amounts);
  QWidget* formPage(FormView* view);
  // The statements of the data set as it stands, shown on entering their tab.
  void showStatement(int tab);

  WorkspaceServices s_;
  GridSet grids_;
  QTabWidget* tabs_;
  FormView* company_;
  FormView* social_;
  BsTabPage* bs_;
  KeishinTabPage* keishin_;
  TaxTabPage* tax_ = nullptr;
  QLabel* cashFlowCommentary_ = nullptr;
  QTimer* timer_;
  bool switching_ = false;
};

}  // namespace qn::ui
