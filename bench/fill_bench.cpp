// fill_box for the programs' own box sizes against a plain row fill of the same boxes.
#include <array>
#include <random>
#include <string>
#include <utility>

#include "benches.h"
#include "frame/console_services.h"
#include "pixel_floor.h"
#include "platform/memory/headless_platform.h"

namespace {
struct Size {
  int width, height;
};
constexpr Size sizes[] = {{9, 9}, {10, 8}, {11, 6}, {4, 3}, {1, 1}};  // murvane ... growth

// Top-left corners spread over the screen, each box wholly on it; the same for both ways.
constexpr std::size_t corner_count = 1024;  // a power of two
std::array<std::pair<int, int>, corner_count> corners(Size s) {
  // The fixed seed gives the same corners on every call, which is what lets the two ways be
  // compared.
  std::minstd_rand random(1);
  std::array<std::pair<int, int>, corner_count> out;
  for (auto& [x, y] : out) {
    // The + 1 lets a box touch the far edge: for width 9 on 640 columns x runs from 0 to 631, and
    // 631 + 8 is the last column.
    x = static_cast<int>(random() % (screen_width - s.width + 1));
    y = static_cast<int>(random() % (screen_height - s.height + 1));
  }
  return out;
}

void fill_box(benchmark::State& state, Size s) {
  HeadlessPlatform platform({}, 0);
  ConsoleServices services(first_form, platform);
  const Int16 colour = 3;
  const auto places = corners(s);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto [x, y] = places[i];
    // fill_box includes both corners, hence the - 1: x = 100 and width 9 cover columns 100 to 108.
    services.fill_box(x, y, x + s.width - 1, y + s.height - 1, colour);
    // With a power of two the remainder is a mere bit mask, so stepping through the places adds
    // little to the time measured.
    i = (i + 1) % corner_count;
  }
}

void plain_row_fill(benchmark::State& state, Size s) {
  PixelBuffer buffer;
  const auto places = corners(s);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto [x, y] = places[i];
    buffer.fill_rows(y * screen_width + x, s.width, s.height, 3);
    i = (i + 1) % corner_count;
  }
  // Makes the compiler treat the buffer as read, so that the fills do not count as unused writes.
  benchmark::ClobberMemory();
}
}  // namespace

void register_fill_benchmarks(Comparisons& comparisons) {
  for (const Size s : sizes) {
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    const std::string figure = "fill_box/" + size, reference = "plain row fill/" + size;
    // The size is captured by value, because the benchmark runs after this loop has ended.
    benchmark::RegisterBenchmark(figure.c_str(), [s](benchmark::State& st) { fill_box(st, s); })
        ->Repetitions(repetitions)
        ->MinTime(0.1);
    benchmark::RegisterBenchmark(reference.c_str(),
                                 [s](benchmark::State& st) { plain_row_fill(st, s); })
        ->Repetitions(repetitions)
        ->MinTime(0.1);
    // Only the 9x9 box has a target, at most twice the plain fill; the other sizes are reported
    // without one.
    comparisons.compare(figure, {reference}, s.width == 9 ? 2 : 0);
  }
}
