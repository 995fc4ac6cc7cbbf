/*
 * Skips zeros to find where a stretch starts, then reads ahead until the silence lasts long enough
 * or the samples run out.
 */
#include "tone_measure.h"

std::vector<MeasuredTone> measure_tones(std::span<const std::int16_t> s, double rate) {
  std::vector<MeasuredTone> tones;
  const auto gap = static_cast<std::size_t>(0.002 * rate);
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == 0) {
      ++i;
      continue;
    }
    std::size_t end = i, quiet = 0, rises = 0, first_rise = 0, last_rise = 0;
    for (std::size_t j = i; j < s.size() && quiet < gap; ++j) {
      if (s[j] == 0) {
        ++quiet;
        continue;
      }
      quiet = 0;
      end = j + 1;
      if (j > i && s[j] > 0 && s[j - 1] < 0) {
        if (rises++ == 0) first_rise = j;
        last_rise = j;
      }
    }
    // N rises span N - 1 periods: rises at samples 100, 200 and 300, at 44100 a second, give 2 *
    // 44100 / 200 = 441.
    const double hz = rises > 1 ? (rises - 1) * rate / (last_rise - first_rise) : 0;
    tones.push_back({1000 * i / rate, 1000 * (end - i) / rate, hz});
    i = end;
  }
  return tones;
}
