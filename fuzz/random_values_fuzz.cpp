// The text of a --random file: any bytes. It is refused with a reason, or it gives at most one
// value a line, each from 0 up to 1.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "hosts/headless/random_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto values = parse_random_values(text);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (values.size() > lines) std::abort();
    for (const float v : values) {
      if (!(v >= 0 && v < 1)) std::abort();
    }
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
