/*
 * Holds the out-of-range side of 16-bit arithmetic, where a per-thread flag decides whether a sum
 * wraps or throws.
 */
#include "int16.h"

#include <cmath>

#include "rounding.h"
#include "run_time_error.h"

namespace {
thread_local bool sums_wrap = false;
}  // namespace

void Int16::overflow() {
  run_time_error("Overflow");
}

Int16 Int16::sum_out_of_range(int exact) {
  if (!sums_wrap) overflow();
  // Keeps the low 16 bits: 32767 + 1 = 32768 becomes -32768.
  return Int16(Raw{static_cast<std::int16_t>(static_cast<std::uint16_t>(exact))});
}

Int16 to_int16(double real) {
  const double whole = round_half_even(real);
  if (!(whole >= -32768.0 && whole <= 32767.0)) Int16::overflow();  // NaN fails the test too
  return Int16(Int16::Raw{static_cast<std::int16_t>(whole)});
}

Int16SumRule::Int16SumRule(bool wraps) : outer_(sums_wrap) {
  sums_wrap = wraps;
}

// Puts back the rule found at construction, so nested rules must end innermost first.
Int16SumRule::~Int16SumRule() {
  sums_wrap = outer_;
}
