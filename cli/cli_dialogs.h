// The dialog port of the command line: the last message is kept for the
// command's one line of output, and a question is answered OK/Yes only when
// the command was given --yes.
#pragma once

#include <string>

#include "app/dialogs.h"

namespace qn::cli {

class CliDialogs final : public UserDialogs {
 public:
  explicit CliDialogs(bool yes) : yes_(yes) {}
  void showMessage(const std::string&, const std::string& text) override { say(text); }
  void showMessageBox(const std::string&, const std::string& text, Icon) override { say(text); }
  bool confirmOkCancel(const std::string&, const std::string& text, Icon) override {
    return answer(text);
  }
  bool askYesNo(const std::string&, const std::string& text, Icon) override { return answer(text); }
  void setStatus(int, const std::string&) override {}
  void setProgress(int) override {}

  // The last message shown, for the error line of a refused command.
  const std::string& lastMessage() const { return last_; }

 private:
  void say(const std::string& text) {
    last_ = oneLine(text);
  }
  bool answer(const std::string& text) {
    if (!yes_) last_ = oneLine(text) + " (--yes で実行します)";
    return yes_;
  }
  // A line break inside a message becomes one blank.
  static std::string oneLine(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
      out += (s[i] == '\n' || s[i] == '\r') ? ' ' : s[i];
    }
    return out;
  }

  bool yes_;
  std::string last_;
};

}  // namespace qn::cli
