// A form's own "閉じる" inside the main frame's window area.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace qn::ui {

// Closes the window the form stands in: its sub-window in the frame's
// window area (closing only the form would leave an empty frame there),
// or the form itself when it stands alone.
inline void closeOwnWindow(QWidget* form) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
    sub->close();
  else
    form->close();
}

// Brings a window of the frame's window area to the front, restored first
// when it was minimised (the window menu's entries, a second open).
inline void bringToFront(QMdiArea& area, QMdiSubWindow* sub) {
  if (!sub) return;
  if (sub->isMinimized()) sub->showNormal();
  area.setActiveSubWindow(sub);
}

}  // namespace qn::ui
