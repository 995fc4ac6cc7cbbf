#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
inline constexpr int glyph_width = 8;
inline constexpr int glyph_height = 16;
inline constexpr int text_columns = screen_width / glyph_width;  // 80
inline constexpr int text_rows = screen_height / glyph_height;   // 30

// A colour's red, green and blue.
struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// The standard VGA default palette.
inline constexpr std::array<Rgb, 16> vga_palette{{{0x00, 0x00, 0x00},
                                                  {0x00, 0x00, 0xaa},
                                                  {0x00, 0xaa, 0x00},
                                                  {0x00, 0xaa, 0xaa},
                                                  {0xaa, 0x00, 0x00},
                                                  {0xaa, 0x00, 0xaa},
                                                  {0xaa, 0x55, 0x00},
                                                  {0xaa, 0xaa, 0xaa},
                                                  {0x55, 0x55, 0x55},
                                                  {0x55, 0x55, 0xff},
                                                  {0x55, 0xff, 0x55},
                                                  {0x55, 0xff, 0xff},
                                                  {0xff, 0x55, 0x55},
                                                  {0xff, 0x55, 0xff},
                                                  {0xff, 0xff, 0x55},
                                                  {0xff, 0xff, 0xff}}};

// The code page 437 VGA font: 16 rows of 8 pixels per character, high bit leftmost.
extern const std::array<std::array<std::uint8_t, glyph_height>, 256> vga_font;

// The part of the rectangle between two corners, both included and in any order, that lies on
// the screen; none when it lies wholly off it.
struct ClippedBox {
  long left, top, width, height;
};
std::optional<ClippedBox> clip_box(long x1, long y1, long x2, long y2);

// The rows, from `first` to `last`, in which two pictures of the screen differ.
struct ChangedRows {
  int first, last;
  bool operator==(const ChangedRows&) const = default;
};

// The 640 x 480 framebuffer of colour numbers 0-15 with its text layer of 8 x 16 cells. The
// characters that the cells show are kept too, row by row (a blank cell is a space), so that
// the page can offer the screen's words as text.
class Screen {
 public:
  Screen() : pixels_(screen_width * screen_height, 0) { text_.fill(' '); }

  void clear();
  // Fills the rectangle between two corners, both included, in any order; what lies off the
  // screen is clipped. The cells it touches show no character any more. Returns the number of
  // pixels drawn.
  long fill(long x1, long y1, long x2, long y2, int colour);
  // Draws a character cell opaque: glyph pixels in the colour, the rest colour 0. Text row and
  // column count from 1.
  void draw_char(int row, int column, std::uint8_t ch, int colour);
  // Moves text rows first+1..last up by one row and blanks row last.
  void scroll_text_rows(int first, int last);

  int at(int x, int y) const { return pixels_[y * screen_width + x]; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // The character of each text cell, 80 a row from row 1.
  const std::array<std::uint8_t, text_columns * text_rows>& text() const { return text_; }
  // The rows drawn on since the last call (every row at first), or nothing: what a display that
  // puts changes on as they come has to look at. Taking them leaves the picture as it is.
  std::optional<ChangedRows> take_drawn_rows() const;

 private:
  void blank_text(const ClippedBox& box);
  void drew(int first, int last) {
    drawn_.first = std::min(drawn_.first, first);
    drawn_.last = std::max(drawn_.last, last);
  }

  std::vector<std::uint8_t> pixels_;
  std::array<std::uint8_t, text_columns * text_rows> text_;
  bool has_text_ = false;  // a cell shows a character: boxes must blank the cells they cover
  // What a display is still to look at (first > last: nothing), apart from the picture itself.
  mutable ChangedRows drawn_{0, screen_height - 1};
};

// The changed rows of `after` against `before`, or nothing when they are the same. What a
// display draws again after a change: the window's, the page's and the recording's.
std::optional<ChangedRows> changed_rows(std::span<const std::uint8_t> before,
                                        std::span<const std::uint8_t> after);
