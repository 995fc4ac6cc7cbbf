#pragma once
#include <cstdint>
#include <span>

#include "keys.h"
#include "screen.h"
#include "tune.h"

// What differs between the window and the in-memory screen: showing the picture, pacing the
// drawing, sound, key events and the clock. Typed keys go into the console's type-ahead buffer.
class Platform {
 public:
  explicit Platform(KeyBuffer& keys) : keys_(keys) {}
  virtual ~Platform() = default;

  // Moves the keys typed so far into the buffer; never blocks.
  virtual void take_typed_keys() = 0;
  // Blocks until one more key goes down (a modifier alone included), typing it into the
  // buffer.
  virtual void await_key_down() = 0;
  // The screen changed; `waiting` says a wait follows, so it should be seen now.
  virtual void show(const Screen& screen, bool waiting) = 0;
  // A fill_box drew this many pixels.
  virtual void drawn(long pixels) = 0;
  // Sounds the tones one after the other and returns when they are over.
  virtual void sound(std::span<const Tone> tones) = 0;
  // Lets about this much time pass.
  virtual void pause(double seconds) = 0;
  // The seed for seed_from_clock: hundredths of a second since midnight.
  virtual std::uint32_t clock_seed() = 0;
  // Stops any sound and gives the display back.
  virtual void close() = 0;

 protected:
  KeyBuffer& keys_;
};
