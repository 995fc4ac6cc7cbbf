#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "tones.h"

// The tones as a square wave of 16-bit samples at `rate` samples a second, one after the other
// with no break in the wave between them, at a fifth of full volume; silence is zero.
std::vector<std::int16_t> square_wave(std::span<const Tone> tones, int rate);
