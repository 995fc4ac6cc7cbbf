// The screen's box fill writes rows with word stores that may overlap; every row width, at every
// alignment against eight-pixel words and against the right edge, must fill exactly its pixels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace {
constexpr int colour = 5;

// Where rows 0 to 3, as far as a stray store could reach, differ from a box of `width` pixels
// from `left` over rows 1 and 2 on a clear screen; empty when they do not.
std::string stray_pixel(const Screen& screen, long left, long width) {
  for (int y = 0; y <= 3; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const bool inside = y >= 1 && y <= 2 && x >= left && x < left + width;
      if (screen.at(x, y) != (inside ? colour : 0)) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return "";
}
}  // namespace

TEST(ScreenFill, EveryWidthAtEveryAlignmentFillsExactlyItsPixels) {
  Screen screen;
  for (long width = 1; width <= screen_width; ++width) {
    for (const long left : {0L, 1L, 2L, 3L, 4L, 5L, 6L, 7L, screen_width - width}) {
      if (left + width > screen_width) continue;
      screen.clear();
      ASSERT_EQ(screen.fill(left, 1, left + width - 1, 2, colour), width * 2);
      ASSERT_EQ(stray_pixel(screen, left, width), "") << "width " << width << " from x " << left;
    }
  }
}

// The rows a display draws again: from the first to the last that differ, whatever lies
// between, and none when nothing changed.
struct ChangeCase {
  const char* what;
  std::vector<std::pair<int, int>> changed;  // pixels x, y drawn in colour 5
  std::optional<ChangedRows> rows;
};

class ChangedRowsOf : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedRowsOf, SpanTheFirstToTheLastRowThatDiffers) {
  const ChangeCase c = GetParam();
  Screen before, after;
  before.fill(0, 100, 639, 100, 3);  // the same in both
  after.fill(0, 100, 639, 100, 3);
  for (const auto& [x, y] : c.changed) after.fill(x, y, x, y, colour);
  EXPECT_EQ(changed_rows(before.pixels(), after.pixels()), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ChangedRowsOf,
    ::testing::Values(ChangeCase{"none", {}, std::nullopt},
                      ChangeCase{"first_row", {{639, 0}}, ChangedRows{0, 0}},
                      ChangeCase{"last_row", {{0, 479}}, ChangedRows{479, 479}},
                      ChangeCase{"rows_apart", {{5, 7}, {600, 300}}, ChangedRows{7, 300}}),
    [](const auto& info) { return std::string(info.param.what); });
namespace {
// Row `row` (from 1) of the screen's text as a string, trailing spaces dropped.
std::string text_row(const Screen& screen, int row) {
  const auto* from = &screen.text()[(row - 1) * text_columns];
  std::string line(from, from + text_columns);
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

void draw_text(Screen& screen, int row, int column, std::string_view text, int colour) {
  for (const char c : text) screen.draw_char(row, column++, static_cast<std::uint8_t>(c), colour);
}
}  // namespace

// The text layer holds what the cells show: a box over a cell, even over one pixel of it,
// takes its character away, and so does a character drawn in colour 0.
TEST(ScreenText, HoldsTheCharactersThatTheCellsShow) {
  struct Case {
    const char* what;
    void (*change)(Screen&);
    const char* row_2;
  };
  const Case cases[] = {
      {"nothing", [](Screen&) {}, "  Hello"},
      {"a box over the last pixel of the third cell", [](Screen& s) { s.fill(23, 31, 23, 31, 1); },
       "   ello"},
      {"a box over the first pixel of the fourth cell",
       [](Screen& s) { s.fill(24, 16, 24, 16, 1); }, "  H llo"},
      {"a box across the second and third row", [](Screen& s) { s.fill(40, 30, 47, 33, 1); },
       "  Hel o"},
      {"a box off the screen", [](Screen& s) { s.fill(-20, -20, -1, -1, 1); }, "  Hello"},
      {"a character in colour 0", [](Screen& s) { s.draw_char(2, 3, 'X', 0); }, "   ello"},
      {"a space", [](Screen& s) { s.draw_char(2, 7, ' ', 15); }, "  Hell"},
      {"the clear", [](Screen& s) { s.clear(); }, ""},
  };
  for (const auto& c : cases) {
    Screen screen;
    draw_text(screen, 2, 3, "Hello", 15);
    c.change(screen);
    EXPECT_EQ(text_row(screen, 2), c.row_2) << c.what;
    EXPECT_EQ(text_row(screen, 1), "") << c.what;
  }
}

TEST(ScreenText, ScrollsWithTheRows) {
  Screen screen;
  draw_text(screen, 1, 1, "first", 15);
  draw_text(screen, 2, 1, "second", 15);
  draw_text(screen, 30, 1, "last", 15);
  screen.scroll_text_rows(1, 29);
  EXPECT_EQ(text_row(screen, 1), "second");
  EXPECT_EQ(text_row(screen, 2), "");
  EXPECT_EQ(text_row(screen, 29), "");
  EXPECT_EQ(text_row(screen, 30), "last");
}

// A display that puts on only the rows drawn since it last looked: every row at first, then
// exactly the rows that each drawing touched, and nothing once taken.
TEST(DrawnRows, AreEveryRowAtFirstThenTheRowsEachDrawingTouched) {
  Screen screen;
  EXPECT_EQ(screen.take_drawn_rows(), (ChangedRows{0, screen_height - 1}));
  EXPECT_EQ(screen.take_drawn_rows(), std::nullopt);
  screen.fill(5, 30, 9, 12, colour);  // corners in any order
  screen.fill(0, 40, 3, 41, colour);
  EXPECT_EQ(screen.take_drawn_rows(), (ChangedRows{12, 41}));
  screen.fill(700, 10, 800, 20, colour);  // off the screen: nothing drawn
  EXPECT_EQ(screen.take_drawn_rows(), std::nullopt);
  screen.draw_char(2, 1, 'A', colour);
  EXPECT_EQ(screen.take_drawn_rows(), (ChangedRows{16, 31}));
  screen.scroll_text_rows(1, 29);
  EXPECT_EQ(screen.take_drawn_rows(), (ChangedRows{0, 29 * 16 - 1}));
  screen.clear();
  EXPECT_EQ(screen.take_drawn_rows(), (ChangedRows{0, screen_height - 1}));
}
