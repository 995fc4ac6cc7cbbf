/*
 * Walks one phase accumulator through all the tones, emitting a sample per step.
 */
#include "square_wave.h"

#include <cmath>

namespace {
constexpr double volume = 0.2;
}  // namespace

std::vector<std::int16_t> square_wave(std::span<const Tone> tones, int rate) {
  const auto level = static_cast<std::int16_t>(volume * 32767);
  std::vector<std::int16_t> samples;
  double phase = 0;  // in cycles
  for (const Tone& t : tones) {
    const auto count = static_cast<long>(std::lround(t.seconds * rate));
    for (long i = 0; i < count; ++i) {
      const bool high = t.hz > 0 && phase < 0.5;
      samples.push_back(t.hz > 0 ? static_cast<std::int16_t>(high ? level : -level) : 0);
      phase += t.hz / rate;
      // Only the fraction is kept. At 441 Hz and rate 44100 each sample adds 0.01, about 50 high
      // then 50 low.
      phase -= std::floor(phase);
    }
  }
  return samples;
}
