// The page's canvas picture converts what changed in the drawn rows, in whole blocks of eight
// pixels, and tells the box that the page must put; the rest of the picture stays as it was.
#include "platform/web/canvas_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {
// The RGBA bytes of pixel x, y.
std::array<std::uint8_t, 4> rgba_at(const CanvasPicture& picture, int x, int y) {
  std::array<std::uint8_t, 4> bytes;
  std::memcpy(bytes.data(), picture.rgba() + 4 * (y * screen_width + x), 4);
  return bytes;
}

std::array<std::uint8_t, 4> rgba_of(int colour) {
  const Rgb rgb = vga_palette[colour];
  return {rgb.red, rgb.green, rgb.blue, 0xff};
}

struct Drawn {
  const char* what;
  std::vector<std::array<int, 4>> boxes;  // corners, drawn in colour 14
  CanvasPicture::Box put;
};

class CanvasPictureTest : public testing::TestWithParam<Drawn> {
 protected:
  // The picture of a screen of colour 1, whole.
  void SetUp() override {
    screen.fill(0, 0, screen_width - 1, screen_height - 1, 1);
    ASSERT_EQ(picture.update(screen.pixels(), *screen.take_drawn_rows()),
              (CanvasPicture::Box{0, 0, screen_width - 1, screen_height - 1}));
  }
  Screen screen;
  CanvasPicture picture;
};
}  // namespace

TEST_F(CanvasPictureTest, TheFirstUpdateConvertsEveryPixelInThePalettesColours) {
  for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {321, 200}}) {
    EXPECT_EQ(rgba_at(picture, x, y), rgba_of(1)) << x << "," << y;
  }
}

TEST_P(CanvasPictureTest, ConvertsWhatChangedAndPutsTheBlocksAroundIt) {
  for (const auto& [x1, y1, x2, y2] : GetParam().boxes) screen.fill(x1, y1, x2, y2, 14);
  EXPECT_EQ(picture.update(screen.pixels(), *screen.take_drawn_rows()), GetParam().put);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      ASSERT_EQ(rgba_at(picture, x, y), rgba_of(screen.at(x, y))) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drawn, CanvasPictureTest,
    testing::Values(
        Drawn{"the first pixel", {{0, 0, 0, 0}}, {0, 0, 7, 0}},
        Drawn{"the last pixel", {{639, 479, 639, 479}}, {632, 479, 639, 479}},
        Drawn{"a box across blocks", {{9, 3, 20, 5}}, {8, 3, 23, 5}},
        Drawn{"two pixels far apart", {{3, 10, 3, 10}, {600, 2, 600, 2}}, {0, 2, 607, 10}}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(CanvasPictureTest, RowsDrawnInTheColourTheyHadPutNothing) {
  screen.fill(100, 50, 200, 60, 1);
  EXPECT_EQ(picture.update(screen.pixels(), *screen.take_drawn_rows()), std::nullopt);
}

TEST_F(CanvasPictureTest, OnlyTheRowsGivenAreLookedAt) {
  screen.fill(5, 10, 5, 10, 14);
  EXPECT_EQ(picture.update(screen.pixels(), ChangedRows{0, 9}), std::nullopt);
  EXPECT_EQ(rgba_at(picture, 5, 10), rgba_of(1));
  EXPECT_EQ(picture.update(screen.pixels(), ChangedRows{10, 10}),
            (CanvasPicture::Box{0, 10, 7, 10}));
}
