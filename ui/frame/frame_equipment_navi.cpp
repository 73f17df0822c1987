// The frame's side of the equipment-investment navigator: its menu item
// and toolbar button ("設備ナビ"), its child window over the open
// simulation, the workspace figures it reads and shows again, and the
// journal its slip goes to.
#include <QMdiSubWindow>
#include <QPointer>

#include "journal/journal_session.h"
#include "ui/journal/journal_window.h"
#include "ui/frame/main_frame.h"
#include "ui/own_window.h"

namespace qn::ui {

void ZenMainFrm::connectEquipmentNavi() {
  connect(actions_.equipmentNavi, &QAction::triggered, this, &ZenMainFrm::openEquipmentNavigator);
  // The window menu's item brings the open navigator to the front.
  connect(actions_.forms[1], &QAction::triggered, this, &ZenMainFrm::openEquipmentNavigator);
}

void ZenMainFrm::refreshEquipmentNaviStates() {
  const session::FrameState state = frameState();
  actions_.equipmentNavi->setEnabled(
      session::frameCommandEnabled(session::FrameCommand::EquipmentNavigator, state));
  actions_.forms[1]->setEnabled(
      session::frameCommandEnabled(session::FrameCommand::EquipmentNavigatorEntry, state));
}

void ZenMainFrm::openEquipmentNavigator() {
  if (equipmentNavi_) {
    bringToFront(*client_, qobject_cast<QMdiSubWindow*>(equipmentNavi_->parentWidget()));
    return;
  }
  if (!actions_.equipmentNavi->isEnabled()) return;
  auto* w = new EquipmentNaviWindow(s_.session, s_.dialogs);
  // The navigator reads the session's figures: the workspace's edits go
  // there first, and come back from there when the navigator changed them.
  connect(w, &EquipmentNaviWindow::figuresNeeded, this, [this] {
    if (frame_.workspace()) frame_.workspace()->commit();
  });
  connect(w, &EquipmentNaviWindow::dataSetChanged, this, &ZenMainFrm::reloadWorkspace);
  connect(w, &EquipmentNaviWindow::closed, this, [this] {
    equipmentNavi_ = nullptr;
    refreshMenuStates();
  });
  if (auto r = w->open(); !r) {
    s_.dialogs.showMessage(std::string(journal::kEquipmentWindowTitle), r.failure().message);
    delete w;
    return;
  }

  // "仕訳伝票の起票": the slip waits in the journal window, opened for the
  // navigator; when that window closes the navigator learns whether the
  // user approved it.
  w->handOverToJournal = [this, navigator = QPointer<EquipmentNaviWindow>(w)](
                             journal::EquipmentNavigatorSession& nav) {
    Form仕訳* form = openJournalForm(true);
    if (!form) return;
    if (!nav.handOver(form->journal())) return;
    form->refresh();
    form->onClosed([navigator, form] {
      if (navigator) navigator->journalClosed(form->journal());
    });
  };

  QMdiSubWindow* sub = client_->addSubWindow(w);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(actions_.equipmentNavi->icon());
  sub->show();
  client_->setActiveSubWindow(sub);
  equipmentNavi_ = w;
  refreshMenuStates();
}

void ZenMainFrm::closeEquipmentNavigator() {
  EquipmentNaviWindow* w = equipmentNavi_;
  if (!w) return;
  equipmentNavi_ = nullptr;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
    sub->close();
  else
    w->close();
}

void ZenMainFrm::reloadWorkspace() {
  if (!frame_.workspace() || !s_.session.hasDataSet()) return;
  frame_.workspace()->reload();
  // The window stays on its tab, entered again by the workspace's rules.
  if (window_) window_->showReloaded();
}

}  // namespace qn::ui
