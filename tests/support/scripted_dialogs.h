// The dialog port with scripted answers: every message and question is
// recorded, and questions take their answers from a queue (a question with
// no answer left is answered "no"/"cancel", as a refusal).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/dialogs.h"

namespace qn::testing {

class ScriptedDialogs final : public UserDialogs {
 public:
  struct Shown {
    std::string kind;     // "message", "box", "okcancel", "yesno"
    std::string caption;  // the full caption
    std::string text;
    Icon icon = Icon::Warning;
  };

  std::deque<bool> answers;  // true = OK / Yes
  std::vector<Shown> shown;
  std::vector<std::string> status;  // every status text, "panel:text"
  std::vector<int> progress;
  int beeps = 0;

  void showMessage(const std::string& title, const std::string& text) override {
    shown.push_back({"message", messageCaption(title), text, Icon::Warning});
  }
  void beep() override { ++beeps; }
  void showMessageBox(const std::string& caption, const std::string& text, Icon icon) override {
    shown.push_back({"box", caption, text, icon});
  }
  bool confirmOkCancel(const std::string& caption, const std::string& text, Icon icon) override {
    shown.push_back({"okcancel", caption, text, icon});
    return next();
  }
  bool askYesNo(const std::string& caption, const std::string& text, Icon icon) override {
    shown.push_back({"yesno", caption, text, icon});
    return next();
  }
  void setStatus(int panel, const std::string& text) override {
    status.push_back(std::to_string(panel) + ":" + text);
  }
  void setProgress(int percent) override { progress.push_back(percent); }

  // Texts of everything shown, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& s : shown) out.push_back(s.text);
    return out;
  }

 private:
  bool next() {
    if (answers.empty()) return false;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace qn::testing
