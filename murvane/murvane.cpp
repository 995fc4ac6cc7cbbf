/*
 * Grows a cluster from a centre square by releasing one random walker at a time. `launch` places
 * the walker just outside the cluster's extent, `walk` moves it until it touches or strays, and a
 * walker that touched is stored and may widen the extent. These steps share the walker's position
 * and the four extents, which count lattice steps from the centre. The run ends on a key, polled
 * between walkers, or when the arrays are full.
 */
#include "murvane.h"

#include <cmath>

#include "frame/arrays.h"
#include "frame/end_sequences.h"
#include "frame/int16.h"
#include "frame/title.h"

namespace {
const Title murvane_title{
    {"Trage-Groei Fractal Murvane", "Slow growth fractal", "Ref: COMPUTER RECREATONS by Torvelin,",
     "SCIENTIFIC AMERICAN December 1988", asterisks(42), "",
     "Druk toets om te stoppen/Press a key to stop", asterisks(44)},
    "o4l24d",
    true};
}  // namespace

void murvane(Console& console) {
  title_sequence(console, murvane_title);

  // Set-up.
  const Int16 capacity = 500;
  Array<float> px(0, capacity);
  Array<float> py(0, capacity);
  const float centre_x = 320;
  const float centre_y = 240;
  const float margin_x = 3;
  const float margin_y = 3;
  float right = 3;
  float down = 3;
  float left = 3;
  float up = 3;
  // The index of the last stored square, not the number of squares: the centre is number 0.
  Int16 count = 0;
  px[0] = centre_x;
  py[0] = centre_y;
  console.seed_from_clock();
  const float half_w = 4;
  const float half_h = 4;
  const auto square = [&](float x, float y, Int16 colour) {
    console.fill_box(x - half_w, y - half_h, x + half_w, y + half_h, colour);
  };
  square(centre_x, centre_y, 3);

  float wx = 0;
  float wy = 0;

  const auto launch = [&] {
    // The walker starts across the cluster's shorter dimension, on the side that reaches less far.
    // At first all extents are 3, so it starts above, at 240 - 8 * 4 = 208; a draw of 0.5 puts it
    // at x = 320.
    if (left + right < up + down) {
      if (right < left) {
        wx = centre_x + 2 * half_w * (right + 1);
      } else {
        wx = centre_x - 2 * half_w * (left + 1);
      }
      wy = centre_y + 2 * half_h * (std::floor(console.random_unit() * (up + down)) - up);
    } else {
      if (down < up) {
        wy = centre_y + 2 * half_h * (down + 1);
      } else {
        wy = centre_y - 2 * half_h * (up + 1);
      }
      wx = centre_x + 2 * half_w * (std::floor(console.random_unit() * (left + right)) - left);
    }
    square(wx, wy, 3);
  };

  // Exact comparison works because every coordinate is the centre plus a multiple of 8, which a
  // float holds exactly.
  const auto touches_cluster = [&] {
    for (Int16 i = 0; i <= count; i = i + 1) {
      if ((std::fabs(wx - px[i]) == 2 * half_w && wy == py[i]) ||
          (std::fabs(wy - py[i]) == 2 * half_h && wx == px[i])) {
        return true;
      }
    }
    return false;
  };

  // Walks the walker until it touches the cluster (true) or strays too far (false).
  const auto walk = [&] {
    for (;;) {
      if (touches_cluster()) return true;
      const float turn = console.random_unit();
      const float prev_x = wx;
      const float prev_y = wy;
      if (turn <= 0.25f) {
        wx = wx - 2 * half_w;
      } else if (turn <= 0.5f) {
        wy = wy + 2 * half_h;
      } else if (turn <= 0.75f) {
        wx = wx + 2 * half_w;
      } else {
        wy = wy - 2 * half_h;
      }
      // Erased before the bounds test, so a walker that strays leaves nothing on the screen.
      square(prev_x, prev_y, 0);
      if (wx < centre_x - 2 * half_w * (left + margin_x) ||
          wx > centre_x + 2 * half_w * (right + margin_x) ||
          wy < centre_y - 2 * half_h * (up + margin_y) ||
          wy > centre_y + 2 * half_h * (down + margin_y)) {
        return false;
      }
      square(wx, wy, -1);
    }
  };

  const auto widen = [&] {
    // Turns pixels back into lattice steps: x = 288 gives 32 * 0.5 / 4 = 4.
    if (wx < centre_x - 2 * half_w * left) left = std::floor((centre_x - wx) * 0.5f / half_w);
    if (wx > centre_x + 2 * half_w * right) right = std::floor((wx - centre_x) * 0.5f / half_w);
    if (wy < centre_y - 2 * half_h * up) up = std::floor((centre_y - wy) * 0.5f / half_h);
    if (wy > centre_y + 2 * half_h * down) down = std::floor((wy - centre_y) * 0.5f / half_h);
  };

  while (console.poll_key().empty()) {
    launch();
    if (!walk()) continue;
    square(wx, wy, 3);
    count = count + 1;
    // Tested before storing, so the index stays within 500; the square that exceeds it is drawn
    // but not kept.
    if (count > capacity) break;
    px[count] = wx;
    py[count] = wy;
    widen();
  }
  end_after_beep(console);
}
