#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/screen.h"

// The page's canvas picture: the screen as RGBA bytes, which the page puts on its canvas as they
// lie in the module's memory. An update converts only the pixels of the drawn rows that differ
// from those it last converted, and gives the box around them: all that the page has to put.
class CanvasPicture {
 public:
  // Columns left..right of rows top..bottom.
  struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
  };

  CanvasPicture();
  // Brings `rows` of the picture up to date with `screen` (640 x 480 colour numbers); nothing
  // when none of their pixels changed.
  std::optional<Box> update(std::span<const std::uint8_t> screen, ChangedRows rows);
  // 640 x 480 pixels of four bytes: red, green, blue and an opaque alpha.
  const std::uint8_t* rgba() const { return reinterpret_cast<const std::uint8_t*>(rgba_.data()); }
  // The 16 colours as such pixels.
  const std::array<std::uint32_t, 16>& colours() const { return colours_; }

 private:
  static constexpr int block = 8;            // pixels compared at once
  std::vector<std::uint8_t> converted_;      // the colour numbers as last converted
  std::vector<std::uint32_t> rgba_;          // a word a pixel, its bytes in RGBA order
  std::array<std::uint32_t, 16> colours_{};  // the palette as such words
};
