#include "daskir.h"

#include <cmath>

#include "frame/arrays.h"
#include "frame/end_sequences.h"
#include "frame/title.h"

namespace {
const Title daskir_title{
    {"Groeifractal met impact, afgeleid van Murvane", "Impact growth fractal, derived from Murvane",
     asterisks(44), "", "Druk toets om te stoppen/Press Key to stop", asterisks(42)},
    "o4l24d",
    true};

// The column or row of the cell that a position lies in.
long cell_of(float position) {
  return static_cast<long>(std::floor(position));
}
}  // namespace

void daskir(Console& console) {
  title_sequence(console, daskir_title);

  // Set-up. Positions are in cell units; everything is a 32-bit real.
  const float cell_w = 10;
  const float cell_h = 8;
  const float cols = std::floor(640 / cell_w);
  const float rows = std::floor(460 / cell_h);
  const float cx = std::floor(cols / 2);
  const float cy = std::floor(rows / 2);
  const float seed_x = cx * cell_w;
  const float seed_y = cy * cell_h;
  Grid<float> grid(cell_of(cols + 1), cell_of(rows + 1));
  const auto box = [&](float x, float y, Int16 colour) {
    console.fill_box(x, y, cell_w - 1 + x, cell_h - 1 + y, colour);
  };
  grid(cell_of(cx), cell_of(cy)) = 1;
  box(seed_x, seed_y, 3);
  float reach_left = 5;
  float reach_right = 5;
  float reach_up = 5;
  float reach_down = 5;
  console.seed_from_clock();
  const float particles = 500;
  const float margin = 5;

  float pick_side = 0, pick_end = 0;  // the first two random values of a launch
  float pcol = 0, prow = 0;           // the particle's position
  float dcol = 0, drow = 0;           // its step per move
  float ncol = 0, nrow = 0;           // its position after the next move
  float old_x = 0, old_y = 0;         // box corner of its current cell
  float new_x = 0, new_y = 0;         // box corner of its cell after the move

  // The launch box may reach past the grid: cells outside it are empty and are never marked.
  const auto occupied = [&](float col, float row) {
    return grid.contains(cell_of(col), cell_of(row)) && grid(cell_of(col), cell_of(row)) == 1;
  };
  const auto mark = [&](float col, float row) {
    if (grid.contains(cell_of(col), cell_of(row))) grid(cell_of(col), cell_of(row)) = 1;
  };

  const auto launch = [&] {
    pick_side = console.random_unit();
    pick_end = console.random_unit();
    if (pick_side < 0.5f) {
      pcol = (cx - reach_left) + std::floor(console.random_unit() * (reach_left + reach_right));
      prow = pick_end < 0.5f ? cy - reach_up : cy + reach_down;
    } else {
      prow = (cy - reach_up) + std::floor(console.random_unit() * (reach_up + reach_down));
      pcol = pick_end < 0.5f ? cx - reach_left : cx + reach_right;
    }
    dcol = console.random_unit() - 0.5f;
    drow = console.random_unit() - 0.5f;
  };

  const auto stick = [&] {
    box(old_x, old_y, 3);
    mark(pcol, prow);
    if (cx - pcol > reach_left - margin) reach_left = cx - pcol + margin;
    if (pcol - cx > reach_right - margin) reach_right = pcol - cx + margin;
    if (cy - prow > reach_up - margin) reach_up = cy - prow + margin;
    if (prow - cy > reach_down - margin) reach_down = prow - cy + margin;
  };

  // Moves the particle until it sticks (true) or is lost (false). A move that changes neither
  // pcol nor prow would be repeated for ever, so such a particle is lost at once.
  const auto fly = [&] {
    for (;;) {
      ncol = pcol + dcol;
      nrow = prow + drow;
      old_x = std::floor(pcol) * cell_w;
      old_y = std::floor(prow) * cell_h;
      new_x = std::floor(ncol) * cell_w;
      new_y = std::floor(nrow) * cell_h;
      if (ncol < cx - reach_left || ncol > cx + reach_right || nrow < cy - reach_up ||
          nrow > cy + reach_down || (ncol == pcol && nrow == prow)) {
        box(old_x, old_y, 0);
        return false;
      }
      if (occupied(ncol, nrow)) {
        stick();
        return true;
      }
      box(old_x, old_y, 0);
      box(new_x, new_y, -1);
      pcol = ncol;
      prow = nrow;
    }
  };

  for (float stuck = 1; stuck <= particles; stuck = stuck + 1) {
    do launch();
    while (!fly());
    if (!console.poll_key().empty()) break;
  }
  end_after_beep(console);
}
