/*
 * Counts the boxes of a run by place and draws them again as bare row fills. BoxCensus::add packs
 * a clipped box into one 64-bit key, places() unpacks the keys, and draw_places repeats each box
 * as often as it was counted. The replay follows the map's order and not the run's, so it matches
 * the amount of drawing but not the final picture.
 */
#include "pixel_floor.h"

#include <cmath>
#include <cstring>

#include "frame/rounding.h"

void PixelBuffer::fill_rows(std::size_t offset, long width, long height, std::uint8_t colour) {
  // Nothing is checked here: the box must lie wholly inside the buffer.
  std::uint8_t* row = pixels_.data() + offset;
  for (long y = 0; y < height; ++y, row += screen_width) std::memset(row, colour, width);
}

namespace {
constexpr int offset_bits = 19, width_bits = 10;  // 640 * 480 < 2^19, 640 < 2^10
}  // namespace

void BoxCensus::add(float x1, float y1, float x2, float y2) {
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  const auto box = clip_box(pixel_of(x1), pixel_of(y1), pixel_of(x2), pixel_of(y2));
  if (!box) return;
  const auto offset = static_cast<std::uint64_t>(box->top * screen_width + box->left);
  const auto width = static_cast<std::uint64_t>(box->width);
  const auto height = static_cast<std::uint64_t>(box->height);
  // A 9 x 9 box at (2, 1) has offset 642 and key 642 | 9 << 19 | 9 << 29. Height lies on top, so
  // it needs no mask when unpacked.
  ++times_[offset | width << offset_bits | height << (offset_bits + width_bits)];
  ++boxes_;
  // Pixels drawn over again count each time.
  pixels_ += static_cast<long>(width * height);
}

std::vector<BoxCensus::Place> BoxCensus::places() const {
  std::vector<Place> out;
  for (const auto& [key, times] : times_) {
    out.push_back({key & ((1u << offset_bits) - 1),
                   static_cast<long>(key >> offset_bits & ((1u << width_bits) - 1)),
                   static_cast<long>(key >> (offset_bits + width_bits)), times});
  }
  return out;
}

void draw_places(const std::vector<BoxCensus::Place>& places, PixelBuffer& buffer) {
  for (const auto& p : places) {
    for (long i = 0; i < p.times; ++i) buffer.fill_rows(p.offset, p.width, p.height, 3);
  }
}
