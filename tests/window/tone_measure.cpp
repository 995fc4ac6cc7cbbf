// Measures the tones in raw 16-bit mono samples: prints one line per stretch of sound,
// "START_MS LENGTH_MS HZ", where a stretch ends at 2 ms of silence.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tone_measure SAMPLES.raw RATE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  const double rate = std::stod(argv[2]);
  std::vector<std::int16_t> s(bytes.size() / 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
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
    const double hz = rises > 1 ? (rises - 1) * rate / (last_rise - first_rise) : 0;
    std::printf("%.1f %.1f %.1f\n", 1000 * i / rate, 1000 * (end - i) / rate, hz);
    i = end;
  }
  return 0;
}
