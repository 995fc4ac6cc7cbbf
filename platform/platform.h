#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "keys.h"
#include "pace.h"
#include "screen.h"
#include "tones.h"

// What differs between the window, the browser and the in-memory screen: showing the picture,
// sound, key events, the clock and a wait on it. The platform owns the type-ahead buffer that
// its key events fill and the console services read.
//
// The pace is the same for every platform and kept here: drawing is charged against an absolute
// deadline on the platform's own clock and waited for with the platform's own wait, and the
// pauses of the console are waits on that clock. A platform that never starts the pace draws
// unpaced.
class Platform {
 public:
  using Clock = Pace::Clock;

  virtual ~Platform() = default;

  KeyBuffer& keys() { return keys_; }

  // A fill_box drew this many pixels: a paced platform waits while drawing runs ahead of the
  // display.
  void drawn(long pixels) {
    if (!pace_ || pace_->carried(pixels)) return;
    if (const auto deadline = pace_->drawn(pixels, now())) wait_until(*deadline);
  }
  // Lets this much time pass.
  void pause(double seconds) { wait_until(now() + Pace::duration_of(seconds)); }

  // Moves the keys typed so far into the buffer; never blocks.
  virtual void take_typed_keys() = 0;
  // Blocks until one more key goes down (a modifier alone included), typing it into the
  // buffer.
  virtual void await_key_down() = 0;
  // Drawing changed the screen: it is shown at the display's next refresh.
  virtual void changed(const Screen& screen) = 0;
  // A wait follows (a tune, a key): the screen must be seen now.
  virtual void show_now(const Screen& screen) = 0;
  // Sounds the tones one after the other and returns when they are over.
  virtual void sound(std::span<const Tone> tones) = 0;
  // The platform's clock, and a wait until a time on it that keeps the screen shown and takes
  // the keys typed meanwhile.
  virtual Clock::time_point now() = 0;
  virtual void wait_until(Clock::time_point deadline) = 0;
  // The seed for seed_from_clock: hundredths of a second since midnight.
  virtual std::uint32_t clock_seed() = 0;
  // Stops any sound and gives the display back.
  virtual void close() = 0;

 protected:
  // Paces drawing from `start` on.
  void start_pace(Clock::time_point start) { pace_.emplace(start); }

  KeyBuffer keys_;

 private:
  std::optional<Pace> pace_;
};
