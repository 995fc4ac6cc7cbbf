/*
 * Draws into a buffer of one byte per pixel, row after row; fill clips its box, while the text
 * functions rely on rows and columns, counted from 1, that lie on the screen.
 */
#include "screen.h"

#include <algorithm>
#include <cstring>

long Screen::fill(long x1, long y1, long x2, long y2, int colour) {
  const long left = std::max(std::min(x1, x2), 0L);
  const long right = std::min(std::max(x1, x2), long{screen_width - 1});
  const long top = std::max(std::min(y1, y2), 0L);
  const long bottom = std::min(std::max(y1, y2), long{screen_height - 1});
  // A box wholly off the screen ends up reversed: x from 700 to 800 gives left 700, right 639.
  if (left > right || top > bottom) return 0;
  const long width = right - left + 1;
  for (long y = top; y <= bottom; ++y) {
    std::memset(&pixels_[y * screen_width + left], colour, width);
  }
  return width * (bottom - top + 1);
}

void Screen::draw_char(int row, int column, std::uint8_t ch, int colour) {
  const int x0 = (column - 1) * glyph_width;
  const int y0 = (row - 1) * glyph_height;
  for (int y = 0; y < glyph_height; ++y) {
    const std::uint8_t bits = vga_font[ch][y];
    std::uint8_t* line = &pixels_[(y0 + y) * screen_width + x0];
    // The top bit is the leftmost pixel; clear bits write 0, which makes the cell opaque.
    for (int x = 0; x < glyph_width; ++x) line[x] = (bits & (0x80 >> x)) ? colour : 0;
  }
}

void Screen::scroll_text_rows(int first, int last) {
  const auto row_bytes = static_cast<std::size_t>(screen_width * glyph_height);
  std::uint8_t* top = &pixels_[(first - 1) * row_bytes];
  // The ranges can overlap, hence memmove; for rows 1 to 29, 28 rows move up and row 29 is
  // blanked.
  std::memmove(top, top + row_bytes, (last - first) * row_bytes);
  std::memset(&pixels_[(last - 1) * row_bytes], 0, row_bytes);
}
