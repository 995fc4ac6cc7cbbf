#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/picture_layout.h"

// The window's picture in a surface of our own, the size of the window, with the screen laid out
// in it. Only the rows of the screen that changed since they were last drawn are drawn again.
class WindowFrame {
 public:
  WindowFrame();
  ~WindowFrame();
  WindowFrame(const WindowFrame&) = delete;
  WindowFrame& operator=(const WindowFrame&) = delete;

  // Makes the frame width x height, black, with the screen laid out anew, to be drawn whole.
  // Without memory for it, the old frame and layout stay: false.
  bool fit(int width, int height);
  bool fits(int width, int height) const {
    return surface_ && surface_->w == width && surface_->h == height;
  }
  // The next draw draws every row (the window lost its picture).
  void redraw_all() { redraw_all_ = true; }
  // Draws the rows of `screen` (640 x 480 colour indices) that changed into the frame. Returns
  // the part of the frame that changed, or nothing.
  std::optional<SDL_Rect> draw(const std::uint8_t* screen);

  SDL_Surface* surface() const { return surface_; }

 private:
  SDL_Surface* surface_ = nullptr;
  PictureLayout layout_{1, 0, 0};
  std::array<std::uint32_t, 16> colours_{};  // the palette in the surface's format
  std::vector<std::uint8_t> shown_;          // the screen as last drawn
  bool redraw_all_ = true;
};
