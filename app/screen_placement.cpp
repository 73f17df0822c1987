/*
 * Fits a remembered window rectangle inside the screen's available area.
 */
#include "app/screen_placement.h"

#include <algorithm>

namespace qn {

ScreenRect placeOnScreen(const ScreenRect& stored, const ScreenRect& available) {
  ScreenRect r = stored;
  r.width = std::clamp(r.width, 1, std::max(1, available.width));
  r.height = std::clamp(r.height, 1, std::max(1, available.height));
  // Example: x 1900, width 400, area 0..1920 gives x = 1520, flush right.
  r.x = std::clamp(r.x, available.x, available.x + available.width - r.width);
  r.y = std::clamp(r.y, available.y, available.y + available.height - r.height);
  return r;
}

}  // namespace qn
