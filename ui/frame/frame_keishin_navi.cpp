// The frame's side of the keishin navigator: "経審ナビケーション(&E)" and its
// toolbar button open it over the open data set (once: a second time
// brings it to the front), the window menu's item brings it to the front
// and its tab items the workspace, and a write-back makes the workspace
// take the data set again.
#include <QPointer>
#include <QTimer>

#include "journal/journal_session.h"
#include "ui/journal/journal_window.h"
#include "ui/navigators/keishin_navigator_window.h"
#include "ui/frame/main_frame.h"
#include "ui/own_window.h"

namespace qn::ui {

void ZenMainFrm::connectKeishinNavi() {
  const FrameActions& a = actions_;
  connect(a.keishinNavi, &QAction::triggered, this, &ZenMainFrm::openKeishinNavi);
  if (!a.forms.empty())
    connect(a.forms.back(), &QAction::triggered, this, [this] {
      if (naviChild_) client_->setActiveSubWindow(naviChild_);
    });
  // The navigator may cover the workspace: its tab items bring it back.
  for (QAction* t : a.tabs)
    connect(t, &QAction::triggered, this, [this] {
      if (child_ && naviChild_) client_->setActiveSubWindow(child_);
    });
}

void ZenMainFrm::refreshKeishinNaviState() {
  const FrameActions& a = actions_;
  const session::FrameState state = frameState();
  a.keishinNavi->setEnabled(session::frameCommandEnabled(session::FrameCommand::KeishinNavigator, state));
  if (!a.forms.empty())
    a.forms.back()->setEnabled(
        session::frameCommandEnabled(session::FrameCommand::KeishinNavigatorEntry, state));
}

KeishinNaviForm* ZenMainFrm::keishinNavi() const {
  return naviChild_ ? static_cast<KeishinNaviForm*>(naviChild_->widget()) : nullptr;
}

void ZenMainFrm::openKeishinNavi() {
  if (naviChild_) {
    bringToFront(*client_, naviChild_);
    return;
  }
  // One navigator at a time.
  if (!session::frameCommandEnabled(session::FrameCommand::KeishinNavigator, frameState())) return;
  // The navigator starts from the data set as the workspace shows it.
  if (!saveIfChanged()) return;
  KeishinNaviForm* form = KeishinNaviForm::open(
      KeishinNaviServices{s_.session, s_.tables, s_.dialogs, nullptr,
                          [this] { return saveIfChanged(); }, [this] { reloadWorkspace(); },
                          [this] { handKeishinSlipsToJournal(); }});
  if (!form) return;
  form->setAttribute(Qt::WA_DeleteOnClose);
  naviChild_ = client_->addSubWindow(form);
  naviChild_->setWindowIcon(actions_.keishinNavi->icon());
  connect(naviChild_, &QObject::destroyed, this, [this] {
    // Not from inside the child's own destruction.
    QTimer::singleShot(0, this, [this] { refreshMenuStates(); });
  });
  naviChild_->setGeometry(client_->viewport()->rect());
  naviChild_->show();
  client_->setActiveSubWindow(naviChild_);
  refreshMenuStates();
}

// The write-back's slips are appended in the journal window, each waiting
// for the user's approval; when that window closes the navigator shows what
// the user approved.
void ZenMainFrm::handKeishinSlipsToJournal() {
  KeishinNaviForm* navi = keishinNavi();
  if (!navi) return;
  if (!navi->session().slipsWaiting()) {
    bringToFront(*client_, journalChild_);
    return;
  }
  Form仕訳* form = openJournalForm(true, true);
  if (!form) {
    navi->journalClosed();
    return;
  }
  navi->session().handOver(form->journal());
  form->refresh();
  form->onClosed([navigator = QPointer<KeishinNaviForm>(navi)] {
    if (navigator) navigator->journalClosed();
  });
}

void ZenMainFrm::closeKeishinNavi() {
  if (!naviChild_) return;
  QMdiSubWindow* child = naviChild_;
  naviChild_ = nullptr;
  client_->removeSubWindow(child);
  delete child;
}


}  // namespace qn::ui
