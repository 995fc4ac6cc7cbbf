#include "growth.h"

#include <cmath>

#include "frame/arrays.h"
#include "frame/int16.h"
#include "frame/title.h"

namespace {
constexpr std::string_view tune = "o3l24d";  // the title's, and before every size prompt

const Title growth_title{
    {"Toevalsgroei.", "groeibasis (plaatsen al dan niet bezet) = bovenaan (y=0)",
     "Volgende y-waarden: voor (x,y): check bezetting x-1,x, en x+1 van rij y-1",
     "indien minstens \x82\x82n bezet, dan toevalsbezetting (x,y)", "", "Random growth.",
     "Growth base at random = above, at y=0",
     "NEXT y: FOR x: check occupancy x-1, x, and x+1 of row y-1",
     "if at least 1 occupancy, then random (yes/no) occupancy (x,y)"},
    tune,
    false};

constexpr std::string_view size_prompt = "Afmeting hokjes / Size cells (0=END) : ";

// The last index of the cells that fit in `span`: the quotient is floored in double precision,
// then stored as a 16-bit integer.
Int16 last_index(const char* operation, float span, float cell) {
  const Operation op{operation};
  return to_int16(std::floor(static_cast<double>(span) / cell));
}

// A fresh array of entries 0..last, every entry 0.
template <class T>
Array<T> new_array(const char* operation, long last) {
  const Operation op{operation};
  return Array<T>(0, last);
}
}  // namespace

void growth(Console& console) {
  title_sequence(console, growth_title);

  // Set-up.
  const float origin_x = 20;
  const float origin_y = 20;
  const float limit_x = 620;
  const float limit_y = 420;
  console.seed_from_clock();
  Int16 born = 0;
  float nsum = 0;

  for (;;) {
    // Size prompt.
    console.play_tune(tune);
    const float cell_w = console.prompt_number(size_prompt).value;
    if (cell_w == 0) console.end_program();
    console.clear_screen();
    const float cell_h = cell_w;
    const Int16 last_col = last_index("storing last_col", limit_x - origin_x, cell_w);
    const Int16 last_row = last_index("storing last_row", limit_y - origin_y, cell_h);
    // Made for this run only: they are released before the next size is asked.
    Array<float> prev_row = new_array<float>("making prev_row", last_col);
    Array<float> next_row = new_array<float>("making next_row", last_col);
    Array<Int16> row_colours = new_array<Int16>("making row_colours", 3);

    const auto draw_cell = [&](Int16 x, Int16 y, Int16 colour) {
      const float bx = x * cell_w + origin_x;
      const float by = y * cell_h + origin_y;
      console.fill_box(bx, by, bx + cell_w - 1, by + cell_h - 1, colour);
    };

    // Colour table: four distinct colours, each drawn again while it repeats an earlier one.
    const auto random_colour = [&] { return to_int16(console.random_unit() * 15 + 1); };
    const auto repeats_earlier = [&](Int16 i) {
      for (Int16 j = 0; j < i; j = j + 1) {
        if (row_colours[j] == row_colours[i]) return true;
      }
      return false;
    };
    row_colours[0] = random_colour();
    for (Int16 i = 1; i <= 3; i = i + 1) {
      do {
        row_colours[i] = random_colour();
      } while (repeats_earlier(i));
    }

    // Base row.
    for (Int16 x = 0; x <= last_col; x = x + 1) {
      if (console.random_unit() > 0.5f) {
        prev_row[x] = 1;
        draw_cell(x, 0, row_colours[0]);
      }
    }

    // Grown rows, until the last row or an empty row.
    for (Int16 y = 1; y <= last_row; y = y + 1) {
      for (Int16 x = 1; x <= last_col - 1; x = x + 1) {
        nsum = prev_row[x - 1] + prev_row[x] + prev_row[x + 1];
        if (nsum != 0) {
          if (console.random_unit() > 0.5f) {
            next_row[x] = 1;
            draw_cell(x, y, row_colours[to_int16(nsum)]);
          }
        }
      }
      for (Int16 x = 0; x <= last_col; x = x + 1) {
        prev_row[x] = next_row[x];
        born = to_int16(born.value() + next_row[x]);
        next_row[x] = 0;
      }
      if (born == 0) break;
      born = 0;
    }
  }
}
