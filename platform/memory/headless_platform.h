#pragma once
#include <cstdint>
#include <deque>

#include "platform/platform.h"

// Thrown by the in-memory platform when the program waits for a key that nothing will give.
struct Blocked {};

// The in-memory screen: no window, no pace, no sound and a fixed clock. Each wait for a key
// takes the next keystroke of the script; with none left the wait throws Blocked.
class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(std::deque<KeyStroke> script, std::uint32_t seed)
      : script_(std::move(script)), seed_(seed) {}

  // Types keystrokes into the buffer, as if pressed while the program runs.
  void type(const std::deque<KeyStroke>& strokes);

  void take_typed_keys() override {}
  void await_key_down() override;
  void changed(const Screen&) override {}
  void show_now(const Screen&) override {}
  void sound(std::span<const Tone>) override {}
  Clock::time_point now() override { return {}; }
  void wait_until(Clock::time_point) override {}
  std::uint32_t clock_seed() override { return seed_; }
  void close() override {}

 private:
  std::deque<KeyStroke> script_;
  std::uint32_t seed_;
};
