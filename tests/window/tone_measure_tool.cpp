// Measures the tones in raw 16-bit mono samples: prints one line per stretch of sound,
// "START_MS LENGTH_MS HZ", where a stretch ends at 2 ms of silence.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "tone_measure.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tone_measure SAMPLES.raw RATE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> s(bytes.size() / 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  for (const MeasuredTone& t : measure_tones(s, std::stod(argv[2]))) {
    std::printf("%.1f %.1f %.1f\n", t.start_ms, t.length_ms, t.hz);
  }
  return 0;
}
