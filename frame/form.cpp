#include "form.h"

#include <algorithm>
#include <cmath>

namespace {
int semitone_of(char note) {
  constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  return semitones[note - 'a'];
}

// Equal temperament, A of octave 4 at 1760 Hz, rounded to whole hertz.
double equal_tempered(int octave, char note) {
  return std::round(1760.0 * std::exp2((octave - 4) + (semitone_of(note) - 9) / 12.0));
}

// Just intonation around C of octave 4 at 1056 Hz, rounded to whole hertz.
double just_intonation(int octave, char note) {
  constexpr double ratios[] = {5.0 / 3, 15.0 / 8, 1, 9.0 / 8, 5.0 / 4, 4.0 / 3, 3.0 / 2};
  return std::round(1056.0 * ratios[note - 'a'] * std::exp2(octave - 4));
}

int clamp_to_white(int colour) {
  return std::clamp(colour, 0, 15);
}

int low_four_bits(int colour) {
  return colour & 15;
}
}  // namespace

const Form first_form{"", clamp_to_white, false, equal_tempered, make_splitmix_generator};

const Form second_form{SECOND_FORM_SUFFIX, low_four_bits, true, just_intonation,
                       make_pcg_generator};
