#pragma once
#include <cstdint>
#include <span>
#include <vector>

// A stretch of sound found in samples: where it starts and how long it lasts, in milliseconds,
// and its pitch, counted from the wave's rises through zero (0 with fewer than two).
struct MeasuredTone {
  double start_ms;
  double length_ms;
  double hz;
};

// The stretches of sound in 16-bit samples at `rate` a second; a stretch ends at 2 ms of silence.
std::vector<MeasuredTone> measure_tones(std::span<const std::int16_t> s, double rate);
