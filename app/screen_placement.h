// Where a top-level window opens: where it was last, kept on the screen.
#pragma once

namespace qn {

// A rectangle in screen pixels; for a window, its frame's top-left corner
// (title bar included) and its size.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The stored placement moved (and, when larger, shrunk) the least that
// puts the whole window on the screen's available area, so its title bar
// can always be reached: a placement that is on screen stays as it is.
ScreenRect placeOnScreen(const ScreenRect& stored, const ScreenRect& available);

}  // namespace qn
