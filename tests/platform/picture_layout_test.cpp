// Where the window shows the screen: at a whole scale, centred, and where the first window goes.
#include "platform/picture_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
TEST(PictureLayout, TheLargestWholeScaleThatFitsCentred) {
  struct Case {
    int width, height;
    PictureLayout layout;
  };
  const std::vector<Case> cases = {
      {640, 480, {1, 0, 0}},
      {1280, 960, {2, 0, 0}},
      {1000, 800, {1, 180, 160}},
      {1279, 960, {1, 319, 240}},
      {1920, 1080, {2, 320, 60}},
      {1920, 1440, {3, 0, 0}},
      {2560, 1400, {2, 640, 220}},
      {700, 2000, {1, 30, 760}},
      // Smaller than the screen: unscaled, from the top or left edge where it is cut.
      {320, 240, {1, 0, 0}},
      {1000, 400, {1, 180, 0}},
      {500, 900, {1, 0, 210}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout_in(c.width, c.height), c.layout) << c.width << " x " << c.height;
  }
}

TEST(PictureLayout, TheFirstWindowFitsTheUsableAreaWithItsBorders) {
  struct Case {
    Area usable;
    Borders borders;
    Area window;
  };
  const std::vector<Case> cases = {
      // No window manager: the picture at scale 2 centred in a 1280 x 1024 screen.
      {{0, 0, 1280, 1024}, {}, {0, 32, 1280, 960}},
      // A title bar of 23 and borders of 1 fit around scale 2 in a screen a little wider; in
      // one just as wide, the borders take it down to scale 1.
      {{0, 0, 1300, 1024}, {1, 1, 23, 1}, {10, 43, 1280, 960}},
      {{0, 0, 1280, 1024}, {1, 1, 23, 1}, {320, 283, 640, 480}},
      // 2560 x 1440: scale 3 fills the height exactly, so with a title bar it takes scale 2.
      {{0, 0, 2560, 1440}, {}, {320, 0, 1920, 1440}},
      {{0, 0, 2560, 1440}, {1, 1, 23, 1}, {640, 251, 1280, 960}},
      // A panel takes the top 30 rows of a 1920 x 1080 screen.
      {{0, 30, 1920, 1050}, {4, 4, 28, 4}, {320, 87, 1280, 960}},
      // An area too small even for scale 1 still gets it, with the title bar on the desktop.
      {{0, 0, 800, 480}, {1, 1, 23, 1}, {80, 23, 640, 480}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(first_window_place(c.usable, c.borders), c.window)
        << c.usable.width << " x " << c.usable.height << " from " << c.usable.y;
  }
}
}  // namespace
