// A typed entry for prompt_number: any bytes. A value is finite, and spaces around the entry
// do not change it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frame/number_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string entry(reinterpret_cast<const char*>(data), size);
  const auto value = parse_number_entry(entry);
  if (value && !std::isfinite(*value)) std::abort();
  if (parse_number_entry("  " + entry + " ") != value) std::abort();
  return 0;
}
