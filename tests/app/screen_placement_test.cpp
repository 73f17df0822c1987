/*
 * Checks that placeOnScreen moves a stored window rectangle into the available area and shrinks it
 * to fit, so that all of it is visible. The cases read a rectangle as left, top, width, height: a
 * window stored at x 2000 with width 800 lands at 1366 − 800 = 566.
 */
#include "app/screen_placement.h"

#include <gtest/gtest.h>

namespace {

using qn::placeOnScreen;
using qn::ScreenRect;

// A 1366×768 screen whose bottom 40 pixels are a task bar.
constexpr ScreenRect kAvailable{0, 0, 1366, 728};

TEST(ScreenPlacement, AWindowAlwaysOpensWholeOnTheScreen) {
  struct Case {
    const char* what;
    ScreenRect stored, placed;
  } cases[] = {
      {"on screen: where it was", {100, 50, 800, 600}, {100, 50, 800, 600}},
      {"the title bar above the screen", {-1, -20, 1366, 700}, {0, 0, 1366, 700}},
      {"left on a screen that is gone", {2000, 900, 800, 600}, {566, 128, 800, 600}},
      {"larger than the screen", {0, 0, 1920, 1080}, {0, 0, 1366, 728}},
      {"partly off the right edge", {1000, 100, 800, 600}, {566, 100, 800, 600}},
      {"no size stored", {10, 10, 0, 0}, {10, 10, 1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(placeOnScreen(c.stored, kAvailable), c.placed) << c.what;
}

TEST(ScreenPlacement, TheAvailableAreaMayStartAwayFromTheOrigin) {
  // A task bar at the top, 30 pixels high.
  const ScreenRect available{0, 30, 1366, 738};
  // The stored top of 0 is moved down to the area's top of 30.
  EXPECT_EQ(placeOnScreen({200, 0, 800, 600}, available), (ScreenRect{200, 30, 800, 600}));
}

}  // namespace
