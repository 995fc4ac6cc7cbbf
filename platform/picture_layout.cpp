/*
 * Places the screen in a window or a desktop area, with one rule for the scale: the smaller of the
 * two whole quotients, but at least 1.
 */
#include "picture_layout.h"

#include <algorithm>

#include "platform/screen.h"

int largest_whole_scale(int width, int height) {
  return std::max(1, std::min(width / screen_width, height / screen_height));
}

// In 1920 x 1080 the scale is min(3, 2) = 2, which leaves margins of 320 and 60.
PictureLayout layout_in(int width, int height) {
  const int scale = largest_whole_scale(width, height);
  return {scale, std::max(0, (width - screen_width * scale) / 2),
          std::max(0, (height - screen_height * scale) / 2)};
}

Area first_window_place(const Area& usable, const Borders& borders) {
  const int across = borders.left + borders.right, down = borders.top + borders.bottom;
  // The borders take room from the picture, so they come off before the scale is chosen.
  const int scale = largest_whole_scale(usable.width - across, usable.height - down);
  const int width = screen_width * scale, height = screen_height * scale;
  // Where even scale 1 does not fit, the title bar stays on the desktop.
  return {usable.x + std::max(0, (usable.width - width - across) / 2) + borders.left,
          usable.y + std::max(0, (usable.height - height - down) / 2) + borders.top, width, height};
}
