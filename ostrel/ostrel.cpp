/*
 * Grows a figure from a seed cell by sweeping square rings around it, again and again, each pass
 * reaching one ring further. `sweep_ring` visits a ring's cells, `is_candidate` decides from the
 * neighbours whether a cell may grow, and `try_grow` leaves the rest to chance. The grid is
 * updated at once, so a cell that has just grown already counts for the next one visited. A key is
 * polled after each ring.
 */
#include "ostrel.h"

#include "frame/arrays.h"
#include "frame/end_sequences.h"
#include "frame/int16.h"
#include "frame/title.h"

namespace {
const Title ostrel_title{
    {"Pindrovalk afgeleid van Murvane", "Quick growth fractal derived from Murvane", asterisks(41),
     "", "Druk toets om te stoppen/Press a key to stop", asterisks(44)},
    "o4l24d",
    true};

// A step from a cell to one of its four neighbours.
struct Step {
  int col;
  int row;
  bool operator==(const Step&) const = default;
};
constexpr Step above{0, -1}, right{1, 0}, below{0, 1}, left{-1, 0};
}  // namespace

void ostrel(Console& console) {
  title_sequence(console, ostrel_title);

  // Set-up.
  const Int16 grid_size = 180;
  Grid<Int16> grid(grid_size, grid_size);
  const float origin_x = 300;
  const float origin_y = 230;
  const float cell_w = 640.0f / grid_size;
  const float cell_h = 460.0f / grid_size;
  const Int16 centre = grid_size / 2;
  console.fill_box(origin_x, origin_y, cell_w - 1 + origin_x, cell_h - 1 + origin_y, 3);
  // Growth needs an occupied neighbour, so without this mark no cell could ever start.
  grid(centre, centre) = 1;
  console.seed_from_clock();
  // This is 89, so visited cells lie from 1 to 179 and their neighbours from 0 to 180.
  const Int16 last_pass = centre - 1;
  Int16 grown = 0;
  const float grow_threshold = 0.75f;

  const auto occupied = [&](Int16 col, Int16 row, Step step) {
    return grid(col + step.col, row + step.row) == 1;
  };

  // A cell between two occupied cells never grows; otherwise it grows from any occupied
  // neighbour but the one farther from the seed.
  const auto is_candidate = [&](Int16 col, Int16 row, Step outward) {
    if (occupied(col, row, left) && occupied(col, row, right)) return false;
    if (occupied(col, row, above) && occupied(col, row, below)) return false;
    for (const Step step : {above, right, below, left}) {
      // The outward neighbour is passed over, so a branch does not grow back towards the seed from
      // a cell further out.
      if (step != outward && occupied(col, row, step)) return true;
    }
    return false;
  };

  const auto try_grow = [&](Int16 col, Int16 row, float box_x, float box_y) {
    const Operation op{"try_grow"};
    // Only a draw of 0.75 or more grows the cell; a refused one may get another chance in a later
    // pass.
    if (console.random_unit() < grow_threshold) return;
    console.fill_box(box_x, box_y, cell_w - 1 + box_x, cell_h - 1 + box_y, grown % 8);
    grid(col, row) = 1;
    grown = grown + 1;
  };

  const auto visit = [&](Int16 col, Int16 row, float box_x, float box_y, Step outward) {
    if (is_candidate(col, row, outward)) try_grow(col, row, box_x, box_y);
  };

  // Walks the ring clockwise, each side from next to one corner to next to the following one.
  const auto sweep_ring = [&](Int16 ring) {
    // The corners are left out: ring 3 runs from -2 to 2, and ring 1 has one cell a side. The
    // grid's diagonals through the seed therefore stay empty.
    for (Int16 along = -(ring - 1); along <= ring - 1; along = along + 1) {
      visit(centre + along, centre - ring, origin_x + along * cell_w, origin_y - ring * cell_h,
            above);
    }
    for (Int16 along = -(ring - 1); along <= ring - 1; along = along + 1) {
      visit(centre + ring, centre + along, origin_x + ring * cell_w, origin_y + along * cell_h,
            right);
    }
    for (Int16 along = ring - 1; along >= -(ring - 1); along = along - 1) {
      visit(centre + along, centre + ring, origin_x + along * cell_w, origin_y + ring * cell_h,
            below);
    }
    for (Int16 along = ring - 1; along >= -(ring - 1); along = along - 1) {
      visit(centre - ring, centre + along, origin_x - ring * cell_w, origin_y + along * cell_h,
            left);
    }
  };

  for (Int16 pass = 1; pass <= last_pass; pass = pass + 1) {
    // Starts again from the innermost ring, so pass 3 sweeps rings 1, 2 and 3.
    for (Int16 ring = 1; ring <= pass; ring = ring + 1) {
      sweep_ring(ring);
      if (!console.poll_key().empty()) end_after_key(console);
    }
  }
  end_after_key(console);
}
