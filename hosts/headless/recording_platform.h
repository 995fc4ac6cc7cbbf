#pragma once
#include <chrono>

#include "gif_recording.h"
#include "platform/memory/headless_platform.h"
#include "platform/pace.h"

// The in-memory platform that also records what the window would show, moving the recording's
// clock as the window would wait: for the pace of drawing, for tunes and the bell, for the error
// report's pause, and for each key.
class RecordingPlatform : public HeadlessPlatform {
 public:
  RecordingPlatform(std::deque<KeyStroke> script, std::uint32_t seed, GifRecording& recording)
      : HeadlessPlatform(std::move(script), seed), recording_(recording) {}

  void changed(const Screen& screen) override { screen_ = &screen; }
  void show_now(const Screen& screen) override { screen_ = &screen; }
  void drawn(long pixels) override {
    if (const auto until = pace_.drawn(pixels, recording_.now())) show_until(*until);
  }
  void sound(std::span<const Tone> tones) override { pause(seconds_of(tones)); }
  void pause(double seconds) override { show_until(recording_.now() + Pace::duration_of(seconds)); }
  void await_key_down() override {
    HeadlessPlatform::await_key_down();
    recording_.hold_key_wait(*screen_);
  }

 private:
  void show_until(Pace::Clock::time_point until) { recording_.show_until(*screen_, until); }

  GifRecording& recording_;
  Pace pace_{Pace::Clock::time_point{}};
  const Screen* screen_ = &blank_;
  const Screen blank_;  // what the window shows before the screen opens
};
