#pragma once
#include <string_view>
#include <vector>

#include "platform/tones.h"

// Hertz of a note letter 'a'..'g' (lower case) in an octave 0..6.
using NoteTable = double (*)(int octave, char note);

// The player state of a note string: octave and note length persist from one tune to the next.
class TunePlayer {
 public:
  explicit TunePlayer(NoteTable notes) : notes_(notes) {}

  // Reads "o" n (octave 0-6), "l" n (length 1/n, 1-64) and note letters a-g in either case.
  // Anything else stops the program with "Illegal function call".
  std::vector<Tone> tones(std::string_view notes);

 private:
  NoteTable notes_;
  int octave_ = 4;
  int length_ = 4;
};

// The console's standard bell.
inline constexpr Tone bell{800, 0.2};
