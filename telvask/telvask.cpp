#include "telvask.h"

#include <cmath>

#include "frame/arrays.h"
#include "frame/end_sequences.h"
#include "frame/rounding.h"
#include "frame/title.h"

namespace {
const Title telvask_title{
    {"massagroeifractal door migratie-absorptie, afgeleid van Murvane",
     "mass growth fractal thru migrative absorption, derived from Murvane", asterisks(66), "",
     "Druk toets om te stoppen/Press a key to stop", asterisks(44)},
    "o4l24d",
    true};

// The array index a real stands for.
long at(float real) {
  return static_cast<long>(round_half_even(real));
}

// A half-step of the sweep from one random draw.
float half_step(Console& console) {
  return console.random_unit() < 0.5f ? 0.5f : -0.5f;
}
}  // namespace

void telvask(Console& console) {
  title_sequence(console, telvask_title);

  // Set-up.
  const float cell_w = 10;
  const float cell_h = 5;
  const float cols = std::floor(640 / cell_w);
  const float rows = std::floor(460 / cell_h);
  const float cells = cols * rows;
  const float margin_x = 20;
  const float margin_y = 10;
  const float particles = 60;
  Grid<float> grid(at(2 * margin_x + cols), at(2 * margin_y + rows));
  // One member more than the particles: the seed's own mark can be absorbed in the last sweep.
  Array<float> mem_x(0, at(particles + 1));
  Array<float> mem_y(0, at(particles + 1));
  console.seed_from_clock();

  const auto box = [&](float u, float v, Int16 colour) {
    console.fill_box(u * cell_w, v * cell_h, u * cell_w + cell_w, v * cell_h + cell_h, colour);
  };
  // Places beyond the grid hold no particle.
  const auto holds_particle = [&](float gx, float gy) {
    return grid.contains(at(gx), at(gy)) && grid(at(gx), at(gy)) == 1;
  };

  // Scatter the particles over distinct cells.
  for (float k = 1; k <= particles; k = k + 1) {
    float u = 0;
    float v = 0;
    do {
      const float t = std::floor(console.random_unit() * cells);
      u = std::fmod(t, cols);
      v = (t - u) / cols;
    } while (holds_particle(u + margin_x, v + margin_y));
    grid(at(u + margin_x), at(v + margin_y)) = 1;
    box(u, v, -1);
  }

  // Seed the cluster; its starting cell counts as holding a particle.
  const float cx = std::floor(cols / 2);
  const float cy = std::floor(rows / 2);
  float px = cx;
  float py = cy;
  grid(at(px + margin_x), at(py + margin_y)) = 1;
  mem_x[0] = 0;
  mem_y[0] = 0;
  float absorbed = 0;

  while (console.poll_key().empty()) {
    const float dx = half_step(console);
    const float dy = half_step(console);
    const float ox = px;
    const float oy = py;
    px = ox + dx + dy;
    py = oy + dx - dy;
    if (px == 0 || px == cols) px = cx;
    if (py == 0 || py == rows) py = cy;

    const float sweep_last = absorbed;
    for (float i = 0; i <= sweep_last; i = i + 1) {
      const float gx = mem_x[at(i)] + px + margin_x;
      const float gy = mem_y[at(i)] + py + margin_y;
      if (holds_particle(gx, gy)) {
        absorbed = absorbed + 1;
        mem_x[at(absorbed)] = mem_x[at(i)] + dx + dy;
        mem_y[at(absorbed)] = mem_y[at(i)] + dx - dy;
        grid(at(gx), at(gy)) = 0;
      }
    }

    for (float i = 0; i <= absorbed; i = i + 1) {
      box(ox + mem_x[at(i)], oy + mem_y[at(i)], 0);
      box(px + mem_x[at(i)], py + mem_y[at(i)], 3);
    }
    if (absorbed >= particles) break;
  }
  end_after_key(console);
}
