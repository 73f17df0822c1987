// The dialog port of the desktop program: Qt message boxes with the
// program's captions, status texts in the frame's status bar and progress
// in the splash window (during the start) or as "■" in the status bar.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/dialogs.h"
#include "ui/frame/frame_status_bar.h"

namespace qn::ui {

class QtDialogs final : public UserDialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

  // The window message boxes belong to (none: centred on the screen).
  void setParent(QWidget* parent) { parent_ = parent; }
  // Where status texts and the "■" progress go; none: nowhere.
  void setStatusBar(FrameStatusBar* bar) { bar_ = bar; }
  // While set, progress goes here instead (the splash window's bar).
  void setProgressSink(std::function<void(int)> sink) { sink_ = std::move(sink); }

  void showMessage(const std::string& title, const std::string& text) override;
  void showMessageBox(const std::string& caption, const std::string& text, Icon icon) override;
  bool confirmOkCancel(const std::string& caption, const std::string& text, Icon icon) override;
  bool askYesNo(const std::string& caption, const std::string& text, Icon icon) override;
  void setStatus(int panel, const std::string& text) override;
  void setProgress(int percent) override;
  void beep() override;

 private:
  QPointer<QWidget> parent_;
  QPointer<FrameStatusBar> bar_;
  std::function<void(int)> sink_;
};

}  // namespace qn::ui
