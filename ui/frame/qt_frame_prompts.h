// The frame's questions as Qt dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/frame/frame_prompts.h"

namespace qn::ui {

// FramePrompts answered by Qt dialogs; parent_ can be replaced later, as the start-up moves it to
// the main frame.
class QtFramePrompts final : public FramePrompts {
 public:
  explicit QtFramePrompts(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  std::optional<SimulationTitleAnswer> simulationTitle(const std::vector<std::string>& labels,
                                                       const std::vector<CopySource>& sources,
                                                       UserDialogs& dialogs) override;
  std::optional<std::filesystem::path> openFile(const FileQuestion& q) override;
  std::optional<std::filesystem::path> saveFile(const FileQuestion& q) override;

 private:
  // QPointer turns null when the widget is destroyed, so later dialogs then open without a parent.
  QPointer<QWidget> parent_;
};

}  // namespace qn::ui
