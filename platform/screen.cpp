#include "screen.h"

#include <algorithm>
#include <cstring>

namespace {
// Stores the low bytes of `pixels`, all of one colour, as one word wherever they fall.
template <class Word>
void put(std::uint8_t* at, std::uint64_t pixels) {
  const auto word = static_cast<Word>(pixels);
  std::memcpy(at, &word, sizeof word);
}

// Fills `height` rows of `width` pixels from `row` on with two stores of `Word` a row, which
// overlap as far as needed: for widths from one word up to two.
template <class Word>
void fill_narrow(std::uint8_t* row, long width, long height, std::uint64_t pixels) {
  for (long y = 0; y < height; ++y, row += screen_width) {
    put<Word>(row, pixels);
    put<Word>(row + width - sizeof(Word), pixels);
  }
}

// The same for rows of more than 16 pixels, eight at a time, the last store overlapping.
void fill_wide(std::uint8_t* row, long width, long height, std::uint64_t pixels) {
  for (long y = 0; y < height; ++y, row += screen_width) {
    for (long x = 0; x < width - 8; x += 8) put<std::uint64_t>(row + x, pixels);
    put<std::uint64_t>(row + width - 8, pixels);
  }
}
}  // namespace

std::optional<ClippedBox> clip_box(long x1, long y1, long x2, long y2) {
  const long left = std::max(std::min(x1, x2), 0L);
  const long right = std::min(std::max(x1, x2), long{screen_width - 1});
  const long top = std::max(std::min(y1, y2), 0L);
  const long bottom = std::min(std::max(y1, y2), long{screen_height - 1});
  if (left > right || top > bottom) return std::nullopt;
  return ClippedBox{left, top, right - left + 1, bottom - top + 1};
}

void Screen::clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  text_.fill(' ');
  has_text_ = false;
  drew(0, screen_height - 1);
}

std::optional<ChangedRows> Screen::take_drawn_rows() const {
  const ChangedRows rows = drawn_;
  drawn_ = {screen_height, -1};
  if (rows.first > rows.last) return std::nullopt;
  return rows;
}

void Screen::blank_text(const ClippedBox& box) {
  const long first_column = box.left / glyph_width;
  const long last_column = (box.left + box.width - 1) / glyph_width;
  for (long row = box.top / glyph_height; row <= (box.top + box.height - 1) / glyph_height; ++row) {
    std::fill(&text_[row * text_columns + first_column],
              &text_[row * text_columns + last_column] + 1, ' ');
  }
}

// Boxes are narrow, so rows are filled with a few word stores. A memset of a row the compiler
// knows to be at most 640 bytes long becomes a string instruction whose start-up alone costs
// several times the fill of a box row.
long Screen::fill(long x1, long y1, long x2, long y2, int colour) {
  const auto box = clip_box(x1, y1, x2, y2);
  if (!box) return 0;
  if (has_text_) blank_text(*box);
  const long width = box->width;
  const long height = box->height;
  drew(static_cast<int>(box->top), static_cast<int>(box->top + height - 1));
  std::uint8_t* row = &pixels_[box->top * screen_width + box->left];
  const std::uint64_t pixels = 0x0101010101010101ULL * static_cast<std::uint8_t>(colour);
  if (width > 16) {
    fill_wide(row, width, height, pixels);
  } else if (width >= 8) {
    fill_narrow<std::uint64_t>(row, width, height, pixels);
  } else if (width >= 4) {
    fill_narrow<std::uint32_t>(row, width, height, pixels);
  } else if (width >= 2) {
    fill_narrow<std::uint16_t>(row, width, height, pixels);
  } else {
    fill_narrow<std::uint8_t>(row, width, height, pixels);
  }
  return width * height;
}

void Screen::draw_char(int row, int column, std::uint8_t ch, int colour) {
  const int x0 = (column - 1) * glyph_width;
  const int y0 = (row - 1) * glyph_height;
  drew(y0, y0 + glyph_height - 1);
  for (int y = 0; y < glyph_height; ++y) {
    const std::uint8_t bits = vga_font[ch][y];
    std::uint8_t* line = &pixels_[(y0 + y) * screen_width + x0];
    for (int x = 0; x < glyph_width; ++x) line[x] = (bits & (0x80 >> x)) ? colour : 0;
  }
  const bool shown = colour != 0 && ch != ' ';  // a character in colour 0 cannot be seen
  text_[(row - 1) * text_columns + column - 1] = shown ? ch : ' ';
  has_text_ = has_text_ || shown;
}

void Screen::scroll_text_rows(int first, int last) {
  const auto row_bytes = static_cast<std::size_t>(screen_width * glyph_height);
  drew((first - 1) * glyph_height, last * glyph_height - 1);
  std::uint8_t* top = &pixels_[(first - 1) * row_bytes];
  std::memmove(top, top + row_bytes, (last - first) * row_bytes);
  std::memset(&pixels_[(last - 1) * row_bytes], 0, row_bytes);
  std::uint8_t* text_top = &text_[(first - 1) * text_columns];
  std::memmove(text_top, text_top + text_columns, (last - first) * text_columns);
  std::fill_n(&text_[(last - 1) * text_columns], text_columns, ' ');
}

std::optional<ChangedRows> changed_rows(std::span<const std::uint8_t> before,
                                        std::span<const std::uint8_t> after) {
  const auto row_changed = [&](int y) {
    return std::memcmp(&before[y * screen_width], &after[y * screen_width], screen_width) != 0;
  };
  int first = 0, last = screen_height - 1;
  while (first <= last && !row_changed(first)) ++first;
  if (first > last) return std::nullopt;
  while (!row_changed(last)) --last;
  return ChangedRows{first, last};
}
