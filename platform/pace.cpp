#include "pace.h"

#include <algorithm>

std::optional<Pace::Clock::time_point> Pace::drawn(long pixels, Clock::time_point now) {
  deadline_ = std::max(deadline_, now - slack) + duration_of(pixels / fill_rate);
  if (deadline_ - now < least_wait) return std::nullopt;
  return deadline_;
}
