/*
 * Turns a note string into a flat list of tones in one pass from left to right. Octave and length
 * are stored in the player as they are read, so a fault later in the string leaves them changed.
 */
#include "tune.h"

#include <cctype>

#include "run_time_error.h"

namespace {
constexpr double whole_note_seconds = 2.0;  // 120 quarter notes a minute

// Leaves `at` on the first character after the digits. Leading zeros count towards the two digits:
// "l064" is refused, though 64 is in range.
int read_number(std::string_view notes, std::size_t& at, int lowest, int highest) {
  int value = 0;
  std::size_t digits = 0;
  for (; at < notes.size() && std::isdigit(static_cast<unsigned char>(notes[at])); ++at) {
    value = value * 10 + (notes[at] - '0');
    if (++digits > 2) run_time_error("Illegal function call");
  }
  if (digits == 0 || value < lowest || value > highest) run_time_error("Illegal function call");
  return value;
}
}  // namespace

std::vector<Tone> TunePlayer::tones(std::string_view notes) {
  std::vector<Tone> out;
  for (std::size_t at = 0; at < notes.size();) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(notes[at++])));
    if (c == 'o') {
      octave_ = read_number(notes, at, 0, 6);
    } else if (c == 'l') {
      length_ = read_number(notes, at, 1, 64);
    } else if (c >= 'a' && c <= 'g') {
      // At length 4 a note takes 2.0 / 4 = 0.5 s: 0.4375 s of tone, then 0.0625 s of silence that
      // keeps repeated notes apart.
      const double seconds = whole_note_seconds / length_;
      out.push_back({notes_(octave_, c), seconds * 7 / 8});
      out.push_back({0, seconds / 8});
    } else {
      run_time_error("Illegal function call");
    }
  }
  return out;
}
