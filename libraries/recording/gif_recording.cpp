/*
 * Samples the screen at each tick the virtual clock passes and keeps one picture pending. A
 * picture reaches the GIF only when a different one is sampled or `finish` runs, since its delay
 * is unknown until then.
 */
#include "gif_recording.h"

#include <algorithm>
#include <cmath>

namespace {
// The start of a sample in hundredths of a second of the recording, the unit of GIF delays.
int hundredths(long frame) {
  // Delays are differences of rounded starts, so rounding errors never add up: frames 0 to 3 start
  // at 0, 7, 13 and 20.
  return static_cast<int>(std::lround(frame * 100.0 / GifRecording::frames_a_second));
}
}  // namespace

GifRecording::Clock::time_point GifRecording::tick(long frame) const {
  return Clock::time_point{} + Pace::duration_of(frame * speed_ / frames_a_second);
}

void GifRecording::sample(const Screen& screen) {
  const long frame = next_frame_++;
  if (!showing_.empty()) {
    if (screen.pixels() == showing_) return;
    file_.add(showing_, hundredths(frame) - hundredths(showing_since_));
  }
  showing_ = screen.pixels();
  showing_since_ = frame;
}

void GifRecording::show_until(const Screen& screen, Clock::time_point until) {
  while (tick(next_frame_) < until) sample(screen);
  now_ = std::max(now_, until);
}

void GifRecording::hold_key_wait(const Screen& screen) {
  show_until(screen, now_ + Pace::duration_of(key_wait_seconds * speed_));
}

void GifRecording::finish(const Screen& screen) {
  const long end = next_frame_ + std::lround(last_hold_seconds * frames_a_second);
  const auto& pixels = screen.pixels();
  const bool cleared = std::all_of(pixels.begin(), pixels.end(), [](auto p) { return p == 0; });
  // A cleared screen is not sampled, so the pending picture is held to the end.
  if (!cleared || showing_.empty()) sample(screen);
  file_.add(showing_, hundredths(end) - hundredths(showing_since_));
}
