// The frame's side of joint ventures: "経常JV(&J)" and its toolbar key open
// the joint-venture window (once: a second time brings it to the front),
// which stands alone in the frame while it is open, and "JVリスト登録(&J)"
// enters the explorer node's data set in the list.
#include <QApplication>
#include <QTimer>

#include "session/jv_form.h"
#include "session/jv_registration.h"
#include "ui/frame/main_frame.h"
#include "ui/jv/jv_window.h"
#include "ui/own_window.h"

namespace qn::ui {

void ZenMainFrm::connectJv() {
  connect(actions_.jvEvaluation, &QAction::triggered, this, &ZenMainFrm::openJvWindow);
  connect(actions_.registerJv, &QAction::triggered, this, &ZenMainFrm::registerJv);
}

FormJvDataIn* ZenMainFrm::jvWindow() const {
  return jvChild_ ? static_cast<FormJvDataIn*>(jvChild_->widget()) : nullptr;
}

void ZenMainFrm::openJvWindow() {
  if (jvChild_) {
    bringToFront(*client_, jvChild_);
    return;
  }
  // A window closed a moment ago gives back what it hid before another opens.
  if (jvRestorePending_) jvWindowClosed();
  if (!session::frameCommandEnabled(session::FrameCommand::JvEvaluation, frameState())) return;
  FormJvDataIn* form = FormJvDataIn::open(
      JvWindowServices{s_.jv, s_.tables, s_.dialogs, session::jvDataSetContext(s_.session),
                       [this](const keishin::JvEvaluation& venture, bool newStandard) {
                         reports_->previewJv(venture, newStandard);
                       }});
  // The explorer and the windows of the data set make way until it closes.
  explorerBeforeJv_ = !explorer_->isHidden();
  if (explorerBeforeJv_) {
    setExplorerVisible(false);
    // The client area takes the explorer's width now, so the window opens
    // over all of it.
    splitter_->refresh();
  }
  hiddenForJv_.clear();
  for (QMdiSubWindow* w : client_->subWindowList()) {
    if (w->isHidden()) continue;
    hiddenForJv_.emplace_back(w);
    w->hide();
  }
  form->setAttribute(Qt::WA_DeleteOnClose);
  jvChild_ = client_->addSubWindow(form);
  jvChild_->setWindowIcon(actions_.jvEvaluation->icon());
  connect(jvChild_, &QObject::destroyed, this, [this] {
    // Not from inside the child's own destruction.
    jvRestorePending_ = true;
    QTimer::singleShot(0, this, [this] {
      if (jvRestorePending_) jvWindowClosed();
    });
  });
  jvChild_->setGeometry(client_->viewport()->rect());
  jvChild_->show();
  client_->setActiveSubWindow(jvChild_);
  refreshMenuStates();
}

void ZenMainFrm::jvWindowClosed() {
  jvRestorePending_ = false;
  reports_->closeJvWindows();
  const auto hidden = std::move(hiddenForJv_);
  hiddenForJv_.clear();
  for (const QPointer<QMdiSubWindow>& w : hidden) {
    if (!w) continue;
    // The workspace fills the client area again.
    if (w == child_)
      w->showMaximized();
    else
      w->show();
  }
  if (child_) client_->setActiveSubWindow(child_);
  if (explorerBeforeJv_) setExplorerVisible(true);
  refreshMenuStates();
}

void ZenMainFrm::registerJv() {
  const auto at = positionOfNode();
  if (!at) return;
  // What is registered is what the file holds: the edits on show go first.
  if (!saveIfChanged()) return;
  const auto address = session::addressOf(s_.session.context(), s_.session.catalogue(), *at);
  if (!address) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto name = session::registerJvDataSet(s_.session, *address, s_.tables, s_.jv);
  QApplication::restoreOverrideCursor();
  if (!name) {
    showFailure(s_.dialogs, name.failure(), std::string(keishin::kJvRegisterTitle));
  } else {
    status_->ZmDspMssage1(QString::fromStdString(*name + " をJVリストに登録しました。"));
  }
  updateDataMenu();
}

}  // namespace qn::ui
