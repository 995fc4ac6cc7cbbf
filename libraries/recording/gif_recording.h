#pragma once
#include <cstdint>
#include <vector>

#include "gif_file.h"
#include "platform/pace.h"
#include "platform/screen.h"

// A run as the window would show it, sampled 15 times a second of the recording on the window's
// clock, which here is virtual: it moves only by the waits the window would make. The recording
// plays `speed` times faster than the window; its holds (a key wait, the last picture) keep their
// length at any speed.
class GifRecording {
 public:
  using Clock = Pace::Clock;
  static constexpr int frames_a_second = 15;
  static constexpr double key_wait_seconds = 1;   // how long the recording holds a key wait
  static constexpr double last_hold_seconds = 3;  // how long it holds the last picture

  GifRecording(GifFile& file, double speed) : file_(file), speed_(speed) {}

  // The window's clock: from the start of the run.
  Clock::time_point now() const { return now_; }
  // The window shows `screen` until its clock reaches `until`.
  void show_until(const Screen& screen, Clock::time_point until);
  // The window shows `screen` while a key is awaited.
  void hold_key_wait(const Screen& screen);
  // Ends the recording on the last picture: the screen as the run left it or, when the run
  // cleared it, the picture shown before.
  void finish(const Screen& screen);

 private:
  Clock::time_point tick(long frame) const;
  void sample(const Screen& screen);

  GifFile& file_;
  double speed_;
  Clock::time_point now_{};
  long next_frame_ = 0;                // the first sample not yet taken
  std::vector<std::uint8_t> showing_;  // the picture sampled last, not yet written
  long showing_since_ = 0;             // the sample that first showed it
};
