#pragma once
#include <span>

// A stretch of sound: a square wave of hz for seconds, or silence when hz is 0.
struct Tone {
  double hz;
  double seconds;
  bool operator==(const Tone&) const = default;
};

// How long the tones last together.
inline double seconds_of(std::span<const Tone> tones) {
  double seconds = 0;
  for (const Tone& t : tones) seconds += t.seconds;
  return seconds;
}
