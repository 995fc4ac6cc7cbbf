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
      : HeadlessPlatform(std::move(script), seed), recording_(recording) {
    start_pace(recording_.now());
  }

  void changed(const Screen& screen) override { screen_ = &screen; }
  void show_now(const Screen& screen) override { screen_ = &screen; }
  void sound(std::span<const Tone> tones) override { pause(seconds_of(tones)); }
  Clock::time_point now() override { return recording_.now(); }
  void wait_until(Clock::time_point until) override { recording_.show_until(*screen_, until); }
  void await_key_down() override {
    HeadlessPlatform::await_key_down();
    recording_.hold_key_wait(*screen_);
  }

 private:
  GifRecording& recording_;
  const Screen* screen_ = &blank_;
  const Screen blank_;  // what the window shows before the screen opens
};
