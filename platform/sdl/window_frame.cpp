/*
 * Keeps a 32-bit surface as large as the window and paints the screen into it, scaled and centred.
 * A successful fit() has to come before draw(), since it makes the surface, the layout and the
 * colour values that draw() uses. Each draw() compares the screen with a copy of the last one,
 * converts the rows that differ and returns the part of the surface to show.
 */
#include "window_frame.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"

WindowFrame::WindowFrame() : shown_(screen_width * screen_height) {}

WindowFrame::~WindowFrame() {
  SDL_FreeSurface(surface_);
}

bool WindowFrame::fit(int width, int height) {
  SDL_Surface* made =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  // The old surface is freed only after this, so a failed fit leaves the previous frame usable.
  if (!made) return false;
  SDL_FreeSurface(surface_);
  surface_ = made;
  layout_ = layout_in(width, height);
  for (int i = 0; i < 16; ++i) {
    colours_[i] =
        SDL_MapRGB(surface_->format, vga_palette[i].red, vga_palette[i].green, vga_palette[i].blue);
  }
  SDL_FillRect(surface_, nullptr, colours_[0]);
  // The new surface is blank, so rows equal to the kept copy must be painted too.
  redraw_all_ = true;
  return true;
}

std::optional<SDL_Rect> WindowFrame::draw(const std::uint8_t* screen) {
  const auto rows = redraw_all_
                        ? ChangedRows{0, screen_height - 1}
                        : changed_rows(shown_, std::span(screen, screen_width * screen_height));
  if (!rows) return std::nullopt;
  const auto [first, last] = *rows;
  redraw_all_ = false;
  std::memcpy(shown_.data() + first * screen_width, screen + first * screen_width,
              (last - first + 1) * screen_width);

  // The frame rows of screen rows first..last, as far as they lie in the frame.
  const int scale = layout_.scale;
  const int top = layout_.y + first * scale;
  // In a 1300 x 1000 window the scale is 2 and the top margin 20, so screen rows 10 to 11 cover
  // frame rows 40 to 43.
  const int bottom = std::min(layout_.y + (last + 1) * scale, surface_->h);
  const int columns = std::min(screen_width * scale, surface_->w - layout_.x);
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* source = screen + (y - layout_.y) / scale * screen_width;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                 y * surface_->pitch) +
                layout_.x;
    for (int x = 0; x < columns; ++x) out[x] = colours_[source[x / scale] & 15];
  }
  if (bottom <= top) return std::nullopt;
  // A full redraw returns the margins as well, which fit() has just filled.
  if (first == 0 && last == screen_height - 1) return SDL_Rect{0, 0, surface_->w, surface_->h};
  return SDL_Rect{0, top, surface_->w, bottom - top};
}
