// The dialog port of the command line. What the engine shows goes to a
// stream at once, one line per message, and a question is answered OK/Yes
// only when the command was given --yes: one it declines is written to the
// error stream with how to say yes. A command that then fails with
// Reason::Cancelled has said why already; any other failure carries its
// own message, which the command writes as its error line.
#pragma once

#include <ostream>
#include <string>

#include "app/dialogs.h"

namespace qn::cli {

class CliDialogs final : public UserDialogs {
 public:
  // Where the messages go: the command's output, when they report what it
  // did (the data-file commands), or the error stream, when they warn
  // (a slip's checks, the navigators).
  enum class Messages { Output, Errors };

  CliDialogs(bool yes, std::ostream& out, std::ostream& err, Messages messages = Messages::Errors)
      : yes_(yes), out_(out), err_(err), messages_(messages) {}
  void showMessage(const std::string&, const std::string& text) override { say(text); }
  void showMessageBox(const std::string&, const std::string& text, Icon) override { say(text); }
  bool confirmOkCancel(const std::string&, const std::string& text, Icon) override {
    return answer(text);
  }
  bool askYesNo(const std::string&, const std::string& text, Icon) override { return answer(text); }
  void setStatus(int, const std::string&) override {}
  void setProgress(int) override {}

  // Whether a message went to the output (a command that reported nothing
  // prints its own line of success).
  bool reported() const { return reported_; }

  // A line break inside a message becomes one blank.
  static std::string oneLine(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
      out += (s[i] == '\n' || s[i] == '\r') ? ' ' : s[i];
    }
    return out;
  }

 private:
  void say(const std::string& text) {
    if (messages_ == Messages::Output) {
      out_ << oneLine(text) << "\n";
      reported_ = true;
    } else {
      err_ << "qnorde: " << oneLine(text) << "\n";
    }
  }
  bool answer(const std::string& text) {
    if (!yes_) err_ << "qnorde: " << oneLine(text) << " (--yes で実行します)\n";
    return yes_;
  }

  bool yes_;
  std::ostream& out_;
  std::ostream& err_;
  Messages messages_;
  bool reported_ = false;
};

}  // namespace qn::cli
