/*
 * Turns one reading of the system clock into a count of hundredths of a second since local
 * midnight; the conversion to local time is the one step that differs by C library.
 */
#include "clock_seed.h"

#include <chrono>
#include <ctime>

namespace {
// The thread-safe local time: each C library names it its own way.
void local_time(std::time_t t, std::tm& local) {
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
}
}  // namespace

std::uint32_t hundredths_since_midnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  local_time(t, local);
  const auto centis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 /
      10;
  // At 01:02:03.457 this is 3723 * 100 + 45 = 372345.
  return static_cast<std::uint32_t>(
      (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100 + centis);
}
