// The windows a frame opened over the data set on show (previews, graphs,
// the break-even form): they show that data set, so they close when
// another opens or it closes.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <vector>

namespace qn::ui {

class ChildWindows {
 public:
  void add(QMdiSubWindow* window) {
    forgetClosed();
    windows_.emplace_back(window);
  }
  // Closes every window still open, as its own "閉じる" would.
  void closeAll() {
    const auto open = std::move(windows_);
    windows_.clear();
    for (const QPointer<QMdiSubWindow>& w : open)
      if (w) w->close();
  }
  // The windows still open.
  int count() {
    forgetClosed();
    return static_cast<int>(windows_.size());
  }

 private:
  void forgetClosed() {
    std::erase_if(windows_, [](const QPointer<QMdiSubWindow>& w) { return w.isNull(); });
  }
  std::vector<QPointer<QMdiSubWindow>> windows_;
};

}  // namespace qn::ui
