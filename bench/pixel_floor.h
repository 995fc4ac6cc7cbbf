#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frame/console_services.h"

// The physical floor of drawing: a 640 x 480 buffer of bytes written with one plain row fill
// (memset) per row of a box.
class PixelBuffer {
 public:
  PixelBuffer() : pixels_(screen_width * screen_height) {}
  // Fills `height` rows of `width` pixels from pixel `offset` (y * 640 + x) on. Out of line, so
  // that a fixed box size does not turn the fills into a few stores.
  void fill_rows(std::size_t offset, long width, long height, std::uint8_t colour);

 private:
  std::vector<std::uint8_t> pixels_;
};

// The boxes of a run: each place on the screen, clipped to it, with the times it was drawn.
class BoxCensus {
 public:
  struct Place {
    std::size_t offset;  // of its top-left pixel
    long width, height, times;
  };

  // Counts a box between two corners as fill_box draws it: rounded, in any order, both included.
  void add(float x1, float y1, float x2, float y2);
  std::vector<Place> places() const;
  long boxes() const { return boxes_; }
  long pixels() const { return pixels_; }

 private:
  std::unordered_map<std::uint64_t, long> times_;  // by offset, width and height
  long boxes_ = 0;
  long pixels_ = 0;
};

// Draws every place as often as it was drawn.
void draw_places(const std::vector<BoxCensus::Place>& places, PixelBuffer& buffer);

// The console services of a headless run, counting the boxes they draw.
class CountingServices : public ConsoleServices {
 public:
  CountingServices(BoxCensus& census, const Form& form, Platform& platform,
                   std::deque<float> scripted)
      : ConsoleServices(form, platform, std::move(scripted)), census_(census) {}

  void fill_box(float x1, float y1, float x2, float y2, Int16 colour) override {
    ConsoleServices::fill_box(x1, y1, x2, y2, colour);
    census_.add(x1, y1, x2, y2);
  }

 private:
  BoxCensus& census_;
};
