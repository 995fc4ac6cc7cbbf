#pragma once
#include <algorithm>
#include <cmath>

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double round_half_even(double x) {
  return std::nearbyint(x);
}

// A coordinate rounded to a whole pixel, halves to even, kept in a range where clipping still
// tells the truth. Within that range, adding and taking away 1.5 x 2^23 leaves the nearest whole
// number, halves to even, in two instructions: a run can draw tens of millions of boxes.
inline long pixel_of(float v) {
  constexpr float shift = 0x1.8p23f;
  const float near = std::clamp(v, -1.0e6f, 1.0e6f);
  return static_cast<long>(near + shift - shift);
}
