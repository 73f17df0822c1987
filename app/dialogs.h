// Port: what the engine asks of the user. Qt message boxes in the desktop
// program, scripted answers in tests, flags in the command-line front end.
#pragma once

#include <string>

#include "app/result.h"

namespace qn {

enum class Icon { Warning, Information, Error, Question };

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // Modal message with an OK button; caption "Q_Norde2 " + title.
  virtual void showMessage(const std::string& title, const std::string& text) = 0;
  // Message with an explicit caption and icon (the single-instance box).
  virtual void showMessageBox(const std::string& caption, const std::string& text, Icon icon) = 0;
  // OK/Cancel: true for OK.
  virtual bool confirmOkCancel(const std::string& caption, const std::string& text, Icon icon) = 0;
  // Yes/No: true for Yes.
  virtual bool askYesNo(const std::string& caption, const std::string& text, Icon icon) = 0;
  // Status-line text of panel 1..3 and progress (0..100, -1 hides it).
  virtual void setStatus(int panel, const std::string& text) = 0;
  virtual void setProgress(int percent) = 0;
  // The warning sound of a refused keystroke; nothing where there is none.
  virtual void beep() {}
};

// Dialogs nobody sees: messages go nowhere and every question is answered
// OK / Yes (work the program does on its own, such as the demonstration).
class SilentDialogs final : public UserDialogs {
 public:
  void showMessage(const std::string&, const std::string&) override {}
  void showMessageBox(const std::string&, const std::string&, Icon) override {}
  bool confirmOkCancel(const std::string&, const std::string&, Icon) override { return true; }
  bool askYesNo(const std::string&, const std::string&, Icon) override { return true; }
  void setStatus(int, const std::string&) override {}
  void setProgress(int) override {}
};

// The caption of every message box but the single-instance one.
inline std::string messageCaption(const std::string& title) {
  return "Q_Norde2 " + title;
}

// Shows a command's failure in a box titled with the failure's caption, or
// `title` when it has none. A cancellation, or a failure without a message,
// shows nothing.
inline void showFailure(UserDialogs& dialogs, const Failure& f, const std::string& title) {
  if (f.reason == Reason::Cancelled || f.message.empty()) return;
  dialogs.showMessage(f.caption.empty() ? title : f.caption, f.message);
}

}  // namespace qn
