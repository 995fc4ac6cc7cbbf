/*
 * Adds each fill's drawing time to a running deadline, returned only when it is far enough ahead.
 */
#include "pace.h"

#include <algorithm>

std::optional<Pace::Clock::time_point> Pace::drawn(long pixels, Clock::time_point now) {
  const auto cost = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(pixels / fill_rate));
  // Idle time earns at most slack of credit.
  deadline_ = std::max(deadline_, now - slack) + cost;
  if (deadline_ - now < least_wait) return std::nullopt;
  return deadline_;
}
