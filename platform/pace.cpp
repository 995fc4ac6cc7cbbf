/*
 * Charges boxes to one deadline that both methods move on, so that small debts add up until a wait
 * is due.
 */
#include "pace.h"

#include <algorithm>

std::optional<Pace::Clock::time_point> Pace::drawn(long pixels, Clock::time_point now) {
  read_ = now;
  deadline_ = std::max(deadline_, now - slack) + duration_of(pixels / fill_rate);
  if (deadline_ - now < least_wait) return std::nullopt;
  return deadline_;
}

bool Pace::carried(long pixels) {
  const auto next = deadline_ + duration_of(pixels / fill_rate);
  if (next - read_ >= least_wait) return false;
  deadline_ = next;
  return true;
}
