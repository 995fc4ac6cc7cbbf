#pragma once
#include <chrono>
#include <optional>

// The pace of a period display that fills 1,000,000 pixels a second. Each box drawn moves an
// absolute deadline on by its cost; the platform waits for the deadline when drawing runs ahead
// of it. The clock is the caller's: every call says what time it is.
class Pace {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double fill_rate = 1'000'000;  // pixels a second
  // A deadline further behind than this is moved up: after a late frame (a slow computation, a
  // busy machine) the display makes up this much at most, not the whole delay.
  static constexpr Clock::duration slack = std::chrono::milliseconds(20);
  // A debt shorter than this is carried to the next box rather than waited for.
  static constexpr Clock::duration least_wait = std::chrono::milliseconds(2);

  // A length of time given in seconds, on the clock.
  static Clock::duration duration_of(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }

  explicit Pace(Clock::time_point start) : deadline_(start), read_(start) {}

  // Counts a box of `pixels` drawn at `now`. Returns when to wait until, or nothing when the
  // debt is carried.
  std::optional<Clock::time_point> drawn(long pixels, Clock::time_point now);
  // Counts a box of `pixels` without the clock when its debt is short of the least wait even
  // against the clock's last reading (against a later one it can only be shorter); otherwise
  // counts nothing and says so: the box is for drawn() with the clock. Reading a clock can cost
  // more than a small box (the page's is a call out of its module). A deadline that fell more
  // than the slack behind since that reading is moved up only at the next reading, so at most
  // the least wait's worth of pixels after it go uncharged.
  bool carried(long pixels);

  Clock::time_point deadline() const { return deadline_; }

 private:
  Clock::time_point deadline_;
  Clock::time_point read_;  // the clock's last reading
};
