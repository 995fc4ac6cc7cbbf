#include "int16.h"

#include <cmath>

#include "rounding.h"
#include "run_time_error.h"

namespace {
thread_local bool sums_wrap = false;

bool fits(double v) {
  return v >= -32768.0 && v <= 32767.0;
}
}  // namespace

Int16::Raw Int16::stored(long long value) {
  if (!fits(static_cast<double>(value))) run_time_error("Overflow");
  return {static_cast<std::int16_t>(value)};
}

Int16 Int16::sum(int exact) {
  if (fits(exact)) return Int16(Raw{static_cast<std::int16_t>(exact)});
  if (!sums_wrap) run_time_error("Overflow");
  return Int16(Raw{static_cast<std::int16_t>(static_cast<std::uint16_t>(exact))});
}

Int16 to_int16(double real) {
  const double whole = round_half_even(real);
  if (!fits(whole)) run_time_error("Overflow");  // NaN fails the test too
  return Int16(Int16::Raw{static_cast<std::int16_t>(whole)});
}

Int16SumRule::Int16SumRule(bool wraps) : outer_(sums_wrap) {
  sums_wrap = wraps;
}

Int16SumRule::~Int16SumRule() {
  sums_wrap = outer_;
}
