#pragma once
#include <cstdint>
#include <span>

#include "keys.h"
#include "screen.h"
#include "tones.h"

// What differs between the window, the browser and the in-memory screen: showing the picture,
// pacing the drawing, sound, key events and the clock. The platform owns the type-ahead buffer
// that its key events fill and the console services read.
class Platform {
 public:
  virtual ~Platform() = default;

  KeyBuffer& keys() { return keys_; }

  // Moves the keys typed so far into the buffer; never blocks.
  virtual void take_typed_keys() = 0;
  // Blocks until one more key goes down (a modifier alone included), typing it into the
  // buffer.
  virtual void await_key_down() = 0;
  // Drawing changed the screen: it is shown at the display's next refresh.
  virtual void changed(const Screen& screen) = 0;
  // A wait follows (a tune, a key): the screen must be seen now.
  virtual void show_now(const Screen& screen) = 0;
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
  KeyBuffer keys_;
};
