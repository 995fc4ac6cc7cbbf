#include "example.h"

#include "frame/end_sequences.h"
#include "frame/int16.h"
#include "frame/title.h"

namespace {
const Title example_title{{"Voorbeeldgroei", "Example growth", asterisks(14), "",
                           "Druk toets om te stoppen/Press a key to stop", asterisks(44)},
                          "o4l24d",
                          true};
}  // namespace

void example(Console& console) {
  title_sequence(console, example_title);

  // Set-up: the seed cell at the left, in the cluster's colour.
  const float cell_w = 8;
  const float cell_h = 8;
  const float seed_x = 160;
  const float seed_y = 236;
  console.fill_box(seed_x, seed_y, seed_x + cell_w - 1, seed_y + cell_h - 1, 3);
  console.seed_from_clock();

  // The growth: the keyboard is polled before every cell.
  for (Int16 grown = 1; grown <= 40; grown = grown + 1) {
    if (!console.poll_key().empty()) break;
    const float x = seed_x + cell_w * grown;
    const Int16 colour = to_int16(console.random_unit() * 14 + 1);
    console.fill_box(x, seed_y, x + cell_w - 1, seed_y + cell_h - 1, colour);
  }
  end_after_key(console);
}
