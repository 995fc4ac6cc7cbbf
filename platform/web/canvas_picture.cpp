/*
 * Keeps the colour numbers last converted beside the RGBA pixels and compares the screen with them
 * a block at a time, so that only blocks that differ are converted and widen the returned box.
 */
#include "canvas_picture.h"

#include <algorithm>
#include <cstring>

// No colour number is 0xff, so the first update converts every pixel it looks at.
CanvasPicture::CanvasPicture()
    : converted_(screen_width * screen_height, 0xff), rgba_(screen_width * screen_height) {
  for (int i = 0; i < 16; ++i) {
    const std::uint8_t bytes[4] = {vga_palette[i].red, vga_palette[i].green, vga_palette[i].blue,
                                   0xff};
    // Copying the bytes keeps red first in memory whatever the machine's byte order.
    std::memcpy(&colours_[i], bytes, sizeof bytes);
  }
}

std::optional<CanvasPicture::Box> CanvasPicture::update(std::span<const std::uint8_t> screen,
                                                        ChangedRows rows) {
  std::optional<Box> box;
  const int first = std::max(rows.first, 0), last = std::min(rows.last, screen_height - 1);
  for (int y = first; y <= last; ++y) {
    for (int x = 0; x < screen_width; x += block) {
      const int at = y * screen_width + x;
      if (std::memcmp(&converted_[at], &screen[at], block) == 0) continue;
      std::memcpy(&converted_[at], &screen[at], block);
      for (int i = at; i < at + block; ++i) rgba_[i] = colours_[screen[i] & 15];
      // The box grows by whole blocks: a change at x = 13 alone gives columns 8 to 15.
      if (!box) box = Box{x, y, x + block - 1, y};
      box->left = std::min(box->left, x);
      box->right = std::max(box->right, x + block - 1);
      box->bottom = y;
    }
  }
  return box;
}
