// The questions the main frame asks that are more than a message box: the
// simulation-title dialog and the file dialogs. The program answers them
// with Qt dialogs (QtFramePrompts); a test answers them from a script.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qn {
class UserDialogs;
}

namespace qn::ui {

struct SimulationTitleAnswer {
  std::string title;
  int source = 0;  // 0 the real data, else the simulation's number
};

// A copy source of a new simulation as the dialog lists it.
struct CopySource {
  int number = 0;  // 0 the real data
  std::string label;
};

struct FileQuestion {
  QString title;        // the dialog's caption
  QString folder;       // where it opens
  QString proposed;     // the proposed file name (may be empty)
  QStringList filters;  // "name (*.ext)", the first selected
  // Added to a name typed without one.
  QString suffix = QStringLiteral("jmb");
  // Ask before an existing file is replaced (a command that replaces it in
  // its own safe way needs no question).
  bool confirmOverwrite = false;
};

class FramePrompts {
 public:
  virtual ~FramePrompts() = default;
  // "ｼﾐｭﾚｰｼｮﾝﾃﾞｰﾀのﾀｲﾄﾙ設定": nothing when cancelled. A title the year's
  // `labels` refuse is shown through `dialogs` and asked again.
  virtual std::optional<SimulationTitleAnswer> simulationTitle(
      const std::vector<std::string>& labels, const std::vector<CopySource>& sources,
      UserDialogs& dialogs) = 0;
  // An existing file; nothing when cancelled.
  virtual std::optional<std::filesystem::path> openFile(const FileQuestion& q) = 0;
  // A file to write; nothing when cancelled.
  virtual std::optional<std::filesystem::path> saveFile(const FileQuestion& q) = 0;
};

}  // namespace qn::ui
